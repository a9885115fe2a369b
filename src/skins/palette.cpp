/*
 * Derives the tints used for snakes from plain RGB values. The public functions are pure: they
 * read constant tables, share no changing state and can be called in any order. glowTint builds on
 * middleRaise, while paletteArrowColour tries its fixed exceptions first and otherwise passes the
 * palette colour to arrowColour.
 */
#include "skins/palette.hpp"

#include <algorithm>

#include "zembo/to_int.hpp"

namespace skins {
namespace {

constexpr int kMiddleChannelFloor = 127;  // nsk_min_midch, the same for every style.
constexpr int kGlowChannelFloor = 32;

int middle(Rgb c) {
  return c.r + c.g + c.b - std::min({c.r, c.g, c.b}) - std::max({c.r, c.g, c.b});
}
int roundHalfUp(double x) { return zembo::toInt(x + 0.5); }
int clampChannel(int x) { return std::clamp(x, 0, 255); }

struct ArrowException {
  int index;
  std::uint32_t colour;
};
constexpr ArrowException kArrowExceptions[] = {
    {29, 0xCCCCCC}, {30, 0x4040FF}, {31, 0xFF4040}, {32, 0xFFFF40}, {33, 0xFF9040},
    {34, 0xFF40FF}, {35, 0x50FF50}, {36, 0xFF4040}, {41, 0x8080FF},
};

}  // namespace

Rgb paletteColour(int index) {
  // C++'s % keeps the sign of its left operand, so -1 stays -1 here and needs the added 42 to
  // become 41.
  index %= kPaletteSize;
  if (index < 0) index += kPaletteSize;
  return kPalette[index];
}

Rgb styleColourFloor(Rgb c, int min2c) {
  const int strongest_two = middle(c) + std::max({c.r, c.g, c.b});
  if (strongest_two >= min2c) return c;
  // All channels rise by the same d, up to the cap of 255: (10, 20, 30) with min2c 128 has 50, so
  // d is 40 and the result (50, 60, 70).
  const double d = 1 + (min2c - strongest_two) / 2.0;
  auto lift = [d](int channel) { return std::min(255, zembo::toInt(channel + d)); };
  return {lift(c.r), lift(c.g), lift(c.b)};
}

Rgb middleRaise(Rgb c) {
  const int mid = middle(c);
  if (mid >= kMiddleChannelFloor) return c;
  if (std::max({c.r, c.g, c.b}) <= 0) return {255, 255, 255};
  // A middle channel of 0 cannot be divided by; the factor 256 sends nonzero channels to 255 and
  // leaves zeros, so (200, 0, 0) gives (255, 0, 0).
  const double f = mid < 1 ? 256.0 : static_cast<double>(kMiddleChannelFloor) / mid;
  auto scale = [f](int channel) { return std::min(255, roundHalfUp(channel * f)); };
  return {scale(c.r), scale(c.g), scale(c.b)};
}

Rgb glowTint(Rgb colour) {
  const Rgb raised = middleRaise(colour);
  auto floor = [](int channel) { return std::clamp(channel, kGlowChannelFloor, 255); };
  return {floor(raised.r), floor(raised.g), floor(raised.b)};
}

std::uint32_t arrowColour(Rgb c) {
  auto channel = [](int x) { return clampChannel(roundHalfUp(64 + 0.75 * x)); };
  return Rgb{channel(c.r), channel(c.g), channel(c.b)}.packed();
}

std::uint32_t paletteArrowColour(int index) {
  for (const auto& exception : kArrowExceptions) {
    if (exception.index == index) return exception.colour;
  }
  return arrowColour(paletteColour(index));
}

std::uint32_t nameColour(Rgb c) {
  auto channel = [](int x) { return clampChannel(roundHalfUp(127.5 + 0.64 * x)); };
  return Rgb{channel(c.r), channel(c.g), channel(c.b)}.packed();
}

}  // namespace skins
