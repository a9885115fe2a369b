#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "platform/store.hpp"
#include "platform/trace.hpp"

namespace platform::desktop {

/// The store as one JSON object in a file. Booleans, numbers and texts are JSON's own; a byte
/// array is an array of numbers 0 to 255; nothing is null. Keys and values of other forms are
/// kept as they are and read as missing.
class JsonStore : public Store {
 public:
  /// Opens the store at `path`. A missing file gives an empty store. A file that is not one JSON
  /// object is renamed aside (never overwritten) and the store starts empty. Nullptr when the
  /// file cannot be read or set aside, so that it is never replaced.
  [[nodiscard]] static std::unique_ptr<JsonStore> open(const std::filesystem::path& path,
                                                       Trace& trace);
  /// Flushes what is still waiting.
  ~JsonStore() override;
  JsonStore(const JsonStore&) = delete;
  JsonStore& operator=(const JsonStore&) = delete;

  [[nodiscard]] std::optional<StoreValue> get(std::string_view key) const override;
  /// A number that is not finite, which JSON cannot hold, is stored as null.
  bool set(std::string_view key, StoreValue value) override;
  /// Replaces the file atomically when anything changed since the last flush.
  bool flush() override;

  /// The name a broken file is moved to: the first of "game.json.broken", "...broken-2", ... free.
  [[nodiscard]] static std::filesystem::path asideName(const std::filesystem::path& path);

 private:
  JsonStore(std::filesystem::path path, nlohmann::json values, Trace& trace);

  std::filesystem::path path_;
  nlohmann::json values_;
  Trace& trace_;
  bool dirty_ = false;  // A change waits for the next flush.
};

}  // namespace platform::desktop
