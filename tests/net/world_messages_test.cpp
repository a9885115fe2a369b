/*
 * Feeds single server messages to the decoder and checks what they do to the world, the
 * leaderboard, the minimap and the team scores. A message is a type letter followed by its fields,
 * and for several types the length decides which form it has. Some short forms leave out values
 * and reuse those of an earlier message, so the order of decode calls within a test matters. The
 * rig's startGame runs before each test and supplies the own snake that several checks rely on.
 * Messages that are too short must leave things as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "net_rig.hpp"

namespace {

using netrig::Bytes;
using netrig::put;

class WorldMessagesTest : public testing::Test, public netrig::NetRig {
 protected:
  void SetUp() override { startGame(); }
  // Packs sector and offset into one number, a byte each: (2, 3, 128, 0) gives 0x02038000. The
  // cast to unsigned keeps the top byte's shift well defined for sectors of 128 and above.
  [[nodiscard]] int foodId(int sx, int sy, int rx, int ry) const {
    return static_cast<int>(static_cast<std::uint32_t>(sx) << 24 | sy << 16 | rx << 8 | ry);
  }
};

TEST_F(WorldMessagesTest, FoodFormsRepeatTheLastSectorAndColour) {
  // Sector (2, 3) comes once, then four bytes for each food: colour, x offset, y offset, radius.
  decode({'F', 2, 3, 4, 128, 0, 25, 5, 1, 2, 50});
  ASSERT_EQ(world.foods.size(), 2U);
  EXPECT_EQ(world.foods[0]->id, foodId(2, 3, 128, 0));
  // A sector is 300 wide and an offset counts 256ths of it: 600 + 150 = 750.
  EXPECT_DOUBLE_EQ(world.foods[0]->xx, 2 * 300 + 128 * 300.0 / 256);
  EXPECT_EQ(world.foods[0]->cv, 4);
  EXPECT_DOUBLE_EQ(world.foods[0]->fr, 0.99999);
  // The radius travels in fifths: 50 gives 10.
  EXPECT_DOUBLE_EQ(world.foods[1]->server_rad, 10);
  decode({'b', 7, 8, 9, 10, 6, 25});  // p 6: sector, offset, colour, radius.
  decode({'f', 11, 12, 30});          // p 3: the same sector and colour.
  const gaim::Food& f = *world.foods.back();
  EXPECT_EQ(f.id, foodId(7, 8, 11, 12));
  EXPECT_EQ(f.cv, 6);
  EXPECT_EQ(f.sx, 7);
  EXPECT_EQ(f.sy, 8);
  decode({'F', 2, 3, 4, 128, 0});  // A food cut short: the message is not whole.
  EXPECT_EQ(world.foods.size(), 4U);
}

TEST_F(WorldMessagesTest, EatenFoodGlidesToItsEaterOrGoesAtOnce) {
  decode({'b', 1, 1, 10, 10, 0, 25});
  decode({'b', 1, 1, 20, 20, 0, 25});
  decode({'b', 1, 1, 30, 30, 0, 25});
  decode({'C', 1, 1, 10, 10});  // No "<" since the own snake arrived: no eater.
  EXPECT_EQ(world.foods.size(), 2U);
  // The last two bytes are the eater's id, here the own snake's. The food stays in the list,
  // marked as eaten, while it glides.
  decode({'<', 1, 1, 20, 20, 0, 7});
  const auto eaten = std::find_if(world.foods.begin(), world.foods.end(),
                                  [&](const auto& f) { return f->id == foodId(1, 1, 20, 20); });
  ASSERT_NE(eaten, world.foods.end());
  EXPECT_TRUE((*eaten)->eaten);
  EXPECT_EQ((*eaten)->eaten_by.lock(), world.snake);
  decode({'C', 30, 30});  // The eater of the last "<" and its sector.
  // The count stays at 2 because a food with a known eater is marked, not removed at once.
  EXPECT_EQ(world.foods.size(), 2U);
  EXPECT_EQ(world.foods.back()->eaten_by.lock(), world.snake);
  decode({'c', 99, 99});  // No such food.
  EXPECT_EQ(world.foods.size(), 2U);
}

TEST_F(WorldMessagesTest, SectorClearByVersion) {
  decode({'F', 2, 3, 0, 1, 1, 25, 0, 2, 2, 25});
  decode({'F', 4, 4, 0, 1, 1, 25});
  decode({'w', 2, 3});
  EXPECT_EQ(world.foods.size(), 1U);
  decoder.state.protocol_version = 7;
  // From this version on, the message has a flag and two-byte sector numbers instead of two single
  // bytes.
  decode({'w', 1, 0, 4, 0, 4});  // Keep flag 1.
  EXPECT_EQ(world.foods.size(), 1U);
  decode({'w', 0, 0, 4, 0, 4});
  EXPECT_TRUE(world.foods.empty());
}

TEST_F(WorldMessagesTest, PreysAppearMoveAndAreEaten) {
  Bytes add{'y', 0, 5, 3};
  // Coordinates and size are sent in fifths, so 5000 means 1000 and the 50 below means 10. The
  // direction is a digit character, and the speed is in thousandths: 3000 gives 3.
  put(add, 5000, 3);  // x 1000
  put(add, 10000, 3);
  add.insert(add.end(), {50, '2'});
  put(add, 0, 3);
  put(add, 0, 3);
  put(add, 3000, 2);
  decode(add);
  ASSERT_EQ(world.preys.size(), 1U);
  gaim::Prey& prey = *world.preys[0];
  EXPECT_DOUBLE_EQ(prey.xx, 1000);
  EXPECT_DOUBLE_EQ(prey.sz, 10);
  EXPECT_EQ(prey.dir, 2);
  EXPECT_DOUBLE_EQ(prey.sp, 3);
  decode({'j', 0, 5, 0x01, 0x4D, 0x02, 0x9A});  // p 6: moves to (1000, 1999), eased.
  // A coordinate in this message stands for 1 + 3 times its value: 0x014D is 333, which gives
  // 1000. The position jumps there at once, and fx holds the offset that hides the jump while it
  // eases out.
  EXPECT_DOUBLE_EQ(prey.xx, 1 + 3 * 333);
  EXPECT_DOUBLE_EQ(prey.yy, 1 + 3 * 666);
  EXPECT_EQ(prey.ring.remaining, 53);
  EXPECT_NEAR(prey.xx + prey.fx(), 1000, 1e-9);                              // Drawn where it was.
  decode({'j', 0, 5, 0, 1, 0, 1, '1', 0x40, 0, 0, 0, 0x80, 0, 0x07, 0xD0});  // p 15.
  EXPECT_EQ(prey.dir, 1);
  EXPECT_NEAR(prey.ang, 2 * std::numbers::pi * 0x400000 / 16777215.0, 1e-12);
  EXPECT_DOUBLE_EQ(prey.sp, 2);
  // The same letter added the prey above; this short form removes it and names the eater, id 99.
  decode({'y', 0, 5, 0, 99});  // Eaten by no live snake: gone at once.
  EXPECT_TRUE(world.preys.empty());
}

TEST_F(WorldMessagesTest, LeaderboardRows) {
  decoder.state.my_nick = "me";
  name_filter.flt_w = {"rude"};
  // The own snake is in row 2; rank 17 and the count of 321 snakes follow.
  Bytes m{'l', 2};
  put(m, 17, 2);
  put(m, 321, 2);
  for (int i = 1; i <= 12; ++i) {
    put(m, 10, 2);
    put(m, 0, 3);
    // A colour number of 23 must come out as 3.
    m.push_back(static_cast<std::uint8_t>(i == 3 ? 23 : 1));
    const std::string name = i == 1   ? "rude"
                             : i == 4 ? std::string("\xE9t\xE9")  // One byte a character.
                                      : "n" + std::to_string(i);
    m.push_back(static_cast<std::uint8_t>(name.size()));
    m.insert(m.end(), name.begin(), name.end());
  }
  int shown = 0;
  decoder.on_leaderboard = [&](const net::Leaderboard&) { ++shown; };
  decode(m);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(world.rank, 17);
  EXPECT_EQ(world.snake_count, 321);
  ASSERT_EQ(leaderboard.rows.size(), 12U);
  EXPECT_NEAR(leaderboard.rows[0].alpha, 0.852, 5e-4);
  // A name the filter rejects is blanked, but its row stays, so the rows below keep their
  // positions.
  EXPECT_EQ(leaderboard.rows[0].name, "");
  EXPECT_TRUE(leaderboard.rows[1].own);
  EXPECT_EQ(leaderboard.rows[1].alpha, 1);
  // The own row shows the local nickname, not the "n2" that the message carries.
  EXPECT_EQ(leaderboard.rows[1].name, "me");
  EXPECT_EQ(leaderboard.rows[2].colour, 3);
  EXPECT_EQ(leaderboard.rows[3].name, "\u00E9t\u00E9");
  EXPECT_NEAR(leaderboard.rows[9].alpha, 0.18, 1e-12);
  // Rows fade down to the tenth and no further, so row 12 is as visible as row 10.
  EXPECT_EQ(leaderboard.rows[11].alpha, leaderboard.rows[9].alpha);
  EXPECT_EQ(leaderboard.rows[3].length, world.shownLength(10, 0));
  m.pop_back();  // The last name cut short: the whole message is dropped.
  decode(m);
  EXPECT_EQ(shown, 1);
}

TEST_F(WorldMessagesTest, MinimapRunsAreCappedAndClippedToThePictures) {
  std::vector<int> sizes;
  decoder.on_minimap_size = [&](int size) {
    sizes.push_back(size);
    minimap.resize(size);
  };
  Bytes m{'M', 0x02, 0x58, 255, 2, 0x7F};  // Size 600: 512; skip 252 cells, then mark 7.
  decode(m);
  EXPECT_EQ(sizes, std::vector<int>{512});
  ASSERT_EQ(minimap.side, 512);
  const auto cell = [&](int x, int y) {
    return minimap.mmdata[static_cast<std::size_t>(y) * 512 + static_cast<std::size_t>(x)];
  };
  // Cells run from the bottom right corner to the left. After 252 skipped cells, the seven marks
  // cover offsets 252 to 258, and the cells on either side stay clear.
  EXPECT_EQ(cell(511 - 252, 511), 1);
  EXPECT_EQ(cell(511 - 258, 511), 1);
  EXPECT_EQ(cell(511 - 259, 511), 0);
  EXPECT_EQ(cell(511 - 251, 511), 0);
  EXPECT_EQ(minimap.layer2[511 * 512 + 511 - 252], 0xFFFFFFFFU);
  EXPECT_TRUE(minimap.mmgad);
  EXPECT_EQ(minimap.layer1, minimap.layer2);  // No blend from an empty picture.
  // A data byte holds seven cells, the highest bit first, so 0x40 touches just the first of them.
  decode({'V', 0x40});                        // Toggles the bottom right cell on.
  EXPECT_EQ(cell(511, 511), 1);
  EXPECT_EQ(minimap.mmbfr, 0);
  // layer1 now holds the picture from before the toggle, so that the two can be blended; this cell
  // was still empty in it.
  EXPECT_EQ(minimap.layer1[511 * 512 + 511], 0U);
  // Pictures smaller than the message's size: the runs stay inside them.
  decoder.on_minimap_size = [](int) {};
  minimap.resize(24);
  Bytes team{'L', 3, 0x01, 0x00};
  // Forty bytes mark 280 cells. At the message's size of 256 that is a full row and 24 cells more,
  // far wider than a picture of side 24.
  team.insert(team.end(), 40, 0x7F);
  decode(team);
  EXPECT_EQ(minimap.side, 24);
}

TEST_F(WorldMessagesTest, TeamScoresAddWithoutOverflow) {
  int shown = 0;
  net::TeamScores told;
  decoder.on_team_scores = [&](const net::TeamScores& scores) {
    // Tells the two kinds of call apart in one number: tens count first calls, units count later
    // ones. So 10 means a single first call, and 11 adds one ordinary update.
    shown += scores.first ? 10 : 1;
    told = scores;
  };
  decode({'o', 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(shown, 0) << "no bars before a sum above 0";
  EXPECT_FALSE(teams.tsbgad);
  Bytes m{'o'};
  // The two scores add up to 4294967294, beyond a signed 32-bit number, so the sum behind the
  // shares needs a wider type.
  put(m, 0x7FFFFFFF, 4);
  put(m, 0x7FFFFFFF, 4);
  decode(m);
  EXPECT_EQ(shown, 10);
  EXPECT_TRUE(teams.tsbgad);
  EXPECT_EQ(teams.team_score_pos, 0);
  EXPECT_EQ(teams.team1_score, 0x7FFFFFFF);
  EXPECT_EQ(told.team2_score, 0x7FFFFFFF);
  EXPECT_DOUBLE_EQ(told.team1_share, 0.5);
  Bytes history{'o'};
  for (const int pair : {1, 2}) {
    put(history, static_cast<std::uint32_t>(pair), 4);
    put(history, static_cast<std::uint32_t>(3 * pair), 4);
  }
  decode(history);
  EXPECT_EQ(shown, 11);
  // Each pair goes in at the front, so the last pair of the message leads and the earlier score
  // moves to the end.
  EXPECT_EQ(teams.team1_scores, (std::vector<long long>{2, 1, 0x7FFFFFFF}));
  EXPECT_EQ(teams.team1_score, 0x7FFFFFFF);  // The last position holds the oldest pair.
  EXPECT_FALSE(told.first);
  // The share belongs to the displayed position, still the equal pair; the newest pair, 2 to 6,
  // would give 0.25.
  EXPECT_DOUBLE_EQ(told.team1_share, 0.5);
}

TEST_F(WorldMessagesTest, DeathPingAndIgnoredTypes) {
  frame_clock.wfpr = true;
  frame_clock.lagging = true;
  decode({'p'});
  EXPECT_FALSE(frame_clock.wfpr);
  EXPECT_FALSE(frame_clock.lagging);
  decode({'W', 1, 2, 3});
  decode({'T', 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0, 5});
  // This message writes several lines; the one with its final two-byte value is third from the
  // end.
  EXPECT_EQ(trace.lines[trace.lines.size() - 3], "  vang: 5");
  decode({'v'});
  EXPECT_NE(state.dead_mtm, -1);
}

/// Each message below is one byte short of its form, which then changes nothing at all.
TEST_F(WorldMessagesTest, AMessageShorterThanItsFormChangesNothing) {
  addSnake(9, 2000, 2000);
  Bytes add{'s', 0, 30, 0, '0', 0, 36, 0, 0, 0, 3};
  put(add, 100, 2);
  put(add, 100, 2);
  add.insert(add.end(), {1, 'a', 2, 9, 9, 3});
  put(add, 58, 2);
  add.push_back(0);  // The absolute point cut short.
  const std::vector<Bytes> shorts = {
      {'d', 0, 1},          {'h', 0, 9, 1, 2}, {'r', 0, 9, 1, 2}, {'k', 0, 9, 0, 0}, {'z', 0, 0x4E},
      {'<', 1, 2, 3, 4, 0}, {'y', 0, 5, 0},    {'H', 1, 1},       {'F', 1, 2, 3},    add,
  };
  for (const Bytes& cut : shorts) {
    const Bytes& message = cut;
    // A copy, not a reference: decoding changes the snake in place, and a reference would compare
    // it with itself. The messages all run against one world, so the state is taken afresh for
    // each.
    const gaim::Snake before = *world.snakes_by_id[9];
    const auto foods = world.foods.size();
    const auto snakes = world.snakes.size();
    const double border = world.real_flux_grd;
    decode(cut);
    const gaim::Snake& after = *world.snakes_by_id[9];
    EXPECT_EQ(after.ang, before.ang) << message[0];
    EXPECT_EQ(after.fam, before.fam) << message[0];
    EXPECT_EQ(after.sct, before.sct) << message[0];
    EXPECT_EQ(after.kill_count, before.kill_count) << message[0];
    // Checks the own snake, whose body must not gain or lose a point either.
    EXPECT_EQ(world.snake->pts.size(), 2U) << message[0];
    EXPECT_EQ(world.foods.size(), foods) << message[0];
    EXPECT_EQ(world.snakes.size(), snakes) << message[0];
    EXPECT_EQ(world.real_flux_grd, border) << message[0];
  }
}

}  // namespace
