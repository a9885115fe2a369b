#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "paint/bitmap.hpp"
#include "platform/trace.hpp"

namespace atlas {

/// The user's desktop folder: XDG_DESKTOP_DIR from the environment or from
/// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop; nothing without a home.
[[nodiscard]] std::optional<std::filesystem::path> desktopDirectory();

/// Writes files under the user's desktop folder, telling the trace how it went.
class DesktopFiles {
 public:
  explicit DesktopFiles(platform::Trace& trace) : trace_(trace) {}

  /// Creates or replaces the file at `path` under the desktop folder (making its folders);
  /// false, with the error in the trace, when it cannot.
  bool overwriteFileFromDesktopDirectory(std::string_view path,
                                         std::span<const std::uint8_t> bytes);
  /// The same for a picture, written as a PNG file.
  bool overwritePngFromDesktopDirectory(std::string_view path, const paint::Bitmap& picture);

 private:
  std::optional<std::filesystem::path> prepare(std::string_view path);
  platform::Trace& trace_;
};

}  // namespace atlas
