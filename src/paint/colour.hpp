#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace paint {

/// Colours are 0xRRGGBB with a separate alpha 0..1; pixels are premultiplied 0xAARRGGBB.

[[nodiscard]] constexpr int alphaOf(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }
[[nodiscard]] constexpr int redOf(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 16) & 0xFF);
}
[[nodiscard]] constexpr int greenOf(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 8) & 0xFF);
}
[[nodiscard]] constexpr int blueOf(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

/// a × b / 255, rounded to the nearest, for a and b in 0..255.
[[nodiscard]] constexpr int multiply255(int a, int b) {
  const int t = a * b + 128;
  return ((t >> 8) + t) >> 8;
}

/// A channel value, rounded to the nearest and held to 0..255.
[[nodiscard]] inline int toChannel(double value) {
  if (!(value > 0)) return 0;  // Also NaN.
  if (value >= 255) return 255;
  return static_cast<int>(std::floor(value + 0.5));
}

/// The pixel of a straight (not premultiplied) colour, channels 0..255.
[[nodiscard]] constexpr std::uint32_t premultiplied(int red, int green, int blue, int alpha) {
  return static_cast<std::uint32_t>(alpha) << 24 |
         static_cast<std::uint32_t>(multiply255(red, alpha)) << 16 |
         static_cast<std::uint32_t>(multiply255(green, alpha)) << 8 |
         static_cast<std::uint32_t>(multiply255(blue, alpha));
}

/// The pixel of a 0xRRGGBB colour at alpha 0..1.
[[nodiscard]] inline std::uint32_t premultiplied(std::uint32_t rgb, double alpha) {
  return premultiplied(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF), toChannel(alpha * 255));
}

/// A straight colour channel 0..255 back from a premultiplied channel and its alpha.
[[nodiscard]] constexpr int unpremultiplied(int channel, int alpha) {
  return alpha == 0 ? 0 : std::min(255, (channel * 255 + alpha / 2) / alpha);
}

/// The straight 0xAARRGGBB of a premultiplied pixel.
[[nodiscard]] constexpr std::uint32_t straight(std::uint32_t pixel) {
  const int alpha = alphaOf(pixel);
  return static_cast<std::uint32_t>(alpha) << 24 |
         static_cast<std::uint32_t>(unpremultiplied(redOf(pixel), alpha)) << 16 |
         static_cast<std::uint32_t>(unpremultiplied(greenOf(pixel), alpha)) << 8 |
         static_cast<std::uint32_t>(unpremultiplied(blueOf(pixel), alpha));
}

}  // namespace paint
