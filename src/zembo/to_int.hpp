#pragma once

#include <cmath>
#include <cstdint>

namespace zembo {

/// The one real-to-integer conversion of game code: truncates toward zero, wraps at 32 bits,
/// and gives 0 for NaN and infinity.
[[nodiscard]] inline std::int32_t toInt(double value) {
  // Within 31 bits the truncation is already the wrapped value; only larger ones need fmod.
  constexpr double kTwoTo31 = 2147483648.0;
  if (value > -kTwoTo31 && value < kTwoTo31) return static_cast<std::int32_t>(value);
  if (!(value == value) || value - value != 0) return 0;  // NaN, or an infinity.
  const double truncated = value < 0 ? -std::floor(-value) : std::floor(value);
  constexpr double kTwoTo32 = 4294967296.0;
  double wrapped = std::fmod(truncated, kTwoTo32);
  if (wrapped < 0) wrapped += kTwoTo32;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

}  // namespace zembo
