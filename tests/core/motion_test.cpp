/*
 * Moves hand-made snakes, foods, preys and the border by a chosen number of ticks and compares the
 * result with worked figures. The tests fill a seeded world, put the tick counts straight into the
 * clock and call one mover, so no real time and no full frame is involved. What leaves the world
 * is then looked for in its pool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/rig.hpp"

namespace {

class MotionTest : public ::testing::Test {
 protected:
  // Lays the points tail first, 42 apart, ending 42 behind the head at 1000: three points lie at
  // 874, 916 and 958.
  core::SnakePtr snake(int points = 3) {
    std::vector<core::PointPtr> pts;
    for (int i = 0; i < points; ++i)
      pts.push_back(r.world.newPoint(1000 - 42.0 * (points - i), 1000));
    core::SnakePtr s = r.world.newSnake(40, 1000, 1000, 3, 0, std::move(pts));
    s->dir = 0;
    return s;
  }
  void ticks(double vfr, int vfrb) {
    r.clock_.vfr = vfr;
    r.clock_.vfrb = vfrb;
  }
  rig::CoreRig r{9};
};

TEST_F(MotionTest, TurningStopsOnTheWantedHeading) {
  struct Case {
    int dir;
    double ang, wang, mang;
    double ang_after;
    int dir_after;
  };
  // A turn of 0.05 from 1.0 would pass 0.99, so it lands there and dir clears; toward 0.9 it gets
  // to 0.95 and goes on. The third case crosses the full circle, and with dir 0 the heading is
  // taken at once.
  const Case cases[] = {
      {1, 1.0, 0.99, 0.05, 0.99, 0},
      {1, 1.0, 0.9, 0.05, 0.95, 1},
      {2, 6.28, 0.02, 0.05, 0.02, 0},
      {0, 2.0, 3.0, 0.05, 3.0, 0},
  };
  for (const Case& c : cases) {
    core::SnakePtr s = snake();
    s->ang = c.ang;
    s->wang = c.wang;
    s->dir = c.dir;
    s->scang = s->spang = 1;
    r.world.mamu = c.mang;  // mang = mamu x vfr x scang x spang.
    ticks(1, 1);
    r.motion.moveSnakes();
    EXPECT_NEAR(s->ang, c.ang_after, 1e-9) << c.ang << " toward " << c.wang;
    EXPECT_EQ(s->dir, c.dir_after);
  }
}

TEST_F(MotionTest, AHeadMovesAtMostOnePointSpacingAFrame) {
  core::SnakePtr s = snake();
  s->sp = 12;
  ticks(21, 21);
  r.motion.moveSnakes();
  EXPECT_DOUBLE_EQ(s->xx, 1042);
}

TEST_F(MotionTest, OutOfViewLengthIsTakenAtOnce) {
  core::SnakePtr s = snake();
  s->tsp = 3;
  s->tl = 7;
  ticks(1, 1);
  r.motion.moveSnakes();
  EXPECT_DOUBLE_EQ(s->cfl, 6.4);
  EXPECT_DOUBLE_EQ(s->tsp, 3);
}

TEST_F(MotionTest, ThreeFadedTailPointsStay) {
  core::SnakePtr s = snake(8);
  for (int i = 0; i < 5; ++i) {
    s->pts[i]->dying = true;
    s->pts[i]->da = 1;
  }
  s->sct = 3;
  const auto oldest = s->pts[0];
  ticks(1, 1);
  r.motion.moveSnakes();
  // Three live points and three faded ones stay, so two of the eight go to the pool, the oldest
  // with its dying mark cleared.
  EXPECT_EQ(s->pts.size(), 6U);
  EXPECT_EQ(r.world.points_dp.endPos(), 2);
  EXPECT_FALSE(oldest->dying);
}

TEST_F(MotionTest, ADeadSnakeFadesOutAndGoesToThePool) {
  core::SnakePtr bot = snake();
  core::SnakePtr own = snake();
  r.world.snake = own;
  bot->dead = own->dead = true;
  ticks(50, 50);
  r.motion.moveSnakes();
  EXPECT_TRUE(r.world.snakes.empty());
  EXPECT_EQ(r.world.snakes_dp.endPos(), 1);  // Never the own snake.
  EXPECT_EQ(r.world.snakes_dp.held()[0], bot);
}

TEST_F(MotionTest, FoodFadesInAlongADoubleEase) {
  r.prefs.wiggling_food = false;
  gaim::Food& food = r.world.newFood(0, 10, 20, 5, false, 1);
  // The whole counts 37 and 38 carry the halves over: 75 ticks in both sums. A straight fade to
  // 0.5 would stand at 0.25 here, the ease at about 0.084.
  ticks(37.5, 37);
  r.motion.moveFoods();
  EXPECT_NEAR(food.rad, 0.0839, 0.001);
  ticks(37.5, 38);
  r.motion.moveFoods();
  EXPECT_NEAR(food.rad, 0.5, 1e-9);
  EXPECT_EQ(food.rx, 10);
  EXPECT_EQ(food.lrrad, food.rad);
  r.prefs.wiggling_food = true;
  r.motion.moveFoods();
  EXPECT_NEAR(std::hypot(food.rx - 10, food.ry - 20), 7, 1e-9);
}

TEST_F(MotionTest, AnEatenFoodGlidesIntoTheMouthAndLeaves) {
  core::SnakePtr own = snake();
  r.world.snake = own;
  gaim::Food& food = r.world.newFood(0, 1100, 1000, 5, false, 1);
  food.eaten = true;
  food.eaten_by = own;
  food.lrrad = 1;
  double heard = 0;
  r.motion.on_own_food_eaten = [&heard](double sz) { heard = sz; };
  // An eaten food fades over 41 ticks by a cube: (20.5 / 41)^3 = 0.125. The next 21 ticks pass 41
  // and remove it.
  ticks(20.5, 20);
  r.motion.moveFoods();
  EXPECT_NEAR(food.rad, 1 - 0.125, 1e-9);
  EXPECT_LT(food.rx, 1100);
  ticks(21, 21);
  r.motion.moveFoods();
  EXPECT_TRUE(r.world.foods.empty());
  EXPECT_GT(heard, 0);
}

TEST_F(MotionTest, AnEatenPreyKeepsFadingInWhileItShrinks) {
  core::SnakePtr eater = snake();
  gaim::Prey& prey = r.world.newPrey(1, 0, 0, 2, 13, 0, 0, 0, 1);
  EXPECT_EQ(prey.cv, 3);
  prey.eaten = true;
  prey.eaten_by = eater;
  ticks(30, 30);
  r.motion.movePreys();
  // fr goes on fading in, while rad comes from the eaten fade alone: 1 - 0.392 = 0.608.
  EXPECT_NEAR(prey.fr, 0.2, 1e-12);
  EXPECT_NEAR(prey.rad, 1 - std::pow(30.0 / 41, 3), 1e-12);
  r.world.addSnakeToDeadpool(eater);
  r.motion.movePreys();
  EXPECT_TRUE(r.world.preys.empty());
}

TEST_F(MotionTest, TheBorderGlidesToItsTarget) {
  r.world.setBorder(20000);
  r.world.loadBorder(19000);
  r.world.stepBorder(10);
  EXPECT_GT(r.world.fluxGrd(), 19000);
  EXPECT_LT(r.world.fluxGrd(), 20000);
  r.world.stepBorder(120);
  EXPECT_DOUBLE_EQ(r.world.fluxGrd(), 19000);
  // -1 means that no glide is under way.
  EXPECT_EQ(r.world.border_ring.remaining, -1);
}

}  // namespace
