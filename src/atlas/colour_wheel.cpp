/*
 * Paints the colour wheel, its white backing disc and the highlight of the brightness ring pixel
 * by pixel. The disc helper supplies the backing and also the coverage that gives the other two
 * their round edges.
 */
#include "atlas/colour_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "atlas/recipe_steps.hpp"
#include "paint/colour.hpp"
#include "paint/draw.hpp"
#include "skins/colour_wheel.hpp"

namespace atlas {

namespace {

using recipes::kPi;

constexpr int kWheelSize = 256;
constexpr double kWheelRadius = 128;
constexpr double kVisibleRadius = 126;
constexpr int kBackingSize = 292;
constexpr double kBackingRadius = 144;
constexpr double kRingBoost = 1.1;  ///< The ring's highlight is full a little before the top.

paint::Bitmap disc(int size, double radius) {
  paint::Bitmap bitmap(size, size);
  paint::fillDisc(bitmap, size / 2.0, size / 2.0, radius, paint::Solid{0xFFFFFF, 1});
  return bitmap;
}

paint::Bitmap wheel() {
  paint::Bitmap bitmap(kWheelSize, kWheelSize);
  for (int y = 0; y < kWheelSize; ++y) {
    for (int x = 0; x < kWheelSize; ++x) {
      const double dx = x - kWheelRadius;
      const double dy = y - kWheelRadius;
      // The corners beyond the radius keep the new bitmap's empty pixels.
      if (std::hypot(dx, dy) > kWheelRadius) continue;
      const skins::WheelColour colour = skins::wheelColour(dx, dy);
      bitmap.at(x, y) = recipes::pixelOf(colour.r, colour.g, colour.b, 255);
    }
  }
  // Colour is painted out to radius 128 but shown only to 126, so the soft edge always has real
  // colour beneath it.
  paint::copyChannel(bitmap, disc(kWheelSize, kVisibleRadius), paint::Channel::kAlpha,
                     paint::Channel::kAlpha);
  return bitmap;
}

paint::Bitmap ringHighlight() {
  const paint::Bitmap coverage = disc(kBackingSize, kBackingRadius);
  const int height = kBackingSize / 2;
  const double centre = kBackingSize / 2.0;
  paint::Bitmap bitmap(kBackingSize, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kBackingSize; ++x) {
      const double dx = x - centre;
      const double dy = y - centre;
      const double angle = std::atan2(dy, dx);
      const double r = std::hypot(dx, dy);
      // Inside the wheel's radius the light falls off with the square of the distance: r = 64
      // gives 0.25.
      const double g = r < kWheelRadius ? (r / kWheelRadius) * (r / kWheelRadius) : 1;
      // Only rows above the centre are drawn, so the angle lies between -pi and 0. The profile is
      // 1 straight up, 0.5 at 45 degrees to either side and close to 0 at the horizontal.
      const double profile = 1 - std::abs(angle + kPi / 2) / (kPi / 2);
      const int alpha = paint::toChannel(256 * kRingBoost * profile * g);
      // The disc's coverage trims the highlight to the ring's outer edge.
      const int covered = paint::multiply255(alpha, paint::alphaOf(coverage.at(x, y)));
      bitmap.at(x, y) = paint::premultiplied(255, 255, 255, covered);
    }
  }
  return bitmap;
}

}  // namespace

ColourWheelPictures buildColorWheel() {
  return {wheel(), disc(kBackingSize, kBackingRadius), ringHighlight()};
}

}  // namespace atlas
