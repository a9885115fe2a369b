#include "ui/mascot/mascot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/mascot/menu_rig.hpp"

namespace {

using mascot_testing::MascotRig;

constexpr double kRest = 0.8 / 4.3;

void giveLines(MascotRig& rig) {
  rig.bubbles.setLines(
      {{"Eat the glowing dots to grow!", 0x8FE3FF}, {"Curl around a rival to trap it!", 0xB8F28C}});
}

/// Runs the clock until both eyes are open and at rest in the common rhythm.
void untilEyesRest(MascotRig& rig) {
  for (int i = 0; i < 2000 && !(rig.mascot.pj.e1ba == 1 && rig.mascot.pj.e2ba == 1 &&
                                rig.mascot.pj.e1bo == 0 && rig.mascot.pj.e2bo == 0);
       ++i) {
    rig.mascotFrame();
  }
}

TEST(Mascot, IsBuiltOnceWithItsDiscsFaceAndStarburst) {
  MascotRig rig;
  const ui::MascotRecord& pj = rig.mascot.pj;
  EXPECT_TRUE(pj.exists);
  ASSERT_EQ(pj.os.size(), 301u);
  // Tail 4.8 units across, head 139.5, in a 200-pixel disc texture.
  EXPECT_NEAR(pj.os.front().ii->scale_x * 200, 4.78125, 1e-9);
  EXPECT_NEAR(pj.os.back().ii->scale_x * 200, 139.4531, 1e-3);
  EXPECT_EQ(rig.mascot.pj_sb_iis.size(), 11u);
  EXPECT_EQ(rig.mascot.pj_face_layer->childCount(), 19u);
  // The mouth mask is the mouth's bowl in its 66-pixel box: flat on top, round below.
  float left = 1e9F, right = -1e9F, top = 1e9F, bottom = -1e9F;
  for (const display::Vertex& v : pj.mm_mesh->triangles()) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  EXPECT_NEAR(left, 1, 1e-4);
  EXPECT_NEAR(right, 65, 1e-4);
  EXPECT_NEAR(top, 0.5, 0.05);  // The flat top's gentle arch peaks at half a pixel.
  EXPECT_NEAR(bottom, 51.48, 1e-4);
  EXPECT_EQ(rig.mascot.lgls.size(), 10u);
  EXPECT_NEAR(rig.mascot.lgls.front().x, -156, 1e-9);
  EXPECT_NEAR(rig.mascot.lgls.back().x, 153, 1e-9);
  // Landscape at 480 units high.
  EXPECT_NEAR(rig.mascot.pj_sc, 1.3 * 230 / 1024, 1e-12);
  EXPECT_EQ(rig.mascot.pj_y, -125);
  EXPECT_NEAR(rig.mascot.pj_face_layer->scale_x, 2 * rig.mascot.pj_sc, 1e-12);
  EXPECT_EQ(rig.mascot.pj_sb_h->y, -139);
  rig.mascot.reposition(true, 800, 0, 35);
  EXPECT_NEAR(rig.mascot.pj_sc, 1.3 * (800 - 385) / 1024, 1e-12);
  EXPECT_EQ(rig.mascot.pj_y, -192.5);
}

TEST(Mascot, BlinksOnceInEveryFourPointThreeEightSecondsAtFullRate) {
  MascotRig rig;
  rig.mascot.pjrr = 1;
  rig.mascot.pjebfr = 0;
  std::vector<int> closed_ticks;
  std::vector<int> shut_ticks;
  for (int tick = 1; tick <= 1094; ++tick) {
    rig.mascotFrame();
    if (rig.mascot.pj.e1ba < 1) closed_ticks.push_back(tick);
    if (!rig.mascot.pj.lm1->triangles().empty() && rig.mascot.pj.e1ba > 0.36 &&
        rig.mascot.pj.e1ba < 0.4) {
      shut_ticks.push_back(tick);
    }
  }
  // The clock gains 0.0017 a tick and one blink unit is 1/4.3 of it: 136.8 ticks of blink,
  // then open until 547.2 ticks, then the next blink.
  std::vector<int> starts;
  std::vector<int> ends;
  for (std::size_t i = 0; i < closed_ticks.size(); ++i) {
    if (i == 0 || closed_ticks[i] != closed_ticks[i - 1] + 1) starts.push_back(closed_ticks[i]);
    if (i + 1 == closed_ticks.size() || closed_ticks[i + 1] != closed_ticks[i] + 1) {
      ends.push_back(closed_ticks[i]);
    }
  }
  EXPECT_EQ(starts, (std::vector<int>{1, 548}));
  EXPECT_EQ(ends.front(), 136);
  EXPECT_EQ(rig.mascot.pj.e2ba, rig.mascot.pj.e1ba);  // Both eyes share the rhythm.
  EXPECT_FALSE(shut_ticks.empty());
  // Open eyes draw no lids.
  EXPECT_EQ(rig.mascot.pj.e1ba, 1);
  EXPECT_TRUE(rig.mascot.pj.lm1->triangles().empty());
  EXPECT_TRUE(rig.mascot.pj.ulm2->triangles().empty());
}

TEST(Mascot, ShutEyesDarkenTowardTheirOwnColours) {
  MascotRig rig;
  rig.mascot.pjrr = 1;
  rig.mascot.pjebfr = 0.35 / 4.3;  // Eye 1 then at phase 0.357: shut from 0.333 to 0.4.
  rig.mascotFrame();
  ASSERT_GT(rig.mascot.pj.e1ba, 0.4 * 0.8333);
  ASSERT_LT(rig.mascot.pj.e1ba, 0.4);
  // Shut: closure 1.01, so the share is 1.005 and the white stands just past its target.
  EXPECT_EQ(rig.mascot.pj.e1->tint, 0xEFDFCFu);
  EXPECT_FALSE(rig.mascot.pj.lm1->triangles().empty());
  EXPECT_FALSE(rig.mascot.pj.ulm1->triangles().empty());
}

TEST(Mascot, TappingAnOpenEyeBlinksItOnceAndMakesTheMascotSpeak) {
  MascotRig rig;
  giveLines(rig);
  untilEyesRest(rig);
  const auto [x, y] = rig.touchAt(rig.mascot.pj.e1x + 40, rig.mascot.pj.e1y + 30);  // 50 off.
  rig.mascot.start(x, y);
  EXPECT_EQ(rig.mascot.pj.e1bo, 1);
  EXPECT_EQ(rig.mascot.pj.e1ba, 0);
  EXPECT_EQ(rig.mascot.pj.e2bo, 0);
  EXPECT_GE(rig.mascot.pj.e1bu, 0.4);
  EXPECT_LE(rig.mascot.pj.e1bu, 0.8);
  ASSERT_TRUE(rig.bubbles.pj_bub);
  const auto bubble = rig.bubbles.pj_bub;

  int ticks = 0;
  while (rig.mascot.pj.e1bo == 1) {
    rig.mascotFrame();
    ++ticks;
    rig.mascot.start(x, y);  // Mid-blink taps do nothing.
  }
  EXPECT_EQ(ticks, 67);
  EXPECT_EQ(rig.mascot.pj.e1ba, 1);
  EXPECT_EQ(rig.bubbles.bubs.size(), 1u);
  // The bubble was carried to the mouth, below it.
  EXPECT_NE(bubble->iih->y, 200);
  EXPECT_GT(bubble->iih->y, rig.mascot.pj_y + 2 * rig.mascot.pj_sc * rig.mascot.pj.m1->y);

  // A tap just out of reach does nothing.
  rig.bubbles.pj_bub.reset();
  untilEyesRest(rig);
  const auto [far_x, far_y] = rig.touchAt(rig.mascot.pj.e1x + 60, rig.mascot.pj.e1y - 60);
  rig.mascot.start(far_x, far_y);
  EXPECT_EQ(rig.mascot.pj.e1bo, 0);
  EXPECT_FALSE(rig.bubbles.pj_bub);
}

TEST(Mascot, ATapBetweenBothEyesBlinksThemAlikeHoldsTheRhythmAndSpeaksOnce) {
  MascotRig rig;
  giveLines(rig);
  untilEyesRest(rig);
  const ui::MascotRecord& pj = rig.mascot.pj;
  ASSERT_LT(std::hypot(pj.e1x - pj.e2x, pj.e1y - pj.e2y), 104);
  const auto [x, y] = rig.touchAt((pj.e1x + pj.e2x) / 2, (pj.e1y + pj.e2y) / 2);
  rig.mascot.start(x, y);
  EXPECT_EQ(pj.e1bo, 1);
  EXPECT_EQ(pj.e2bo, 1);
  EXPECT_EQ(pj.e2bu, pj.e1bu);
  EXPECT_EQ(rig.bubbles.bubs.size(), 1u);
  rig.mascotFrame();
  EXPECT_EQ(rig.mascot.pjebfr, 1 / 4.3);  // Held open while both run.
  for (int i = 0; i < 70; ++i) rig.mascotFrame();
  EXPECT_EQ(pj.e1bo, 0);  // Rejoined together, lids back to 0.8.
  EXPECT_EQ(pj.e2bo, 0);
  EXPECT_EQ(pj.e1bu, 0.8);
}

TEST(Mascot, TapsDoNothingBeforeItIsBuiltOrWhileTheGameBlendsIn) {
  MascotRig rig;
  giveLines(rig);
  untilEyesRest(rig);
  const auto [x, y] = rig.touchAt(rig.mascot.pj.e1x, rig.mascot.pj.e1y);
  rig.state.jcfr = 0.2;
  rig.mascot.start(x, y);
  EXPECT_EQ(rig.mascot.pj.e1bo, 0);

  MascotRig unbuilt(false, false);
  unbuilt.mascot.pj.e1ba = 1;
  const double rate = unbuilt.mascot.pjrr;
  unbuilt.mascot.start(x, y);
  unbuilt.mascotFrame();
  EXPECT_EQ(unbuilt.mascot.pj.e1bo, 0);
  EXPECT_EQ(unbuilt.mascot.pjrr, rate);
}

TEST(Mascot, DozesAfterFourMinutesWithoutATouchAndTheFirstTouchWakesIt) {
  MascotRig rig;
  rig.lsttm = 0;
  while (rig.frame.ctm < 240000) {
    rig.mascotFrame(10);
    ASSERT_FALSE(rig.mascot.pause_pj_2) << rig.frame.ctm;
  }
  rig.mascotFrame(10);
  EXPECT_TRUE(rig.mascot.pause_pj_2);
  EXPECT_EQ(rig.mascot.pj.e1bu, 0.93);
  EXPECT_EQ(rig.mascot.pj.e2bu, 0.93);
  EXPECT_LE(rig.mascot.pjebfr, 1 / 4.3);
  for (int i = 0; i < 60; ++i) rig.mascotFrame(10);  // 500 ticks and more.
  EXPECT_EQ(rig.mascot.pjrr, 0);
  EXPECT_EQ(rig.mascot.pjebfr, kRest);
  EXPECT_NEAR(rig.mascot.pj.e1ba, 0.8, 1e-9);  // Half closed.
  const double body = rig.mascot.pjfr;
  const double tail_x = rig.mascot.pj.os.front().ii->x;
  rig.mascot.pj.os.front().ii->x = 12345;  // A render would put it back.
  rig.mascotFrame(10);
  EXPECT_EQ(rig.mascot.pjfr, body);
  EXPECT_EQ(rig.mascot.pj.os.front().ii->x, 12345);

  rig.lsttm = rig.frame.ctm;  // A touch start.
  rig.mascotFrame(1);
  EXPECT_FALSE(rig.mascot.pause_pj_2);
  EXPECT_TRUE(rig.mascot.just_unpaused_pj);
  EXPECT_NEAR(rig.mascot.pj.os.front().ii->x, tail_x, 0.5);
  for (int i = 0; i < 98; ++i) rig.mascotFrame(1);
  EXPECT_EQ(rig.mascot.pj.e1bu, 0.93);  // Lids return once the rate is back to 1.
  rig.mascotFrame(1);
  EXPECT_EQ(rig.mascot.pjrr, 1);
  EXPECT_FALSE(rig.mascot.just_unpaused_pj);
  EXPECT_EQ(rig.mascot.pj.e1bu, 0.8);
  EXPECT_EQ(rig.mascot.pj.e2bu, 0.8);
}

TEST(Mascot, TheSecondSlowFrameOfABlendPausesItOnceAndTheMenuClearsThePause) {
  MascotRig rig;
  std::vector<std::string> lines;
  rig.mascot.on_debug_line = [&](const std::string& line) { lines.push_back(line); };
  rig.mascot.pjrr = 1;
  rig.mascot.pjebfr = 3;
  rig.state.jcfr = 0.5;
  rig.mascotFrame(8.4);  // 67.2 ms is not slow.
  EXPECT_EQ(rig.mascot.pj_lag, 0);
  rig.mascotFrame(9);
  EXPECT_EQ(rig.mascot.pj_lag, 1);
  EXPECT_FALSE(rig.mascot.pause_pj_1);
  rig.mascotFrame(9);
  EXPECT_TRUE(rig.mascot.pause_pj_1);
  EXPECT_EQ(lines, std::vector<std::string>{"pause_pj_1"});
  // Then the clock ran this frame from rate 0.
  EXPECT_NEAR(rig.mascot.pjrr, 0.09, 1e-12);
  EXPECT_NEAR(rig.mascot.pjebfr, 0.09 * 9 * 0.0017, 1e-12);
  rig.mascotFrame(9);
  EXPECT_EQ(lines.size(), 1u);  // Once per blend.
  EXPECT_EQ(rig.mascot.pj_lag, 3);
  rig.mascotFrame(1);
  EXPECT_EQ(rig.mascot.pj_lag, 2);
  rig.state.jcfr = 0;
  rig.mascotFrame(9);
  EXPECT_FALSE(rig.mascot.pause_pj_1);

  // A pending death counts nothing.
  MascotRig dying;
  dying.state.jcfr = 0.5;
  dying.state.dead_mtm = 100;
  for (int i = 0; i < 5; ++i) dying.mascotFrame(12);
  EXPECT_EQ(dying.mascot.pj_lag, 0);
  EXPECT_FALSE(dying.mascot.pause_pj_1);
}

TEST(Mascot, StandsStillInTheGameAndOpensItsEyesAsTheGameBlendsIn) {
  MascotRig rig;
  rig.mascot.pjrr = 1;
  rig.mascot.pjebfr = 0.1 / 4.3;  // Mid-blink.
  rig.mascotFrame();
  EXPECT_FALSE(rig.mascot.pj.lm1->triangles().empty());
  rig.state.jcfr = 1;
  const double body = rig.mascot.pjfr;
  rig.mascotFrame();
  EXPECT_EQ(rig.mascot.pjfr, body);
  rig.state.jcfr = 0.999999;
  rig.mascotFrame();
  EXPECT_TRUE(rig.mascot.pj.lm1->triangles().empty());  // Lids all but open.
  EXPECT_NEAR(rig.mascot.pj_sb_h->alpha, 0.15 * 0.000001, 1e-12);
}

TEST(Mascot, WithoutMasksItShowsNoLidsTongueOrReflectionsButTapsStillWork) {
  MascotRig rig(true);
  giveLines(rig);
  EXPECT_EQ(rig.mascot.pj_face_layer->childCount(), 5u);
  EXPECT_FALSE(rig.mascot.pj.lm1);
  EXPECT_EQ(rig.mascot.pj.t1->parent(), nullptr);
  EXPECT_EQ(rig.mascot.pj.r1->mask(), nullptr);
  untilEyesRest(rig);
  // The body stands still while the face is rendered, so only the blink moves the pupil.
  rig.frame.vfr = 1;
  rig.mascot.adjustPJ();
  const double open_pupil = rig.mascot.pj.p1->x;
  const auto [x, y] = rig.touchAt(rig.mascot.pj.e1x, rig.mascot.pj.e1y);
  rig.mascot.start(x, y);
  EXPECT_TRUE(rig.bubbles.pj_bub);
  double least = open_pupil;
  for (int i = 0; i < 30; ++i) {
    rig.mascot.adjustPJ();
    least = std::min(least, rig.mascot.pj.p1->x);
    EXPECT_EQ(rig.mascot.pj.e1->tint, 0xFFFFFFu);
  }
  EXPECT_LT(least, open_pupil - 0.1);  // The pupil shifts as the eye blinks.
}

TEST(Mascot, TheShadowGoesForGoodOnSlowMenusAndStaysOnFastOnes) {
  MascotRig slow;
  slow.frame.fretm = 40;
  int renders = 0;
  while (slow.mascot.pj_rt_ii->shadow && renders < 1000) {
    slow.mascotFrame();
    ++renders;
  }
  // Ten slow frames settle nothing; then 120 ticks of fading from the twelfth on.
  EXPECT_GT(renders, 125);
  EXPECT_LT(renders, 135);
  EXPECT_TRUE(slow.mascot.pj_sha_locked);
  slow.frame.fretm = 5;
  for (int i = 0; i < 50; ++i) slow.mascotFrame();
  EXPECT_FALSE(slow.mascot.pj_rt_ii->shadow);

  MascotRig fast;
  fast.frame.fretm = 20;
  for (int i = 0; i < 12; ++i) fast.mascotFrame();
  EXPECT_TRUE(fast.mascot.pj_sha_locked);
  fast.frame.fretm = 100;
  for (int i = 0; i < 50; ++i) fast.mascotFrame();
  ASSERT_TRUE(fast.mascot.pj_rt_ii->shadow);
  EXPECT_EQ(fast.mascot.pj_rt_ii->shadow->alpha, 1);
  EXPECT_EQ(fast.mascot.pj_rt_ii->shadow->color, 0x300060u);
}

TEST(Mascot, ThroughAWholeBodyCycleThePictureStaysInsideItsRenderTexture) {
  MascotRig rig;
  rig.mascot.pjrr = 1;
  for (int frame = 0; frame < 600; ++frame) {
    rig.mascotFrame();
    // The discs' own extent: the fake textures have no size.
    double left = 0, right = 0, top = 0, bottom = 0;
    for (const ui::BodyDisc& disc : rig.mascot.pj.os) {
      const double radius = 100 * disc.ii->scale_x;
      left = std::min(left, disc.x - radius);
      right = std::max(right, disc.x + radius);
      top = std::min(top, disc.y - radius);
      bottom = std::max(bottom, disc.y + radius);
    }
    // The render texture holds 256 mascot units either side of its centre.
    ASSERT_GT(left, -256) << frame;
    ASSERT_LT(right, 256) << frame;
    ASSERT_GT(top, -256) << frame;
    ASSERT_LT(bottom, 256) << frame;
  }
  EXPECT_NEAR(rig.mascot.pjfr, 600 * 0.0017, 1e-9);
}

TEST(Mascot, TheLogoKeepsItsArcSpacingOnEveryPhaseOfTheWave) {
  MascotRig rig;
  for (const int phase : {0, 105, 200, 418}) {
    rig.mascot.lwfrb = phase;
    rig.mascot.adjustPJ();
    const auto& glyphs = rig.mascot.lgls;
    for (std::size_t k = 1; k < glyphs.size(); ++k) {
      const double straight =
          std::hypot(glyphs[k].tx - glyphs[k - 1].tx, glyphs[k].ty - glyphs[k - 1].ty);
      EXPECT_LE(straight, glyphs[k].dfp + 0.2) << phase << " " << k;
      EXPECT_GT(straight, glyphs[k].dfp - 3) << phase << " " << k;
    }
    EXPECT_EQ(glyphs.front().tx, -156);
  }
}

}  // namespace
