/*
 * Checks how a laid-out snake is drawn: its antenna, the spacing at its neck and the shadows along
 * its body. The segment walk always runs first, because drawing reads the segments it stores in
 * the snake and the count it returns. A test then draws with a chosen rectangle, or overwrites
 * segments by hand to get exact distances, and reads the snake's antenna points or the batch's
 * quads.
 */
#include "render/snake_drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "render/world_scene.hpp"

namespace {

class SnakeDrawing : public testing::Test {
 protected:
  render_testing::WorldScene scene;
};

TEST_F(SnakeDrawing, AnAntennaThatLeavesItsRectangleStartsStraightWhenItComesBack) {
  auto snake = scene.addSnake(1, 16000, 16000, 0, 20, 24);  // An antenna skin.
  ASSERT_TRUE(snake->antenna);
  const int count = scene.walk.layOut(*snake, {{0, 0, 1e9, 1e9}, false, 1});
  const core::WorldRect around_head{15000, 15000, 17000, 17000};
  scene.snakes.draw(*snake, count, {around_head, false, 0});
  EXPECT_TRUE(snake->antenna_shown);
  // Lets the chain move for a while without a new layout, so that it is in motion before it leaves
  // the view.
  for (int frame = 0; frame < 30; ++frame)
    scene.snakes.draw(*snake, count, {around_head, false, 0});
  const double wandered = snake->atx[snake->atpc - 1];

  scene.snakes.draw(*snake, count, {{0, 0, 10, 10}, false, 0});
  EXPECT_FALSE(snake->antenna_shown);
  // Puts the antenna's end some 16000 units away. Had the chain carried on from there, it would
  // miss the range checked below by far, so passing shows that it was laid out anew.
  snake->atx[snake->atpc - 1] = 0;  // Wherever it was left.
  scene.snakes.draw(*snake, count, {around_head, false, 0});
  EXPECT_TRUE(snake->antenna_shown);
  // The snake heads along positive x, so behind the base means smaller x. The end lies atpc - 1
  // links back, with up to 2 units a link allowed for the one step of motion.
  const double base = 16000 - 8 * snake->sc;
  const double link = 4 * snake->sc;
  // Laid out straight behind the base, then one step of the chain's motion.
  EXPECT_NEAR(snake->atx[snake->atpc - 1], base - link * (snake->atpc - 1), 2 * snake->atpc);
  EXPECT_TRUE(std::isfinite(wandered));
}

TEST_F(SnakeDrawing, TheNeckIsReSpacedEvenlyAtTheHead) {
  auto snake = scene.addSnake(1, 16000, 16000, 0, 20, 0);
  snake->xx = snake->pts.back()->xx + 10;  // A short neck: the neck curve bunches the first gaps.
  snake->yy = snake->pts.back()->yy + 25;
  auto gaps = [&](bool skin_screen) {
    scene.walk.layOut(*snake, {{0, 0, 1e9, 1e9}, skin_screen, 1});
    std::vector<double> result;
    for (int i = 1; i < 6; ++i) {
      const auto& a = snake->segs[i - 1];
      const auto& b = snake->segs[i];
      result.push_back(std::hypot(b.x - a.x, b.y - a.y));
    }
    return result;
  };
  const std::vector<double> walked = gaps(true);  // No re-spacing on the skin screen.
  // lmsgp is one less than the number of segments laid out, so -1 means none, and the second
  // layout starts without a trace of the first.
  snake->lmsgp = -1;
  const std::vector<double> respaced = gaps(false);
  // Largest minus smallest gap, so 0 means perfectly even: gaps of 7, 5 and 6 give 2.
  auto spread = [](const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
  };
  // Only the first three gaps are compared, as those are nearest the head, where the curve bunches
  // them.
  EXPECT_LT(spread({respaced.begin(), respaced.begin() + 3}),
            spread({walked.begin(), walked.begin() + 3}));
}

TEST_F(SnakeDrawing, ShadowsAlongTheBodyFadeWhereTheyBunch) {
  auto snake = scene.addSnake(1, 16000, 16000, 0, 20, 0);
  snake->has_shadow = true;
  const core::WorldRect everywhere{0, 0, 1e9, 1e9};
  const int count = scene.walk.layOut(*snake, {everywhere, false, 1});
  ASSERT_GE(count, 20);
  display::MeshBatch& batch = *scene.layers.snake_batch;
  // The plain shadow is the stand-in sheet's region at (64, 128).
  auto isShadow = [](const display::BatchQuad& quad) {
    return quad.u0 == 64.0F / render_testing::StandInSheet::kSize &&
           quad.v0 == 128.0F / render_testing::StandInSheet::kSize;
  };
  struct Case {
    double gap;           // |dx| + |dy| between neighbours.
    int half_faded_most;  // Shadows at alpha 0.5: all past the head's ramp, but the first drawn.
  };
  const Case cases[] = {{3, count - 10}, {6, 0}, {9, 0}};
  for (const Case& c : cases) {
    for (int i = 0; i < count; ++i) {
      auto& segment = snake->segs[static_cast<std::size_t>(i)];
      // Replaces the walked positions by a row with one fixed gap and makes all segments visible,
      // so the distance between neighbours is the only thing that varies.
      segment.x = 16000 - c.gap * i;
      segment.y = 16000;
      segment.iiv = 2;
    }
    // Drawing adds to the batch, so quads of the case before would be counted again.
    batch.clear();
    scene.snakes.draw(*snake, count, {everywhere, false, 0});
    int half = 0;
    int whole = 0;
    for (const display::BatchQuad& quad : batch.quads()) {
      if (!isShadow(quad)) continue;
      // 0.5 and 1 have exact float values, so they can be compared directly. The shadows near the
      // head have alphas of their own and fall in neither count, which is why some are allowed to
      // be missing.
      half += quad.alpha == 0.5F ? 1 : 0;
      whole += quad.alpha == 1.0F ? 1 : 0;
    }
    EXPECT_EQ(half, c.half_faded_most) << c.gap;
    if (c.gap >= 6) {
      EXPECT_GE(whole, count - 9) << c.gap;
    }
  }
}

}  // namespace
