/*
 * Checks the leaderboard's glyphs, placement and reveal against ten made-up rows, of which the
 * fourth is the player's own. The board writes into two batches that belong to the scene's
 * display: one with the plain characters and one for the outline pass. Expected quad counts are
 * built up character by character, so a change to a row's wording or to the outline shows up as a
 * different count. The reveal is tested apart from the drawing, through its progress value alone.
 */
#include "render/leaderboard.hpp"

#include <gtest/gtest.h>

#include <string>

#include "render/world_scene.hpp"

namespace {

constexpr std::uint32_t kOwnColour = 0x123456;

class Leaderboard : public testing::Test {
 protected:
  Leaderboard() {
    for (int place = 1; place <= 10; ++place) {
      const bool own = place == 4;
      rows.push_back({.place = place,
                      .name = own ? "me" : "bot" + std::to_string(place),
                      .shown_length = 1000 - place,
                      .colour = own ? 1 : 0,
                      .alpha = own ? 1 : 0.5,
                      .own = own});
    }
  }
  // The scene has to stay declared before the board, whose initialiser reaches into the scene's
  // text and batches; members are built in declaration order.
  render_testing::WorldScene scene;
  render::Leaderboard board{{scene.text,
                             *scene.hud.highscore_batch,
                             *scene.hud.highscore_add_batch,
                             {0xFFFFFF, kOwnColour}}};
  std::vector<render::LeaderboardRow> rows;
};

TEST_F(Leaderboard, DrawsTenRowsWithTheOwnRowMarked) {
  board.draw(rows, true, "nobody");
  const display::MeshBatch& plain = *scene.hud.highscore_add_batch;
  // Nine rows "#n", "botn", "99x"; "#10" and "bot10" one longer; the own "#4", "me", "996".
  std::size_t chars = 0;
  // The sum is 90: eight rows of 9 characters, 11 for the tenth place and 7 for the own row. The
  // outline batch then holds 180.
  for (int place = 1; place <= 10; ++place) {
    const std::string p = std::to_string(place);
    chars += 1 + p.size() + std::to_string(1000 - place).size();
    chars += place == 4 ? 2 : 3 + p.size();
  }
  ASSERT_EQ(plain.quadCount(), chars);
  // The outline pass draws every character too, plus its fill at alpha 0.
  EXPECT_EQ(scene.hud.highscore_batch->quadCount(), 2 * chars);

  std::size_t own_quads = 0;
  double previous_y = -1;
  for (const display::BatchQuad& quad : plain.quads()) {
    // Own glyphs are told apart by tint alone, so kOwnColour must differ from the other palette
    // entry.
    if (quad.tint == kOwnColour) {
      ++own_quads;
      EXPECT_EQ(quad.alpha, 1);
    } else {
      EXPECT_FLOAT_EQ(quad.alpha, 0.5f);
    }
    EXPECT_GE(quad.y, previous_y - 1e-3) << "rows go down, top first";
    previous_y = quad.y;
  }
  EXPECT_EQ(own_quads, 2u + 2u + 3u) << "\"#4\", \"me\", \"996\"";

  // A second board replaces the first.
  board.draw(rows, true, "nobody");
  // Still 90 quads, not 180, since a draw starts from an emptied batch.
  EXPECT_EQ(plain.quadCount(), chars);
}

TEST_F(Leaderboard, WithNamesHiddenOnlyTheOwnRowShowsBlanknick) {
  board.draw(rows, false, "you");
  std::size_t chars = 0;
  for (int place = 1; place <= 10; ++place) {
    // With names hidden, one character stands where the name was. That makes 9 * 6 + 7 = 61
    // characters, and 65 with the own row's addition.
    chars += 1 + std::to_string(place).size() + 1 + std::to_string(1000 - place).size();
  }
  chars += 4;  // " you" on the own row.
  EXPECT_EQ(scene.hud.highscore_add_batch->quadCount(), chars);
}

TEST_F(Leaderboard, StandsAtTheTopRight) {
  board.place(640, 360, 10, 30, false, 0);
  EXPECT_EQ(scene.hud.highscore_batch->x, 640 - 16 - 251);
  EXPECT_EQ(scene.hud.highscore_add_batch->y, -360);
  // With the flag set, the board stands 10 further right and 30 lower than its plain corner
  // position; with it off, the same 10 and 30 have no effect.
  board.place(360, 640, 10, 30, true, 0);
  EXPECT_EQ(scene.hud.highscore_add_batch->x, 360 - 16 - 241);
  EXPECT_EQ(scene.hud.highscore_batch->y, -640 + 30);
}

TEST_F(Leaderboard, TheRevealWaitsForTheFirstBoardAndHoldsWhileADeathIsPending) {
  board.stepReveal(50, false);
  EXPECT_EQ(board.lb_fr, -1) << "no board yet";
  board.startReveal(true);
  EXPECT_EQ(board.lb_fr, -1) << "a dying game starts no reveal";
  board.startReveal(false);
  board.stepReveal(50, false);
  // Starting moves the progress from -1 to 0, and 50 units of time then add 0.5, so a full reveal
  // takes 100.
  EXPECT_DOUBLE_EQ(board.lb_fr, 0.5);
  board.startReveal(false);
  board.stepReveal(30, true);
  EXPECT_DOUBLE_EQ(board.lb_fr, 0.5) << "later boards and a pending death leave it";
  // 0.5 + 0.8 would overshoot, so the progress is capped at exactly 1.
  board.stepReveal(80, false);
  EXPECT_EQ(board.lb_fr, 1);
}

}  // namespace
