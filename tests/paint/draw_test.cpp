/*
 * Draws small shapes and pictures into in-memory bitmaps and checks single pixels against values
 * worked out by hand. Bitmaps hold premultiplied ARGB, while fill colours, brushes and gradient
 * stops are given straight, so the tests go through premultiplied() or straight() where alpha is
 * below full. A pixel is sampled at its centre, half a pixel in from its index, which explains
 * most of the expected gradient levels. Tolerances and bounds stand where rounding or edge
 * smoothing may shift a level; the other checks are exact. The tests share nothing but two colour
 * constants.
 */
#include "paint/draw.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "paint/colour.hpp"

namespace paint {
namespace {

// At full alpha the straight and premultiplied forms are the same, so these constants can be
// compared with stored pixels directly.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
constexpr std::uint32_t kOpaqueBlue = 0xFF0000FF;

TEST(Fill, StoresStraightColoursPremultiplied) {
  Bitmap bitmap(2, 2);
  fill(bitmap, 0x80FF8000);
  // Alpha 0x80 scales red 255 to 128 and green 128 to 64. Going back, 64 * 255 / 128 = 127.5 has
  // to round up to give 0x80 again.
  EXPECT_EQ(bitmap.at(1, 1), 0x80804000u);
  EXPECT_EQ(straight(bitmap.at(0, 0)), 0x80FF8000u);
}

TEST(Disc, IsOpaqueInsideClearOutsideAndSoftAtTheEdge) {
  Bitmap bitmap(20, 20);
  fillDisc(bitmap, 10, 10, 6, Solid{0x00FF00, 0.5});
  EXPECT_EQ(bitmap.at(10, 10), premultiplied(0x00FF00, 0.5));
  EXPECT_EQ(bitmap.at(1, 1), 0u);
  EXPECT_EQ(bitmap.at(10, 2), 0u);
  // The pixel (14, 14) is cut by the edge: neither empty nor full.
  EXPECT_GT(alphaOf(bitmap.at(14, 14)), 0);
  // The bound is 128 and not 255 because the brush has alpha 0.5, so even full cover reaches about
  // half level.
  EXPECT_LT(alphaOf(bitmap.at(14, 14)), 128);
}

TEST(LinearGradient, HoldsItsEndStopsBeyondTheBox) {
  Bitmap bitmap(40, 4);
  // Stop positions run from 0 to 255 across the box, here x = 10 to 30. Pixels 9 and 30 have their
  // centres at 9.5 and 30.5, just outside it, and must take the end colours unmixed.
  const LinearGradient gradient{{10, 0, 20, 4}, 0, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}}};
  fillPath(bitmap, Path().rectangle(0, 0, 40, 4), gradient);
  EXPECT_EQ(bitmap.at(0, 1), kOpaqueRed);
  EXPECT_EQ(bitmap.at(9, 1), kOpaqueRed);
  EXPECT_EQ(bitmap.at(30, 1), kOpaqueBlue);
  EXPECT_EQ(bitmap.at(39, 1), kOpaqueBlue);
  const std::uint32_t middle = bitmap.at(20, 1);
  EXPECT_NEAR(redOf(middle), 121, 3);  // Pixel 20 has its centre at 10.5 of the box's 20.
  EXPECT_NEAR(blueOf(middle), 134, 3);
}

TEST(LinearGradient, RunsAlongYAtAQuarterTurnAndPlacesInnerStops) {
  Bitmap bitmap(4, 256);
  const LinearGradient gradient{
      {0, 0, 4, 256},
      std::numbers::pi / 2,
      {{0x000000, 1, 0}, {0xFFFFFF, 1, 64}, {0xFFFFFF, 1, 192}, {0x000000, 1, 255}}};
  fillPath(bitmap, Path().rectangle(0, 0, 4, 256), gradient);
  EXPECT_EQ(bitmap.at(0, 0), bitmap.at(3, 0));  // Nothing changes across x.
  EXPECT_LT(redOf(bitmap.at(0, 0)), 4);
  EXPECT_EQ(bitmap.at(2, 100), 0xFFFFFFFFu);
  // Row 32 has its centre at 32.5 of 256, about position 32.4, half-way up the ramp from 0 to 64.
  EXPECT_NEAR(redOf(bitmap.at(2, 32)), 128, 4);
  EXPECT_LT(redOf(bitmap.at(2, 255)), 4);
}

TEST(LinearGradient, InterpolatesColourAndAlphaApart) {
  Bitmap bitmap(256, 1);
  const LinearGradient gradient{{0, 0, 256, 1}, 0, {{0x000000, 0, 0}, {0xFFFFFF, 1, 255}}};
  fillPath(bitmap, Path().rectangle(0, 0, 256, 1), gradient);
  const std::uint32_t middle = straight(bitmap.at(128, 0));
  EXPECT_NEAR(alphaOf(middle), 128, 3);
  // The tolerance is wider than for alpha because dividing by an alpha near one half doubles the
  // rounding error of the stored channel.
  EXPECT_NEAR(redOf(middle), 128, 6);  // Straight grey, not the white of premultiplied blending.
}

TEST(RadialGradient, RunsFromTheCentreToHalfTheBoxWidthAndHolds) {
  Bitmap bitmap(100, 100);
  const RadialGradient gradient{{30, 30, 40, 40}, {{0xFF0000, 1, 0}, {0x0000FF, 0.5, 255}}};
  fillPath(bitmap, Path().rectangle(0, 0, 100, 100), gradient);
  EXPECT_NEAR(redOf(bitmap.at(50, 50)), 246, 4);               // Its centre lies 0.7 out.
  EXPECT_EQ(bitmap.at(50, 75), premultiplied(0x0000FF, 0.5));  // Radius 25.5, past 20.
  EXPECT_EQ(bitmap.at(2, 2), premultiplied(0x0000FF, 0.5));
  // Alpha is about 0.74 here, so the stored red would be near 89; straight() brings back the 121
  // of the colour ramp.
  const std::uint32_t halfway = straight(bitmap.at(60, 50));  // Radius 10.5 of 20.
  EXPECT_NEAR(redOf(halfway), 121, 8);
  EXPECT_NEAR(blueOf(halfway), 134, 8);
}

TEST(Path, FillsCurvesRoundedCornersAndStrokes) {
  Bitmap rounded(40, 40);
  // The last two arguments are the full width and height of the corner ellipse, giving a radius of
  // 10. Taken as radii of 20 they would leave pixel (4, 4) outside the shape.
  fillPath(rounded, Path().roundedRectangle(0, 0, 40, 40, 20, 20), Solid{0xFFFFFF});
  EXPECT_EQ(rounded.at(0, 0), 0u);  // Cut off by the corner's quarter ellipse.
  EXPECT_EQ(rounded.at(20, 0), 0xFFFFFFFFu);
  EXPECT_EQ(rounded.at(39, 20), 0xFFFFFFFFu);
  EXPECT_EQ(rounded.at(4, 4), 0xFFFFFFFFu);

  // A quadratic bulge to x = 20 reaches half-way to its control point at x = 40.
  Bitmap bulge(40, 40);
  fillPath(bulge, Path().moveTo(0, 0).quadTo(40, 20, 0, 40).close(), Solid{0xFFFFFF});
  EXPECT_EQ(alphaOf(bulge.at(18, 20)), 255);
  EXPECT_EQ(alphaOf(bulge.at(21, 20)), 0);

  Bitmap line(20, 20);
  // A width of 4 centred on y = 10 covers 8 to 12, so rows 8 to 11 are full and rows 7 and 12 stay
  // empty.
  strokePath(line, Path().moveTo(0, 10).lineTo(20, 10),
             {.width = 4, .colour = 0xFF0000, .cap = LineCap::kButt});
  EXPECT_EQ(line.at(5, 8), kOpaqueRed);
  EXPECT_EQ(line.at(5, 11), kOpaqueRed);
  EXPECT_EQ(line.at(5, 7), 0u);
  EXPECT_EQ(line.at(5, 12), 0u);
}

TEST(Path, FillsUnderItsTransformAndBlend) {
  Bitmap bitmap(20, 20);
  fill(bitmap, 0xFF102030);
  // Offset (2, 2) then scale 2: the unit square lands on 4..6.
  fillPath(
      bitmap, Path().rectangle(0, 0, 1, 1), Solid{0x202020},
      {.transform = Matrix::translation(2, 2).then(Matrix::scaling(2)), .blend = BlendMode::kAdd});
  // Channels add up, 0x10 + 0x20 = 0x30, and alpha stays at 0xFF. With the matrices in the other
  // order the square would cover 2..4 and miss this pixel.
  EXPECT_EQ(bitmap.at(4, 4), 0xFF304050u);
  EXPECT_EQ(bitmap.at(5, 5), 0xFF304050u);
  EXPECT_EQ(bitmap.at(6, 6), 0xFF102030u);
  EXPECT_EQ(bitmap.at(3, 3), 0xFF102030u);
}

TEST(DrawBitmap, PlacesPixelsByItsMatrix) {
  Bitmap source(4, 2);
  source.at(3, 0) = kOpaqueRed;
  struct Case {
    const char* name;
    Matrix transform;
    // Where the red source pixel (3, 0) must land. The quarter turn takes (x, y) to (-y, x), so
    // its square goes to x -1..0, y 3..4, and the shift by 10 puts it on (9, 3).
    int x, y;
    int area;  ///< Pixels covered.
  };
  const Case cases[] = {
      {"translated", Matrix::translation(5, 6), 8, 6, 1},
      {"scaled", Matrix::scaling(2), 7, 1, 4},
      {"turned a quarter", Matrix::rotation(std::numbers::pi / 2).then(Matrix::translation(10, 0)),
       9, 3, 1},
  };
  for (const Case& c : cases) {
    Bitmap target(12, 12);
    drawBitmap(target, source, {.transform = c.transform});
    EXPECT_EQ(target.at(c.x, c.y), kOpaqueRed) << c.name;
    // Counting the non-empty pixels catches a smeared or doubled copy, which the check of one
    // position would miss.
    int area = 0;
    for (const std::uint32_t pixel : target.pixels) area += pixel != 0 ? 1 : 0;
    EXPECT_EQ(area, c.area) << c.name;
  }
}

TEST(DrawBitmap, SmoothsOnlyWhenAsked) {
  Bitmap source(2, 1);
  source.at(0, 0) = 0xFF000000;
  source.at(1, 0) = 0xFFFFFFFF;
  Bitmap sharp(8, 1);
  drawBitmap(sharp, source, {.transform = Matrix::scaling(4)});
  EXPECT_EQ(sharp.at(3, 0), 0xFF000000u);
  EXPECT_EQ(sharp.at(4, 0), 0xFFFFFFFFu);
  Bitmap smooth(8, 1);
  drawBitmap(smooth, source, {.transform = Matrix::scaling(4), .smoothed = true});
  // The source centres land at x = 2 and x = 6. Linear mixing would give about 96 at x = 3 and 159
  // at x = 4; the loose bounds ask just for a visible ramp in the right direction.
  EXPECT_GT(redOf(smooth.at(3, 0)), 50);
  EXPECT_LT(redOf(smooth.at(4, 0)), 205);
  EXPECT_LT(redOf(smooth.at(3, 0)), redOf(smooth.at(4, 0)));
}

TEST(DrawBitmap, AppliesAlphaAndColourTransform) {
  Bitmap source(1, 1);
  source.at(0, 0) = 0xFF804020;
  Bitmap target(1, 1);
  drawBitmap(target, source,
             {.alpha = 0.5,
              .colour = {.red_multiplier = 0.5, .green_multiplier = 2, .blue_offset = 96},
              .blend = BlendMode::kCopy});
  // The colour change works on straight channels: 0x80 * 0.5 = 0x40, 0x40 * 2 = 0x80, 0x20 + 96 =
  // 0x80. Alpha 0.5 then halves the opacity without darkening the straight colour.
  EXPECT_EQ(straight(target.at(0, 0)), 0x80408080u);
}

TEST(DrawBitmap, BlendsByMode) {
  struct Case {
    BlendMode blend;
    // All three are premultiplied and go into the bitmaps as they stand. For kNormal, 0x80 of red
    // leaves 0x7F of the blue beneath; for kMask the drawn colour is ignored and its alpha 0x80
    // scales the white beneath.
    std::uint32_t drawn, beneath, expected;
  };
  const Case cases[] = {
      {BlendMode::kNormal, 0x80800000, 0xFF0000FF, 0xFF80007F},
      {BlendMode::kAdd, 0xFF404040, 0xFF102030, 0xFF506070},
      {BlendMode::kMultiply, 0xFF808080, 0xFFFF4000, 0xFF802000},
      {BlendMode::kScreen, 0xFF000000, 0xFF123456, 0xFF123456},
      {BlendMode::kErase, 0x80000000, 0xFFFFFFFF, 0x7F7F7F7F},
      {BlendMode::kBeneath, 0xFF00FF00, 0x80800000, 0xFF807F00},
      {BlendMode::kAtop, 0xFF00FF00, 0x80800000, 0x80008000},
      {BlendMode::kMask, 0x80123456, 0xFFFFFFFF, 0x80808080},
  };
  for (const Case& c : cases) {
    Bitmap source(1, 1);
    source.at(0, 0) = c.drawn;
    Bitmap target(1, 1);
    target.at(0, 0) = c.beneath;
    drawBitmap(target, source, {.blend = c.blend});
    EXPECT_EQ(target.at(0, 0), c.expected) << static_cast<int>(c.blend);
  }
}

TEST(DrawBitmap, DrawsABitmapOntoItself) {
  Bitmap bitmap(10, 10);
  bitmap.at(1, 2) = kOpaqueRed;
  // Turns about the middle of the bitmap, so the pixel square 1..2, 2..3 lands on 8..9, 7..8. The
  // clear pixels drawn over (1, 2) must leave its red in place.
  const Matrix half_turn = Matrix::translation(-5, -5)
                               .then(Matrix::rotation(std::numbers::pi))
                               .then(Matrix::translation(5, 5));
  drawBitmap(bitmap, bitmap, {.transform = half_turn});
  EXPECT_EQ(bitmap.at(1, 2), kOpaqueRed);
  EXPECT_EQ(bitmap.at(8, 7), kOpaqueRed);
}

TEST(TransformColours, ChangesStraightChannelsAndHoldsThem) {
  Bitmap bitmap(2, 1);
  bitmap.at(0, 0) = 0xFF64C8FF;
  bitmap.at(1, 0) = 0;
  transformColours(bitmap, {.red_multiplier = 0.6,
                            .green_multiplier = 0.6,
                            .blue_multiplier = 0.6,
                            .red_offset = 4,
                            .green_offset = 4,
                            .blue_offset = 4});
  EXPECT_EQ(bitmap.at(0, 0), 0xFF407C9Du);  // 100, 200, 255 → 64, 124, 157.
  // The offsets of 4 must not show up in a clear pixel: with alpha 0 the premultiplied channels
  // have to stay 0.
  EXPECT_EQ(bitmap.at(1, 0), 0u);
}

}  // namespace
}  // namespace paint
