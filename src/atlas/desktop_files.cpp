/*
 * Finds the user's desktop folder and writes whole files beneath it. Both write methods start with
 * `prepare`, which looks the folder up afresh, joins the path and makes the missing folders. An
 * empty result means the reason is already in the trace, so they just return false.
 */
#include "atlas/desktop_files.hpp"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "atlas/asset_folder.hpp"
#include "paint/png.hpp"

namespace atlas {
namespace {

// A variable set to nothing counts as unset, so callers move on to their next source.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

/// The value of XDG_DESKTOP_DIR in a user-dirs.dirs file: a quoted path, "$HOME" allowed first.
std::optional<std::filesystem::path> desktopFromUserDirs(const std::filesystem::path& file,
                                                         const std::string& home) {
  const std::optional<std::string> text = readTextFile(file);
  if (!text) return std::nullopt;
  // The key includes the opening quote, so its length is also the index where the value starts,
  // and an unquoted value never matches.
  const std::string key = "XDG_DESKTOP_DIR=\"";
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    const std::string line = text->substr(start, end - start);
    start = end + 1;
    // Matches only at the start of a line, which skips lines commented out with `#`.
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t close = line.find('"', key.size());
    if (close == std::string::npos) return std::nullopt;
    std::string value = line.substr(key.size(), close - key.size());
    // With home `/home/u`, `$HOME/Desk` loses its first five characters and becomes
    // `/home/u/Desk`.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A relative path is refused, and `desktopDirectory` then falls back to `Desktop` under the
    // home.
    if (value.empty() || value.front() != '/') return std::nullopt;
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> desktopDirectory() {
  if (const auto direct = environment("XDG_DESKTOP_DIR")) return std::filesystem::path(*direct);
  const std::optional<std::string> home = environment("HOME");
  if (!home) return std::nullopt;
  const std::filesystem::path config = environment("XDG_CONFIG_HOME").value_or(*home + "/.config");
  if (auto from_file = desktopFromUserDirs(config / "user-dirs.dirs", *home)) return from_file;
  return std::filesystem::path(*home) / "Desktop";
}

std::optional<std::filesystem::path> DesktopFiles::prepare(std::string_view path) {
  const std::optional<std::filesystem::path> desktop = desktopDirectory();
  if (!desktop) {
    trace_.write("Error writing to file: no desktop directory");
    return std::nullopt;
  }
  // Joining an absolute path would discard the desktop folder, so the root goes first:
  // `/maps/a.png` lands in `maps` on the desktop.
  const std::filesystem::path full = *desktop / std::filesystem::path(path).relative_path();
  trace_.write(full.string());
  std::error_code error;
  // Folders that already exist are no error here, and failures come back in `error` instead of
  // being thrown.
  std::filesystem::create_directories(full.parent_path(), error);
  if (error) {
    trace_.write("Error writing to file: " + error.message());
    return std::nullopt;
  }
  return full;
}

bool DesktopFiles::overwriteFileFromDesktopDirectory(std::string_view path,
                                                     std::span<const std::uint8_t> bytes) {
  const std::optional<std::filesystem::path> full = prepare(path);
  if (!full) return false;
  std::ofstream file(*full, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the one test below covers a failed open, write or flush.
  file.close();
  if (!file) {
    trace_.write("Error writing to file: cannot write " + full->string());
    return false;
  }
  trace_.write("File overwritten successfully.");
  return true;
}

bool DesktopFiles::overwritePngFromDesktopDirectory(std::string_view path,
                                                    const paint::Bitmap& picture) {
  const std::optional<std::filesystem::path> full = prepare(path);
  if (!full) return false;
  if (!paint::savePng(picture, full->string())) {
    trace_.write("Error writing to file: cannot write " + full->string());
    return false;
  }
  trace_.write("File overwritten successfully.");
  return true;
}

}  // namespace atlas
