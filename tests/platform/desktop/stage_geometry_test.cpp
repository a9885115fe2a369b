/*
 * Runs two computations over tables of window sizes: fitting a stage with a fixed short side into
 * the real pixels, and choosing the orientation that a window's new shape implies, given the
 * previous one. No window is opened. The rows do not depend on each other, and the failure texts
 * print the inputs, so a failing row can be found.
 */
#include "platform/desktop/stage_geometry.hpp"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

TEST(StageGeometryTest, TheStageKeepsItsShortSideAndScalesToTheRealPixels) {
  struct Case {
    int real_width, real_height, stage_short;
    int width, height;
    double scale;
  };
  // The scale is the real short side over stage_short, and both sides are divided by it: 1920x1080
  // gives 1080 / 720 = 1.5, then 1920 / 1.5 = 1280.
  const Case table[] = {
      {1280, 720, 720, 1280, 720, 1.0},   // As it started.
      {1920, 1080, 720, 1280, 720, 1.5},  // Larger: sharper, same layout.
      {2560, 1440, 720, 1280, 720, 2.0},  // A high-DPI screen.
      {640, 360, 720, 1280, 720, 0.5},    // Smaller: everything still fits.
      {1000, 1000, 720, 720, 720, 1000.0 / 720},
      {720, 1280, 720, 720, 1280, 1.0},  // Turned to portrait.
      {1001, 720, 720, 1001, 720, 1.0},
      {1001, 1440, 720, 720, 1036, 1001.0 / 720},  // The long side rounds: 1035.76.
      {1, 1, 720, 720, 720, 1.0 / 720},
  };
  for (const auto& c : table) {
    const StageFit fit = fitStage(c.real_width, c.real_height, c.stage_short);
    EXPECT_EQ(fit.width, c.width) << c.real_width << "x" << c.real_height;
    EXPECT_EQ(fit.height, c.height) << c.real_width << "x" << c.real_height;
    EXPECT_DOUBLE_EQ(fit.pixel_scale, c.scale) << c.real_width << "x" << c.real_height;
  }
}

TEST(StageGeometryTest, AWindowThatChangesShapeTurnsAQuarterIntoTheOtherFamily) {
  using enum Orientation;
  struct Case {
    Orientation previous;
    int width, height;
    Orientation expected;
  };
  // A shape that agrees with the previous orientation keeps it. Otherwise kUpright pairs with
  // kTurnedRight and kUpsideDown with kTurnedLeft, in both directions.
  const Case table[] = {
      {kUpright, 720, 1280, kUpright},         {kUpright, 1280, 720, kTurnedRight},
      {kUpsideDown, 720, 1280, kUpsideDown},   {kUpsideDown, 1280, 720, kTurnedLeft},
      {kTurnedRight, 1280, 720, kTurnedRight}, {kTurnedRight, 720, 1280, kUpright},
      {kTurnedLeft, 1280, 720, kTurnedLeft},   {kTurnedLeft, 720, 1280, kUpsideDown},
      {kTurnedRight, 800, 800, kUpright},  // Square is not wider than tall.
  };
  for (const auto& c : table) {
    EXPECT_EQ(orientationForShape(c.previous, c.width, c.height), c.expected)
        << static_cast<int>(c.previous) << " " << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace platform::desktop
