#pragma once

#include <cstdint>

#include "skins/palette.hpp"

namespace skins {

/// A wheel colour before rounding, channels 0..255.
struct WheelColour {
  double r = 0, g = 0, b = 0;
};

/// The colour of the wheel point (x, y), in wheel units from its centre (y downward): hue from
/// the angle, saturation growing from radius 16 to radius 104.
[[nodiscard]] WheelColour wheelColour(double x, double y);
/// The brightness blend: toward white for b above 0, toward black below, unrounded.
[[nodiscard]] WheelColour blendBrightness(WheelColour w, double b);
/// A colour rounded and limited to 0..255 per channel, as stored and shown.
[[nodiscard]] Rgb rounded(WheelColour w);
/// The brightness of a brightness-pointer angle (atan2 of its position).
[[nodiscard]] double brightnessOfAngle(double angle);
/// Where the brightness pointer stands for a brightness: the inverse of brightnessOfAngle.
[[nodiscard]] double angleOfBrightness(double brightness);

/// The wheel point and brightness that reproduce a colour (setColor).
struct ColourFit {
  double xx = 0, yy = 0;             ///< The wheel point, wheel units.
  double br = 0;                     ///< The brightness, -1..1.
  double orr = 0, ogg = 0, obb = 0;  ///< The wheel colour there, before the blend, unrounded.
};
/// setColor: a deterministic spiral search over wheel points and brightnesses.
[[nodiscard]] ColourFit fitColour(double r, double g, double b);

/// The builder's colour and where its two pointers stand (setBskColor).
struct BuilderColour {
  int bsk_rr = 0, bsk_gg = 0, bsk_bb = 0;     ///< The colour itself, as given, rounded.
  int bsk_orr = 0, bsk_ogg = 0, bsk_obb = 0;  ///< The wheel colour at the hue pointer.
  double bsk_br = 0;                          ///< The brightness.
  std::uint32_t overlay_tint = 0;  ///< bsk_cwt_ii: white for a brightness above 0, else black.
  double overlay_alpha = 0;        ///< |bsk_br|.
  std::uint32_t backing_tint = 0;  ///< bsk_cwb_ii: the wheel colour before the blend.
  double hue_x = 0, hue_y = 0, hue_ssy = 0;  ///< Hue pointer and its shadow's y.
  double brightness_x = 0, brightness_y = 0, brightness_ssy = 0;  ///< Brightness pointer.
  double brightness_rotation = 0;  ///< The brightness pointer and its shadow turn by this.
};
/// setBskColor: the builder's colour becomes (r, g, b), with both pointers moved to it; the
/// builder applies the result to its images and buttons.
[[nodiscard]] BuilderColour builderColour(double r, double g, double b);

}  // namespace skins
