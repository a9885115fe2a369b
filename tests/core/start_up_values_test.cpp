/*
 * Checks values the program starts with and the text it reports while running: debug lines,
 * backgrounds, the final length and the once-a-second trace. The last two use a CoreRig for its
 * world, without running frames. The trace test passes its own times to step() and collects the
 * output in Lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/backgrounds.hpp"
#include "core/debug_lines.hpp"
#include "core/frame_trace.hpp"
#include "core/rig.hpp"

namespace {

TEST(DebugLines, KeepTheNewest32InDevelopmentBuildsOnly) {
  core::DebugLines development(false);
  for (int i = 0; i < 33; ++i) development.debug("line " + std::to_string(i));
  ASSERT_EQ(development.lines.size(), 32U);
  EXPECT_EQ(development.lines.front().text, "line 1");
  EXPECT_EQ(development.lines.back().colour, 0xFFFFFFU);
  EXPECT_TRUE(development.changed);
  core::DebugLines shipped(true);
  shipped.debug("x");
  EXPECT_TRUE(shipped.lines.empty());
  EXPECT_FALSE(shipped.changed);
}

TEST(Backgrounds, NineteenOfWhichThreeAreDark) {
  EXPECT_EQ(core::kBackgrounds.size(), 19U);
  EXPECT_EQ(std::count_if(core::kBackgrounds.begin(), core::kBackgrounds.end(),
                          [](const core::Background& b) { return !b.light; }),
            3);
  EXPECT_EQ(core::kBackgrounds[3].name, "bgee2");
  EXPECT_EQ(core::kBackgrounds.back().name, "classic");
}

TEST(FinalLength, RoundsTheShownLengthDownAndCountsExtraParts) {
  rig::CoreRig r(1);
  // The length is worked out from the growth tables, which this call fills.
  r.world.setMscps(411);
  gaim::Snake own;
  own.sct = 8;
  // 8 parts and 2 extra count as 10, which with fam 0.5 shows as 141.
  own.rsc = 2;
  own.fam = 0.5;
  EXPECT_EQ(r.world.finalLength(own), 141);
}

class Lines : public platform::Trace {
 public:
  // Copies the text, since a string_view does not own what it points to.
  void write(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(FrameTrace, WritesOnceASecond) {
  rig::CoreRig r(1);
  Lines lines;
  core::FrameTrace trace(r.world, lines, 0);
  trace.step(16, 7);  // The first frame is past the time of construction.
  ASSERT_EQ(lines.lines.size(), 2U);
  lines.lines.clear();
  r.world.newFood(0, 1, 1, 2, false, 0);
  // The 62 steps from 32 to 1008 and the one at 1017 make the 63 frames reported below. The last
  // write was at 16, so 1017 is the first step more than a second later.
  for (double ms = 32; ms <= 1016; ms += 16) trace.step(ms, 7);
  EXPECT_TRUE(lines.lines.empty());
  trace.step(1017, 7);
  ASSERT_EQ(lines.lines.size(), 2U);
  EXPECT_EQ(lines.lines[0].rfind("approx FPS: 63   foods length: 1   snakes.length: 0", 0), 0U);
  EXPECT_NE(lines.lines[0].find("new foods per sec: 1"), std::string::npos);
  EXPECT_EQ(lines.lines[1], "  snake batch image count: 7");
  // Writing the trace also sets the world's frame count back to zero.
  EXPECT_EQ(r.world.nfps, 0);
}

}  // namespace
