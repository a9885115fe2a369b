#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.hpp"

namespace core {

/// The settings store "game" (getSo, setSo): reading rules, and one flush a second after the
/// first write that waits. Its frame step: flushWhenDue (step 7).
class Settings {
 public:
  /// `store` may be null: the game then runs without one.
  explicit Settings(platform::Store* store) : sso_(store) {}

  /// getSo: the stored value, or the empty text when the key is missing, its value is false,
  /// NaN or the empty text, or the store fails. A number, 0 included, comes back as a number.
  [[nodiscard]] platform::StoreValue getSo(std::string_view key) const;
  /// setSo: stores a value; the first write since the last flush notes `now_ms`.
  void setSo(std::string_view key, platform::StoreValue value, double now_ms);
  /// Step 7: flushes when the first waiting write is more than 1,000 ms old.
  void flushWhenDue(double ctm);

  /// The stored text, or "" when the value is no text.
  [[nodiscard]] std::string text(std::string_view key) const;
  /// True when the value reads as true: not the empty text, and not the number 0.
  [[nodiscard]] bool isSet(std::string_view key) const;
  /// The stored bytes, when the value is a byte array.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> bytes(std::string_view key) const;
  /// The number of a decimal text: a text that is its own number written back.
  [[nodiscard]] std::optional<double> decimal(std::string_view key) const;
  /// A decimal text that is a whole number from `low` to `high`.
  [[nodiscard]] std::optional<int> wholeNumber(std::string_view key, double low, double high) const;

  /// "snakercv": the chosen skin number; a text that is not a whole number 0..255 counts as
  /// absent, for every reader.
  [[nodiscard]] std::optional<int> skinNumber() const { return wholeNumber("snakercv", 0, 255); }
  /// "cosmetic": the chosen accessory number; a text that is not a whole number counts as absent.
  [[nodiscard]] std::optional<int> cosmeticNumber() const;

  double sso_lsmtm = -1;  ///< Time of the first write since the last flush, ms; -1 none.

 private:
  platform::Store* sso_;
};

/// True when `text` equals its own number written back as text ("42", "-1", "0.5").
[[nodiscard]] std::optional<double> parseDecimalText(std::string_view text);

}  // namespace core
