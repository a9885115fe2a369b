#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "atlas/texture_sheets.hpp"
#include "paint/bitmap.hpp"
#include "paint/draw.hpp"
#include "paint/filters.hpp"

// Small drawing steps that the texture recipes share.
namespace atlas::recipes {

inline constexpr double kPi = 3.14159265358979323846;

/// The library picture of `symbol`. Throws std::runtime_error when the library lacks it: the
/// texture cannot be drawn, and sheets drawn without it would not fit the placement list.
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

/// Registers textures on the sheets by the kinds of recipe that the blocks share. Every recipe
/// it makes holds the library, never the registrar, so it may run after the registrar is gone.
class Registrar {
 public:
  Registrar(TextureSheets& sheets, const Library& library) : sheets_(sheets), library_(library) {}

  /// A texture drawn by `recipe`.
  GameTextureContainer* drawn(const Recipe& recipe, int sheet);
  /// The library picture `symbol` with its one-pixel margin, scaled by `scale`.
  GameTextureContainer* clip(std::string_view symbol, double scale, int sheet);
  /// The library picture unscaled at (0, 0) of a `width` × `height` bitmap; its own size when 0.
  GameTextureContainer* picture(std::string symbol, int sheet, int width = 0, int height = 0);
  /// The shadow plate of a library picture taken as `width` × `height`.
  GameTextureContainer* plate(std::string symbol, int sheet, int width, int height);
  /// The third-size shadow plate of a library picture taken as `width` × `height`; its own size
  /// when 0.
  GameTextureContainer* thirdPlate(std::string symbol, int sheet, int width = 0, int height = 0);
  /// A transparent 2 × 2 bitmap with its margin: a picture that shows nothing.
  GameTextureContainer* blank(int sheet);

  [[nodiscard]] TextureSheets& sheets() const { return sheets_; }
  [[nodiscard]] const Library& library() const { return library_; }

 private:
  TextureSheets& sheets_;
  const Library& library_;
};

}  // namespace atlas::recipes
