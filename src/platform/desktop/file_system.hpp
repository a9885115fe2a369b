#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"

namespace platform::desktop {

/// Looks up an environment variable; nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
/// The process's own environment.
[[nodiscard]] Environment processEnvironment();

/// The game's store file: $XDG_DATA_HOME/noodleboop/game.json, else under ~/.local/share.
[[nodiscard]] std::filesystem::path storePath(const Environment& environment);
/// The user's XDG desktop folder from user-dirs.dirs, else ~/Desktop.
[[nodiscard]] std::filesystem::path desktopPath(const Environment& environment);

/// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readWholeFile(
    const std::filesystem::path& path);
/// Writes a temporary file beside `path`, syncs it and renames it over `path`, so that a crash
/// leaves either the old or the new file. Missing folders are made. `mode` is the new file's.
FileWrite replaceFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes, mode_t mode = 0644);

/// Files on the local disk: assets in the folder "assets" beside the program, or for an installed
/// program in ../share/noodleboop/assets.
class DesktopFiles : public Files {
 public:
  explicit DesktopFiles(const Environment& environment);

  [[nodiscard]] std::filesystem::path assetDirectory() const override { return assets_; }
  [[nodiscard]] std::filesystem::path desktopDirectory() const override { return desktop_; }
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(
      const std::filesystem::path& path) const override {
    return readWholeFile(path);
  }
  FileWrite replace(const std::filesystem::path& path,
                    std::span<const std::uint8_t> bytes) override {
    return replaceFileAtomically(path, bytes);
  }

 private:
  std::filesystem::path assets_;
  std::filesystem::path desktop_;
};

}  // namespace platform::desktop
