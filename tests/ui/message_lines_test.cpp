#include "ui/menu/message_lines.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "display/factories.hpp"
#include "rig.hpp"

namespace {

struct LinesRig {
  LinesRig() {
    layouts.lay(1280, 720, platform::Orientation::kTurnedRight);
    lines.create(*st_lh);
  }
  void frame(double ticks) {
    clock_.vfr = ticks;
    lines.step();
  }

  ui_testing::LayoutRig layouts;
  ui_testing::Glyphs glyphs;
  render::BitmapText text{glyphs.set};
  fakes::FakeClock clock;
  core::FrameClock clock_{clock};
  std::shared_ptr<display::Container> st_lh = display::newSprite();
  ui::MessageLines lines{{clock_, layouts.state, layouts.screen, layouts.layout, text}};
};

TEST(MessageLinesTest, LinesRiseAndAreRefilledInTurnTwentyFourApart) {
  LinesRig r;
  r.frame(100);  // No texts yet: nothing moves.
  EXPECT_EQ(r.lines.stls[0].y, 0);
  r.lines.mmsts = {"", "one", "two", "", "three"};
  r.frame(240.5);                          // The four empty lines pass the top limit together...
  for (int i = 0; i < 4; ++i) r.frame(0);  // ...and are refilled one a frame.
  const char* texts[] = {"", "one", "two", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.lines.stls[i].s, texts[i]);
    EXPECT_NEAR(r.lines.stls[i].y, -0.05 + 24 * i, 1e-9);
  }
  EXPECT_EQ(r.lines.mmst_pos, 4);
  EXPECT_EQ(r.lines.stl_fpos, 0);
  const ui::MessageLine& one = r.lines.stls[1];
  ASSERT_EQ(one.iis1.size(), 3U);
  ASSERT_EQ(one.iis2.size(), 3U);
  r.frame(10);
  EXPECT_NEAR(one.y, 23.95 - 1, 1e-9);
  EXPECT_NEAR(one.a, 0.04, 1e-12);  // Below the fade limit of 20 only after a while.
  EXPECT_NEAR(one.iis1[2]->y, one.ys[2] + 2.5 * std::cos(-0.25 + 0.5), 1e-9);
  EXPECT_EQ(one.iis2[2]->y, one.iis1[2]->y);
  EXPECT_EQ(one.txh->y, one.y);
  EXPECT_NEAR(r.lines.stls[0].a, 0, 1e-12);  // Above it, fading out.
  r.layouts.state.jcfr = 1;
  r.frame(10);
  EXPECT_NEAR(one.y, 22.95, 1e-9);  // Still while the game is in view.
}

TEST(MessageLinesTest, RewindingBlanksTheLinesAndStepsBackToTheBlockStart) {
  struct Case {
    std::vector<std::string> texts;
    int from, to;
  };
  const Case cases[] = {
      {{"", "a", "b", "", "c", "d"}, 5, 3},
      {{"", "a", "b", "", "c", "d"}, 4, 3},
      {{"a", "b", "c", "d", "e", "f"}, 5, 1},
      {{"", "a"}, 0, 0},  // Wraps from the first to the last, then finds the empty one.
  };
  for (const Case& c : cases) {
    LinesRig r;
    r.lines.mmsts = c.texts;
    r.frame(240.5);
    r.frame(0);
    r.frame(0);
    r.lines.mmst_pos = c.from;
    r.lines.rewind();
    EXPECT_EQ(r.lines.mmst_pos, c.to) << c.from;
    for (const auto& line : r.lines.stls) {
      EXPECT_TRUE(line.iis1.empty());
      EXPECT_EQ(line.txh->childCount(), 0U);
    }
  }
}

}  // namespace
