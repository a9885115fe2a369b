#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// One stored value: nothing, a boolean, a number, a text or a byte array.
using StoreValue =
    std::variant<std::monostate, bool, double, std::string, std::vector<std::uint8_t>>;

/// A local key-value store whose writes become durable only when flushed.
class Store {
 public:
  virtual ~Store() = default;
  /// The value under `key`, or nothing when the key is missing or the store failed.
  [[nodiscard]] virtual std::optional<StoreValue> get(std::string_view key) const = 0;
  /// Replaces the value under `key`; false when the store could not take it.
  virtual bool set(std::string_view key, StoreValue value) = 0;
  /// Makes every write so far durable; false on failure.
  virtual bool flush() = 0;
};

}  // namespace platform
