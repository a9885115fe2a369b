#pragma once

#include <cstdint>
#include <string_view>

#include "atlas/texture_sheets.hpp"
#include "paint/bitmap.hpp"
#include "paint/draw.hpp"
#include "paint/filters.hpp"

// Small drawing steps that the texture recipes share.
namespace atlas::recipes {

inline constexpr double kPi = 3.14159265358979323846;

/// The library picture of `symbol`; an empty bitmap when the library lacks it, so that the
/// recipe that needs it draws nothing rather than stopping the generator.
[[nodiscard]] paint::Bitmap pictureOf(const Library& library, std::string_view symbol);

/// A transparent `width` × `height` bitmap with `picture` drawn unscaled at (x, y).
[[nodiscard]] paint::Bitmap onBitmap(const paint::Bitmap& picture, int width, int height,
                                     double x = 0, double y = 0);
/// `picture` drawn smoothed at scale 0.3333 onto a third of its size, fractions cut.
[[nodiscard]] paint::Bitmap atAThird(const paint::Bitmap& picture);
/// A `width` × `height` bitmap of one straight 0xAARRGGBB colour.
[[nodiscard]] paint::Bitmap filled(int width, int height, std::uint32_t argb);
/// A registered bitmap keeps a transparent pixel on every side, as a library clip at scale 1.
[[nodiscard]] paint::Bitmap withMargin(const paint::Bitmap& picture);
/// The picture cut to the pixels it paints.
[[nodiscard]] paint::Bitmap alphaCropped(const paint::Bitmap& picture);

/// A black drop shadow straight down with no offset: the soft glow most pictures sit on.
[[nodiscard]] paint::DropShadow blackGlow(double blur_px, double strength = 1);
/// A shadow `distance` pixels straight down.
[[nodiscard]] paint::DropShadow blackShadow(double distance, double blur_px, double alpha = 1);

/// A solid paint of a 0xRRGGBB colour.
[[nodiscard]] inline paint::Paint solid(std::uint32_t colour, double alpha = 1) {
  return paint::Solid{colour, alpha};
}

/// A straight colour's premultiplied pixel from unclamped real channels, each rounded to 0..255.
[[nodiscard]] std::uint32_t pixelOf(double red, double green, double blue, double alpha);

}  // namespace atlas::recipes
