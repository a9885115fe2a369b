/*
 * Backs the file interface with one map that a test can fill and inspect directly, so reads and
 * replacements never touch the disk.
 */
#pragma once

#include <map>

#include "platform/files.hpp"

namespace fakes {

/// Files in memory, by their full path; writes can be told to fail.
class MemoryFiles : public platform::Files {
 public:
  [[nodiscard]] std::filesystem::path assetDirectory() const override { return "/assets"; }
  [[nodiscard]] std::filesystem::path desktopDirectory() const override { return "/desktop"; }
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(
      const std::filesystem::path& path) const override {
    // Keys compare lexically: "/assets/./a" does not find "/assets/a".
    auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  platform::FileWrite replace(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) override {
    // Returns before the map is touched, so the earlier contents stay readable.
    if (failing) return {false, path.string() + ": cannot write"};
    // Creates a missing entry; empty `bytes` leave an empty file, which `read` tells apart from an
    // absent one.
    files[path].assign(bytes.begin(), bytes.end());
    return {true, {}};
  }

  std::map<std::filesystem::path, std::vector<std::uint8_t>> files;
  bool failing = false;
};

}  // namespace fakes
