/*
 * Checks the in-game texts and team score bars by counting the quads in each text batch and
 * reading the positions and heights that result. The fixture puts one own snake into a scene; a
 * test then changes fields of the snake, the world or the display, draws or steps a frame, and
 * looks at the outcome. Texts are redrawn on request: a flag is raised, and the next draw acts on
 * it and lowers it. Other tests cover what a reset between games must empty, and which movements
 * glide and which jump.
 */
#include "render/hud.hpp"

#include <gtest/gtest.h>

#include "render/world_scene.hpp"

namespace {

class Hud : public testing::Test {
 protected:
  Hud() {
    own = scene.addSnake(1, 16000, 16000, 0, 20, 0);
    scene.own(own);
  }
  render_testing::WorldScene scene;
  core::SnakePtr own;
};

TEST_F(Hud, TheKillCountIsDrawnAtOnceAndBouncesOnlyWhenAboveZero) {
  scene.drawWorld();
  EXPECT_EQ(scene.hud.boop_glyphs->quadCount(), 2u) << "\"0\" and its shadow";
  EXPECT_EQ(scene.hud.boop_b, 0);
  EXPECT_FALSE(own->kill_count_changed);
  EXPECT_EQ(scene.hud.length_glyphs->quadCount(), 0u) << "no rank or player count yet";
  EXPECT_EQ(scene.hud.rank_glyphs->quadCount(), 0u);

  own->kill_count = 12;
  own->kill_count_changed = true;
  scene.drawWorld();
  // Two digits, each with its shadow: 2 * 2 = 4 quads, against the 2 of the single "0".
  EXPECT_EQ(scene.hud.boop_glyphs->quadCount(), 4u);
  EXPECT_EQ(scene.hud.boop_b, 1);
}

TEST_F(Hud, LengthAndRankAppearOnceTheGameHasARankAndAPlayerCount) {
  scene.world.rank = 3;
  scene.world.snake_count = 17;
  scene.drawWorld();  // The kill count's step asks for the other texts.
  // The number on screen is not the body part count but what shownLength makes of it, so the
  // expected digits come from the same function. A shown length of 208 would need 2 * 3 = 6 quads.
  const int shown = scene.world.shownLength(own->sct + own->rsc, own->fam);
  EXPECT_EQ(scene.hud.length_glyphs->quadCount(), 2 * std::to_string(shown).size());
  // "rank: 3 of 17", its colour codes taking no room, no outline.
  EXPECT_EQ(scene.hud.rank_glyphs->quadCount(), std::string("rank: 3 of 17").size());
  EXPECT_EQ(scene.hud.length_label_txh->childCount(), std::string("length").size());
  EXPECT_EQ(scene.hud.boops_label_txh->childCount(), std::string("boops").size());
  // The draw has used up the request for these texts, so a later redraw needs the flag raised
  // again.
  EXPECT_FALSE(scene.hud.wumsts);
}

TEST_F(Hud, AGamesResetLetsTheLastGamesTextsGoAndTheNextGameDrawsThemAgain) {
  scene.world.rank = 3;
  scene.world.snake_count = 17;
  scene.drawWorld();
  ASSERT_GT(scene.hud.length_glyphs->quadCount(), 0u);
  scene.hud.resetGame();
  EXPECT_EQ(scene.hud.length_glyphs->quadCount(), 0u);
  EXPECT_EQ(scene.hud.length_label_txh->childCount(), 0u);

  own->kill_count_changed = true;
  scene.drawWorld();
  for (const auto& glyphs :
       {scene.hud.length_glyphs, scene.hud.rank_glyphs, scene.hud.boop_glyphs}) {
    EXPECT_NE(glyphs->parent(), nullptr) << "a text's batch stays in the tree";
    EXPECT_GT(glyphs->quadCount(), 0u);
  }
  EXPECT_EQ(scene.hud.length_label_txh->childCount(), std::string("length").size());
}

TEST_F(Hud, AResetLetsTheNextTwoTeamGameCountItsPointsFromNothing) {
  scene.hud.two_teams = true;
  scene.world.rank = 3;
  scene.world.snake_count = 17;
  // The request is raised before each count because a draw lowers it. Without that, the second and
  // third counts would only measure the text left from the draw before.
  const auto drawTeamLines = [&] {
    scene.hud.wumsts = true;
    scene.drawWorld();
    return scene.hud.length_batch->quadCount();
  };
  const std::size_t at_nothing = drawTeamLines();
  scene.hud.team1_score = 123'456;
  scene.hud.team2_score = 654'321;
  // Guards the last check: if six-digit scores added no glyphs, finding the starting count again
  // after the reset would prove nothing.
  ASSERT_GT(drawTeamLines(), at_nothing);

  scene.hud.resetGame();
  EXPECT_EQ(drawTeamLines(), at_nothing) << "no points of the last game before the first scores";
}

TEST_F(Hud, TheBoopsLabelGlidesToANewCountButJumpsAfterALayoutPass) {
  scene.state.jcfr = 1;
  scene.drawWorld();
  scene.hud.stepDisplay();
  const double first = scene.hud.boop_xx;
  EXPECT_DOUBLE_EQ(scene.hud.boops_label_txh->x, first);

  scene.layout.mww2 -= 200;  // The screen turned narrower.
  scene.hud.want_redraw_boops = true;
  scene.drawWorld();
  scene.hud.stepDisplay();
  EXPECT_NE(scene.hud.boop_xx, first);
  // One step after the move the label is still on its way, so its x differs from the target
  // boop_xx.
  EXPECT_NE(scene.hud.boops_label_txh->x, scene.hud.boop_xx) << "a new count glides";

  // Restoring the width brings the target back to its first value, so the label can be compared
  // with a known place. It is still in mid-glide here, and only the jump can put it there in a
  // single step.
  scene.layout.mww2 += 200;
  scene.hud.jumpLabels();
  scene.drawWorld();
  scene.hud.stepDisplay();
  EXPECT_DOUBLE_EQ(scene.hud.boop_xx, first);
  EXPECT_DOUBLE_EQ(scene.hud.boops_label_txh->x, first) << "after a layout it jumps";
}

TEST_F(Hud, TheOwnNameStartsFadingAfterFourSecondsAndIsGoneEightLater) {
  scene.frame_clock.vfrb = 1;  // One tick of 8 ms a call.
  // 500 ticks of 8 ms are the four seconds of waiting; the 501st is the first that fades, hence a
  // value just below 1.
  for (int tick = 0; tick < 501; ++tick) scene.hud.stepOwnNameFade(*own);
  EXPECT_LT(own->na, 1);
  EXPECT_GT(own->na, 0.99);
  // Eight seconds are 1000 ticks, about 0.001 of opacity each. The end has to be exactly 0, not a
  // small remainder or a negative value.
  for (int tick = 0; tick < 1000; ++tick) scene.hud.stepOwnNameFade(*own);
  EXPECT_EQ(own->na, 0);
}

}  // namespace

namespace {

TEST_F(Hud, ScoreBarsGrowToTheTeamsSharesWithTheEmblemsOnTop) {
  scene.hud.makeScoreBars();
  auto red = std::make_shared<display::Quad>(16, 1, 0xFF0000);
  auto blue = std::make_shared<display::Quad>(16, 1, 0x4050FF);
  auto garvo = display::newSprite();
  auto ulmora = display::newSprite();
  scene.hud.team1_bar = red;
  scene.hud.team2_bar = blue;
  scene.hud.garvo_ii = garvo;
  scene.hud.ulmora_ii = ulmora;
  // The first value an eased share gets is taken at once, so a 0 is set first to make the real
  // shares below glide.
  for (gaim::EasedValue* share : {&scene.hud.team1_eo, &scene.hud.team2_eo}) share->s(0);
  scene.hud.team1_eo.s(3);  // As the team-score message sets them: gliding.
  scene.hud.team2_eo.s(1);
  scene.frame_clock.vfrb = 120;  // The whole glide in one frame.
  scene.hud.stepTeamBars();
  // Shares are relative to their sum: 3 of 3 + 1 is 0.75, giving (150 + 12) * 0.6 = 97.2, and the
  // other bar gets (50 + 12) * 0.6 = 37.2. The 12 keeps a bar visible even at a share of 0.
  EXPECT_NEAR(red->height, (200 * 0.75 + 12) * 0.6, 1e-9);
  EXPECT_NEAR(blue->height, (200 * 0.25 + 12) * 0.6, 1e-9);
  EXPECT_DOUBLE_EQ(red->y, 83);
  EXPECT_NEAR(garvo->y, 101 - red->height, 1e-9);
  EXPECT_NEAR(ulmora->y, 100 - blue->height, 1e-9);
  EXPECT_DOUBLE_EQ(red->alpha, 0.66);
}

TEST_F(Hud, TheRunsFirstSharesSizeTheBarsAtOnce) {
  scene.hud.makeScoreBars();
  auto red = std::make_shared<display::Quad>(16, 16, 0xFF0000);
  auto blue = std::make_shared<display::Quad>(16, 16, 0x4050FF);
  scene.hud.team1_bar = red;
  scene.hud.team2_bar = blue;
  // A single tick is too short for a glide, so full heights after one step show that the shares
  // were taken directly.
  scene.frame_clock.vfrb = 1;
  scene.hud.stepTeamBars();
  EXPECT_EQ(red->height, 16) << "no shares yet";
  scene.hud.team1_eo.s(0.25);  // Taken as it is: nothing left to glide.
  scene.hud.team2_eo.s(0.75);
  scene.hud.stepTeamBars();
  EXPECT_NEAR(red->height, (200 * 0.25 + 12) * 0.6, 1e-9);
  EXPECT_NEAR(blue->height, (200 * 0.75 + 12) * 0.6, 1e-9);
  EXPECT_DOUBLE_EQ(blue->y, 83);
}

}  // namespace
