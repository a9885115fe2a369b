/*
 * Plays seeded rigs through ranking and through the start and end of games, and checks what the
 * callbacks and shared state report. The leaderboard tests set lengths and the clock by hand, then
 * ask for an update, which sets the player's rank and hands the rows to a callback. An offline
 * game's return happens in the frames after its end, so those tests keep drawing frames while the
 * death is pending.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/rig.hpp"

namespace {

// The fifty bots come first and the player last, so the loop below stops at 50. A name in use is
// gone from the free names.
TEST(MadeUpLeaderboard, HoldsFiftyBotsWhoseNamesLeaveTheList) {
  rig::CoreRig r(3);
  ASSERT_EQ(r.bots.bots_top.size(), 51U);
  EXPECT_TRUE(r.bots.bots_top.back().me);
  EXPECT_EQ(r.bots.bot_names.size(), core::botNames().size() - 50);
  const std::set<std::string> left(r.bots.bot_names.begin(), r.bots.bot_names.end());
  for (int i = 0; i < 50; ++i) {
    const auto& e = r.bots.bots_top[i];
    EXPECT_GE(e.v, 75);
    EXPECT_LE(e.v, 325);
    // With fewer than six characters the unsigned size() - 6 would wrap round, so the test stops
    // here.
    ASSERT_GT(e.n.size(), 6U);
    EXPECT_EQ(e.n.substr(e.n.size() - 6), " (bot)");
    EXPECT_EQ(left.count(e.n.substr(0, e.n.size() - 6)), 0U);
  }
  EXPECT_GE(core::botNames().size(), 300U);
}

TEST(MadeUpLeaderboard, RanksThePlayer) {
  rig::CoreRig r(3);
  r.offline.start({"Me", true});
  core::MadeUpLeaderboard shown;
  r.bots.on_leaderboard = [&shown](const core::MadeUpLeaderboard& board) { shown = board; };
  r.world.snake_count = 500;
  r.clock.now_ms = 2000;
  r.clock_.ctm = 2000;
  r.bots.updateLeaderboard();
  // A new snake (v = 2) below every bot: 51 + floor((players - 51) x (1 - 2/75)).
  const int players = r.world.snake_count;
  // With 500 players this is 51 + floor(449 x 0.9733) = 51 + 437 = 488.
  EXPECT_EQ(r.world.rank, 51 + static_cast<int>(std::floor((players - 51) * (1 - 2.0 / 75))));
  ASSERT_EQ(shown.rows.size(), 10U);
  EXPECT_EQ(shown.rows[0].place, 1);
  EXPECT_DOUBLE_EQ(shown.rows[9].y, 5 + 14 * 9);
  EXPECT_GE(shown.rows[0].shown_length, shown.rows[9].shown_length);
  EXPECT_TRUE(shown.may_start_reveal);

  r.world.snake->sct = 80;  // Below every bot, but at 75 or more: rank 51.
  r.world.snake->fam = 0;
  for (auto& e : r.bots.bots_top) {
    if (!e.me) e.v = 100;
  }
  r.clock_.ctm += 1600;
  r.bots.updateLeaderboard();
  EXPECT_EQ(r.world.rank, 51);
  r.world.snake->sct = 400;
  r.clock_.ctm += 1600;
  r.bots.updateLeaderboard();
  EXPECT_EQ(r.world.rank, 1);
  EXPECT_TRUE(shown.rows[0].me);
  EXPECT_DOUBLE_EQ(shown.rows[0].alpha, 1);
  EXPECT_EQ(shown.rows[0].name, "Me");
}

TEST(MadeUpLeaderboard, RankFigures) {
  // From a length of 75 the rank is 51 minus the first argument: 51 - 50 = 1 and 51 - 1 = 50.
  EXPECT_EQ(core::Bots::rankOf(0, 2, 500), 488);
  EXPECT_EQ(core::Bots::rankOf(0, 80, 500), 51);
  EXPECT_EQ(core::Bots::rankOf(50, 200, 500), 1);
  EXPECT_EQ(core::Bots::rankOf(1, 80, 500), 50);
}

class LifecycleTest : public ::testing::Test {
 protected:
  rig::CoreRig r{4};
};

TEST_F(LifecycleTest, AnOfflineGameEndsOnceAndReturnsAfterItsBlend) {
  int scores = 0;
  int ads = 0;
  r.lifecycle.on_final_scores = [&scores] { ++scores; };
  r.lifecycle.on_show_ad = [&ads] { ++ads; };
  r.offline.start({"", true});
  EXPECT_EQ(r.state.plays, 1);
  // 200 frames of 16 ms, 3,200 ms in all, let the opening blend end, so jcfr is exactly 1 when the
  // death comes.
  for (int i = 0; i < 200; ++i) {
    r.clock.now_ms += 16;
    r.frame();
  }
  EXPECT_DOUBLE_EQ(r.state.jcfr, 1);
  r.lifecycle.endSinglePlayer();
  r.lifecycle.endSinglePlayer();
  EXPECT_EQ(scores, 1);
  const double died = r.state.dead_mtm;
  while (r.state.deathPending() && r.clock.now_ms - died < 10000) {
    r.clock.now_ms += 16;
    r.frame();
    if (r.clock.now_ms - died <= 1800) {
      EXPECT_DOUBLE_EQ(r.state.jcfr, 1);
    }
  }
  EXPECT_FALSE(r.state.deathPending());
  EXPECT_EQ(ads, 1);
  EXPECT_FALSE(r.state.playing);
  EXPECT_FALSE(r.state.single_player);
  EXPECT_EQ(r.world.snake, nullptr);
  EXPECT_TRUE(r.world.snakes.empty());
  EXPECT_DOUBLE_EQ(r.view.gsc, 1.01);
  // 120 whole ticks of blend, begun 1,800 ms after the death (offline ticks run 1.3 fast).
  EXPECT_NEAR(r.clock.now_ms - died - 1800, 120 * 8 / 1.3, 20);
}

TEST_F(LifecycleTest, AnOnlineEndWithoutADeathReturnsAtOnce) {
  r.clock_.ctm = 3000;
  r.state.connected = true;
  r.lifecycle.setPlaying(true, true);
  r.lifecycle.endMultiplayer(false);
  // The death is put 5,000 ms back: 3000 - 5000 = -2000.
  EXPECT_EQ(r.state.dead_mtm, -2000);
  EXPECT_TRUE(r.state.want_close_socket);
  r.clock_.ctm = 4999;
  // -1 marks that there is no death. At 4999 the sum gives 4999 - 5000 = -1 as well, so the end
  // has to step aside to -2.
  r.state.dead_mtm = -1;
  r.lifecycle.endMultiplayer(false);
  EXPECT_EQ(r.state.dead_mtm, -2);  // Never -1.
}

TEST_F(LifecycleTest, TouchDelayAndMusicFollowThePlay) {
  std::vector<int> delays;
  int game_audio = 0;
  int menu_audio = 0;
  r.lifecycle.on_touch_delay = [&delays](int frames) { delays.push_back(frames); };
  r.lifecycle.on_game_audio_on = [&game_audio] { ++game_audio; };
  r.lifecycle.on_menu_audio_on = [&menu_audio] { ++menu_audio; };
  r.state.choosing_skin = true;
  r.lifecycle.setPlaying(true);
  EXPECT_EQ(game_audio, 0);
  EXPECT_EQ(r.state.plays, 0);
  r.state.choosing_skin = false;
  r.state.ending_skin = true;
  r.lifecycle.setPlaying(false);
  EXPECT_EQ(menu_audio, 0);
  r.state.ending_skin = false;
  r.lifecycle.setPlaying(true, true);
  // The repeated call still reports a touch delay, the fourth in the list, but neither starts the
  // music nor counts a play again.
  r.lifecycle.setPlaying(true, true);
  EXPECT_EQ(game_audio, 1);
  EXPECT_EQ(r.state.plays, 1);
  EXPECT_EQ(delays, (std::vector<int>{2, 2, 0, 0}));
}

TEST_F(LifecycleTest, TheReviewPromptFollowsTheThirdGame) {
  int reviews = 0;
  r.lifecycle.review_supported = [] { return true; };
  r.lifecycle.on_request_review = [&reviews] { ++reviews; };
  r.state.allowed_to_rate = true;
  for (int game = 0; game < 3; ++game) {
    r.offline.start({"", true});
    r.lifecycle.endSinglePlayer();
    // A death runs its course before the next game starts; 400 frames are 6,400 ms, well over the
    // wait and its blend.
    for (int i = 0; i < 400 && r.state.deathPending(); ++i) {
      r.clock.now_ms += 16;
      r.frame();
    }
  }
  EXPECT_EQ(reviews, 1);
  EXPECT_TRUE(r.state.rated);
  EXPECT_EQ(r.store.values["rated"], platform::StoreValue(std::string("1")));
}

}  // namespace
