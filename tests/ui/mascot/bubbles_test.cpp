/*
 * Drives speech bubbles tick by tick on a MenuRig and checks how they grow, fade, sit, wrap and
 * get their lines. A test sets the frame time, may load lines through setLines, and gets a bubble
 * from newBubble, speakPJ or stepGreeting. Pairs of frameOf(1) and step() then age it until it
 * leaves bubs and, if it was the mascot's, pj_bub. No rig is shared between tests or table cases,
 * because spoken lines, last_pjbt_tm and ddbub stay behind in it and decide whether another bubble
 * may come.
 */
#include "ui/mascot/bubbles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ui/mascot/menu_rig.hpp"

namespace {

using mascot_testing::MenuRig;
using ui::MascotLine;

std::vector<MascotLine> ordinaryLines(int count) {
  std::vector<MascotLine> lines;
  // The third field stays unset, so none of these counts as a greeting; the numbered texts keep
  // them distinct.
  for (int i = 0; i < count; ++i) lines.push_back({"line " + std::to_string(i), 0x8FE3FF});
  return lines;
}

/// Frames of one tick until the mascot's bubble is gone; the ticks that took.
int ticksUntilGone(MenuRig& rig) {
  int ticks = 0;
  // The cap turns a bubble that never ends into a wrong count instead of a hang. Only the mascot's
  // bubble is awaited: others may still be in bubs afterwards, and with no mascot bubble the
  // result is 0.
  while (rig.bubbles.pj_bub && ticks < 100000) {
    rig.frameOf(1);
    rig.bubbles.step();
    ++ticks;
  }
  return ticks;
}

TEST(Bubbles, GrowInOverFiftyTicksStayUntilTheirEndAndFadeOutWithoutShrinking) {
  MenuRig rig;
  rig.clock.now_ms = 1000;
  rig.frame.ctm = 1000;
  const auto bubble = rig.bubbles.newBubble("Hi!", 0, 200, 0xFFE066, 5000);
  EXPECT_EQ(rig.shadow_layer->childCount(), 1u);
  EXPECT_EQ(rig.glow_layer->childCount(), 1u);
  EXPECT_EQ(rig.text_layer->childCount(), 1u);
  EXPECT_EQ(bubble->iih->alpha, 0);
  EXPECT_EQ(bubble->ii->tint, 0xFFE066u);

  for (int tick = 1; tick <= 25; ++tick) {
    rig.frameOf(1);
    rig.bubbles.step();
  }
  // ea is the part still missing, not the part reached: it falls from 1 by 0.02 a tick while
  // growing, so 25 ticks leave 0.5. Alpha is 1 - ea and the scale follows its square root, about
  // 0.707 here.
  EXPECT_NEAR(bubble->ea, 0.5, 1e-9);
  EXPECT_NEAR(bubble->txh->alpha, 0.5, 1e-9);
  EXPECT_NEAR(bubble->iih->scale_x, std::sqrt(0.5) * bubble->xsc, 1e-9);
  EXPECT_NEAR(bubble->txh->scale_y, std::sqrt(0.5), 1e-9);
  for (int tick = 26; tick <= 50; ++tick) {
    rig.frameOf(1);
    rig.bubbles.step();
  }
  EXPECT_FALSE(bubble->starting);
  EXPECT_EQ(bubble->ea, 0);
  EXPECT_NEAR(bubble->iih->scale_x, bubble->xsc, 1e-9);

  // Shown until the frame time passes its end, 5,000 ms after it was made.
  while (rig.frame.ctm + 8 <= 6000) {
    // The 50 ticks of growth brought the time to 1400, and 575 more ticks of 8 ms bring it to
    // exactly 6000. The end itself still counts as shown, so ea has to be 0 after this loop.
    rig.frameOf(1);
    rig.bubbles.step();
  }
  EXPECT_EQ(bubble->ea, 0);
  // At 6008 the end has passed and ea turns round, now rising by 0.02 a tick.
  rig.frameOf(1);
  rig.bubbles.step();
  EXPECT_NEAR(bubble->ea, 0.02, 1e-9);
  EXPECT_NEAR(bubble->iih->scale_x, bubble->xsc, 1e-9);  // No shrinking on the way out.
  // These 48 ticks take ea from 0.02 to 0.98, the last value at which the bubble is still listed;
  // the next tick reaches 1 and removes it along with its three layer children.
  for (int tick = 0; tick < 48; ++tick) {
    rig.frameOf(1);
    rig.bubbles.step();
  }
  ASSERT_EQ(rig.bubbles.bubs.size(), 1u);
  rig.frameOf(1);
  rig.bubbles.step();
  EXPECT_TRUE(rig.bubbles.bubs.empty());
  EXPECT_EQ(rig.shadow_layer->childCount(), 0u);
  EXPECT_EQ(rig.glow_layer->childCount(), 0u);
  EXPECT_EQ(rig.text_layer->childCount(), 0u);
}

TEST(Bubbles, EndBubblesFadesEveryBubbleFromWhereItStandsAndFreesTheMascot) {
  MenuRig rig;
  rig.clock.now_ms = rig.frame.ctm = 10000;
  rig.bubbles.setLines(ordinaryLines(2));
  rig.bubbles.speakPJ();
  const auto spoken = rig.bubbles.pj_bub;
  ASSERT_TRUE(spoken);
  const auto other = rig.bubbles.newBubble("other", 0, 0, 0xFFFFFF, 5000);
  for (int tick = 0; tick < 10; ++tick) {
    rig.frameOf(1);
    rig.bubbles.step();
  }
  // Ten ticks of growth have taken ea from 1 down to 0.8.
  EXPECT_NEAR(spoken->ea, 0.8, 1e-9);
  rig.bubbles.endBubbles();
  rig.frameOf(1);
  rig.bubbles.step();
  EXPECT_NEAR(spoken->ea, 0.82, 1e-9);  // Fading out from the 0.2 it had reached.
  EXPECT_NEAR(other->txh->alpha, 0.18, 1e-9);
  // From 0.82, nine steps of 0.02 reach 1. A fade that began again at full opacity would need far
  // more.
  EXPECT_EQ(ticksUntilGone(rig), 9);
  EXPECT_TRUE(rig.bubbles.bubs.empty());
  rig.bubbles.speakPJ();  // The mascot may speak again once its bubble is gone.
  EXPECT_TRUE(rig.bubbles.pj_bub);
}

TEST(Bubbles, MovePointsTheSpikeBackAtTheAnchorAndKeepsTheTextUpright) {
  MenuRig rig;
  const auto bubble = rig.bubbles.newBubble("Hi!", 0, 200, 0xFFFFFF, 5000);
  rig.bubbles.moveBubble(*bubble, 10, -20, std::numbers::pi / 2, 64);
  EXPECT_NEAR(bubble->iih->x, 10, 1e-9);
  // The bubble's centre lies 314 * ysc from the anchor along the given angle. An angle of pi / 2
  // points down the screen, so only y moves; the images turn by a further pi to face back, which
  // gives 1.5 pi.
  EXPECT_NEAR(bubble->iih->y, -20 + 314 * bubble->ysc, 1e-9);
  EXPECT_NEAR(bubble->shh->y, bubble->iih->y + 3, 1e-9);
  EXPECT_NEAR(bubble->ii->rotation, 1.5 * std::numbers::pi, 1e-9);
  EXPECT_NEAR(bubble->sh_ii->rotation, 1.5 * std::numbers::pi, 1e-9);
  EXPECT_EQ(bubble->txh->rotation, 0);
  EXPECT_EQ(bubble->x, 0);  // The record keeps where it was made.
  EXPECT_EQ(bubble->y, 200);
}

TEST(Bubbles, ALongTextWrapsAtWordsAndItsBodyGrowsWithTheBlock) {
  MenuRig rig;
  // Glyphs are 10 units wide at size 52, so 2.69 units at size 14: 130 units hold 48 of them.
  const auto short_one = rig.bubbles.newBubble("Hi there", 0, 0, 0xFFFFFF);
  // The 76 characters need about 205 units. The first sentence pair up to "length." has 44 glyphs,
  // or 118.5 units; adding " Curl" makes 49 glyphs and 131.9 units, just over 130, so the break
  // falls there and two lines result.
  const auto long_one = rig.bubbles.newBubble(
      "Hold boost to zoom, but it costs you length. Curl around a rival to trap it!", 0, 0,
      0xFFFFFF);
  EXPECT_EQ(short_one->etm, 3001);
  // With a line height of about 18.85 and a text width of about 21.54, the sum expected below is
  // 18.85 + 24 + 6.54, or 49.39 units, which makes ysc about 0.165. The pivot is half the text
  // block, hence the doubling.
  const double line_height = 70.0 * 14 / 52;
  // One line: the body is the text plus its margins and the allowance of a flat text.
  EXPECT_NEAR(
      short_one->ysc * 300,
      line_height + 24 +
          0.42 * std::pow((1 + line_height) / (1 + short_one->txh->pivot_x * 2), 1.5) * line_height,
      1e-6);
  EXPECT_NEAR(long_one->txh->pivot_y * 2, 2 * line_height, 1e-9);
  EXPECT_LE(long_one->txh->pivot_x * 2, 130);
  EXPECT_GT(long_one->ysc, short_one->ysc);
  EXPECT_GT(long_one->xsc, short_one->xsc);
}

TEST(Bubbles, SpeakingNeedsLinesAnIdleMenuAndNoBubbleOfTheMascot) {
  struct Case {
    const char* what;
    void (*set)(MenuRig&);
  };
  // Each entry spoils one condition of a rig that could otherwise speak, so a failure points at
  // that condition alone. The blend entry shows that even 0.01 is enough to keep the mascot
  // silent.
  const Case cases[] = {
      {"play request", [](MenuRig& r) { r.state.want_play = true; }},
      {"connecting", [](MenuRig& r) { r.state.connecting = true; }},
      {"connected", [](MenuRig& r) { r.state.connected = true; }},
      {"playing", [](MenuRig& r) { r.state.playing = true; }},
      {"blend", [](MenuRig& r) { r.state.jcfr = 0.01; }},
      {"settings", [](MenuRig& r) { r.settings_shown = true; }},
      {"servers", [](MenuRig& r) { r.servers_shown = true; }},
      {"no lines", [](MenuRig& r) { r.bubbles.pjbts.clear(); }},
      {"greetings only",
       [](MenuRig& r) {
         r.bubbles.setLines({{"Hi", 1, true}, {"Hello", 2, true}});
       }},
  };
  for (const Case& c : cases) {
    MenuRig rig;
    rig.clock.now_ms = rig.frame.ctm = 100000;
    rig.bubbles.setLines(ordinaryLines(3));
    // Has to come after setLines, since two of the entries replace or clear the lines just loaded.
    c.set(rig);
    rig.bubbles.speakPJ();
    EXPECT_FALSE(rig.bubbles.pj_bub) << c.what;
    EXPECT_TRUE(rig.bubbles.bubs.empty()) << c.what;
  }
  MenuRig rig;
  rig.clock.now_ms = rig.frame.ctm = 100000;
  rig.bubbles.setLines(ordinaryLines(3));
  rig.bubbles.speakPJ();
  ASSERT_TRUE(rig.bubbles.pj_bub);
  // etm is a duration, not a moment: it is 5000 although the frame time is 100000. The moment of
  // the end is kept in end_mtm.
  EXPECT_EQ(rig.bubbles.pj_bub->etm, 5000);
  EXPECT_EQ(rig.bubbles.pj_bub->y, 200);
  EXPECT_EQ(rig.bubbles.pj_bub->ii->tint, 0x8FE3FFu);
  rig.bubbles.pj_bub->end_mtm = 0;  // Fading out still holds the mascot.
  rig.bubbles.speakPJ();
  EXPECT_EQ(rig.bubbles.bubs.size(), 1u);
}

TEST(Bubbles, EveryLineIsSpokenOnceThenTheyRestAMinuteAfterTheLast) {
  MenuRig rig;
  rig.clock.now_ms = rig.frame.ctm = 100000;
  rig.bubbles.setLines({{"a", 1}, {"Hi", 2, true}, {"b", 3}, {"c", 4}});
  std::vector<std::string> spoken;
  // Ends the bubble and runs it out before returning, because speakPJ does nothing while pj_bub is
  // held. This also moves the time on, so later checks count from last_pjbt_tm and not from
  // 100000.
  auto speak = [&] {
    rig.bubbles.speakPJ();
    if (!rig.bubbles.pj_bub) return false;
    spoken.push_back(rig.bubbles.pj_bub->s);
    rig.bubbles.endBubbles();
    ticksUntilGone(rig);
    return true;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(speak());
  // Sorted because the order of speaking is not part of the rule, only that no line repeats before
  // all have had their turn.
  std::sort(spoken.begin(), spoken.end());
  EXPECT_EQ(spoken, (std::vector<std::string>{"a", "b", "c"}));
  const double last = rig.bubbles.last_pjbt_tm;
  EXPECT_GE(last, 100000);

  rig.clock.now_ms = rig.frame.ctm = last + 60000;
  // The rest must be exceeded: exactly 60000 ms is still too early, 60001 is enough.
  EXPECT_FALSE(speak());
  rig.clock.now_ms = rig.frame.ctm = last + 60001;
  EXPECT_TRUE(speak());
  EXPECT_NE(spoken.back(), "Hi");
  EXPECT_EQ(rig.bubbles.last_pjbt_tm, last + 60001);

  // New data starts the rest over and brings unspoken lines.
  rig.bubbles.setLines(ordinaryLines(1));
  EXPECT_EQ(rig.bubbles.last_pjbt_tm, 0);
  EXPECT_TRUE(speak());
}

TEST(Bubbles, TheGreetingComesOnceAfterFiveSecondsAtTheFirstIdleFrame) {
  MenuRig rig;
  rig.bubbles.setLines({{"a", 1}, {"Hello!", 0xFFE066, true}, {"b", 3}});
  // The greeting sits between ordinary lines, so taking simply the first or the last line would
  // fail.
  rig.frame.ctm = 5000;
  rig.bubbles.stepGreeting();
  EXPECT_FALSE(rig.bubbles.ddbub);
  rig.frame.ctm = 5001;
  rig.state.want_play = true;
  rig.bubbles.stepGreeting();
  EXPECT_FALSE(rig.bubbles.ddbub);  // Waits while the menu is busy.
  rig.state.want_play = false;
  // The refused attempt left ddbub unset, which is why the greeting can still come now.
  rig.bubbles.stepGreeting();
  ASSERT_TRUE(rig.bubbles.pj_bub);
  EXPECT_EQ(rig.bubbles.pj_bub->s, "Hello!");
  EXPECT_EQ(rig.bubbles.pj_bub->etm, 5000);
  // A greeting does not start the rest between ordinary lines.
  EXPECT_EQ(rig.bubbles.last_pjbt_tm, 0);
  rig.bubbles.endBubbles();
  ticksUntilGone(rig);
  rig.bubbles.stepGreeting();
  EXPECT_FALSE(rig.bubbles.pj_bub);  // Once per run.
}

TEST(Bubbles, WithoutAGreetingAtTheFirstIdleMomentNoneComesForTheRun) {
  MenuRig rig;
  rig.frame.ctm = 6000;
  rig.bubbles.stepGreeting();
  // The one chance is used up even though there was nothing to say, so lines that arrive later
  // bring no greeting.
  EXPECT_TRUE(rig.bubbles.ddbub);
  rig.bubbles.setLines({{"Hello!", 0xFFE066, true}});
  rig.frame.ctm = 7000;
  rig.bubbles.stepGreeting();
  EXPECT_FALSE(rig.bubbles.pj_bub);
}

TEST(Bubbles, TheGreetingSpeaksTheDevicesLanguage) {
  // The lines as the main-menu data leaves them for each language: its greeting among its
  // ordinary lines, in the bubble colour of greetings.
  struct Case {
    const char* lang;
    const char* greeting;
    const char* line;
  };
  const Case cases[] = {
      {"en", "Hi there! Ready for a wiggle?", "Eat the glowing dots to grow!"},
      {"de", "Hallo! Lust auf eine Runde?", "Friss die leuchtenden Punkte, um zu wachsen!"},
      {"es", "Hola! Listo para serpentear?", "Come los puntos brillantes para crecer!"},
      {"fr", "Salut ! Pret a onduler ?", "Mange les points lumineux pour grandir !"},
      {"pt", "Oi! Pronto para serpentear?", "Coma os pontos brilhantes para crescer!"},
  };
  for (const Case& c : cases) {
    MenuRig rig;
    rig.bubbles.setLines({{c.line, 0x8FE3FF}, {c.greeting, 0xFFE066, true}, {c.line, 0xB8F28C}});
    rig.clock.now_ms = rig.frame.ctm = 5008;
    rig.bubbles.stepGreeting();
    ASSERT_TRUE(rig.bubbles.pj_bub) << c.lang;
    EXPECT_EQ(rig.bubbles.pj_bub->s, c.greeting) << c.lang;
    EXPECT_EQ(rig.bubbles.pj_bub->ii->tint, 0xFFE066u) << c.lang;
    // Its text is drawn, wrapped within the bubble, every character a glyph.
    EXPECT_GT(rig.bubbles.pj_bub->txh->childCount(), 10u) << c.lang;
  }
}

}  // namespace
