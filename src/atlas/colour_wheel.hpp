#pragma once

#include "paint/bitmap.hpp"

namespace atlas {

/// A colour with unrounded channels, 0..255 each.
struct WheelColour {
  double red = 0;
  double green = 0;
  double blue = 0;
};

/// The colour of the skin builder's wheel at offset (x, y) from its centre, in wheel pixels:
/// grey within 16, fully saturated from 104 out, hue by angle (red at 0, clockwise on screen).
[[nodiscard]] WheelColour wheelColour(double x, double y);

/// The three pictures of the skin builder's colour wheel.
struct ColourWheelPictures {
  paint::Bitmap bm;     ///< The 256 × 256 hue and saturation wheel.
  paint::Bitmap bbm;    ///< The 292 × 292 white backing disc.
  paint::Bitmap bobm2;  ///< The 292 × 146 highlight of the brightness ring's upper half.
};

/// Draws the colour wheel's pictures.
[[nodiscard]] ColourWheelPictures buildColorWheel();

}  // namespace atlas
