#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// The outcome of writing a file; `error` says why when it failed.
struct FileWrite {
  bool ok = false;
  std::string error;
};

/// Local files: the app's own assets and the user's desktop folder.
class Files {
 public:
  virtual ~Files() = default;

  /// The folder of the app's assets.
  [[nodiscard]] virtual std::filesystem::path assetDirectory() const = 0;
  /// The user's desktop folder, where developer outputs go.
  [[nodiscard]] virtual std::filesystem::path desktopDirectory() const = 0;
  /// The whole file, or nothing when it cannot be read.
  [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> read(
      const std::filesystem::path& path) const = 0;
  /// Creates or replaces the file with `bytes` in one step, making missing folders on the way;
  /// a reader sees either the old or the new content.
  virtual FileWrite replace(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace platform
