/*
 * Checks the colour wheel in both directions: from a point and a brightness to a colour, and from
 * a colour back to them. The expected values fix the geometry, with red along positive x, full
 * saturation from radius 104 outwards and the brightness pointer on a circle of radius 151.
 */
#include "skins/colour_wheel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(ColourWheel, PlacesHuesByAngleAndSaturationByRadius) {
  EXPECT_EQ(skins::rounded(skins::wheelColour(0, 0)), (skins::Rgb{128, 128, 128}));
  // Radius 120 lies beyond the rim at 104 and still gives pure red, so saturation stops growing
  // there. Hue follows the angle: 60 degrees is yellow and 180 degrees is cyan.
  EXPECT_EQ(skins::rounded(skins::wheelColour(120, 0)), (skins::Rgb{255, 0, 0}));
  EXPECT_EQ(skins::rounded(skins::wheelColour(120 * std::cos(kPi / 3), 120 * std::sin(kPi / 3))),
            (skins::Rgb{255, 255, 0}));
  EXPECT_EQ(skins::rounded(skins::wheelColour(-104, 0)), (skins::Rgb{0, 255, 255}));
}

TEST(ColourWheel, BrightnessFollowsThePointerAngle) {
  EXPECT_DOUBLE_EQ(skins::brightnessOfAngle(-kPi / 2), 1);
  EXPECT_DOUBLE_EQ(skins::brightnessOfAngle(kPi / 2), -0.5);
  EXPECT_DOUBLE_EQ(skins::brightnessOfAngle(0), 0);
  for (double b : {0.0, 0.3, 0.9, -0.2, -0.45}) {
    EXPECT_NEAR(skins::brightnessOfAngle(skins::angleOfBrightness(b)), b, 1e-12);
  }
  // Full darkness sits at 163.6 degrees, not at the half turn that doubling the angle for -0.5
  // would suggest.
  EXPECT_NEAR(skins::angleOfBrightness(-1) * 180 / kPi, 163.6, 0.1);
}

TEST(ColourWheel, FitsGreysAtTheCentre) {
  const skins::ColourFit grey = skins::fitColour(128, 128, 128);
  EXPECT_EQ(grey.xx, 0);
  EXPECT_EQ(grey.yy, 0);
  // Mid grey fits with a brightness of 0.001, not exactly 0, so the comparison is with that value.
  EXPECT_DOUBLE_EQ(grey.br, 0.001);
  EXPECT_NEAR(skins::fitColour(255, 255, 255).br, 1, 0.01);
  EXPECT_NEAR(skins::fitColour(0, 0, 0).br, -1, 0.01);
}

TEST(ColourWheel, FitsColoursOnTheRim) {
  const skins::ColourFit red = skins::fitColour(255, 0, 0);
  EXPECT_NEAR(std::atan2(red.yy, red.xx), 0, 0.01);
  EXPECT_NEAR(std::hypot(red.xx, red.yy), 104, 1);
  EXPECT_NEAR(red.br, 0, 0.01);
  const skins::ColourFit dark = skins::fitColour(128, 0, 0);
  EXPECT_NEAR(dark.xx, 104, 1);
  // Dark red keeps the rim point of pure red and differs only in brightness: blending halfway to
  // black takes 255 to 127.5, which rounds to 128.
  EXPECT_NEAR(dark.br, -0.5, 0.01);
}

TEST(ColourWheel, FoundPointAndBrightnessGiveTheColourBack) {
  // Steps of 51 give six values per channel, 216 colours in all, and both ends of the range. Each
  // must come back exactly after rounding.
  for (int r = 0; r <= 255; r += 51) {
    for (int g = 0; g <= 255; g += 51) {
      for (int b = 0; b <= 255; b += 51) {
        const skins::ColourFit fit = skins::fitColour(r, g, b);
        const skins::Rgb back =
            skins::rounded(skins::blendBrightness(skins::wheelColour(fit.xx, fit.yy), fit.br));
        EXPECT_EQ(back, (skins::Rgb{r, g, b})) << r << "," << g << "," << b;
      }
    }
  }
}

TEST(ColourWheel, BuilderKeepsTheGivenColourAndPlacesThePointers) {
  const skins::BuilderColour c = skins::builderColour(200.4, 40, 40);
  EXPECT_EQ(c.bsk_rr, 200);
  EXPECT_EQ(c.bsk_gg, 40);
  // The sign of the brightness picks a white or black overlay, and its size becomes the overlay's
  // alpha.
  EXPECT_EQ(c.overlay_tint, c.bsk_br > 0 ? 0xFFFFFFU : 0U);
  EXPECT_DOUBLE_EQ(c.overlay_alpha, std::abs(c.bsk_br));
  EXPECT_NEAR(std::hypot(c.brightness_x, c.brightness_y), 151, 1e-9);
  EXPECT_DOUBLE_EQ(c.hue_ssy, c.hue_y + 3);
}

}  // namespace
