/*
 * Paints and registers the textures of the game world: snake segments, skin styles, eyes, antenna,
 * accessories, border and food. The upper part is a set of painters that build one bitmap each
 * from formulas, paths or library pictures. The registration part wraps them as recipes, hands
 * them to the texture sheets and stores the resulting container pointers in the tables that are
 * returned. Registration order matters, because some tables reuse entries made earlier: the plain
 * styles borrow the common shadow and two segment frames, and some glow tints copy the tint of a
 * lower colour.
 */
#include "atlas/world_textures.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "atlas/recipe_steps.hpp"
#include "paint/colour.hpp"
#include "paint/path.hpp"
#include "skins/palette.hpp"
#include "zembo/to_int.hpp"

namespace atlas {

namespace {

using paint::Bitmap;
using paint::Matrix;
using recipes::kPi;
using recipes::solid;

constexpr int kWorld = TextureSheets::kWorldSheet;
constexpr int kCosmeticSheet = 0;

// --- Palette ---

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

/// The palette colour `colour` as real channels.
Rgb paletteRgb(int colour) {
  // `at` throws for a colour outside the palette; a negative one turns into a huge index in the
  // cast and throws as well.
  const skins::Rgb rgb = skins::kPalette.at(static_cast<std::size_t>(colour));
  return {double(rgb.r), double(rgb.g), double(rgb.b)};
}

// Nothing is masked here, so each channel has to be within 0..255 already; a larger one would
// spill into its neighbour.
std::uint32_t packed(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue);
}

constexpr int kStripedColour = 36;
constexpr int kStripedFrames = 60;
constexpr int kShiningFrames = 5;

// The colours left for five frames are 24, 26 to 35, 37 and 41. The shading rules divide by the
// frame count or by one less, so this number and shadedPixel have to be changed together.
int framesOf(int colour) {
  if (colour == kStripedColour) return kStripedFrames;
  if (colour <= 23 || colour == 25 || colour == 38 || colour == 39 || colour == 40) return 1;
  return kShiningFrames;
}

// --- Segment frames ---

constexpr int kSegmentSize = 64;
constexpr double kSegmentRadius = 32;

// Linear mix: t = 0 keeps the colour and t = 1 gives the target. Nothing is clamped, so targets
// above 255 work as extra light that segmentFrame cuts off at the end.
void toward(Rgb& colour, const Rgb& target, double t) {
  colour.r += (target.r - colour.r) * t;
  colour.g += (target.g - colour.g) * t;
  colour.b += (target.b - colour.b) * t;
}

void scaleBy(Rgb& colour, double s) {
  colour.r *= s;
  colour.g *= s;
  colour.b *= s;
}

/// Where the brightness steps down from frame to frame: 1.22 to 0.78 over the frames.
double stepOf(int f, int frames) { return 1.22 - 0.44 * f / (frames - 1); }
/// A frame's share of the way up: 0.1 to 0.82 over five frames.
double rampOf(int f, int frames) { return 0.1 + 0.9 * f / frames; }

/// One band of the striped colour: its strength, 0 outside the band.
double bandStrength(double position, double sharpness, double k) {
  // The band's centre moves from -0.65 at k = 0 to 0.65 at k = 1, and its half-width is 1 / (2.6 ×
  // sharpness): about 0.16 for sharpness 2.4 and 0.08 for 4.8.
  const double w = sharpness * std::abs(2.6 * (position - 1.3 * (k - 0.5)));
  return w < 1 ? 1 - w : 0;
}

/// The striped colour's pixel: two bands that cross and move by a sixtieth per frame.
Rgb stripedPixel(int f, int x, int y, double& s) {
  const Rgb white_hot{561, 561, 561};
  const Rgb red{255, 32, 64};
  Rgb colour = paletteRgb(kStripedColour);
  // The phase of the cycle, kept in 0..1. Sixty frames add exactly one turn, so the last frame
  // leads back into the first. The x term shifts the phase by up to a quarter across the segment,
  // which slants the bands: in frame 0, k is 0.6 at x = 0 and 0.725 at x = 32.
  const double k = std::fmod(f / 60.0 + 0.6 + 0.25 * x / 64.0, 1.0);
  const double h = (y - 32) / 64.0;
  // Shifts both red bands against the white ones by 0.0275 × 64 = 1.76 px, toward greater y in the
  // first half of the cycle and toward smaller y in the second.
  const double edge = k < 0.5 ? 0.0275 : -0.0275;
  // Each mix works on the result of the one before, so the narrower red lies over the wide white
  // of its own band. The calls with -h draw the mirrored band that moves the other way.
  toward(colour, white_hot, bandStrength(h, 2.4, k));
  toward(colour, red, bandStrength(h - edge, 4.8, k));
  toward(colour, white_hot, bandStrength(-h, 2.4, k));
  toward(colour, red, bandStrength(-h + edge, 4.8, k));
  // Peaks at 1 when the bands meet at k = 0.5 and falls to 0 at both ends of the cycle; k = 0.75
  // gives 1 - 0.5² = 0.75.
  const double j = 1 - std::pow(std::abs(0.5 - k) / 0.5, 2);
  // The tests run from the inside out and the first match wins. Around the crossing the pixel is
  // fully red; otherwise rows 26 to 38 tend to red, and the rows next to them, 23 to 25 and 39 to
  // 41, tend to white. With the wider tests first, the red core would be lost.
  if (k >= 0.47 && k <= 0.53) {
    colour = red;
  } else if (std::abs(h) <= 0.1) {
    toward(colour, red, j);
  } else if ((k >= 0.44 && k <= 0.56) || std::abs(h) <= 0.15) {
    toward(colour, {255, 255, 255}, j);
  }
  // 1 on the middle row, 0 at y = 0. The brightness passed in by segmentFrame is replaced, not
  // scaled: the power 0.35 keeps it high until close to the edge.
  const double b0 = std::max(0.0, 1 - std::abs(y - 32) / 32.0);
  s = std::pow(b0, 0.35);
  // Fades the pattern back into the palette colour toward the top and bottom: at b0 = 0.25 half of
  // it is left.
  toward(colour, paletteRgb(kStripedColour), 1 - std::sqrt(b0));
  return colour;
}

/// A pearly colour: base + rise × the frame's ramp, lightened toward `target` at the rim.
struct RampRule {
  int colour;
  Rgb base;
  Rgb rise;
  // May exceed 255 so that a partial mix still brightens strongly.
  Rgb target;
  double rim;  ///< How far the rim moves toward the target.
};

constexpr std::array<RampRule, 7> kRampRules{{
    {30, {0, 0, 128}, {80, 80, 160}, {255, 255, 357}, 0.3},
    {31, {128, 0, 0}, {160, 80, 80}, {357, 255, 255}, 0.3},
    {32, {96, 96, 0}, {128, 128, 80}, {306, 306, 255}, 0.6},
    {33, {96, 48, 0}, {128, 80, 48}, {306, 280.5, 255}, 0.6},
    {34, {96, 0, 96}, {128, 80, 128}, {306, 255, 306}, 0.6},
    {35, {0, 96, 0}, {80, 128, 80}, {255, 306, 255}, 0.6},
    {41, {0, 0, 160}, {240, 255, 255}, {255, 255, 357}, 0.3},
}};

// Returns null for a colour without a ramp, which shadedPixel takes as the sign to go on to its
// switch. The pointer refers to the constant table and stays valid.
const RampRule* rampRuleOf(int colour) {
  for (const RampRule& rule : kRampRules) {
    if (rule.colour == colour) return &rule;
  }
  return nullptr;
}

/// The colour's own rule: changes the brightness `s` and the colour at (x, y) of frame f.
Rgb shadedPixel(int colour, int frames, int f, int x, int y, double& s) {
  if (colour == kStripedColour) return stripedPixel(f, x, y, s);
  Rgb rgb = paletteRgb(colour);
  // Distance from the centre with x counting half, so equal values form ellipses twice as wide as
  // high. The top edge reaches 1, while the left edge at mid-height reaches just 0.5.
  const double ell = std::sqrt(std::pow(0.5 * (x - 32), 2) + std::pow(y - 32, 2)) / 32;
  // Capped because the corners lie beyond 1: at (0, 0) `ell` is about 1.12, which would push the
  // mixes past their target.
  const double e = std::min(1.0, ell * ell);
  if (const RampRule* rule = rampRuleOf(colour)) {
    const double v = rampOf(f, frames);
    rgb = {rule->base.r + rule->rise.r * v, rule->base.g + rule->rise.g * v,
           rule->base.b + rule->rise.b * v};
    // Colour 30, frame 0, where e is 1: the ramp of 0.1 gives (8, 8, 144), and 0.3 of the way to
    // (255, 255, 357) gives (82.1, 82.1, 207.9). Setting `s` to 1 below drops the caller's
    // shading, so the light comes from the ramp and the rim alone.
    toward(rgb, rule->target, rule->rim * e);
    s = 1;
    return rgb;
  }
  switch (colour) {
    case 24:
      s *= stepOf(f, frames);
      // The fourth power keeps the tint near the rim: at `ell` 0.5 it is about 0.08, and it is
      // full from about 0.95.
      toward(rgb, {306, 230.4, 76.8}, std::min(1.0, std::pow(1.05 * ell, 4)));
      return rgb;
    case 26:
    case 27:
      s *= stepOf(f, frames);
      // The brightness is multiplied into the colour first and then reset to 1, so that the rim
      // tint mixed in afterwards is not darkened by it. Swapping these steps would dim the rim.
      scaleBy(rgb, s);
      s = 1;
      toward(rgb, colour == 26 ? Rgb{140.8, 280.5, 149.6} : Rgb{238.7, 75.9, 75.9}, e);
      return rgb;
    case 28:
      // A half cosine wave: no tint in frame 0 and about 0.9 of it in frame 4 of 5. Played back
      // and forth, it gives a smooth pulse.
      toward(rgb, {128, 128, 255}, 0.5 - 0.5 * std::cos(kPi * f / frames));
      s = std::min(1.0, 1.1 * s);
      return rgb;
    case 29:
      rgb = {32, 32, 32};
      // Runs from 1.44 down to 0.56, a wider swing than stepOf gives the other colours. As above,
      // it goes into the colour before the white rim is added.
      s *= 1.44 - 0.88 * f / (frames - 1);
      scaleBy(rgb, s);
      s = 1;
      toward(rgb, {255, 255, 255}, e);
      return rgb;
    default:  // Plain.
      // A single frame takes the value stepOf has for frame 0. The test is needed because stepOf
      // divides by frames - 1, which would be zero here.
      s *= frames == 1 ? 1.22 : stepOf(f, frames);
      return rgb;
  }
}

// Serves segmentFrame as an alpha mask, giving it the disc's edge, and boostGlow as the shape to
// blur.
Bitmap segmentDisc() {
  Bitmap disc(kSegmentSize, kSegmentSize);
  paint::fillDisc(disc, kSegmentRadius, kSegmentRadius, kSegmentRadius, solid(0xFFFFFF));
  return disc;
}

/// White stars around the rim of some colours.
struct StarRing {
  int colour;
  std::vector<double> directions;  ///< Degrees.
  double inner;                    ///< px.
  double outer;                    ///< px.
  double alpha;
};

// Built on the first call and shared afterwards. Each listed colour has a single frame, so its
// stars are painted once.
const std::vector<StarRing>& starRings() {
  static const std::vector<StarRing> rings{{10, {-45, 0, 45}, 2.4, 6.2, 1},
                                           {19, {-48, -24, 0, 24, 48}, 1.2, 3.1, 0.7},
                                           {20, {-36, -12, 12, 36}, 1.4, 3.6, 0.7}};
  return rings;
}

constexpr double kStarDistance = 26;

void drawStars(Bitmap& bitmap, const StarRing& ring) {
  for (const double direction : ring.directions) {
    const double theta = direction * kPi / 180;
    // Direction 0 points to +x, so the stars sit along the right half of the rim, 26 px from the
    // centre.
    const double cx = 32 + kStarDistance * std::cos(theta);
    const double cy = 32 + kStarDistance * std::sin(theta);
    std::vector<double> corners;
    for (int j = 0; j < 5; ++j) {
      // Inner and outer corners alternate every 36°, ten in total. An inner corner faces right, so
      // the star of colour 10 at (58, 32) reaches x = 58 + 6.2 × cos 36° = 63.0 and stays inside
      // the bitmap.
      const double inner = 72.0 * j * kPi / 180;
      const double outer = (72.0 * j + 36) * kPi / 180;
      corners.insert(corners.end(),
                     {cx + ring.inner * std::cos(inner), cy + ring.inner * std::sin(inner),
                      cx + ring.outer * std::cos(outer), cy + ring.outer * std::sin(outer)});
    }
    paint::Path star;
    star.polygon(corners);
    paint::fillPath(bitmap, star, solid(0xFFFFFF, ring.alpha));
  }
}

// Shades every pixel with real-valued channels, converts them once at the end, then adds the stars
// on top so that they stay unshaded.
Bitmap segmentFrame(int colour, int frames, int f) {
  const Bitmap disc = segmentDisc();
  Bitmap bitmap(kSegmentSize, kSegmentSize);
  for (int y = 0; y < kSegmentSize; ++y) {
    for (int x = 0; x < kSegmentSize; ++x) {
      const int a = paint::alphaOf(disc.at(x, y));
      // The mean of a fall-off by row and one by distance. It is 1 at the centre, about 0.76 at
      // the left edge of the middle row and about 0.26 at the top, which makes the body look like
      // a lit tube.
      double s = std::sqrt(std::max(0.0, 1 - std::abs(y - 32) / 32.0));
      const double q = std::max(0.0, 1 - std::hypot(x - 32, y - 32) / 66);
      s = (s + q) / 2;
      const Rgb rgb = shadedPixel(colour, frames, f, x, y, s);
      // Copies `s`, so it has to stand after shadedPixel, which changes `s`; created earlier, it
      // would use the unadjusted brightness.
      const auto channel = [s](double value) {
        // The clamp comes after the scaling, so an overbright channel still counts in dark places:
        // 561 × 0.4 gives 224, while 561 × 0.5 saturates at 255.
        return std::clamp(zembo::toInt(std::floor(value * s)), 0, 255);
      };
      bitmap.at(x, y) = paint::premultiplied(channel(rgb.r), channel(rgb.g), channel(rgb.b), a);
    }
  }
  for (const StarRing& ring : starRings()) {
    if (ring.colour == colour) drawStars(bitmap, ring);
  }
  return bitmap;
}

// Includes 37, which framesOf gives five frames, so plain does not mean still.
bool isPlain(int colour) { return colour <= 23 || colour == 25 || (colour >= 37 && colour <= 40); }

/// A plain colour whose channels all stay within range at 1.22 times could be drawn brighter.
bool couldBeBrighter(int colour) {
  const Rgb rgb = paletteRgb(colour);
  // In whole numbers the limit is 209 per channel: 209 × 1.22 = 254.98, but 210 × 1.22 = 256.2.
  return isPlain(colour) && rgb.r * 1.22 <= 255 && rgb.g * 1.22 <= 255 && rgb.b * 1.22 <= 255;
}

/// Colours whose glow copies an earlier colour's.
constexpr std::array<std::pair<int, int>, 10> kBorrowedTints{
    {{26, 3}, {29, 9}, {30, 15}, {31, 7}, {32, 4}, {33, 5}, {34, 0}, {35, 3}, {36, 7}, {41, 15}}};

// `earlier` has to hold the tints of the lower colours, as it is indexed without a check. Each
// lender in the table is lower than its borrower, so filling the list in colour order is enough.
std::uint32_t boostTint(int colour, const std::vector<std::uint32_t>& earlier) {
  for (const auto& [borrower, lender] : kBorrowedTints) {
    if (borrower == colour) return earlier[static_cast<std::size_t>(lender)];
  }
  Rgb rgb = paletteRgb(colour);
  // Besides softening the tint, this lifts each channel to at least 63.75, so the division below
  // cannot be by zero even for black.
  toward(rgb, {255, 255, 255}, 0.25);
  // Brings the strongest channel to 255. For example (100, 20, 0) is first mixed to (138.75,
  // 78.75, 63.75) and then scaled by about 1.84 to roughly (255, 145, 117).
  scaleBy(rgb, 255 / std::max({rgb.r, rgb.g, rgb.b}));
  return packed(paint::toChannel(rgb.r), paint::toChannel(rgb.g), paint::toChannel(rgb.b));
}

// --- Border, eyes and shadows ---

Bitmap border() {
  Bitmap bitmap = recipes::filled(64, 16, 0xFF550000);
  paint::Path edge;
  // The line runs along the bitmap's edge, so half of its 4 px width falls outside and 2 px remain
  // visible.
  edge.moveTo(0, 0).lineTo(0, 16);
  paint::strokePath(bitmap, edge, {.width = 4, .colour = 0xFF0000, .cap = paint::LineCap::kButt});
  return bitmap;
}

Bitmap bigEyeball() {
  Bitmap bitmap(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 32, y - 32);
      // 1 at the centre and 0 at the rim.
      const double u = std::abs(32 - d) / 32;
      double v = 1.06 * u - 0.06;
      // The test keeps a negative base away from `pow`, which would return NaN for it. Close to
      // the rim, where u is under about 0.057, v becomes 0.
      v = v < 0 ? 0 : 1.35 * std::pow(v, 0.35);
      // Lifts the darkest part to 0.25. At the centre v is 1.2625, which puts green at about 322,
      // so pixelOf is handed channels above 255 here and negative alphas in the corners.
      v = v + 0.25 * (1 - v);
      // Opaque down to 3 px from the rim, then a linear fade: 1.5 px inside the rim alpha is
      // 127.5.
      const double alpha = 32 - d > 3 ? 255 : 255 * (32 - d) / 3;
      bitmap.at(x, y) = recipes::pixelOf(72 * v, 255 * v, 116 * v, alpha);
    }
  }
  return bitmap;
}

Bitmap bigEyePupil() {
  Bitmap bitmap(48, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const double d = std::hypot(x - 24, y - 24);
      const double u = std::abs(24 - d) / 24;
      // Zero within 12 px of the centre, then rising to 0.8 at the rim.
      const double v = 0.8 * (u > 0.5 ? 0 : 1 - 2 * u);
      const double alpha = 24 - d > 1 ? 255 : 255 * (24 - d);
      // Needs its own case for black, as the blue formula starts from (28, 83, 128) at v = 0. The
      // rim ends near (75, 151, 216).
      bitmap.at(x, y) = v == 0 ? recipes::pixelOf(0, 0, 0, alpha)
                               : recipes::pixelOf(28 + 59 * v, 83 + 85 * v, 128 + 110 * v, alpha);
    }
  }
  return bitmap;
}

constexpr int kShadowSize = 102;  ///< 2R + 2 × 14 + 10.

Bitmap segmentShadow() {
  Bitmap bitmap(kShadowSize, kShadowSize);
  for (int y = 0; y < kShadowSize; ++y) {
    for (int x = 0; x < kShadowSize; ++x) {
      // Distance outside a circle of radius 34 that lies 4.5 px below the middle, so the soft
      // shadow falls downward. It fades from 0.4 to 0 over 14 px; at 3.5 px it is already halved
      // to 0.2, because of the square root.
      const double e = std::hypot(x - 51, y - 55.5) - 34;
      const double s = e > 0 ? std::min(1.0, std::sqrt(e / 14)) : 0;
      double a = 0.4 * (1 - s);
      const double e2 = std::hypot(x - 51, y - 51) - 32;
      // Adds a solid black disc around the true middle: opaque up to radius 36, with a 1 px soft
      // edge out to 37.
      if (e2 <= 5) a = std::min(1.0, a + 5 - e2);
      bitmap.at(x, y) = paint::premultiplied(0, 0, 0, zembo::toInt(std::floor(255 * a)));
    }
  }
  return bitmap;
}

// Scales the shape to the 64 px height of a segment and keeps its proportions. The height must not
// be zero, as it divides both the width and the scale.
Bitmap styleShadow(const Bitmap& shape) {
  const double h = shape.height;
  Bitmap bitmap(static_cast<int>(std::ceil(kShadowSize * shape.width / h)), kShadowSize);
  // The point (h/2, h/2) lands on (51, 51), the middle of the common shadow, so a wide shape
  // extends to the right. A 200 × 100 shape gives a 204 × 102 bitmap with the shape drawn 128 × 64
  // from x = 19.
  paint::drawBitmap(bitmap, paint::blackSilhouette(shape),
                    {.transform = Matrix::translation(-h / 2, -h / 2)
                                      .then(Matrix::scaling(64 / h))
                                      .then(Matrix::translation(51, 51)),
                     .smoothed = true});
  paint::dropShadow(bitmap, recipes::blackGlow(5, 12));
  paint::dropShadow(bitmap, recipes::blackGlow(14));
  return bitmap;
}

Bitmap boostGlow() {
  // 64 px of disc plus 20 px on each side, which leaves the blur room to spread.
  Bitmap bitmap(104, 104);
  paint::drawBitmap(bitmap, paint::whiteSilhouette(segmentDisc()),
                    {.transform = Matrix::translation(20, 20)});
  paint::blur(bitmap, {20, 20, 3});
  return bitmap;
}

Bitmap eyeDisc() {
  Bitmap bitmap(32, 32);
  paint::fillDisc(bitmap, 16, 16, 16, solid(0xFFFFFF));
  return bitmap;
}

Bitmap closedEye() {
  Bitmap bitmap(48, 48);
  paint::Path crescent;
  // The outer curve reaches x = 15 and the inner one x = 25 at mid-height, so the crescent is 10
  // px thick there and 6 px at its tips.
  crescent.moveTo(30, 6).quadTo(0, 24, 30, 42).lineTo(36, 42).quadTo(14, 24, 36, 6).close();
  paint::fillPath(bitmap, crescent, solid(0x000000));
  return bitmap;
}

// --- Antenna ---

Bitmap redBulb() {
  Bitmap bitmap(64, 64);
  paint::Path whole;
  // The square is filled whole; the round outline comes from the gradient, whose alpha drops from
  // 1 to 0 between stops 252 and 255.
  whole.rectangle(0, 0, 64, 64);
  paint::fillPath(
      bitmap, whole,
      paint::RadialGradient{
          {0, 0, 64, 64},
          {{0xFF8080, 1, 0}, {0xCC0303, 1, 128}, {0xA01010, 1, 252}, {0x000000, 0, 255}}});
  return bitmap;
}

Bitmap letterC() {
  Bitmap bitmap(84, 84);
  paint::Path letter;
  // A spine and two arms with a common left edge; the gap between the arms, rows 32 to 54, makes
  // the opening.
  letter.rectangle(13, 10, 29, 64).rectangle(13, 10, 58, 22).rectangle(13, 54, 58, 22);
  paint::fillPath(bitmap, letter, solid(0xFF5609));
  paint::dropShadow(bitmap, recipes::blackGlow(20));
  return bitmap;
}

constexpr int kEmblemPad = 21;

// The padding makes room for the glow and also counts in the emblem's anchor shares. A picture 100
// px wide becomes 142 px, so an anchor of 0.2 lies at 28.4 px, which is 7.4 px into the picture.
Bitmap pictureEmblem(const Bitmap& picture) {
  Bitmap bitmap = recipes::onBitmap(picture, picture.width + 2 * kEmblemPad,
                                    picture.height + 2 * kEmblemPad, kEmblemPad, kEmblemPad);
  paint::dropShadow(bitmap, recipes::blackGlow(16));
  return bitmap;
}

struct EmblemRow {
  // A pointer to member, so that one loop in registerAntenna can fill the named fields.
  Emblem AntennaTextures::*field;
  const char* symbol;  ///< Library picture; none for the two drawn ones.
  double anchor_x;
  double anchor_y;
  int skin;
};

const std::array<EmblemRow, 13> kEmblemRows{{
    {&AntennaTextures::acbulb_t, nullptr, 0.5, 0.5, 24},
    {&AntennaTextures::cdbulb_t, nullptr, 0.25, 0.5, 25},
    {&AntennaTextures::tuvobulb_t, "tuvo", 0.14, 62.0 / 113, 37},
    {&AntennaTextures::zorbbulb_t, "zorb", 0.1, 0.5, 39},
    {&AntennaTextures::playbulb_t, "plae", 0.16, 0.5, 42},
    {&AntennaTextures::bonkbulb_t, "bonk", 0.1, 0.5, 62},
    {&AntennaTextures::leafbulb_t, "leaf", 0.2, 0.5, 45},
    {&AntennaTextures::swissbulb_t, "swiss", 0.2, 0.5, 46},
    {&AntennaTextures::moldovabulb_t, "moldova", 0.2, 0.5, 47},
    {&AntennaTextures::vietbulb_t, "vietnam", 0.2, 0.5, 48},
    {&AntennaTextures::argentinabulb_t, "argentina", 0.2, 0.5, 49},
    {&AntennaTextures::hablenbulb_t, "hablen", 0.1, 0.5, 65},
    {&AntennaTextures::grelbybulb_t, "grelby", 0.2, 0.58, 59},
}};

Bitmap antennaSegment() {
  Bitmap bitmap(54, 20);
  paint::Path capsule;
  // The control points at x = 0 and 54 are not reached: the rounded ends stop at x = 5 and 49.
  capsule.moveTo(10, 0).lineTo(44, 0).quadTo(54, 10, 44, 20).lineTo(10, 20).quadTo(0, 10, 10, 0);
  paint::fillPath(
      bitmap, capsule,
      paint::LinearGradient{
          {0, 0, 54, 20},
          kPi / 2,
          {{0x404040, 1, 0}, {0xFFFFFF, 1, 107}, {0xFFFFFF, 1, 148}, {0x404040, 1, 255}}});
  return bitmap;
}

// --- Accessories ---

struct AccessoryRow {
  const char* symbol;
  int width;
  int height;
  double px;
  double py_from_middle;
};

// A row's position is its accessory number, so new rows must not shift old ones. Too few rows
// would still compile and leave null symbols, which cannot be turned into the string that
// `picture` takes.
const std::array<AccessoryRow, AccessoryTextures::kCount> kAccessoryRows{{
    {"a_tamrix", 112, 174, 66, 0},       {"a_graduation", 182, 202, 205, 0},
    {"a_funkystar", 131, 174, 83, 0},    {"a_headphones", 144, 194, 130, 0},
    {"a_eyebrows", 64, 164, 64, 0},      {"a_spikecollar", 72, 158, 94, 0},
    {"a_disguise", 154, 180, 64, 0},     {"a_cape", 128, 172, 170, 0},
    {"a_crown", 135, 150, 180, 0},       {"a_antlers", 104, 200, 120, 0},
    {"a_unicorn", 220, 81, 201, 0},      {"a_angel", 112, 250, 152, 0},
    {"a_bat", 94, 300, 132, 0},          {"a_dragon", 107, 280, 145, 0},
    {"a_bear", 65, 180, 115, 0},         {"a_rabbit", 125, 250, 172, 0},
    {"a_cat", 93, 180, 127, 0},          {"a_dreadlocks", 134, 160, 114, 0},
    {"a_blonde", 152, 170, 144, 0},      {"a_ginger", 169, 178, 154, 0},
    {"a_blackhair", 162, 182, 159, 0},   {"a_mohawk", 159, 94, 184, 0},
    {"a_catglass", 135, 212, 88, 0},     {"a_swirly", 116, 212, 63, 0},
    {"a_nerdglass", 149, 210, 93, 0},    {"a_3dglass", 134, 244, 94, 0},
    {"a_heartglass", 122, 226, 54, 0},   {"a_monocle", 120, 133, 60, -44},
    {"a_deerstalker", 199, 155, 195, 0}, {"a_visor", 123, 184, 77, 0},
    {"a_cap", 185, 160, 194, 0},         {"a_hardhat", 211, 181, 223, 0},
}};

constexpr AccessoryRow kNoAccessory{"a_none", 100, 100, 0, 0};

// The order sets the style numbers: the first name becomes style 2, after the two plain ones.
const std::array<std::string_view, 4> kStyleNames{"roundfluffy", "dragonscales", "teardrop", "egg"};

// --- Registration steps ---

/// The steps of the world block, each registering its textures in order.
class WorldRegistrar {
 public:
  // Keeps references to the library and the trace, and the recipes capture them too, so both have
  // to outlive any later run of a recipe.
  WorldRegistrar(TextureSheets& sheets, const Library& library, platform::Trace& trace)
      : add_(sheets, library), library_(library), trace_(trace) {}

  GameTextureContainer* drawn(const Recipe& recipe) { return add_.drawn(recipe, kWorld); }
  GameTextureContainer* clip(std::string_view symbol) { return add_.clip(symbol, 1, kWorld); }
  /// A library picture at (0, 0) of a `width` × `height` bitmap.
  GameTextureContainer* picture(std::string symbol, int width, int height, int sheet = kWorld) {
    return add_.picture(std::move(symbol), sheet, width, height);
  }

  void registerBorder(BorderTextures& border_textures) {
    border_textures.border_t = drawn(border);
    border_textures.border_t->inset = 2;
    border_textures.border2_t = drawn([] { return recipes::filled(16, 16, 0xFF550000); });
    border_textures.border2_t->inset = 2;
  }

  // Needs `ksmc_t` and `blank_t` to be registered already, since their pointers are copied for
  // styles 0 and 1.
  void registerStyleShadowsAndShines(SkinStyleTables& styles) {
    styles.nsk_sh_ts = {styles.ksmc_t, styles.ksmc_t};
    styles.nsk_shine_ts = {styles.blank_t, styles.blank_t};
    for (const std::string_view name : kStyleNames) {
      const std::string symbol = "sg_" + std::string(name);
      // Read before the push, so it is the index the new shadow gets: 2 for the first name, then
      // up to 5.
      const int style = static_cast<int>(styles.nsk_sh_ts.size());
      // Binds to the library itself and copies the symbol, so the recipe depends neither on this
      // registrar nor on the loop variable.
      styles.nsk_sh_ts.push_back(drawn([&library = library_, symbol] {
        return styleShadow(recipes::pictureOf(library, symbol));
      }));
      styles.nsk_shs[static_cast<std::size_t>(style)] = style;
      styles.nsk_shine_ts.push_back(clip(symbol + "_shine"));
    }
  }

  // Appends to the tables and uses the position as the colour number, so they have to start empty.
  // Colours 0 to 41 make 28 single frames, 13 × 5 and 60: 153 textures.
  void registerSegments(SegmentTables& segments) {
    for (int colour = 0; colour < kPaletteSize; ++colour) {
      const int frames = framesOf(colour);
      std::vector<GameTextureContainer*>& list = segments.kmc_ts.emplace_back();
      for (int f = 0; f < frames; ++f) {
        list.push_back(drawn([&trace = trace_, colour, frames, f] {
          // Sits inside the recipe, so the message is written when the frame is painted, not when
          // it is registered.
          if (couldBeBrighter(colour)) trace.write("reduce: " + std::to_string(colour));
          return segmentFrame(colour, frames, f);
        }));
      }
      segments.kls.push_back(frames);
      segments.kl2s.push_back(2 * frames);
      segments.klps.push_back(colour != kStripedColour);
      // The tint is worked out from the list before it is added to that same list, so boostTint
      // sees exactly the lower colours.
      segments.kmc_cs.push_back(boostTint(colour, segments.kmc_cs));
    }
  }

  void registerStyleShapes(SkinStyleTables& styles, const SegmentTables& segments) {
    // The plain styles reuse frame 0 of colours 9 and 29, so registerSegments has to run first.
    styles.nsk_ts = {segments.kmc_ts[9][0], segments.kmc_ts[29][0]};
    for (const std::string_view name : kStyleNames) {
      styles.nsk_ts.push_back(clip("sg_" + std::string(name)));
    }
  }

  void registerFace(FaceTextures& face) {
    face.eye_t = drawn(eyeDisc);
    face.closed_eye_t = drawn(closedEye);
    face.jmouth_t = picture("jmou", 80, 130);
    face.sest_t = picture("sest", 105, 88);
  }

  void registerAntenna(AntennaTextures& antenna) {
    for (const EmblemRow& row : kEmblemRows) {
      Emblem& emblem = antenna.*row.field;
      emblem.anchor_x = row.anchor_x;
      emblem.anchor_y = row.anchor_y;
      emblem.skin = row.skin;
      // The two drawn emblems are picked out before the last branch, because their null symbol
      // must not reach the std::string built there.
      if (row.field == &AntennaTextures::acbulb_t) {
        emblem.texture = drawn(redBulb);
      } else if (row.field == &AntennaTextures::cdbulb_t) {
        emblem.texture = drawn(letterC);
      } else {
        emblem.texture = drawn([&library = library_, symbol = std::string(row.symbol)] {
          return pictureEmblem(recipes::pictureOf(library, symbol));
        });
      }
    }
    antenna.antenna_segment_t = drawn(antennaSegment);
    antenna.antenna_segment_t->inset = 1;
  }

  void registerAccessories(AccessoryTextures& accessories) {
    for (std::size_t i = 0; i < kAccessoryRows.size(); ++i) {
      const AccessoryRow& row = kAccessoryRows[i];
      // These pictures go to the cosmetic sheet, unlike the rest of the registrar's textures.
      accessories.accessory_os[i] = {picture(row.symbol, row.width, row.height, kCosmeticSheet),
                                     row.px, row.py_from_middle};
    }
    accessories.a_none_t =
        picture(kNoAccessory.symbol, kNoAccessory.width, kNoAccessory.height, kCosmeticSheet);
  }

 private:
  recipes::Registrar add_;
  const Library& library_;
  platform::Trace& trace_;
};

// --- Food ---

constexpr int kFoodColours = FoodTextures::kColourCount;
constexpr std::uint32_t kGreyFood = 0xA0A0A0;  ///< Food colour 9 in place of the palette's white.
// PerColor repeats this size as its default widths and heights of 70 and 35, so a change here has
// to be made there too.
constexpr int kFoodSize = 70;
constexpr int kPreySize = 80;  ///< 2 × 28 + 24.

Bitmap foodBacking() {
  Bitmap bitmap(116, 116);
  paint::fillDisc(bitmap, 58, 58, 37, solid(0x000000));
  paint::dropShadow(bitmap, recipes::blackShadow(6, 16));
  return bitmap;
}

Bitmap foodGlow(std::uint32_t cs, std::uint32_t bcs) {
  Bitmap bitmap(kFoodSize, kFoodSize);
  paint::fillDisc(bitmap, 35, 35, 35,
                  paint::RadialGradient{{0, 0, double(kFoodSize), double(kFoodSize)},
                                        {{bcs, 1, 0}, {cs, 1, 128}, {cs, 0.2, 254}, {cs, 0, 255}}});
  return bitmap;
}

/// A small disc of the colour with a strong glow of the same colour.
Bitmap glowingCore(int size, double radius, std::uint32_t cs) {
  Bitmap bitmap(size, size);
  paint::fillDisc(bitmap, size / 2.0, size / 2.0, radius, solid(cs));
  paint::DropShadow glow = recipes::blackGlow(12, 2);
  // The glow settings come from the black glow; replacing just the colour turns it into light.
  glow.colour = cs;
  paint::dropShadow(bitmap, glow);
  return bitmap;
}

std::uint32_t brighter(std::uint32_t colour) {
  const auto channel = [](std::uint32_t value) {
    // Floors and then caps, so strong channels saturate: 0xA0A0A0 becomes 0xF0F0F0, while a
    // channel of 200 would give 300 and stays at 255.
    return std::min(255, zembo::toInt(std::floor(1.5 * value)));
  };
  return packed(channel((colour >> 16) & 0xFF), channel((colour >> 8) & 0xFF),
                channel(colour & 0xFF));
}

}  // namespace

std::uint32_t paletteColour(int colour) {
  return skins::kPalette.at(static_cast<std::size_t>(colour)).packed();
}

// The calls form a fixed sequence. The common shadow and the blank come before the style shadows
// and shines, and the segments before the style shapes; moved the other way, null pointers would
// be copied or empty lists indexed.
WorldTextures registerWorldTextures(TextureSheets& sheets, const Library& library,
                                    platform::Trace& trace) {
  WorldRegistrar add(sheets, library, trace);
  WorldTextures world;
  add.registerBorder(world.border);
  world.face.jsebi_t = add.drawn(bigEyeball);
  world.face.jsepi_t = add.drawn(bigEyePupil);
  world.styles.ksmc_t = add.drawn(segmentShadow);
  world.styles.blank_t = add.drawn([] { return Bitmap(16, 16); });
  add.registerStyleShadowsAndShines(world.styles);
  add.registerSegments(world.segments);
  world.segments.kmc_add_t = add.drawn(boostGlow);
  add.registerStyleShapes(world.styles, world.segments);
  add.registerFace(world.face);
  add.registerAntenna(world.antenna);
  add.registerAccessories(world.accessories);
  return world;
}

FoodTextures registerFoodTextures(TextureSheets& sheets) {
  FoodTextures food;
  food.foimg_t = &sheets.prepareTexture(foodBacking, kWorld);
  for (int i = 0; i < kFoodColours; ++i) {
    PerColor& colour = food.per_color_imgs.emplace_back();
    colour.cs = i == kFoodColours - 1 ? kGreyFood : paletteColour(i);
    colour.bcs = brighter(colour.cs);
    // The recipes capture these copies and not `colour`, which refers to a vector element that a
    // later emplace_back may move.
    const std::uint32_t cs = colour.cs;
    const std::uint32_t bcs = colour.bcs;
    colour.img_t = &sheets.prepareTexture([cs, bcs] { return foodGlow(cs, bcs); }, kWorld);
    colour.cimg_t =
        &sheets.prepareTexture([cs] { return glowingCore(kFoodSize, 11.5, cs); }, kWorld);
    colour.pr_textures.push_back(
        &sheets.prepareTexture([cs] { return glowingCore(kPreySize, 14, cs); }, kWorld));
    // The prey size lists run parallel to `pr_textures`, so each texture added needs one entry in
    // all four.
    colour.pr_fws.push_back(kPreySize);
    colour.pr_fhs.push_back(kPreySize);
    colour.pr_fw2s.push_back(kPreySize / 2.0);
    colour.pr_fh2s.push_back(kPreySize / 2.0);
  }
  return food;
}

}  // namespace atlas
