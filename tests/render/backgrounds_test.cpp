/*
 * Checks how a background name becomes tiles, flags and an overlay, using a library that paints
 * plain squares. One test follows an unrecognised name, one a chain of changes in which each step
 * builds on the state left by the one before, and one the number and position of the tiles for a
 * given screen.
 */
#include "render/backgrounds.hpp"

#include <gtest/gtest.h>

#include <string>

#include "paint/draw.hpp"
#include "render/world_scene.hpp"

namespace {

/// Every tile symbol as a white picture of its size; the overlays as grey squares.
class TileLibrary : public atlas::Library {
 public:
  std::optional<paint::Bitmap> picture(std::string_view symbol) const override {
    const bool overlay = symbol.substr(0, 3) == "fg_";
    paint::Bitmap bitmap = overlay ? paint::Bitmap(100, 100) : paint::Bitmap(800, 800);
    if (symbol == "bgee_classic") bitmap = paint::Bitmap(599, 519);
    paint::fill(bitmap, overlay ? 0xFF808080 : 0xFFFFFFFF);
    return bitmap;
  }
};

class Backgrounds : public testing::Test {
 protected:
  render_testing::WorldScene scene;
  TileLibrary library;
  render_testing::QuietTrace trace;
  atlas::TextureSheets sheets{0, library, trace};
  render::Backgrounds backgrounds{
      {sheets, library, scene.layers, scene.camera, scene.view, scene.layout}};
};

TEST_F(Backgrounds, AnUnknownNameIsTheDarkenedClassicTile) {
  backgrounds.setBackground("", true);
  EXPECT_EQ(backgrounds.bgn, "classic");
  EXPECT_EQ(backgrounds.real_bgn, "classic");
  EXPECT_TRUE(backgrounds.classic_bg);
  EXPECT_FALSE(backgrounds.bgl);
  EXPECT_FALSE(backgrounds.has_fg);
  EXPECT_EQ(scene.camera.bgw, 599);
  EXPECT_EQ(scene.camera.bgh2, 259);
  ASSERT_TRUE(backgrounds.bgp_t->bm.has_value());
  const std::uint32_t pixel = backgrounds.bgp_t->bm->at(10, 10);
  // The source is white, so the lowest byte, blue, comes to 255 × 0.6 + 4 = 157.
  EXPECT_EQ(pixel & 0xFF, static_cast<std::uint32_t>(255 * 0.6 + 4)) << std::hex << pixel;
  // The tile is its picture repeated in a bitmap 8 px larger, cut with a 1 px inset.
  EXPECT_EQ(backgrounds.bgp_t->texture.width(), 599 + 8 - 2);
  EXPECT_FALSE(backgrounds.bgs.empty());
}

TEST_F(Backgrounds, TheSameNameAgainDoesNothingAndRizzKeepsTheLightFlag) {
  backgrounds.setBackground("bluecube", true);
  EXPECT_TRUE(backgrounds.bgl);
  EXPECT_TRUE(backgrounds.has_fg);
  ASSERT_TRUE(backgrounds.fg_ii);
  EXPECT_DOUBLE_EQ(backgrounds.fg_ii->alpha, 0.8);
  const auto first_tile = backgrounds.bgs.front();
  backgrounds.setBackground("bluecube", false);
  EXPECT_EQ(backgrounds.bgs.front(), first_tile);
  EXPECT_FALSE(backgrounds.need_real_bg_again);

  // Black is needed in between: it turns bgl off, so that rizz keeping the flag can be told from
  // rizz turning it on or keeping bluecube's.
  backgrounds.setBackground("black", true);
  EXPECT_FALSE(backgrounds.bgl);
  backgrounds.setBackground("rizz", true);
  EXPECT_EQ(backgrounds.bgn, "rizz");
  EXPECT_FALSE(backgrounds.bgl) << "the flag of the background before";

  backgrounds.setBackground("usastar", false);
  EXPECT_TRUE(backgrounds.need_real_bg_again);
  EXPECT_EQ(backgrounds.real_bgn, "rizz");
}

TEST_F(Backgrounds, TilesCoverTheScreenAtTheSmallestZoom) {
  scene.layout.mww = 1000;
  scene.layout.mhh = 480;
  scene.view.min_gsc = 0.5;
  backgrounds.setBackground("snakey", true);  // 800 by 800.
  // At zoom 0.5 the screen spans 2000 by 960, which is 2.5 by 1.2 tiles of 800; 4 by 3 tiles cover
  // that with room to spare.
  EXPECT_EQ(backgrounds.wx, 4);
  EXPECT_EQ(backgrounds.wy, 3);
  EXPECT_EQ(scene.layers.bg_layer->childCount(), 12u);
  // The grid is centred on the origin: -4 × 800 / 2 = -1600 and -3 × 800 / 2 = -1200.
  EXPECT_DOUBLE_EQ(backgrounds.bgs.front()->x, -1600);
  EXPECT_DOUBLE_EQ(backgrounds.bgs.front()->y, -1200);
}

}  // namespace
