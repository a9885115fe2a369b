#pragma once

#include "paint/bitmap.hpp"

namespace atlas {

/// The three pictures of the skin builder's colour wheel.
struct ColourWheelPictures {
  paint::Bitmap bm;     ///< The 256 × 256 hue and saturation wheel.
  paint::Bitmap bbm;    ///< The 292 × 292 white backing disc.
  paint::Bitmap bobm2;  ///< The 292 × 146 highlight of the brightness ring's upper half.
};

/// Draws the colour wheel's pictures from the builder's colour model, so that the picture and
/// the pointers agree.
[[nodiscard]] ColourWheelPictures buildColorWheel();

}  // namespace atlas
