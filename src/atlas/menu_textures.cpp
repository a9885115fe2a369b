/*
 * Draws the menu's textures or takes them from the library by symbol name, and registers them in
 * one fixed sequence. Each drawing function returns a finished bitmap, and the register functions
 * wrap these as recipes for a Registrar and store the resulting container pointers by group.
 * registerMenuTextures is the entry point that runs the groups in order and fills MenuTextures.
 * Recipes that need the library or the trace hold references to them, so both must outlive the
 * last run of a recipe.
 */
#include "atlas/menu_textures.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "atlas/colour_wheel.hpp"
#include "atlas/recipe_steps.hpp"
#include "paint/colour.hpp"
#include "paint/path.hpp"
#include "zembo/to_int.hpp"

namespace atlas {

namespace {

using paint::Bitmap;
using paint::Matrix;
using recipes::kPi;
using recipes::solid;

constexpr int kGui = TextureSheets::kGuiSheet;
constexpr int kText = TextureSheets::kTextSheet;
constexpr int kWorld = TextureSheets::kWorldSheet;

// The starburst, bubble, logo shadow and nickname box all take their dimensions from these
// defaults, so changing one in MenuSizes changes the bitmap drawn here.
const MenuSizes kSizes;

// --- Colour wheel knobs ---

constexpr int kKnobSize = 116;
// The canvas only has to be big enough. After scaling, the knob spans about x 19.5 to 122.1 and y
// 13.1 to 96.3, and the crop removes the rest.
constexpr int kRingKnobCanvas = 300;
constexpr double kRingKnobScale = 4.21;
constexpr double kRingKnobHalfAngle = 0.11;  ///< radians.
constexpr int kRingKnobSteps = 200;          ///< 201 points per edge.

Bitmap ringKnob() {
  Bitmap bitmap(kRingKnobCanvas, kRingKnobCanvas);
  paint::Path path;
  for (int i = 0; i <= kRingKnobSteps; ++i) {  // Inner edge, upward in angle.
    const double a = -kRingKnobHalfAngle + 2 * kRingKnobHalfAngle * i / kRingKnobSteps;
    const double x = -55 + 60 * std::cos(a);
    const double y = 13 + 60 * std::sin(a);
    if (i == 0) path.moveTo(x, y);
    else path.lineTo(x, y);
  }
  // Running the outer edge from +0.11 back to -0.11 makes the outline one loop that does not cross
  // itself. In the same direction as the inner edge, the two sides would cross. The arcs have
  // different centres, at x = -55 and -61, so at angle 0 the knob reaches from x = 5 to 29 before
  // scaling.
  for (int i = 0; i <= kRingKnobSteps; ++i) {  // Outer edge, back.
    const double a = kRingKnobHalfAngle - 2 * kRingKnobHalfAngle * i / kRingKnobSteps;
    path.lineTo(-61 + 90 * std::cos(a), 13 + 90 * std::sin(a));
  }
  path.close();
  paint::fillPath(bitmap, path, solid(0xFFFFFF), {.transform = Matrix::scaling(kRingKnobScale)});
  return recipes::alphaCropped(bitmap);
}

// --- Starburst ---

constexpr int kStarburstRays = 22;

/// A white shape on an opaque black square, through the given corners around the centre.
Bitmap wedgeOnBlack(int size, const std::vector<double>& corners) {
  // The background is opaque black rather than clear because the shape serves as a mask: white
  // lets a later multiply through and black blocks it.
  Bitmap bitmap = recipes::filled(size, size, 0xFF000000);
  paint::Path path;
  path.polygon(corners);
  const double centre = size / 2.0;
  paint::fillPath(bitmap, path, solid(0xFFFFFF),
                  {.transform = Matrix::translation(centre, centre)});
  return bitmap;
}

/// A square of side `side` centred on `centre` with a radial gradient over it.
void centredSquare(Bitmap& bitmap, double centre, double side, double alpha_scale,
                   const std::vector<paint::GradientStop>& stops) {
  // The caller's list is copied because its alphas are scaled, and starburstRay uses the same list
  // twice at different strengths.
  std::vector<paint::GradientStop> scaled = stops;
  for (paint::GradientStop& stop : scaled) stop.alpha *= alpha_scale;
  // The gradient's box is the square itself, so ratio 255 falls at the middle of each side.
  const paint::Box box{centre - side / 2, centre - side / 2, side, side};
  paint::Path square;
  square.rectangle(box.x, box.y, box.width, box.height);
  paint::fillPath(bitmap, square, paint::RadialGradient{box, scaled});
}

Bitmap starburstRay() {
  const double size = kSizes.starburst_sz;
  const int s = static_cast<int>(size);
  // With 22 rays, t is about 16.4 degrees. The mask spans -t to t, while the white wedge fills
  // only 0 to t, so one texture holds a light ray and a dark ray side by side. Eleven copies, each
  // turned by 2t, go once round the circle.
  const double t = 2 * kPi / kStarburstRays;
  // At twice the bitmap's size the wedge's far edge lies well outside the bitmap, so the rays are
  // bounded by the fade and not by a straight cut.
  const double reach = 2 * size;
  Bitmap colour = wedgeOnBlack(s, {0, 0, reach * std::cos(t), reach * std::sin(t), reach, 0});
  const Bitmap mask = wedgeOnBlack(s, {0, 0, reach * std::cos(t), reach * std::sin(t), reach, 0,
                                       reach * std::cos(t), -reach * std::sin(t)});
  const double centre = size / 2;
  const double side = 0.3333 * size;
  const std::vector<paint::GradientStop> apex_dark{{0x000000, 1, 16}, {0x000000, 0, 250}};
  // Two passes darken the apex: a strong one over a third of the size, then one at half strength
  // over almost the full size.
  centredSquare(colour, centre, side, 1, apex_dark);
  centredSquare(colour, centre, 3 * side, 0.5, apex_dark);
  Bitmap fade = recipes::filled(s, s, 0xFF000000);
  centredSquare(fade, centre, size, 1, {{0xFFFFFF, 1, 0}, {0x000000, 1, 250}});
  // The multiply confines the round fade to the two rays and must come before the copy, which
  // turns the red of the result into the ray's alpha. Brightness in `fade` thus becomes opacity in
  // `colour`.
  paint::drawBitmap(fade, mask, {.blend = paint::BlendMode::kMultiply});
  paint::copyChannel(colour, fade, paint::Channel::kRed, paint::Channel::kAlpha);
  return recipes::alphaCropped(colour);
}

// --- Speech bubble ---

constexpr int kSpikePointsEachSide = 500;
constexpr double kSpikeHalfAngle = 0.4;  ///< radians.

Bitmap bubbleBody() {
  const double d = kSizes.bubble_sz;
  const double k = kSizes.bubble_spike_sz;
  const double p = kSizes.bubble_pad;
  // Only the width has room for the spike, which points right. Its tip lies at p + d + k, so the
  // padding p remains beyond it.
  Bitmap bitmap(static_cast<int>(d + k + 2 * p), static_cast<int>(d + 2 * p));
  const double centre = p + d / 2;
  paint::fillDisc(bitmap, centre, centre, d / 2, solid(0xFFFFFF));
  paint::Path spike;
  for (int i = -kSpikePointsEachSide; i < kSpikePointsEachSide; ++i) {
    const double a = kSpikeHalfAngle * i / kSpikePointsEachSide;
    // The cube gives the spike a narrow tip and a base that flows into the disc: e is 1 at i = 0,
    // 0.125 at i = 250 or -250, and 0 at i = -500. The cast matters, since integer division would
    // give 0 everywhere but at the tip.
    const double e = std::pow(
        (kSpikePointsEachSide - std::abs(i)) / static_cast<double>(kSpikePointsEachSide), 3);
    const double r = d / 2 + e * k;
    const double x = centre + r * std::cos(a);
    const double y = centre + r * std::sin(a);
    if (i == -kSpikePointsEachSide) spike.moveTo(x, y);
    else spike.lineTo(x, y);
  }
  // The closing line is a chord inside the disc, which is already painted white, so no seam shows.
  spike.close();
  paint::fillPath(bitmap, spike, solid(0xFFFFFF));
  return bitmap;
}

Bitmap bubbleShading() {
  // Starting from the finished body gives the shading the same size and outline, spike included,
  // so the two textures line up.
  Bitmap bitmap = bubbleBody();
  paint::DropShadow inner = recipes::blackGlow(96);
  inner.inner = true;
  paint::dropShadow(bitmap, inner);
  return bitmap;
}

Bitmap bubbleShadow() {
  const double q = kSizes.bubble_sh_pad;
  const double p = kSizes.bubble_pad;
  const Bitmap body = bubbleBody();
  const int width = body.width + 2 * static_cast<int>(q);
  const int height = body.height + 2 * static_cast<int>(q);
  // The shadow is worked out as brightness on an opaque plate, where white means full shadow and
  // black means none. Only the last step turns it into alpha.
  Bitmap plate = recipes::filled(width, height, 0xFF000000);
  paint::drawBitmap(plate, body, {.transform = Matrix::translation(q + p, q + p)});
  const double centre = q + p + kSizes.bubble_sz / 2;  // The bubble's pivot.
  const double radius = 150;
  // Black here takes shadow away. The disc is solid to 100 / 255 × 150 = 58.8 px from the centre
  // and fades out by about 141 px, which hollows out the middle of the shadow.
  paint::fillDisc(plate, centre, centre, radius,
                  paint::RadialGradient{{centre - radius, centre - radius, 2 * radius, 2 * radius},
                                        {{0x000000, 1, 100}, {0x000000, 0, 240}}});
  paint::blur(plate, {24, 24, 3});
  paint::Path whole;
  whole.rectangle(0, 0, width, height);
  // This weakens the shadow toward the spike's side: untouched up to x = 329, then down to a
  // quarter of its strength at x = 429. These are plain pixel values, as is the radius of 150, so
  // they do not follow a change in kSizes.
  paint::fillPath(plate, whole,
                  paint::LinearGradient{
                      {329, 0, 100, double(height)}, 0, {{0x000000, 0, 0}, {0x000000, 0.75, 255}}});
  Bitmap shadow = recipes::filled(width, height, 0xFF000000);
  paint::copyChannel(shadow, plate, paint::Channel::kRed, paint::Channel::kAlpha);
  return shadow;
}

// --- Logo ---

constexpr double kLogoScale = 0.5;
constexpr int kGlyphWithoutShadow = 9;  ///< Shows glyph 3's shadow.
constexpr int kGlyphLendingShadow = 3;

std::string logoSymbol(int glyph) { return "logo_" + std::to_string(glyph); }

Bitmap logoShadow(const Bitmap& picture) {
  // The offset is half the padding, so the silhouette is centred with 57 px on each side for the
  // glows. A picture 301 px wide gives ceil(150.5 + 114) = 265 px.
  const double pad = (kSizes.logo_shsz + 4) * 2 + 70;  // 114.
  const double offset = kSizes.logo_shsz + 4 + 35;     // 57.
  Bitmap bitmap(static_cast<int>(std::ceil(picture.width * kLogoScale + pad)),
                static_cast<int>(std::ceil(picture.height * kLogoScale + pad)));
  paint::drawBitmap(
      bitmap, paint::blackSilhouette(picture),
      {.transform = Matrix::scaling(kLogoScale).then(Matrix::translation(offset, offset)),
       .smoothed = true});
  // Each pass works on the result of the one before, so the glow itself gains a glow and the dark
  // rim becomes denser and wider.
  for (int thicken = 0; thicken < 3; ++thicken) {
    paint::dropShadow(bitmap, recipes::blackGlow(5, 30));
  }
  // The cast shadow comes last so that it falls from the thickened shape and not from the bare
  // glyph.
  paint::DropShadow cast = recipes::blackShadow(6, 30);
  cast.angle = 70;
  paint::dropShadow(bitmap, cast);
  return bitmap;
}

Bitmap logoShine() {
  Bitmap bitmap(256, 32);
  paint::Path whole;
  whole.rectangle(0, 0, 256, 32);
  // The box reaches 2 px past both ends, and the first and last stops are transparent. Colour
  // therefore starts near x = 8 and ends near x = 248, which leaves both ends of the strip clear.
  paint::fillPath(bitmap, whole,
                  paint::LinearGradient{{-2, 0, 260, 32},
                                        0,
                                        {{0x0080FF, 0, 10},
                                         {0xFF0000, 1, 45},
                                         {0x0000FF, 1, 80},
                                         {0x00FF00, 1, 115},
                                         {0x0000FF, 1, 150},
                                         {0xFF0000, 1, 185},
                                         {0x00FF80, 0, 245}}});
  return bitmap;
}

// --- Settings panel ---

constexpr int kGearWidth = 128;
constexpr int kGearHeight = 165;
constexpr int kGearPoints = 400;  ///< 401 points, the last closing on the first.
constexpr int kToothPeriod = 50;
constexpr double kCaptionScale = 0.45;

Bitmap settingsGear(const Library& library) {
  Bitmap mask = recipes::filled(kGearWidth, kGearHeight, 0xFF000000);
  std::vector<double> corners;
  const double centre = kGearWidth / 2.0;
  for (int j = 0; j <= kGearPoints; ++j) {
    const double a = 2 * kPi * j / kGearPoints;
    // A period of 50 points over 400 gives eight teeth, each half a period wide. The radius
    // switches between 53.76 px and 43.52 px, and j = 400 falls on a tooth just as j = 0 does, so
    // the outline meets itself.
    const double r = (j % kToothPeriod < kToothPeriod / 2 ? 0.42 : 0.34) * kGearWidth;
    corners.push_back(centre + r * std::cos(a));
    corners.push_back(centre + r * std::sin(a));
  }
  paint::Path gear;
  gear.polygon(corners);
  paint::fillPath(mask, gear, solid(0xFFFFFF));
  // Black in the mask becomes zero alpha in the copy below, so this disc cuts the hole in the
  // gear's middle.
  paint::fillDisc(mask, centre, centre, 0.18 * kGearWidth, solid(0x000000));
  Bitmap bitmap = recipes::filled(kGearWidth, kGearHeight, 0xFF9870FF);
  paint::copyChannel(bitmap, mask, paint::Channel::kRed, paint::Channel::kAlpha);
  // The shadow is added before the caption is drawn, so it follows the gear alone.
  paint::dropShadow(bitmap, recipes::blackShadow(3, 10, 0.7));
  const Bitmap caption = recipes::pictureOf(library, "settings_txt");
  const double x = centre - caption.width * kCaptionScale / 2;
  // The gear fills the top 128 px square, and the caption sits against the bottom edge of the 165
  // px bitmap, centred under the gear.
  const double y = kGearHeight - caption.height * kCaptionScale;
  paint::drawBitmap(bitmap, caption,
                    {.transform = Matrix::scaling(kCaptionScale).then(Matrix::translation(x, y)),
                     .smoothed = true});
  return bitmap;
}

// --- Arrow pointer and backdrops ---

Bitmap arrowPointer() {
  Bitmap bitmap(84, 84);
  paint::Path arrow;
  arrow.polygon({6, 21.12, 6, 42.88, 32, 39.68, 32, 57.6, 58, 32, 32, 6.4, 32, 24.32});
  const Matrix offset = Matrix::translation(10, 10);
  paint::fillPath(bitmap, arrow, solid(0xFFFFFF), {.transform = offset});
  paint::strokePath(bitmap, arrow,
                    {.width = 9,
                     .colour = 0x000000,
                     .join = paint::LineJoin::kMiter,
                     .miter_limit = 16,
                     .transform = offset});
  // The stroke straddles the outline and covers 4.5 px of the arrow's inside. Filling again
  // restores the full white shape and leaves only the outer half of the stroke as a border.
  paint::fillPath(bitmap, arrow, solid(0xFFFFFF), {.transform = offset});
  paint::dropShadow(bitmap, recipes::blackGlow(12));
  return bitmap;
}

/// A whole bitmap filled with one linear gradient.
Bitmap gradientBitmap(int width, int height, const paint::LinearGradient& gradient) {
  // The gradient keeps its own box, separate from the bitmap's size, so it can start before the
  // edge and end after it, as menuBackdrop's does by 2 px at top and bottom.
  Bitmap bitmap(width, height);
  paint::Path whole;
  whole.rectangle(0, 0, width, height);
  paint::fillPath(bitmap, whole, gradient);
  return bitmap;
}

Bitmap menuBackdrop() {
  return gradientBitmap(
      12, 512,
      {{0, -2, 12, 516},
       kPi / 2,
       {{0x80C0FE, 1, 0}, {0x7082EB, 1, 70}, {0x4D50CC, 1, 140}, {0x383399, 1, 255}}});
}

// --- Nickname box and keyboard ---

constexpr int kHalfCircleSteps = 100;  ///< 101 points per end.

/// The nickname box, cropped; traces where the stadium's centre lands in the crop, which the menu
/// keeps as the box's pivot.
Bitmap nicknameBox(platform::Trace& trace) {
  const double half_w = kSizes.nick_w / 2;
  const double half_h = kSizes.nick_h / 2;
  paint::Path stadium;
  stadium.moveTo(-half_w, -half_h).lineTo(half_w, -half_h);
  // The path is built round (0, 0). This arc runs from the top through the right side to the
  // bottom, and the second runs from the bottom through the left side back to the top.
  for (int i = 0; i <= kHalfCircleSteps; ++i) {
    const double a = -kPi / 2 + kPi * i / kHalfCircleSteps;
    stadium.lineTo(half_w + half_h * std::cos(a), half_h * std::sin(a));
  }
  stadium.lineTo(-half_w, half_h);
  for (int i = 0; i <= kHalfCircleSteps; ++i) {
    const double a = kPi / 2 + kPi * i / kHalfCircleSteps;
    stadium.lineTo(-half_w + half_h * std::cos(a), half_h * std::sin(a));
  }
  stadium.close();
  // The half circles add half the height at each end, and the extra 80 px leaves 40 px on every
  // side for the shadow before cropping.
  const int width = static_cast<int>(kSizes.nick_w + kSizes.nick_h + 80);
  const int height = static_cast<int>(kSizes.nick_h + 80);
  Bitmap bitmap(width, height);
  paint::fillPath(bitmap, stadium, solid(0x5473DE),
                  {.transform = Matrix::translation(width / 2.0, height / 2.0)});
  paint::dropShadow(bitmap, recipes::blackShadow(4, 12, 0.5));
  paint::Crop crop = paint::alphaCrop(bitmap);
  // Cropping removes crop.rect.x columns from the left, so the centre moves by that much: in a
  // bitmap 500 px wide, a crop starting at x = 30 puts it at 250 - 30 = 220.
  trace.write("new value for nick_px: " + std::to_string(width / 2 - crop.rect.x));
  trace.write("new value for nick_py: " + std::to_string(height / 2 - crop.rect.y));
  // The explicit move is needed because a member of a local is not moved by a plain return.
  // Without it the pixels would be copied.
  return std::move(crop.bitmap);
}

Bitmap verticalFadeStrip() {
  // Alpha halves at each stop, 1, 0.5, 0.25, 0.125, and then drops to 0, so the strip darkens
  // quickly near the top and trails off below.
  return gradientBitmap(16, 64,
                        {{0, 0, 16, 64},
                         kPi / 2,
                         {{0, 1, 0}, {0, 0.5, 67}, {0, 0.25, 125}, {0, 0.125, 192}, {0, 0, 250}}});
}

Bitmap keyboardBackdrop() {
  // The middle is solid from about x = 16 to x = 112, and both ends fade to nothing.
  return gradientBitmap(128, 12,
                        {{0, 0, 128, 12}, 0, {{0, 0, 8}, {0, 1, 32}, {0, 1, 224}, {0, 0, 247}}});
}

/// A key: a rounded rectangle at (1, 1), white fading to grey downward.
struct KeyFace {
  // Width and height are those of the whole bitmap. The painted face is 2 px smaller each way,
  // which leaves a clear 1 px border for its smoothed edge.
  int width;
  int height;
  double corner;  ///< Corner ellipse, both axes, px.
};
constexpr KeyFace kLetterKey{125, 157, 50};
constexpr KeyFace kSquareKey{157, 157, 50};
constexpr KeyFace kSpaceBar{352, 79, 25};
constexpr KeyFace kSymbolsKey{167, 79, 25};

Bitmap keyFace(const KeyFace& key) {
  Bitmap bitmap(key.width, key.height);
  paint::Path face;
  face.roundedRectangle(1, 1, key.width - 2, key.height - 2, key.corner, key.corner);
  paint::fillPath(bitmap, face,
                  paint::LinearGradient{{0, 0, double(key.width), double(key.height)},
                                        kPi / 2,
                                        {{0xFFFFFF, 1, 0}, {0xB0B0B0, 1, 255}}});
  return bitmap;
}

constexpr double kDeleteScale = 0.66;

Bitmap deleteSymbol() {
  Bitmap bitmap(140, 120);
  // The translation comes first and is scaled too, so the 14 px offset becomes 9.24 px. The body's
  // far corner (130, 100) lands at about (95, 75), well inside the bitmap.
  const Matrix place = Matrix::translation(14, 14).then(Matrix::scaling(kDeleteScale));
  paint::Path body;
  body.polygon({0, 50, 50, 0, 130, 0, 130, 100, 50, 100});
  paint::fillPath(bitmap, body,
                  paint::LinearGradient{{0, 0, 130, 100}, 0, {{0, 0.4, 0}, {0, 0, 255}}},
                  {.transform = place});
  paint::Path point;
  // Two separate strokes outline only the slanted sides of the point. The top and bottom edges are
  // left to the fading bars below.
  point.moveTo(0, 50).lineTo(50, 0).moveTo(50, 100).lineTo(0, 50);
  paint::strokePath(bitmap, point, {.width = 7, .colour = 0x000000, .transform = place});
  paint::Path bar;
  bar.polygon({0, 0, 80, 0, 80, 7, 0, 5});
  // The bars carry the 7-pixel outline on from the point while fading to the right. They start at
  // x = 64, which is the offset 14 plus the corner at 50, and at y = 14 - 3.5 and 114 - 3.5, so
  // that their thick end is centred on the body's edges.
  for (const double y : {10.5, 110.5}) {
    paint::fillPath(bitmap, bar, paint::LinearGradient{{0, 0, 80, 7}, 0, {{0, 1, 0}, {0, 0, 255}}},
                    {.transform = Matrix::translation(64, y).then(Matrix::scaling(kDeleteScale))});
  }
  return recipes::alphaCropped(bitmap);
}

constexpr double kCapsScale = 0.75;

/// The upward arrow of the caps key, its stem ending at `stem_end`.
paint::Path capsArrow(double stem_end) {
  paint::Path arrow;
  arrow.polygon({50, 0, 0, 50, 30, 50, 30, stem_end, 70, stem_end, 70, 50, 100, 50});
  return arrow;
}

Matrix capsPlace() { return Matrix::translation(10, 10).then(Matrix::scaling(kCapsScale)); }

Bitmap capsOutline() {
  Bitmap bitmap(130, 130);
  paint::strokePath(bitmap, capsArrow(83),
                    {.width = 7, .colour = 0x000000, .transform = capsPlace()});
  return recipes::alphaCropped(bitmap);
}

Bitmap capsFilled() {
  // This is the same arrow as in capsOutline but without the stroke, so it crops to a slightly
  // smaller bitmap. The stroke adds at least 3.5 × 0.75 = 2.6 px on each side.
  Bitmap bitmap(130, 130);
  paint::fillPath(bitmap, capsArrow(83), solid(0xFFFFFF), {.transform = capsPlace()});
  return recipes::alphaCropped(bitmap);
}

Bitmap capsLock() {
  Bitmap bitmap(130, 130);
  // The stem stops at 67 and the bar starts at 75, which leaves a gap of 8 units, or 6 px after
  // scaling.
  paint::fillPath(bitmap, capsArrow(67), solid(0xFFFFFF), {.transform = capsPlace()});
  paint::Path bar;
  bar.rectangle(30, 75, 40, 15);
  paint::fillPath(bitmap, bar, solid(0xFFFFFF), {.transform = capsPlace()});
  return recipes::alphaCropped(bitmap);
}

// --- Score panel ---

Bitmap scorePanel() {
  constexpr int kWidth = 128;
  constexpr int kHeight = 256;
  constexpr int kMiddle = 128;
  Bitmap bitmap(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The sideways falloff averages a straight ramp and a sine. At x = 32 these are 0.448 and
      // 0.712, giving 0.58. At the outer columns the ramp is below zero and h can be slightly
      // negative.
      double h = 1 - std::abs(x - 64) / 58.0;
      h = h + (std::sin(kPi * x / 127) - h) * 0.5;
      // The clamp must come before the power: at y = 0 the base is 1 - 128 / 122, and a negative
      // number to the power 1.5 is not a number.
      const double v = std::pow(std::clamp(1 - std::abs(y - kMiddle) / 122.0, 0.0, 1.0), 1.5);
      double a = h * v;
      if (y < kMiddle) a *= 0.65;
      // Rounding up gives 256 at the brightest point, (64, 128), and a negative product at the far
      // columns, so both limits are needed to stay within a byte.
      const int alpha = std::clamp(zembo::toInt(std::ceil(a * 256)), 0, 255);
      const int shade = y < kMiddle ? 255 : 0;
      bitmap.at(x, y) = paint::premultiplied(shade, shade, shade, alpha);
    }
  }
  return bitmap;
}

// --- Registration ---

using recipes::Registrar;

MenuButtonTextures registerMenuButtons(Registrar& add) {
  // The symbol names are lookup keys and must keep their spelling. Three button pointers are still
  // null on return: registerSettings fills the two play buttons and registerMenuTextures fills
  // buildclassic_t.
  MenuButtonTextures buttons;
  buttons.changeskin_t = add.clip("chaynge", 1, kGui);
  buttons.changebg_t = add.clip("changebg_png", 1, kGui);
  buttons.buildskin_t = add.clip("buildskin", 1, kGui);
  buttons.selectcosmetic_t = add.clip("selectcosmetic", 1, kGui);
  buttons.revert_t = add.clip("revurt", 1, kGui);
  buttons.chooseserver_t = add.clip("chooseserver_png", 1, kGui);
  buttons.pvp_t = add.clip("privacie", 1, kGui);
  return buttons;
}

ColourWheelTextures registerColourWheel(Registrar& add) {
  ColourWheelTextures wheel;
  // Each recipe builds the whole wheel and keeps one of its bitmaps, so the recipes share no state
  // and can run in any order.
  wheel.cw_t = add.drawn([] { return buildColorWheel().bm; }, kGui);
  wheel.cwb_t = add.drawn([] { return buildColorWheel().bbm; }, kGui);
  wheel.cwbo_t = add.drawn([] { return buildColorWheel().bobm2; }, kGui);
  wheel.cwp_t = add.drawn(
      [] {
        Bitmap knob(kKnobSize, kKnobSize);
        paint::fillDisc(knob, kKnobSize / 2.0, kKnobSize / 2.0, kKnobSize / 2.0, solid(0xFFFFFF));
        return knob;
      },
      kGui);
  wheel.cwbp_t = add.drawn(ringKnob, kGui);
  wheel.cwbpsh_t = add.drawn([] { return paint::thirdSizeShadowPlate(ringKnob()); }, kGui);
  return wheel;
}

BubbleTextures registerBubble(Registrar& add) {
  // A braced list is evaluated from left to right, so the textures register in the written order,
  // which must also be the order of BubbleTextures' members.
  return {add.drawn(bubbleBody, kText), add.drawn(bubbleShading, kText),
          add.drawn(bubbleShadow, kText)};
}

void registerLogoGlyphs(Registrar& add, LogoTextures& logo) {
  for (int glyph = 1; glyph <= LogoTextures::kGlyphCount; ++glyph) {
    const std::string symbol = logoSymbol(glyph);
    logo.logo_ts[glyph - 1] = add.clip(symbol, kLogoScale, kGui);
    if (glyph == kGlyphWithoutShadow) continue;
    // The symbol is captured by value because it ends with this loop pass. The library is bound by
    // reference directly, so the recipe does not depend on the Registrar, a local of
    // registerMenuTextures.
    logo.logo_sh_ts[glyph - 1] =
        add.drawn([&library = add.library(),
                   symbol] { return logoShadow(recipes::pictureOf(library, symbol)); },
                  kGui);
  }
  // The shared slot is filled after the loop, once glyph 3's shadow exists. Both entries then
  // point to one container, so a change made through either shows in both.
  logo.logo_sh_ts[kGlyphWithoutShadow - 1] = logo.logo_sh_ts[kGlyphLendingShadow - 1];
}

SettingsTextures registerSettings(Registrar& add, MenuButtonTextures& buttons) {
  SettingsTextures settings;
  settings.checkboxsh_t = add.drawn(
      [&library = add.library()] {  // Taken as a square as wide as the picture.
        const Bitmap picture = recipes::pictureOf(library, "checkmarkbg_png");
        return paint::thirdSizeShadowPlate(picture, picture.width, picture.width);
      },
      kGui);
  settings.checkbox_t = add.picture("checkmarkbg_png", kGui);
  settings.phone_icon_t = add.clip("phone_icon_png", 1, kGui);
  settings.checkmark_t = add.clip("checkmark_png", 1, kGui);
  buttons.playonline_t = add.clip("playonline", 0.4, kGui);
  buttons.playoffline_t = add.clip("playoffline", 0.25, kGui);
  settings.settings_t =
      add.drawn([&library = add.library()] { return settingsGear(library); }, kGui);
  settings.sbg_t = add.drawn([] { return recipes::filled(32, 32, 0xFF201838); }, kGui);
  settings.sbg_t->inset = 4;
  settings.svbg_t = add.clip("svbg_png", 1, kGui);
  settings.svbg_t->inset = 2;
  // The plate and the button picture are given the same 669 by 158 size, so a change to one
  // belongs in the other.
  settings.cmbsh_t = add.thirdPlate("controlmodebtn_png", kGui, 669, 158);
  settings.cmb_t = add.picture("controlmodebtn_png", kGui, 669, 158);
  settings.cmbh_t = add.drawn(
      [&library = add.library()] {
        return recipes::atAThird(recipes::pictureOf(library, "controlmodebtn_glow_png"));
      },
      kGui);
  settings.arrowmode_t = add.picture("arrowmode_png", kGui, 643, 115);
  settings.classicmode_t = add.picture("classicmode_png", kGui, 632, 119);
  settings.joystickmode_t = add.picture("joystickmode_png", kGui, 633, 128);
  return settings;
}

KeyboardTextures registerKeyboard(Registrar& add) {
  KeyboardTextures keyboard;
  // The recipe refers to the sheets' trace because nicknameBox reports the pivot whenever it runs,
  // so the trace must still exist at that time.
  keyboard.nickbg_t =
      add.drawn([&trace = add.sheets().trace()] { return nicknameBox(trace); }, kText);
  keyboard.stb_t = add.drawn(verticalFadeStrip, kText);
  keyboard.stb_t->inset_x = 4;
  keyboard.kbb_t = add.drawn(keyboardBackdrop, kText);
  keyboard.tbi_t = add.drawn([] { return recipes::filled(16, 16, 0xFFFFFFFF); }, kText);
  keyboard.tbi_t->inset = 4;
  keyboard.kbk_t = add.drawn([] { return keyFace(kLetterKey); }, kText);
  keyboard.kbsqk_t = add.drawn([] { return keyFace(kSquareKey); }, kText);
  keyboard.kbsp_t = add.drawn([] { return keyFace(kSpaceBar); }, kText);
  keyboard.kb123_t = add.drawn([] { return keyFace(kSymbolsKey); }, kText);
  keyboard.chdel_t = add.drawn(deleteSymbol, kText);
  keyboard.chcaps1_t = add.drawn(capsOutline, kText);
  keyboard.chcaps2_t = add.drawn(capsFilled, kText);
  keyboard.chcaps3_t = add.drawn(capsLock, kText);
  return keyboard;
}

/// 255, 128 and 64 in a random order, each of the six equally likely.
BuilderColour startingBuilderColour(const std::function<double()>& random) {
  std::vector<int> left{255, 128, 64};
  const auto take = [&] {
    // The limits keep the index valid even if `random` returns 1 or a negative number. If it
    // returned 1 each time, the index would drop from 3 to 2, then 2 to 1, then 1 to 0, giving 64,
    // 128, 255.
    const int pick = std::min(zembo::toInt(random() * static_cast<double>(left.size())),
                              static_cast<int>(left.size()) - 1);
    const int value = left[static_cast<std::size_t>(std::max(pick, 0))];
    left.erase(left.begin() + std::max(pick, 0));
    return value;
  };
  // Separate statements fix which draw goes to which channel. `random` is called three times, even
  // though the last value is already settled.
  BuilderColour colour;
  colour.bsk_rr = take();
  colour.bsk_gg = take();
  colour.bsk_bb = take();
  return colour;
}

}  // namespace

MenuTextures registerMenuTextures(TextureSheets& sheets, const Library& library,
                                  const std::function<double()>& random) {
  Registrar add(sheets, library);
  MenuTextures menu;
  // This assignment replaces the whole button struct, so it must come before registerSettings and
  // the buildclassic_t line, which would otherwise have their pointers reset to null.
  menu.buttons = registerMenuButtons(add);
  menu.colour_wheel = registerColourWheel(add);
  menu.buttons.buildclassic_t = add.clip("buildclassic_png", 1, kGui);
  menu.starburst_t = add.drawn(starburstRay, kText);
  menu.mascot = generatePJTextures(sheets);
  menu.builder_colour = startingBuilderColour(random);
  menu.bubble = registerBubble(add);
  registerLogoGlyphs(add, menu.logo);
  menu.settings = registerSettings(add, menu.buttons);
  menu.arrow_t = add.drawn(arrowPointer, kWorld);
  menu.lbg_t = add.drawn(menuBackdrop, kWorld);
  menu.lbg_t->inset = 1;
  menu.keyboard = registerKeyboard(add);
  menu.scorebg_t = add.drawn(scorePanel, kText);
  // The shine goes into the logo group but is registered last, after the keyboard and score panel.
  // Moving it up beside the glyphs would change the registration order of everything in between.
  menu.logo.lshine_t = add.drawn(logoShine, kGui);
  menu.logo.lshine_t->inset = 1;
  return menu;
}

}  // namespace atlas
