#pragma once

#include <map>
#include <string>

#include "platform/store.hpp"

namespace fakes {

/// A store in memory that counts its flushes and can be told to fail.
class MemoryStore : public platform::Store {
 public:
  [[nodiscard]] std::optional<platform::StoreValue> get(std::string_view key) const override {
    if (failing) return std::nullopt;
    auto found = values.find(std::string(key));
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  bool set(std::string_view key, platform::StoreValue value) override {
    if (failing) return false;
    values[std::string(key)] = std::move(value);
    return true;
  }
  bool flush() override {
    ++flushes;
    return !failing;
  }

  std::map<std::string, platform::StoreValue, std::less<>> values;
  int flushes = 0;
  bool failing = false;
};

}  // namespace fakes
