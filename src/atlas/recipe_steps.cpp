/*
 * Supplies the drawing steps that texture recipes are built from, and a registrar that wraps them
 * into recipes and hands these to the sheets. The free functions each return a new bitmap, shadow
 * or pixel and keep no state. The registrar's picture, plate and blank methods all pass through
 * drawn, while clip hands the symbol straight to the sheets.
 */
#include "atlas/recipe_steps.hpp"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "paint/colour.hpp"
#include "paint/geometry.hpp"

namespace atlas::recipes {

namespace {
constexpr double kThirdScale = 0.3333;
constexpr int kBlurPasses = 3;
}  // namespace

paint::Bitmap pictureOf(const Library& library, std::string_view symbol) {
  std::optional<paint::Bitmap> picture = library.picture(symbol);
  if (!picture) throw std::runtime_error("Class not found: " + std::string(symbol));
  return std::move(*picture);
}

paint::Bitmap onBitmap(const paint::Bitmap& picture, int width, int height, double x, double y) {
  paint::Bitmap bitmap(width, height);
  paint::drawBitmap(bitmap, picture, {.transform = paint::Matrix::translation(x, y)});
  return bitmap;
}

// Integer division cuts the size, so 100 × 50 becomes 33 × 16; a side under 3 px becomes 0.
paint::Bitmap atAThird(const paint::Bitmap& picture) {
  paint::Bitmap third(picture.width / 3, picture.height / 3);
  paint::drawBitmap(third, picture,
                    {.transform = paint::Matrix::scaling(kThirdScale), .smoothed = true});
  return third;
}

paint::Bitmap filled(int width, int height, std::uint32_t argb) {
  paint::Bitmap bitmap(width, height);
  paint::fill(bitmap, argb);
  return bitmap;
}

// One pixel right and down on a bitmap two larger each way leaves one clear pixel on all four
// sides.
paint::Bitmap withMargin(const paint::Bitmap& picture) {
  return onBitmap(picture, picture.width + 2, picture.height + 2, 1, 1);
}

paint::Bitmap alphaCropped(const paint::Bitmap& picture) {
  return paint::alphaCrop(picture).bitmap;
}

// The angle changes nothing while the distance is 0, but blackShadow builds on this shadow and
// needs the 90 to fall straight down.
paint::DropShadow blackGlow(double blur_px, double strength) {
  return {.distance = 0,
          .angle = 90,
          .colour = 0x000000,
          .alpha = 1,
          .blur_x = blur_px,
          .blur_y = blur_px,
          .strength = strength,
          .passes = kBlurPasses};
}

paint::DropShadow blackShadow(double distance, double blur_px, double alpha) {
  paint::DropShadow shadow = blackGlow(blur_px);
  shadow.distance = distance;
  shadow.alpha = alpha;
  return shadow;
}

// Each channel is rounded to 0..255 before premultiplying, so the colour is multiplied by the
// rounded alpha.
std::uint32_t pixelOf(double red, double green, double blue, double alpha) {
  return paint::premultiplied(paint::toChannel(red), paint::toChannel(green),
                              paint::toChannel(blue), paint::toChannel(alpha));
}

GameTextureContainer* Registrar::drawn(const Recipe& recipe, int sheet) {
  return &sheets_.prepareTexture(recipe, sheet);
}

GameTextureContainer* Registrar::clip(std::string_view symbol, double scale, int sheet) {
  return &sheets_.prepareTextureFromClip(symbol, scale, sheet);
}

// The symbol is kept as an owned string because the recipe outlives this call's arguments. The
// library is held by reference and must live until the recipe has run. The lookup happens inside
// the recipe, so a missing picture throws when that runs. Width and height fall back to the
// picture's own separately.
GameTextureContainer* Registrar::picture(std::string symbol, int sheet, int width, int height) {
  return drawn(
      [&library = library_, symbol = std::move(symbol), width, height] {
        const paint::Bitmap picture = pictureOf(library, symbol);
        return onBitmap(picture, width > 0 ? width : picture.width,
                        height > 0 ? height : picture.height);
      },
      sheet);
}

// The size goes through as given: 0 does not stand for the picture's own size here, as it does in
// picture and thirdPlate.
GameTextureContainer* Registrar::plate(std::string symbol, int sheet, int width, int height) {
  return drawn([&library = library_, symbol = std::move(symbol), width,
                height] { return paint::shadowPlate(pictureOf(library, symbol), width, height); },
               sheet);
}

GameTextureContainer* Registrar::thirdPlate(std::string symbol, int sheet, int width, int height) {
  return drawn(
      [&library = library_, symbol = std::move(symbol), width, height] {
        const paint::Bitmap picture = pictureOf(library, symbol);
        return paint::thirdSizeShadowPlate(picture, width > 0 ? width : picture.width,
                                           height > 0 ? height : picture.height);
      },
      sheet);
}

// With the margin the registered bitmap is 4 × 4.
GameTextureContainer* Registrar::blank(int sheet) {
  return drawn([] { return withMargin(paint::Bitmap(2, 2)); }, sheet);
}

}  // namespace atlas::recipes
