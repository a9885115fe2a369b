#include "render/minimap.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "paint/draw.hpp"
#include "render/world_scene.hpp"
#include "support/display/looks.hpp"
#include "support/display/png.hpp"

namespace {

// Answers every picture name with the same 800 by 800 checkerboard of two blues in 100-pixel
// squares, so the tests need no image files for it. Pixel (0, 0) gets the dark blue, (100, 0) the
// light one and (100, 100) the dark one again.
class StripedLibrary : public atlas::Library {
 public:
  std::optional<paint::Bitmap> picture(std::string_view) const override {
    paint::Bitmap bitmap(800, 800);
    for (int y = 0; y < 800; ++y) {
      for (int x = 0; x < 800; ++x)
        bitmap.at(x, y) = (x / 100 + y / 100) % 2 ? 0xFF3050A0 : 0xFF102040;
    }
    return bitmap;
  }
};

class Minimap : public testing::Test {
 protected:
  Minimap() { backgrounds.setBackground("snakey", true); }

  render_testing::WorldScene scene;
  StripedLibrary library;
  render_testing::QuietTrace trace;
  atlas::TextureSheets sheets{0, library, trace};
  render::Backgrounds backgrounds{
      {sheets, library, scene.layers, scene.camera, scene.view, scene.layout}};
  // Must stay declared before the minimap, which is handed a pointer into this optional, or null
  // if the face did not load.
  std::optional<paint::Font> font = paint::Font::load(ASSET_DIR "/fonts/Nunito_700Bold.ttf");
  render::Minimap minimap{
      {backgrounds, scene.prefs, scene.world, scene.frame_clock, font ? &*font : nullptr}};
};

TEST_F(Minimap, InLowQualityItIs94PixelsWithOnlyBackdropAndDot) {
  scene.prefs.high_quality = false;
  minimap.setMinimapSize(24);
  EXPECT_EQ(minimap.mmsz, 94);
  EXPECT_EQ(minimap.mmdata.size(), 94u * 94u);
  // The bitmap is 12 wider than the map on each side, 94 + 24 = 118, with 30 more rows below for
  // the caption. The disc's centre is therefore at 47 + 12 = 59.
  EXPECT_EQ(minimap.mmbg_bm.width, 94 + 24);
  EXPECT_EQ(minimap.mmbg_bm.height, 94 + 24 + 30);
  EXPECT_FALSE(minimap.minimap1_bt->visible);
  EXPECT_FALSE(minimap.minimap2_bt->visible);
  EXPECT_TRUE(minimap.myloc_bt->visible);
  // The two hidden images stay children; low quality switches off their visibility and does not
  // remove them.
  EXPECT_EQ(minimap.minimap_mc->childCount(), 4u);
  // Only the disc shows: the corners are clear, the centre is not.
  EXPECT_EQ(minimap.mmbg_bm.at(1, 1) >> 24, 0u);
  EXPECT_EQ(minimap.mmbg_bm.at(59, 59) >> 24, 255u);
}

TEST_F(Minimap, TheServerIdIsCaptionedUnderTheDisc) {
  ASSERT_TRUE(font) << "needs the Nunito faces";
  scene.prefs.high_quality = true;
  minimap.setMinimapSize(100, true);
  const paint::Bitmap plain = minimap.mmbg_bm;
  minimap.real_sid = 42;
  minimap.setMinimapSize(100, true);
  display_testing::writePng(minimap.mmbg_bm,
                            (display_testing::looksFolder() / "render_minimap.png").string());
  const int diameter = 100 + 24;
  int changed_in_caption = 0, changed_elsewhere = 0;
  for (int y = 0; y < minimap.mmbg_bm.height; ++y) {
    for (int x = 0; x < minimap.mmbg_bm.width; ++x) {
      if (plain.at(x, y) == minimap.mmbg_bm.at(x, y)) continue;
      // For a diameter of 124 the caption may touch rows 114 to 146; every other pixel has to
      // match the picture without an id.
      const bool in_caption = y >= diameter - 6 - 4 && y <= diameter - 6 + 24 + 4;
      (in_caption ? changed_in_caption : changed_elsewhere) += 1;
    }
  }
  EXPECT_GT(changed_in_caption, 50);
  EXPECT_EQ(changed_elsewhere, 0);
}

TEST_F(Minimap, TheBackdropShowsTheBackgroundOfNowAtEverySize) {
  scene.prefs.high_quality = true;
  minimap.setMinimapSize(80, true);
  const paint::Bitmap striped = minimap.mmbg_bm;
  // Going to another size and back must give the very same pixels, so the result may not depend on
  // the sizes before it.
  minimap.setMinimapSize(120);
  minimap.setMinimapSize(80);
  EXPECT_EQ(minimap.mmbg_bm.pixels, striped.pixels);

  // The black tile darkens the disc's middle, whatever was blurred for the striped one.
  backgrounds.setBackground("black", true);
  minimap.setMinimapSize(80, true);
  const auto red = [](std::uint32_t pixel) { return pixel >> 16 & 0xFF; };
  EXPECT_LT(red(minimap.mmbg_bm.at(64, 64)), red(striped.at(64, 64)));
}

TEST_F(Minimap, TheDotFollowsTheOwnSnakeFourTimesASecond) {
  minimap.setMinimapSize(100, true);
  // Half the world's radius right of the centre becomes half the map's radius: 25 of 50. The 12 is
  // the bitmap's margin, and the 5 shifts the dot back from its top left corner.
  auto own =
      scene.addSnake(1, scene.world.grd + scene.world.fluxGrd() / 2, scene.world.grd, 0, 10, 0);
  scene.world.snake = own;
  minimap.stepDot(1000);
  EXPECT_DOUBLE_EQ(minimap.myloc_bt->x, 50 + 12 + 25 - 5);
  EXPECT_DOUBLE_EQ(minimap.myloc_bt->y, 50 + 12 - 5);
  own->xx = scene.world.grd;
  minimap.stepDot(1200);
  EXPECT_DOUBLE_EQ(minimap.myloc_bt->x, 50 + 12 + 25 - 5) << "not before 250 ms";
  minimap.stepDot(1251);
  EXPECT_DOUBLE_EQ(minimap.myloc_bt->x, 50 + 12 - 5);
}

}  // namespace
