/*
 * Turns the program's arguments into a `CommandLine`: settings to run with, or text and an exit
 * code. The `argc`/`argv` overload drops the program name and hands the rest to the span overload,
 * where CLI11 fills local variables and an `Options`. That `Options` is copied into the result
 * only after a clean parse, so on help, version or an error `options` stays empty.
 */
#include "platform/desktop/options.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "platform/desktop/device_profiles.hpp"

namespace platform::desktop {
namespace {

constexpr std::string_view kProgram = "noodleboop";
constexpr int kLargestWindowSide = 16384;  // Beyond what any GL driver gives a window.

/// Reads "WxH" with two whole numbers from 1 to kLargestWindowSide.
std::optional<std::pair<int, int>> readSize(std::string_view text) {
  // Splits at the first 'x', so "1x2x3" leaves "2x3" as the height, which fails because the number
  // ends before the text does.
  const auto cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  auto readSide = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return {};
    // `from_chars` takes a minus sign, so negative sides get as far as this check.
    if (value < 1 || value > kLargestWindowSide) return {};
    return value;
  };
  auto width = readSide(text.substr(0, cross));
  auto height = readSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CLI::App app{"Noodleboop, a snake game for many players.", std::string(kProgram)};
  app.set_version_flag("--version", fmt::format("{} {}", kProgram, NOODLEBOOP_VERSION));

  Options options;
  // Starts as "1280x720" from the defaults, so it holds a readable size even when --size is not
  // given.
  std::string size = fmt::format("{}x{}", options.width, options.height);
  std::string service;
  app.add_option("--size", size, "First window size")
      ->type_name("WxH")
      ->check([](const std::string& text) {
        // CLI11 takes an empty string as a pass and other text as the error message.
        return readSize(text) ? std::string() : "must be WxH, such as 1280x720";
      })
      ->capture_default_str();
  std::vector<std::string> device_names;
  for (const auto& profile : deviceProfiles()) device_names.emplace_back(profile.name);
  app.add_option("--device", options.device, "The device to behave as")
      ->type_name("NAME")
      ->check(CLI::IsMember(device_names))
      ->capture_default_str();
  app.add_option("--service", service, "The online service's settings (TOML); else offline only")
      ->type_name("FILE");
  app.add_flag("--dev", options.dev, "The development build's extras; implies --trace");
  app.add_flag("--trace", options.trace, "Write the trace to standard error");
  app.add_option("--generator", options.generator, "Draw the art anew, in generator mode 1 or 2")
      ->type_name("MODE")
      ->check(CLI::IsMember({1, 2}));

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  CommandLine result;
  try {
    // Help and version requests also derive from `ParseError`, so their handlers must come first;
    // otherwise --help would end with exit code 2.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    return result;
  } catch (const CLI::CallForVersion& version) {
    result.output = std::string(version.what()) + "\n";
    return result;
  } catch (const CLI::ParseError& error) {
    result.exit_code = 2;
    result.error = fmt::format("{}: {} (see --help)", kProgram, error.what());
    return result;
  }
  // Dereferenced without a test: the text is either the default or has passed the --size check.
  auto [width, height] = *readSize(size);
  options.width = width;
  options.height = height;
  if (!service.empty()) options.service = service;
  options.trace = options.trace || options.dev;
  result.options = options;
  return result;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  // With `argc` 0 or 1 the range is empty; with 3 it holds `argv[1]` and `argv[2]`.
  std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  return parseCommandLine(arguments);
}

}  // namespace platform::desktop
