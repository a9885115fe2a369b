/*
 * Checks the world's rules for foods, snakes, growth tables, point spacing and pooling on a
 * CoreRig. Most tests call one world method on a snake from snakeWith() and compare its fields.
 * Where a snake is in view, a change must glide: the stored value jumps, and a ring of offsets
 * makes up the difference until it runs out. Tests set iiv by hand, since redraw() is not run
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/rig.hpp"

namespace {

class WorldTest : public ::testing::Test {
 protected:
  // Points run from oldest to newest, 42 apart, the last one 42 behind the head at 1000. The
  // snake's id is 20 each time.
  core::SnakePtr snakeWith(int points, bool first_dying = false) {
    std::vector<core::PointPtr> pts;
    pts.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
      pts.push_back(r.world.newPoint(1000 - 42.0 * (points - i), 1000));
    if (first_dying && !pts.empty()) pts.front()->dying = true;
    return r.world.newSnake(20, 1000, 1000, 3, 0, std::move(pts));
  }
  rig::CoreRig r{5};
};

TEST_F(WorldTest, FoodSizesAndColours) {
  struct Case {
    double radius;
    int colour;
    double sz;
    int cv;
  };
  // Colours wrap by ten, also from below zero: 23 gives 3 and -3 gives 7.
  for (const Case c : {Case{1.3, 23, 0.2025, 3}, Case{16, 9, 0.7197, 9}, Case{16, -3, 0.7197, 7}}) {
    const gaim::Food& food = r.world.newFood(0, 5, 5, c.radius, false, c.colour);
    EXPECT_NEAR(food.sz, c.sz, 0.0001);
    EXPECT_EQ(food.cv, c.cv);
  }
}

TEST_F(WorldTest, GrowthTablesAndShownLengths) {
  int repaints = 0;
  r.world.on_zoom_bounds_changed = [&repaints] { ++repaints; };
  r.world.setMscps(411);
  // Setting the same value again must not report changed zoom bounds, hence one repaint for two
  // calls.
  r.world.setMscps(411);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(r.world.fmlts.size(), 411 + 2049U);
  EXPECT_EQ(r.world.fmlts[411], r.world.fmlts[410]);
  EXPECT_GT(r.world.fmlts[411], 0);
  EXPECT_NEAR(r.view.min_gsc, 0.38066, 0.00001);
  EXPECT_DOUBLE_EQ(r.view.max_gsc, 0.7);
  struct Case {
    int parts;
    double fam;
    int shown;
  };
  for (const Case c : {Case{2, 0, 10}, Case{10, 0.5, 141}, Case{100, 0, 2029}}) {
    EXPECT_EQ(r.world.shownLength(c.parts, c.fam), c.shown) << c.parts;
  }
  // A part count beyond the tables reads their last entry.
  EXPECT_EQ(r.world.fmlt(100000), r.world.fmlts.back());
  // The table has 411 + 2049 entries, so 411 + 2048 is its last index.
  EXPECT_EQ(r.world.shownLength(100000, 0), r.world.shownLength(411 + 2048, 0));
  r.world.setMscps(300);
  EXPECT_NEAR(r.view.min_gsc, 0.392, 1e-12);
  // Zero is ignored and the previous 300 stays in force.
  r.world.setMscps(0);
  EXPECT_EQ(r.world.mscps, 300);
}

TEST_F(WorldTest, SizeRefresh) {
  gaim::Snake s;
  s.bsep = 6.5;
  struct Case {
    int sct;
    double sc, scang;
  };
  // The scale is 1 + (sct - 2) / 106, held at 6: 108 parts give 2. The turning factor is 0.13 +
  // 0.87 * ((7 - sc) / 6)^2, so scale 2 gives the 25 / 36 and scale 6 gives 0.1542.
  for (const Case c :
       {Case{2, 1, 1}, Case{108, 2, 0.13 + 0.87 * 25.0 / 36}, Case{600, 6, 0.1542}}) {
    s.sct = c.sct;
    r.world.sizeRefresh(s);
    EXPECT_DOUBLE_EQ(s.sc, c.sc);
    EXPECT_NEAR(s.scang, c.scang, 0.0001);
    EXPECT_DOUBLE_EQ(s.lsz, 29 * c.sc);
  }
  r.view.gsc = 0.1;
  s.sct = 2;
  r.world.sizeRefresh(s);
  EXPECT_DOUBLE_EQ(s.wsep, 45);  // Never below 4.5 / gsc.
}

TEST_F(WorldTest, NewSnakesCountTheirLivePoints) {
  // Five points less the dying one leave four.
  EXPECT_EQ(snakeWith(5, true)->sct, 4);
  EXPECT_EQ(snakeWith(0)->sct, 0);
  EXPECT_EQ(r.world.snakes.size(), 2U);
  // Both snakes have id 20: the list keeps both, while the id leads to the newer one.
  EXPECT_EQ(r.world.snakes_by_id[20], r.world.snakes.back());
}

TEST_F(WorldTest, WideSkinsSkipThePhoneWidening) {
  r.world.bsep_mult_1 = 8.5 / 6.5;
  r.world.bsep_mult_2 = 1.07;
  const std::vector<std::uint8_t> wide{8, 2, 2, 1, 2, 9, 9, 9};  // Style 2: lm 2.
  EXPECT_DOUBLE_EQ(r.world.newSnake(1, 0, 0, 0, 0, {}, wide)->bsep, 6.5 * 1.07);
  // An ordinary skin takes both multipliers: 6.5 * (8.5 / 6.5) * 1.07. The wide one above takes
  // the second alone.
  EXPECT_DOUBLE_EQ(r.world.newSnake(2, 0, 0, 0, 0, {})->bsep, 8.5 * 1.07);
}

TEST_F(WorldTest, APooledSnakeStartsLikeANewOne) {
  core::SnakePtr old = snakeWith(3);
  // Values from an earlier life, which must not show in the snake that reuses this object.
  old->accelerating = true;
  old->acceleration_amount = 0.7;
  old->violent = true;
  old->change_target_after_mtm = 5000;
  old->kill_count = 4;
  r.world.snakes.clear();
  r.world.addSnakeToDeadpool(old);
  const core::SnakePtr reused = r.world.newSnake(30, 0, 0, 1, 0, {});
  // The same object comes back, so the checks below really test the reset.
  EXPECT_EQ(reused, old);
  EXPECT_FALSE(reused->accelerating);
  EXPECT_EQ(reused->acceleration_amount, 0);
  EXPECT_FALSE(reused->violent);
  EXPECT_EQ(reused->change_target_after_mtm, 0);
  EXPECT_EQ(reused->kill_count, 0);
  EXPECT_EQ(reused->head_ring.remaining, 0);
}

TEST_F(WorldTest, APooledEaterLeavesItsFoodsWithoutAnEater) {
  core::SnakePtr eater = snakeWith(3);
  for (int i = 0; i < 2; ++i) {
    gaim::Food& food = r.world.newFood(0, 1000, 1000, 5, false, 1);
    food.eaten = true;
    food.eaten_by = eater;
  }
  int sounds = 0;
  r.motion.on_own_food_eaten = [&sounds](double) { ++sounds; };
  r.world.snake = eater;
  // The local pointer keeps the eater alive, so the foods must lose it through the pooling itself,
  // not through its destruction.
  r.world.addSnakeToDeadpool(eater);
  r.motion.moveFoods();
  EXPECT_TRUE(r.world.foods.empty());
  // Both foods are gone from the world and wait for reuse, with no sound although the eater was
  // the own snake.
  EXPECT_EQ(r.world.foods_dp.endPos(), 2);
  EXPECT_EQ(sounds, 0);
}

TEST_F(WorldTest, TighteningMovesOnlyPointsOlderThanTheThirdNewest) {
  core::SnakePtr four = snakeWith(4);
  const double gap = four->pts[1]->xx - four->pts[0]->xx;
  const double before = four->pts[0]->xx;
  r.world.tighten(*four);
  // Place 3 from the newest has multiplier 0.8925, so the oldest point closes 0.1075 of its gap:
  // 42 * 0.1075 = 4.515.
  EXPECT_NEAR(four->pts[0]->xx - before, gap * 0.1075, 1e-9);
  EXPECT_DOUBLE_EQ(four->pts[1]->xx, 1000 - 42.0 * 3);
  EXPECT_DOUBLE_EQ(four->pts[0]->smu, r.world.smus[3]);
  core::SnakePtr three = snakeWith(3);
  const double oldest = three->pts[0]->xx;
  r.world.tighten(*three);
  EXPECT_EQ(three->pts[0]->xx, oldest);
}

TEST_F(WorldTest, TighteningInViewGlidesThePoints) {
  core::SnakePtr s = snakeWith(6);
  s->iiv = true;
  // A gap correction already gliding, one slot taken: its drawn value must not skip ahead.
  s->pts[0]->rings.load({0, 0, 1, 0}, r.tables.hfas);
  s->pts[0]->rings.consume(1);
  const double gap_drawn = s->pts[0]->fltn();
  const double drawn = s->pts[0]->xx + s->pts[0]->fx();
  r.world.tighten(*s);
  // xx takes its new place at once, and fx() starts at the opposite difference, so nothing jumps
  // on screen.
  EXPECT_DOUBLE_EQ(s->pts[0]->xx + s->pts[0]->fx(), drawn);
  EXPECT_EQ(s->pts[0]->fltn(), gap_drawn);
  EXPECT_EQ(s->pts[0]->rings.remaining, gaim::kEez);
}

TEST_F(WorldTest, TighteningInViewLoadsTheRingsAsAFullLoadWould) {
  core::SnakePtr s = snakeWith(12);
  s->iiv = true;
  // Every channel already gliding, and new points whose smu has yet to take its place's value.
  for (int i = 0; i < 12; ++i) {
    // Different amounts are consumed, so the rings stand at different positions when tighten()
    // loads them.
    s->pts[static_cast<std::size_t>(i)]->rings.load({i * 0.5, -1.5, 0.25, 0.125}, r.tables.hfas);
    s->pts[static_cast<std::size_t>(i)]->rings.consume(i % 5);
  }
  // Counted from the newest as 0, this is place 4, whose multiplier is 0.785, so tighten() has to
  // change its smu.
  s->pts[7]->smu = 1;
  std::vector<gaim::SnakePoint> before;
  // Copied by value, because tighten() changes the points in place.
  for (const auto& p : s->pts) before.push_back(*p);
  r.world.tighten(*s);
  for (std::size_t i = 0; i < before.size(); ++i) {
    gaim::SnakePoint expected = before[i];
    const gaim::SnakePoint& got = *s->pts[i];
    // A point that has not moved must keep its rings exactly as they were.
    if (got.xx != expected.xx || got.yy != expected.yy) {
      const double smu_change = got.smu != expected.smu ? got.smu - expected.smu : 0;
      expected.rings.load({got.xx - expected.xx, got.yy - expected.yy, 0, smu_change},
                          r.tables.hfas);
      // Channel 2 is the gap correction, which tightening leaves alone: its current value must
      // still be the one drawn before.
      expected.rings.current[2] = before[i].fltn();
    }
    for (int ahead = 0; ahead < gaim::kEez; ++ahead) {
      EXPECT_EQ(got.rings.slotAhead(ahead), expected.rings.slotAhead(ahead)) << "point " << i;
    }
    EXPECT_EQ(got.rings.current, expected.rings.current) << "point " << i;
    EXPECT_EQ(got.rings.pos, expected.rings.pos) << "point " << i;
    EXPECT_EQ(got.rings.remaining, expected.rings.remaining) << "point " << i;
  }
}

TEST_F(WorldTest, SpacingMultipliers) {
  // The first three places keep full spacing; then each loses 0.1075 until 0.57 is reached at
  // place 6.
  const double expected[] = {1, 1, 1, 0.8925, 0.785, 0.6775, 0.57, 0.57};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(r.world.smus[i], expected[i], 1e-12) << i;
  r.world.cst = 0;
  // The multipliers are stored, so a new cst takes effect through this call; zero means no
  // tightening.
  r.world.recalcSepMults();
  EXPECT_EQ(r.world.smus[50], 1);
}

TEST_F(WorldTest, BoostRequests) {
  // On the skin screen a request is dropped and not remembered.
  r.state.choosing_skin = true;
  r.world.setAcceleration(true);
  EXPECT_FALSE(r.world.snake_wmd);
  r.state.choosing_skin = false;
  r.state.single_player = true;
  r.world.snake = snakeWith(2);
  r.world.setAcceleration(true);
  EXPECT_TRUE(r.world.snake_wmd);
  // In single player the request also reaches the snake itself at once.
  EXPECT_TRUE(r.world.snake->accelerating);
}

TEST_F(WorldTest, LengthGlidesOnlyInView) {
  core::SnakePtr s = snakeWith(10);
  s->fam = 1.4;
  r.world.snl(*s);
  // fam counts for at most one part: 10 + 1 = 11, not 11.4.
  EXPECT_DOUBLE_EQ(s->tl, 11);
  EXPECT_EQ(s->length_ring.remaining, 0);
  s->iiv = true;
  s->sct = 12;
  r.world.snl(*s);
  // The target becomes 13 while the drawn length stays at 11, so the offset starts at -2.
  EXPECT_DOUBLE_EQ(s->fl(), -2);
  EXPECT_EQ(s->length_ring.remaining, gaim::kEez);
}

}  // namespace
