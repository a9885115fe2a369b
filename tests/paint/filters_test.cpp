#include "paint/filters.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "paint/colour.hpp"
#include "paint/draw.hpp"

namespace paint {
namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

long totalAlpha(const Bitmap& bitmap) {
  long total = 0;
  for (const std::uint32_t pixel : bitmap.pixels) total += alphaOf(pixel);
  return total;
}

/// A bitmap with one opaque white pixel at (x, y).
Bitmap dot(int width, int height, int x, int y) {
  Bitmap bitmap(width, height);
  bitmap.at(x, y) = kOpaqueWhite;
  return bitmap;
}

TEST(Blur, SpreadsOnePixelOverItsBox) {
  Bitmap bitmap = dot(9, 9, 4, 4);
  blur(bitmap, {3, 1, 1});
  for (int x = 3; x <= 5; ++x) EXPECT_EQ(bitmap.at(x, 4), 0x55555555u) << x;
  EXPECT_EQ(bitmap.at(2, 4), 0u);
  EXPECT_EQ(bitmap.at(6, 4), 0u);
  EXPECT_EQ(bitmap.at(4, 3), 0u);

  // An even box stays centred: its two end pixels are half in it. Levels are cut down.
  Bitmap even = dot(9, 9, 4, 4);
  blur(even, {1, 4, 1});
  EXPECT_EQ(alphaOf(even.at(4, 1)), 0);
  EXPECT_EQ(alphaOf(even.at(4, 2)), 31);  // 255 / 8
  EXPECT_EQ(alphaOf(even.at(4, 3)), 63);  // 255 / 4
  EXPECT_EQ(alphaOf(even.at(4, 5)), 63);
  EXPECT_EQ(alphaOf(even.at(4, 6)), 31);
  EXPECT_EQ(alphaOf(even.at(4, 7)), 0);
}

TEST(Blur, LetsWhatLeftTheBitmapComeBackInLaterPasses) {
  // Three passes of a 3-pixel box at the left edge: 85, then 56 | 85 | 56, then 65 at x = 0.
  // A blur that dropped what crossed the edge after each pass would leave 37.
  Bitmap bitmap = dot(5, 1, 0, 0);
  blur(bitmap, {3, 1, 3});
  EXPECT_EQ(alphaOf(bitmap.at(0, 0)), 65);
  EXPECT_EQ(alphaOf(bitmap.at(3, 0)), 9);  // (0 + 0 + 28) / 3.
  EXPECT_EQ(alphaOf(bitmap.at(4, 0)), 0);
}

TEST(Blur, PassesWidenTheSpreadAndKeepTheTotal) {
  Bitmap bitmap(41, 41);
  fill(bitmap, 0);
  for (int y = 18; y < 23; ++y) {
    for (int x = 18; x < 23; ++x) bitmap.at(x, y) = kOpaqueWhite;
  }
  const long before = totalAlpha(bitmap);
  blur(bitmap, {5, 3, 3});
  // Three passes of a box 5 wide reach 3 × 2 pixels out, of one 3 high 3 × 1.
  EXPECT_GT(alphaOf(bitmap.at(20 - 2 - 6, 20)), 0);
  EXPECT_EQ(alphaOf(bitmap.at(20 - 2 - 7, 20)), 0);
  EXPECT_GT(alphaOf(bitmap.at(20, 20 + 2 + 3)), 0);
  EXPECT_EQ(alphaOf(bitmap.at(20, 20 + 2 + 4)), 0);
  // Cutting levels down loses less than one level per touched pixel and pass, and adds none.
  EXPECT_LE(totalAlpha(bitmap), before);
  EXPECT_GT(totalAlpha(bitmap), before - 3 * 17 * 11 - 3 * 17 * 11);
  EXPECT_EQ(bitmap.at(14, 20), bitmap.at(26, 20));  // Symmetric.
  const std::uint32_t pixel = bitmap.at(16, 21);
  EXPECT_EQ(redOf(pixel), alphaOf(pixel));  // White stays white.
}

TEST(DropShadow, FallsStraightDownAtNinetyDegreesAndRightAtZero) {
  struct Case {
    double angle;
    int x, y;
  };
  for (const Case& c : {Case{90, 10, 15}, Case{0, 15, 10}, Case{270, 10, 5}}) {
    Bitmap bitmap = dot(21, 21, 10, 10);
    dropShadow(bitmap, {.distance = 5,
                        .angle = c.angle,
                        .colour = 0x0000FF,
                        .alpha = 0.5,
                        .blur_x = 1,
                        .blur_y = 1});
    EXPECT_EQ(bitmap.at(c.x, c.y), 0x7F00007Fu) << c.angle;  // Half of 255, cut down.
    EXPECT_EQ(bitmap.at(10, 10), kOpaqueWhite) << c.angle;   // The picture stays over it.
    EXPECT_EQ(totalAlpha(bitmap), 255 + 127) << c.angle;
  }
}

TEST(DropShadow, StrengthThickensAndAGlowSurrounds) {
  Bitmap weak(41, 41);
  fillDisc(weak, 20.5, 20.5, 8, Solid{0xFFFFFF});
  Bitmap strong = weak;
  dropShadow(weak, {.distance = 0, .blur_x = 8, .blur_y = 8, .strength = 1, .passes = 2});
  dropShadow(strong, {.distance = 0, .blur_x = 8, .blur_y = 8, .strength = 12, .passes = 2});
  EXPECT_GT(alphaOf(weak.at(20, 31)), 0);
  EXPECT_EQ(weak.at(31, 20), weak.at(9, 20));  // A glow reaches alike on all sides.
  EXPECT_EQ(weak.at(20, 31), weak.at(20, 9));
  EXPECT_NEAR(alphaOf(weak.at(20, 31)), alphaOf(weak.at(31, 20)), 1);
  EXPECT_GT(alphaOf(strong.at(20, 31)), alphaOf(weak.at(20, 31)));
  EXPECT_EQ(alphaOf(strong.at(20, 30)), 255);  // Held to full.
  EXPECT_EQ(redOf(strong.at(20, 30)), 0);      // Black, beneath the white disc.
  EXPECT_EQ(strong.at(20, 20), kOpaqueWhite);
}

TEST(DropShadow, ReachesAsFarAsAnEightBitBlurKeepsLevels) {
  // A 210 × 40 capsule centred at (145, 60) with a soft shadow 4 pixels down: its crop pins
  // how far three 12-pixel passes carry a half-alpha shadow once levels are cut down.
  Bitmap bitmap(290, 120);
  Path capsule;
  capsule.moveTo(60, 40).lineTo(230, 40).arc(230, 60, 20, -std::numbers::pi / 2,
                                             std::numbers::pi / 2);
  capsule.lineTo(60, 80).arc(60, 60, 20, std::numbers::pi / 2, 3 * std::numbers::pi / 2).close();
  fillPath(bitmap, capsule, Solid{0x5473DE});
  dropShadow(bitmap,
             {.distance = 4, .angle = 90, .alpha = 0.5, .blur_x = 12, .blur_y = 12, .passes = 3});
  EXPECT_EQ(alphaCrop(bitmap).rect, (Rect{28, 30, 234, 68}));
}

TEST(DropShadow, InnerShadowFallsInsideTheEdge) {
  Bitmap bitmap(40, 40);
  fillPath(bitmap, Path().rectangle(5, 5, 30, 30), Solid{0xFFFFFF});
  dropShadow(bitmap,
             {.distance = 2, .angle = 90, .alpha = 1, .blur_x = 3, .blur_y = 3, .inner = true});
  EXPECT_EQ(bitmap.at(1, 1), 0u);  // Nothing outside.
  EXPECT_EQ(bitmap.at(20, 37), 0u);
  EXPECT_EQ(bitmap.at(20, 20), kOpaqueWhite);
  EXPECT_LT(redOf(bitmap.at(20, 5)), 40);      // The top edge lies in the shadow of the outside.
  EXPECT_EQ(bitmap.at(20, 34), kOpaqueWhite);  // Moved down: the bottom edge stays lit.
  EXPECT_EQ(alphaOf(bitmap.at(20, 5)), 255);
}

TEST(Bevel, LightsOneSideAndShadesTheOther) {
  Bitmap bitmap(40, 40);
  fillPath(bitmap, Path().rectangle(10, 10, 20, 20), Solid{0x808080});
  bevel(bitmap,
        {.distance = 2, .angle = 90, .blur_x = 3, .blur_y = 3, .edges = BevelEdges::kInner});
  EXPECT_GT(redOf(bitmap.at(20, 10)), 0x80);  // The shadow falls down: the top is lit.
  EXPECT_LT(redOf(bitmap.at(20, 29)), 0x80);
  EXPECT_EQ(bitmap.at(20, 20), 0xFF808080u);
  EXPECT_EQ(bitmap.at(20, 8), 0u);  // Inner edges only.

  Bitmap both(40, 40);
  fillPath(both, Path().rectangle(10, 10, 20, 20), Solid{0x808080});
  bevel(both, {.distance = 2, .angle = 90, .blur_x = 3, .blur_y = 3, .edges = BevelEdges::kBoth});
  EXPECT_GT(alphaOf(both.at(20, 31)), 0);  // Outer shadow below.
}

TEST(Silhouette, KeepsAlphaAndSetsTheColour) {
  Bitmap picture(3, 1);
  picture.at(0, 0) = 0xFF123456;
  picture.at(1, 0) = 0x40102030;
  picture.at(2, 0) = 0;
  const Bitmap black = blackSilhouette(picture);
  const Bitmap white = whiteSilhouette(picture);
  const std::uint32_t expected_black[] = {0xFF000000, 0x40000000, 0};
  const std::uint32_t expected_white[] = {0xFFFFFFFF, 0x40404040, 0};
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(black.at(x, 0), expected_black[x]) << x;
    EXPECT_EQ(white.at(x, 0), expected_white[x]) << x;
  }
}

TEST(Halved, EachPixelIsTheRoundedMeanOfTheTwoByTwoItCovers) {
  Bitmap four(4, 2);
  four.at(0, 0) = 0xFF000000;
  four.at(1, 0) = 0xFFFFFFFF;
  four.at(0, 1) = 0xFF000000;
  four.at(1, 1) = 0xFF000001;  // Blue sums to 256: 64 after rounding, no carry into green.
  four.at(2, 0) = 0x80800000;  // Half-transparent red, premultiplied, over transparency.
  const Bitmap half = halved(four);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.at(0, 0), 0xFF404040u);
  EXPECT_EQ(half.at(1, 0), 0x20200000u);

  // Sizes: halves rounded down, at least 1; the last odd row and column are left out.
  const struct {
    int width, height, half_width, half_height;
  } sizes[] = {{5, 3, 2, 1}, {1, 8, 1, 4}, {8, 1, 4, 1}};
  for (const auto& size : sizes) {
    Bitmap odd(size.width, size.height);
    for (std::uint32_t& pixel : odd.pixels) pixel = 0xFF204060;
    odd.at(size.width - 1, size.height - 1) = 0xFFFFFFFF;
    const Bitmap smaller = halved(odd);
    EXPECT_EQ(smaller.width, size.half_width);
    EXPECT_EQ(smaller.height, size.half_height);
    // A side of one pixel is taken twice; otherwise the white corner is in the left-out part.
    const bool corner_kept = size.width == 1 || size.height == 1;
    EXPECT_EQ(smaller.at(0, 0), 0xFF204060u) << size.width << " x " << size.height;
    EXPECT_EQ(smaller.pixels.back(), corner_kept ? 0xFF90A0B0u : 0xFF204060u)
        << size.width << " x " << size.height;
  }
  EXPECT_EQ(halved(dot(1, 1, 0, 0)).pixels, dot(1, 1, 0, 0).pixels);
}

TEST(AlphaCrop, CutsToTheVisiblePixelsOrOnePixelAtTheOrigin) {
  Bitmap bitmap(20, 10);
  bitmap.at(3, 4) = 0x01000000;
  bitmap.at(12, 7) = kOpaqueWhite;
  const Crop crop = alphaCrop(bitmap);
  EXPECT_EQ(crop.rect, (Rect{3, 4, 10, 4}));
  EXPECT_EQ(crop.bitmap.width, 10);
  EXPECT_EQ(crop.bitmap.height, 4);
  EXPECT_EQ(crop.bitmap.at(9, 3), kOpaqueWhite);
  EXPECT_EQ(crop.bitmap.at(0, 0), 0x01000000u);

  const Crop empty = alphaCrop(Bitmap(20, 10));
  EXPECT_EQ(empty.rect, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(empty.bitmap.width, 1);
  EXPECT_EQ(empty.bitmap.height, 1);
  EXPECT_EQ(empty.bitmap.at(0, 0), 0u);
}

TEST(ShadowPlate, IsTheBlurredSilhouetteOnAFortyPixelMargin) {
  Bitmap picture(60, 40);
  fill(picture, 0xFFFF0000);
  const Bitmap plate = shadowPlate(picture);
  EXPECT_EQ(plate.width, 140);
  EXPECT_EQ(plate.height, 120);
  EXPECT_EQ(plate.at(70, 60) & 0x00FFFFFF, 0u);  // Black.
  EXPECT_GT(alphaOf(plate.at(70, 60)), 150);
  EXPECT_EQ(plate.at(0, 0), 0u);
  EXPECT_EQ(plate.at(70, 60), plate.at(69, 59));  // Centred on the picture.

  // Taken at another size, the plate follows that size and not the picture's.
  EXPECT_EQ(shadowPlate(picture, 217, 116).width, 297);
  EXPECT_EQ(shadowPlate(picture, 217, 116).height, 196);
}

TEST(ShadowPlate, ThirdSizeCutsFractions) {
  struct Case {
    int width, height, third_width, third_height;
  };
  for (const Case& c : {Case{500, 170, 193, 83}, Case{172, 116, 84, 65}, Case{1, 2, 27, 27}}) {
    Bitmap picture(c.width, c.height);
    fill(picture, 0xFFFFFFFF);
    const Bitmap third = thirdSizeShadowPlate(picture);
    EXPECT_EQ(third.width, c.third_width) << c.width;
    EXPECT_EQ(third.height, c.third_height) << c.width;
  }
  Bitmap square(60, 60);
  fill(square, 0xFFFFFFFF);
  const Bitmap third = thirdSizeShadowPlate(square);
  EXPECT_GT(alphaOf(third.at(23, 23)), alphaOf(third.at(3, 3)));
}

TEST(CopyChannel, MovesOneChannelOfTheStraightColours) {
  Bitmap colour(2, 1);
  fill(colour, 0xFF9870FF);
  Bitmap mask(2, 1);
  mask.at(0, 0) = 0xFFFFFFFF;
  mask.at(1, 0) = 0xFF800000;
  copyChannel(colour, mask, Channel::kRed, Channel::kAlpha);
  EXPECT_EQ(colour.at(0, 0), 0xFF9870FFu);
  EXPECT_EQ(colour.at(1, 0), premultiplied(0x98, 0x70, 0xFF, 0x80));

  Bitmap target(1, 1);
  fill(target, 0xFF000000);
  Bitmap source(1, 1);
  fill(source, 0x80000000);
  copyChannel(target, source, Channel::kAlpha, Channel::kGreen);
  EXPECT_EQ(target.at(0, 0), 0xFF008000u);
}

}  // namespace
}  // namespace paint
