#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace zembo {

/// Hexadecimal text of bytes, and numbers from hexadecimal text.
struct Hex {
  /// Two capital digits per byte, high half first, for the first `max` bytes at most.
  [[nodiscard]] static std::string hexed(
      std::span<const std::uint8_t> bytes,
      std::int32_t max = std::numeric_limits<std::int32_t>::max());
  /// The number that pairs of digits spell, wrapping at 32 bits (eight digits from 8 on give a
  /// negative number). Digits 0-9, A-F and a-z count 0 to 35 and anything else 0, so a pair of
  /// small letters past f can carry into the byte above; a last unpaired character is ignored.
  [[nodiscard]] static std::int32_t hexToInt(std::string_view text);
};

}  // namespace zembo
