/*
 * Starts offline games in a seeded rig and checks the rules of play: setup, stored skins,
 * nicknames, eating, boosting, deaths and the bots. A test usually calls start(), shapes the
 * player's snake or places bots and foods by hand, moves the clock on and runs a frame, then reads
 * the world. Lengths, points and sizes are separate fields, so a test that changes one by hand has
 * to bring the others in line before the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/rig.hpp"

namespace {

class OfflineTest : public ::testing::Test {
 protected:
  void start(const std::string& nick = "Tester") { r.offline.start({nick, true}); }
  // A bot standing still at (x, y), heading `ang`, with `points` behind it.
  core::SnakePtr bot(int id, double x, double y, double ang, int points) {
    std::vector<core::PointPtr> pts;
    // Counts down so that the farthest point comes first, since snakes keep their tail at the
    // front. Heading 0 with three points gives x - 126, x - 84 and x - 42.
    for (int i = points; i >= 1; --i) {
      pts.push_back(r.world.newPoint(x - std::cos(ang) * 42 * i, y - std::sin(ang) * 42 * i));
    }
    core::SnakePtr s = r.world.newSnake(id, x, y, 1, ang, std::move(pts));
    r.world.sizeRefresh(*s);
    return s;
  }
  rig::CoreRig r{11};
};

TEST_F(OfflineTest, StartSetsTheOfflineWorldUp) {
  start();
  EXPECT_TRUE(r.state.single_player);
  EXPECT_TRUE(r.state.really_playing);
  EXPECT_DOUBLE_EQ(r.world.grd, 21600);
  EXPECT_DOUBLE_EQ(r.world.fluxGrd(), 0.98 * 21600);
  EXPECT_EQ(r.world.mscps, 411);
  EXPECT_EQ(r.world.rank, 500);
  EXPECT_GE(r.world.snake_count, 484);
  EXPECT_LE(r.world.snake_count, 515);
  const gaim::Snake& own = *r.world.snake;
  EXPECT_EQ(own.id, 1);
  EXPECT_EQ(own.nick, "Tester");
  EXPECT_EQ(own.sct, 2);
  EXPECT_DOUBLE_EQ(own.sp, 5.39);
  EXPECT_DOUBLE_EQ(own.xx, 21600);
  // The front point is the tail, two spacings of 42 behind the head, which fits a length of 2.
  EXPECT_NEAR(std::hypot(own.pts[0]->xx - own.xx, own.pts[0]->yy - own.yy), 84, 1e-9);
  EXPECT_GE(own.rcv, 0);
  EXPECT_LE(own.rcv, 8);
  EXPECT_EQ(own.accessory, -1);
  // Every one of the hundred tries lies inside the border.
  EXPECT_EQ(r.world.foods.size(), 100U);
  for (const auto& f : r.world.foods) {
    EXPECT_LE(std::abs(f->xx - own.xx), 800);
    // A food's sector is its position divided by 450 and cut to a whole number: x = 21600 lies in
    // sector 48.
    EXPECT_EQ(f->sx, static_cast<int>(f->xx / 450));
  }
}

TEST_F(OfflineTest, StoredSkinAndAccessoryCountOnlyWhenWhole) {
  struct Case {
    const char* skin;
    const char* cosmetic;
    int rcv;  // -1: a random 0..8.
    double accessory;
  };
  for (const Case& c : {Case{"42", "3", 42, 3}, Case{"300", "2.5", -1, -1},
                        Case{"1.5", "x", -1, -1}, Case{"07", "-1", -1, -1}}) {
    // Both values go into the store before start(), which reads them. A text with a fraction, a
    // number out of range or a leading zero counts as no choice.
    r.store.values["snakercv"] = std::string(c.skin);
    r.store.values["cosmetic"] = std::string(c.cosmetic);
    start();
    if (c.rcv >= 0) {
      EXPECT_EQ(r.world.snake->rcv, c.rcv) << c.skin;
    } else {
      // The fallback is random, so a bound is all that can be checked.
      EXPECT_LE(r.world.snake->rcv, 8) << c.skin;
    }
    EXPECT_EQ(r.world.snake->accessory, c.accessory) << c.cosmetic;
  }
}

TEST_F(OfflineTest, CustomSkinOnlyWhenWanted) {
  r.store.values["custom_skin2"] = std::vector<std::uint8_t>{1, 2, 4, 7};
  // The stored skin bytes alone change nothing; the separate wish has to be stored too.
  start();
  EXPECT_FALSE(r.world.snake->cusk);
  r.store.values["want_custom_skin"] = true;
  start();
  EXPECT_TRUE(r.world.snake->cusk);
}

TEST_F(OfflineTest, NicknameCodesAndLength) {
  int hidden = 0;
  r.offline.on_hide_leaderboard = [&hidden] { ++hidden; };
  start("TidePool5838");
  EXPECT_EQ(r.world.snake->nick, "");
  EXPECT_EQ(r.world.snake->rcv, 42);
  start("quimbo472");
  EXPECT_EQ(hidden, 1);
  start("Nickname");
  EXPECT_EQ(r.world.snake->nick, "");
  start("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(r.world.snake->nick, "abcdefghijklmnopqrstuvwx");
  // The limit counts letters, not bytes: a cut at 24 bytes would keep just 12 of these.
  start(
      "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
      "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
      "\xc3\xa9\xc3\xa9\xc3\xa9");
  EXPECT_EQ(r.world.snake->nick.size(), 48U);  // 24 letters of two bytes each.
}

TEST_F(OfflineTest, EatingGrowsShortSnakesMore) {
  start();
  r.world.foods.clear();
  // Growth goes with the square of the radius, 4 x 4 = 16, and is then scaled by fmlt for the
  // snake's length.
  const double k = 25.0 / 7845 * 16;  // A food of radius 4.
  for (int sct : {2, 300}) {
    core::SnakePtr s = bot(50 + sct, 21000, 21000, 0, 3);
    s->sct = sct;
    r.world.sizeRefresh(*s);
    s->fam = 0;
    // Needs the size from sizeRefresh and the speed from before it is set to 0.
    const double mouth = (0.36 * s->lsz + 31) * s->sp / 4.8;
    r.world.newFood(0, 21000 + mouth, 21000, 4, false, 1);
    s->sp = 0;  // Stand still: the mouth stays on the food.
    r.clock.now_ms += 30;
    r.frame();
    EXPECT_NEAR(s->fam, r.world.fmlt(sct) * k, 1e-12) << sct;
    // The list's last snake leaves, because the next round puts its bot on the same spot.
    r.world.snakes.pop_back();
  }
}

TEST_F(OfflineTest, BoostingCostsLengthAndEndsAtTwoParts) {
  start();
  gaim::Snake& own = *r.world.snake;
  own.fam = 0.1;
  r.world.setAcceleration(true);
  // The bound of 40 frames ends the loop even if the boost does not stop.
  for (int frame = 0; frame < 40 && own.accelerating; ++frame) {
    r.clock.now_ms += 160;
    r.frame();
  }
  EXPECT_FALSE(own.accelerating);
  EXPECT_TRUE(r.world.snake_wmd);  // The player still wants it.
  EXPECT_EQ(own.fam, 0);
  EXPECT_EQ(own.sct, 2);
}

TEST_F(OfflineTest, ALongSnakeBoostingLosesItsTail) {
  start();
  gaim::Snake& own = *r.world.snake;
  own.sct = 2;  // Lengthen by hand: ten live points.
  for (int i = 0; i < 8; ++i)
    own.pts.insert(own.pts.begin(), r.world.newPoint(own.pts[0]->xx, own.pts[0]->yy));
  // Two points from the start and eight added make ten live points; sct has to say the same before
  // the sizes are worked out.
  own.sct = 10;
  own.fam = 0.01;
  r.world.sizeRefresh(own);
  own.accelerating = true;
  r.clock.now_ms += 200;
  r.frame();
  EXPECT_EQ(own.sct, 9);
  // The cost takes fam below zero, so one part is given up: sct drops from 10 to 9, 0.999999999 is
  // added to fam, and the front point starts dying.
  EXPECT_NEAR(own.fam, 0.999999999 + 0.01 - 0.16 * r.world.fmlt(10), 1e-12);
  EXPECT_TRUE(own.pts[0]->dying);
  EXPECT_EQ(r.world.foods.back()->rsp, 2);  // Its dropping fades in quickly.
}

TEST_F(OfflineTest, AHeadIntoABodyKillsAndLeavesFood) {
  start();
  r.world.foods.clear();
  gaim::Snake& own = *r.world.snake;
  own.ang = own.wang = 0;
  own.dir = 0;
  own.xx = own.yy = 21600;
  // The head was moved by hand, so its tip is moved along, 14.5 ahead on heading 0.
  own.ltipx = own.xx + 14.5;
  own.ltipy = own.yy;
  // A wall of body across the own head's path.
  core::SnakePtr wall = bot(77, 21640, 21600 - 200, -core::Tables::pih, 10);
  // The wall stands at x = 21640, 40 ahead of the head, with points from y = 21442 to 21820. Those
  // at 21568 and 21610 lie on both sides of the head's path at 21600.
  wall->sp = 0;
  int deaths = 0;
  r.offline.on_snake_died = [&deaths](const gaim::Snake&) { ++deaths; };
  for (int i = 0; i < 40 && !own.dead; ++i) {
    r.clock.now_ms += 16;
    r.frame();
  }
  EXPECT_TRUE(own.dead);
  EXPECT_EQ(own.id, gaim::Snake::kGoneId);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(wall->kill_count, 1);
  EXPECT_TRUE(r.state.deathPending());
  EXPECT_GE(r.world.foods.size(), 4U);  // Two foods per live point.
  EXPECT_EQ(r.world.foods.front()->server_rad, 16);
}

TEST_F(OfflineTest, TheBorderKillsWithoutFood) {
  start();
  r.world.foods.clear();
  gaim::Snake& own = *r.world.snake;
  // The border lies 21,168 from the centre, so the head starts one unit inside it and heads
  // straight out.
  own.xx = 21600 + 0.98 * 21600 - 1;
  own.yy = 21600;
  own.ang = own.wang = 0;
  own.dir = 0;
  own.hlt = false;
  for (auto& p : own.pts) {
    p->xx = own.xx - 42;
    p->yy = own.yy;
  }
  r.clock.now_ms += 16;
  r.frame();
  EXPECT_TRUE(own.dead);
  EXPECT_TRUE(r.world.foods.size() <= 1U);  // At most a spawn roll's food.
}

TEST_F(OfflineTest, BotsFleeFromBodiesButNotFromTheOwnNeck) {
  start();
  r.world.foods.clear();
  gaim::Snake& own = *r.world.snake;
  core::SnakePtr b = bot(60, own.xx + 60, own.yy, core::Tables::pi1, 3);
  b->cowardice = 300;
  r.clock.now_ms += 30;
  r.frame();
  // Only the own head's two nearest points are near: no threat, so it heads for the own head.
  EXPECT_NEAR(b->wang, core::Tables::pi1, 1e-9);
  // This body lies 100 to the side of the bot, with points 42, 84 and 126 back along x.
  core::SnakePtr other = bot(61, b->xx, b->yy + 100, 0, 3);
  r.clock.now_ms += 30;
  r.frame();
  // The remainder measures the turn the short way round, so headings a full circle apart count as
  // equal.
  EXPECT_GT(std::abs(std::remainder(b->wang - core::Tables::pi1, core::Tables::pi2)), 0.5);
  static_cast<void>(other);
}

TEST_F(OfflineTest, BotsSpawnNearThePlayerUpToFifteenSnakes) {
  start();
  // 400 steps of 100 ms give the bots 40 seconds to appear.
  for (int i = 0; i < 400; ++i) {
    r.clock.now_ms += 100;
    r.clock_.readClock();
    r.offline.step({});
    r.redraw();
  }
  EXPECT_EQ(r.world.snakes.size(), 15U);
  std::set<int> ids;
  for (const auto& s : r.world.snakes) {
    if (s == r.world.snake) continue;
    ids.insert(s->id);
    EXPECT_GE(s->id, 10);
    EXPECT_LE(s->id, 1033);
    EXPECT_NE(s->nick.find(" (bot)"), std::string::npos);
    EXPECT_GE(s->sct, 2);
    EXPECT_LE(s->sct, 71);
  }
  // Fourteen bots and the player make fifteen; a set of fourteen shows that no two bots share an
  // id.
  EXPECT_EQ(ids.size(), 14U);
}

TEST_F(OfflineTest, BotsFarFromTheViewAreCulled) {
  start();
  r.redraw();
  core::SnakePtr far = bot(90, 100, 100, 0, 3);
  // The view was set by the redraw around the player near 21600, far from this bot at 100.
  r.clock.now_ms += 1100;
  r.clock_.readClock();
  r.bots.cull();
  EXPECT_EQ(std::count(r.world.snakes.begin(), r.world.snakes.end(), far), 0);
  EXPECT_EQ(r.world.snakes_by_id[90], nullptr);
  EXPECT_EQ(r.world.snakes_dp.held().back(), far);
}

}  // namespace
