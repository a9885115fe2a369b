#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::desktop {

/// The settings of one run, from the command line.
struct Options {
  int width = 1280;                              ///< First window width, pixels.
  int height = 720;                              ///< First window height, pixels.
  std::string device = "desktop";                ///< A name of `deviceProfiles()`.
  std::optional<std::filesystem::path> service;  ///< The service file; none: offline only.
  bool dev = false;                              ///< The development build's extras.
  bool trace = false;                            ///< Trace to standard error (`dev` implies it).
  int generator = 0;                             ///< The generator mode: 0 off, or 1 or 2.
};

/// What the command line asks for: a run with `options`, or an exit with `exit_code`.
struct CommandLine {
  std::optional<Options> options;  ///< Set when the game should start.
  int exit_code = 0;               ///< The exit code when `options` is empty.
  std::string output;              ///< Help or version text for standard output.
  std::string error;               ///< One line for standard error.
};

/// Reads the arguments after the program name.
[[nodiscard]] CommandLine parseCommandLine(std::span<const std::string_view> arguments);
/// Reads `main`'s arguments.
[[nodiscard]] CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace platform::desktop
