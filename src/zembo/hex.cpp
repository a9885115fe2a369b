/*
 * Turns bytes into hexadecimal text and such text into a 32-bit number, both by pairs of digits
 * with the high half first.
 */
#include "zembo/hex.hpp"

#include <algorithm>
#include <array>

namespace zembo {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";  // `oct`.
constexpr int kSmallLetterBase = 10;                      // a counts 10, z counts 35.

/// `octa`: the value of each character code as a digit.
constexpr std::array<std::int32_t, 256> kDigitValues = [] {
  std::array<std::int32_t, 256> values{};
  for (int code = '0'; code <= '9'; ++code) values[code] = code - '0';
  for (int code = 'A'; code <= 'F'; ++code) values[code] = code - 'A' + kSmallLetterBase;
  for (int code = 'a'; code <= 'z'; ++code) values[code] = code - 'a' + kSmallLetterBase;
  return values;
}();

std::uint32_t digit(char character) {
  // Goes through unsigned char because a plain char may be signed, and a negative index would fall
  // outside the table.
  return static_cast<std::uint32_t>(kDigitValues[static_cast<unsigned char>(character)]);
}

}  // namespace

std::string Hex::hexed(std::span<const std::uint8_t> bytes, std::int32_t max) {
  // The sign is tested before the cast, since a negative `max` would turn into a huge size and
  // lift the limit.
  const std::size_t count = max <= 0 ? 0 : std::min(bytes.size(), static_cast<std::size_t>(max));
  std::string text;
  text.reserve(count * 2);
  for (std::size_t at = 0; at < count; ++at) {
    text += kDigits[bytes[at] >> 4];
    text += kDigits[bytes[at] & 0x0F];
  }
  return text;
}

std::int32_t Hex::hexToInt(std::string_view text) {
  std::uint32_t value = 0;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
    // Added rather than OR-ed, so large digits carry: "01zz" gives 256 + 560 + 35 = 851.
    value = (value << 8) + 16 * digit(text[at]) + digit(text[at + 1]);
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace zembo
