/*
 * Checks the camera, the culling rectangles, the order of layers and a whole rendered frame. The
 * camera's step derives zoom and view from the own snake, the rectangles follow from the view, and
 * the drawing code uses them to choose what goes into which batch. Most tests stop at those
 * numbers and quad counts; the last one draws the scene graph into a bitmap and looks at the
 * pixels. Turning look_ahead off keeps the view centred on the head, so positions can be worked
 * out by hand.
 */
#include "render/world_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "render/world_scene.hpp"
#include "support/display/looks.hpp"
#include "support/display/png.hpp"

namespace {

using render::Camera;

// The values fit 0.35 + 0.35 / max(1, (n + 16) / 36). For 56 parts that is 0.35 + 0.35 / 2 =
// 0.525, for 164 it is 0.35 + 0.35 / 5 = 0.42, and up to 20 parts the zoom stays at 0.7. It nears
// 0.35 for long snakes but never gets there.
TEST(Zoom, WantedZoomFollowsTheBodyPartCount) {
  EXPECT_DOUBLE_EQ(Camera::wantedZoom(0), 0.7);
  EXPECT_DOUBLE_EQ(Camera::wantedZoom(20), 0.7);
  EXPECT_DOUBLE_EQ(Camera::wantedZoom(56), 0.525);
  EXPECT_DOUBLE_EQ(Camera::wantedZoom(164), 0.42);
  EXPECT_GT(Camera::wantedZoom(100000), 0.35);
}

class Scene : public testing::Test {
 protected:
  render_testing::WorldScene scene;
};

TEST_F(Scene, ZoomJumpsFromTheResetZoomThenEasesAFixedStepPerFrame) {
  auto own = scene.addSnake(1, 16000, 16000, 0, 20, 0);
  scene.own(own);
  scene.camera.step();
  EXPECT_DOUBLE_EQ(scene.view.gsc, 0.7);
  EXPECT_DOUBLE_EQ(scene.layers.gameholder_layer->scale_x, 0.7);
  own->sct = 56;
  int frames = 0;
  const double wanted = Camera::wantedZoom(56);
  // Comparing for equality only ends the loop if the last step lands exactly on the wanted zoom;
  // the limit of 2000 keeps a miss from looping forever.
  while (scene.view.gsc != wanted && frames < 2000) {
    scene.camera.step();
    ++frames;
  }
  // From 0.7 to 0.525 is 0.175, so 875 frames mean 0.0002 a frame.
  EXPECT_NEAR(frames, 875, 1);
  scene.camera.step();
  EXPECT_DOUBLE_EQ(scene.view.gsc, 0.525) << "stops on the wanted zoom";
}

TEST_F(Scene, EqualZoomBoundsKeepTheFoodScaleFinite) {
  scene.view.min_gsc = scene.view.max_gsc = 0.6;
  scene.view.gsc = 0.5;
  scene.camera.grsz();
  // 0.6 / 0.5 = 1.2. The span between the bounds is 0 here, and a plain division by it would make
  // the scale infinite or not a number.
  EXPECT_DOUBLE_EQ(scene.camera.fgsc, 1.2);
  EXPECT_TRUE(std::isfinite(scene.camera.txsc));
}

TEST_F(Scene, CullRectanglesSurroundTheViewByTheirMargins) {
  auto own = scene.addSnake(1, 10000, 12000, 0, 20, 0);
  scene.own(own);
  scene.prefs.look_ahead = false;
  scene.camera.step();
  // Half the screen divided by the zoom is half the view in world units.
  const double w = scene.layout.mww2 / 0.7, h = scene.layout.mhh2 / 0.7;
  const double x = 10000, y = 12000;
  struct Expected {
    const char* name;
    core::WorldRect rect;
    double left, top, right, bottom;
  };
  // The margins are in world units and are added outside the view, so things partly on screen are
  // not cut off. The name rectangle is the only uneven one, with less room at the bottom than on
  // its other sides.
  const Expected table[] = {
      {"segment", scene.view.sgp, 84, 84, 84, 84},
      {"food", scene.view.fp, 84, 84, 84, 84},
      {"name", scene.camera.name_rect, 244, 244, 244, 84},
      {"antenna", scene.camera.antenna_rect, 210, 210, 210, 210},
      {"far", scene.view.sp, 1500, 1500, 1500, 1500},
  };
  for (const Expected& e : table) {
    EXPECT_NEAR(e.rect.x1, x - w - e.left, 1e-9) << e.name;
    EXPECT_NEAR(e.rect.y1, y - h - e.top, 1e-9) << e.name;
    EXPECT_NEAR(e.rect.x2, x + w + e.right, 1e-9) << e.name;
    EXPECT_NEAR(e.rect.y2, y + h + e.bottom, 1e-9) << e.name;
  }
  EXPECT_DOUBLE_EQ(scene.layers.game_layer->x, -x);

  // Foods on the food rectangle's edge are drawn, those just beyond are not.
  scene.addFood(scene.view.fp.x2, y, 1);
  scene.addFood(scene.view.fp.x2 + 0.01, y, 1);
  scene.addFood(x, scene.view.fp.y1, 2);
  scene.food.clear();
  for (const auto& f : scene.world.foods) scene.food.drawFood(*f);
  // Two of the three foods pass, and each puts one quad in both batches.
  EXPECT_EQ(scene.layers.moving_food_batch->quadCount(), 2u);
  EXPECT_EQ(scene.layers.moving_outline_food_batch->quadCount(), 2u);
}

TEST_F(Scene, EachKindOfImageGoesToItsLayerOfTheGameLayerInDrawingOrder) {
  const display::Container& game = *scene.layers.game_layer;
  // Children further down this list are painted over the earlier ones, so snakes cover names and
  // foods. The count check makes a new layer fail here until it is given its place.
  const display::Node* order[] = {scene.layers.moving_outline_food_batch.get(),
                                  scene.layers.moving_food_batch.get(),
                                  scene.layers.name_batch.get(),
                                  scene.layers.snake_batch.get(),
                                  scene.layers.border_layer.get(),
                                  scene.layers.prey_batch.get(),
                                  scene.layers.snake_add_batch.get(),
                                  scene.layers.accessories_batch.get()};
  ASSERT_EQ(game.childCount(), std::size(order));
  for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(game.childAt(i), order[i]) << i;

  auto own = scene.addSnake(1, 16000, 16000, 0, 30, 0);
  scene.own(own);
  scene.drawWorld();
  EXPECT_GT(scene.layers.snake_batch->quadCount(), 30u);
  EXPECT_EQ(scene.layers.snake_add_batch->quadCount(), 0u) << "no glow while cruising";
  EXPECT_EQ(scene.layers.accessories_batch->quadCount(), 0u) << "no accessory";

  own->accessory = 3;
  // These speeds lift the snake above cruising, which is what fills the glow batch that was empty
  // a moment ago.
  own->tsp = own->msp = 10;
  own->ssp = 5;
  own->fsp = 5.1;
  scene.world.newPrey(1, 16100, 16000, 1, 2, 0, 0, 0, 0).fr = 1;
  scene.drawWorld();
  EXPECT_GT(scene.layers.snake_add_batch->quadCount(), 5u) << "boost glow";
  EXPECT_EQ(scene.layers.accessories_batch->quadCount(), 1u);
  EXPECT_EQ(scene.layers.prey_batch->quadCount(), 1u);

  own->accessory = 32;
  scene.drawWorld();
  EXPECT_EQ(scene.layers.accessories_batch->quadCount(), 0u) << "32 and beyond draw nothing";
}

TEST_F(Scene, AFrameOnARealContextShowsTheSnakesAndFoods) {
  scene.prefs.look_ahead = false;
  auto own = scene.addSnake(1, 16000, 16000, 0, 25, 7);
  scene.own(own);
  own->nick = "me";
  auto other_one = scene.addSnake(2, 15900, 15800, 2.5, 40, 12);
  other_one->accessory = 8;
  other_one->nick = "Noodle";
  other_one->csw = 0xFFC040;
  scene.addSnake(3, 15700, 16150, -0.6, 30, 3);
  for (int i = 0; i < 60; ++i) {
    // The multipliers spread the foods over the area in a fixed pattern, so each run draws the
    // same scene.
    scene.addFood(15500 + (i * 137) % 1000, 15700 + (i * 71) % 600, i % 9);
  }
  scene.backgrounds.setBackground("leaves", true);
  scene.drawWorld();
  scene.drawWorld();  // Foods cull by the view of the frame before.

  paint::Bitmap frame(854, 480);
  ASSERT_TRUE(scene.renderer.drawToBitmap(*scene.starfield, frame));
  display_testing::writePng(frame,
                            (display_testing::looksFolder() / "render_world_frame.png").string());

  // Brightness, from 0 to 765, of the pixel at a world position. 427 and 240 are the middle of the
  // 854 by 480 frame: at a zoom of 0.6, a point 100 units right of the view's centre is read at x
  // = 427 + 60 = 487. The position has to be on screen, as nothing here checks the range.
  auto lit = [&](double wx, double wy) {
    const double gsc = scene.view.gsc;
    const int px = static_cast<int>(427 + (wx - scene.view.view_xx) * gsc);
    const int py = static_cast<int>(240 + (wy - scene.view.view_yy) * gsc);
    const std::uint32_t pixel = frame.at(px, py);
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  };
  EXPECT_GT(lit(own->segs[10].x, own->segs[10].y), 60u) << "the own body";
  const auto& other = scene.world.snakes[1];
  EXPECT_GT(lit(other->segs[20].x, other->segs[20].y), 60u) << "another body";
  const auto& f = *scene.world.foods[5];
  EXPECT_GT(lit(f.rx, f.ry), 60u) << "a food";
  // "me" and "Noodle" have 2 + 6 = 8 glyphs, doubled by the outline; the third snake has been
  // given no name.
  EXPECT_EQ(scene.layers.name_batch->quadCount(), 2u * 8) << "two names, each glyph outlined";
  EXPECT_EQ(frame.at(2, 2) >> 24, 255u) << "the background covers the screen";
  EXPECT_LT(lit(scene.view.view_xx - 400, scene.view.view_yy - 250), 60u + 60 + 100)
      << "calm and dark";
}

}  // namespace
