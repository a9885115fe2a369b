// The accessories as the game's sheets hold them, measured where the snake's eyes lie under
// them: the eyes are drawn beneath the accessory, so glasses need lenses that the pupils show
// through and hats and hair must stop short of the eyes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "display/factories.hpp"
#include "display/renderer.hpp"
#include "game_sheets.hpp"
#include "paint/colour.hpp"
#include "render/snake_drawing.hpp"

namespace {

constexpr int kSpiralGlasses = 23;  ///< Their spirals stand in for the eyes on purpose.
constexpr double kEyeSide = 6;      ///< Eyes to each side of the anchor, world units.
constexpr double kPupilRadius = 3.5;

/// The mean opacity, 0..1, of `picture` over the disc at (x, y); outside the picture is clear.
double meanOpacity(const paint::Bitmap& picture, double x, double y, double radius) {
  double sum = 0;
  int count = 0;
  for (int py = static_cast<int>(y - radius); py <= static_cast<int>(y + radius); ++py) {
    for (int px = static_cast<int>(x - radius); px <= static_cast<int>(x + radius); ++px) {
      if (std::hypot(px + 0.5 - x, py + 0.5 - y) > radius) continue;
      ++count;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      sum += paint::alphaOf(picture.at(px, py)) / 255.0;
    }
  }
  return count > 0 ? sum / count : 0;
}

TEST(AccessoryArt, TheEyesShowThroughEveryAccessoryButTheSpiralGlasses) {
  skin_testing::Context context;
  const auto dir = skin_testing::assetDir();
  if (!std::filesystem::exists(dir / "sheets")) GTEST_SKIP() << "no built sheets in " << dir;
  const skin_testing::Sheets sheets(dir);
  fakes::FakeClock clock;
  display::Renderer renderer{clock};
  const auto& accessories = sheets.startup.world.accessories.accessory_os;
  for (std::size_t n = 0; n < accessories.size(); ++n) {
    if (n == kSpiralGlasses) continue;
    SCOPED_TRACE(n);
    const atlas::GameTextureContainer& container = *accessories[n].t;
    const auto stage = display::newSprite();
    stage->addChild(display::newImage(container.texture));
    paint::Bitmap picture(container.width, container.height);
    ASSERT_TRUE(renderer.drawToBitmap(*stage, picture));
    // Picture pixels per world unit.
    const double k = 1 / render::SnakeDrawing::kAccessoryScales[n];
    const double x = accessories[n].px;
    const double y = container.height / 2.0 + accessories[n].py_from_middle;
    for (const double side : {-1.0, 1.0}) {
      EXPECT_LE(meanOpacity(picture, x, y + side * kEyeSide * k, kPupilRadius * k), 0.5)
          << (side < 0 ? "upper" : "lower") << " eye";
    }
  }
}

}  // namespace
