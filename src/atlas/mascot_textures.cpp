/*
 * Paints the mascot from gradient discs and one curved mouth outline, giving each part its own
 * square bitmap. Three disc helpers and one mouth helper do the painting, and the small functions
 * after them supply sizes, colours and gradient stops. generatePJTextures passes these to the
 * sheets as recipes and collects the addresses of the containers it gets back. The recipes capture
 * nothing, so they depend on no object that must stay alive.
 */
#include "atlas/mascot_textures.hpp"

#include <vector>

#include "atlas/recipe_steps.hpp"
#include "paint/path.hpp"

namespace atlas {

namespace {

using paint::Bitmap;
using paint::GradientStop;
using recipes::solid;

constexpr int kPjSheet = TextureSheets::kGuiSheet;

// The body, eye and pupil bitmaps are slightly larger than their discs, which leaves a clear
// margin for the smoothed edge: 1 px round the body and pupil, 2 px round the eye.
constexpr double kBodyDiameter = 200;
constexpr int kBodyBitmap = 202;
constexpr int kEyeBitmap = 92;
constexpr double kEyeDiameter = 88;
constexpr int kPupilBitmap = 128;
constexpr double kPupilDiameter = 126;
constexpr int kGlintBitmap = 62;
constexpr int kReflectionBitmap = 110;
constexpr int kMouthBox = 66;
constexpr int kMouthColourBox = 74;
constexpr int kTongueBitmap = 84;
constexpr int kMouthShadowBitmap = 110;
constexpr double kLidDiameter = 90;

/// A disc lit from the upper left: its gradient of radius 0.8 D is centred 0.12 D left of and
/// 0.2 D above the disc's centre.
Bitmap litDisc(int size, double diameter, std::vector<GradientStop> stops) {
  Bitmap bitmap(size, size);
  const double centre = size / 2.0;
  // For the body, D = 200 puts the light at (77, 61) with a reach of 160 px. The far rim is about
  // 146.6 px from it, near ratio 234, so the stop at 255 is approached but not reached.
  const double reach = 0.8 * diameter;
  const double light_x = centre - 0.12 * diameter;
  const double light_y = centre - 0.2 * diameter;
  paint::fillDisc(bitmap, centre, centre, diameter / 2,
                  paint::RadialGradient{{light_x - reach, light_y - reach, 2 * reach, 2 * reach},
                                        std::move(stops)});
  return bitmap;
}

/// A disc in the middle of its square bitmap with a radial gradient that ends at its edge.
Bitmap radialDisc(int size, double diameter, std::vector<GradientStop> stops) {
  Bitmap bitmap(size, size);
  const double centre = size / 2.0;
  const double radius = diameter / 2;
  paint::fillDisc(bitmap, centre, centre, radius,
                  paint::RadialGradient{{centre - radius, centre - radius, diameter, diameter},
                                        std::move(stops)});
  return bitmap;
}

Bitmap plainDisc(int size, double diameter, std::uint32_t colour) {
  Bitmap bitmap(size, size);
  paint::fillDisc(bitmap, size / 2.0, size / 2.0, diameter / 2, solid(colour));
  return bitmap;
}

/// The open mouth in a square box: a gently curved upper lip over a deep round lower one.
// The mouth's bowl, flat on top and round below, set in a 66-pixel box and scaled to `box`.
paint::Path mouthOutline(double box) {
  // A 74-pixel box gives k = 1.121, so the lowest point, 51.48 k, lands at 57.72, the value of
  // MascotSizes::mh.
  const double k = box / 66;
  paint::Path path;
  // The lip's control point lies above the box at -4 k, but the curve itself peaks at (5 - 8 + 5)
  // / 4 = 0.5 k, so the top is not cut off.
  path.moveTo(65 * k, 5 * k)
      .quadTo(65 * k, 51.48 * k, 33 * k, 51.48 * k)
      .quadTo(1 * k, 51.48 * k, 1 * k, 5 * k)
      .quadTo(33 * k, -4 * k, 65 * k, 5 * k)
      .close();
  return path;
}

Bitmap mouth(int box, const paint::Paint& paint) {
  Bitmap bitmap(box, box);
  paint::fillPath(bitmap, mouthOutline(box), paint);
  return bitmap;
}

Bitmap body() {
  return litDisc(kBodyBitmap, kBodyDiameter,
                 {{0xFFF286, 1, 0},
                  {0xFFCD60, 1, 77},
                  {0xF99C41, 1, 140},
                  {0xEA6E08, 1, 194},
                  {0xD96200, 1, 255}});
}

Bitmap eyeRim() {
  // One colour at every stop with only alpha changing keeps the fade free of other tints. The disc
  // is clear out to 214 / 255 × 44 = 36.9 px, which leaves a ring about 7 px wide.
  return radialDisc(kEyeBitmap, kEyeDiameter,
                    {{0xDDC2B4, 0, 0}, {0xDDC2B4, 0, 214}, {0xDDC2B4, 1, 255}});
}

Bitmap glint() {
  return radialDisc(kGlintBitmap, kGlintBitmap,
                    {{0xFFFFFF, 1, 0},
                     {0xFFFFFF, 1, 74},
                     {0xFFFFFF, 0.7071, 98},
                     {0xFFFFFF, 0.5, 122},
                     {0xFFFFFF, 0.35, 145},
                     {0xFFFFFF, 0.24, 169},
                     {0xFFFFFF, 0.16, 193},
                     {0xFFFFFF, 0.1, 217},
                     {0xFFFFFF, 0, 255}});
}

Bitmap softReflection() {
  return radialDisc(kReflectionBitmap, kReflectionBitmap, {{0xFFFFFF, 1, 0}, {0xFFFFFF, 0, 255}});
}

Bitmap mouthColour() {
  return mouth(kMouthColourBox,
               paint::LinearGradient{{0, 0, double(kMouthColourBox), double(kMouthColourBox)},
                                     0,
                                     {{0xE05813, 1, 0}, {0xF19D37, 1, 255}}});
}

Bitmap tongue() {
  return radialDisc(
      kTongueBitmap, kTongueBitmap,
      {{0xDA4A55, 1, 172}, {0xB82E39, 1, 205}, {0x651017, 1, 247}, {0x000000, 1, 255}});
}

Bitmap mouthShadow() {
  // The radius is 55 px, so the middle stays clear to 22 px, alpha reaches 0.7 at 44 px and the
  // rim is solid black.
  return radialDisc(kMouthShadowBitmap, kMouthShadowBitmap,
                    {{0, 0, 0}, {0, 0, 102}, {0, 0.7, 204}, {0, 1, 255}});
}

Bitmap lid() {
  const int size = static_cast<int>(kLidDiameter);
  return litDisc(size, kLidDiameter,
                 {{0xFFE686, 1, 0}, {0xFFC360, 1, 84}, {0xF99C41, 1, 168}, {0xEA6E08, 1, 255}});
}

}  // namespace

MascotTextures generatePJTextures(TextureSheets& sheets) {
  const auto add = [&](const Recipe& recipe) { return &sheets.prepareTexture(recipe, kPjSheet); };
  // One statement per texture makes the registration order the written order. The raw pointers
  // stay valid only as long as the sheets keep their containers in place.
  MascotTextures textures;
  textures.pjc_t = add(body);
  textures.pje_t = add([] { return plainDisc(kEyeBitmap, kEyeDiameter, 0xFFFFFF); });
  textures.pjet_t = add(eyeRim);
  textures.pjp_t = add([] { return plainDisc(kPupilBitmap, kPupilDiameter, 0x000000); });
  textures.pjr_t = add(glint);
  textures.pjlr_t = add(softReflection);
  textures.pjm_t = add([] { return mouth(kMouthBox, solid(0x000000)); });
  textures.pjmo_t = add(mouthColour);
  textures.pjt_t = add(tongue);
  textures.pjmsh_t = add(mouthShadow);
  textures.pjl_t = add(lid);
  return textures;
}

}  // namespace atlas
