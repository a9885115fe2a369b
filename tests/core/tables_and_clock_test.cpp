/*
 * Checks the lookup tables against figures worked out by hand, and the frame clock against a fake
 * time source. The Ticks fixture runs the clock steps in the loop's order: read, count, clamp,
 * then lag. Clock state carries over between calls of frame(), so the numbers in a test depend on
 * the frames before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/frame_clock.hpp"
#include "core/tables.hpp"
#include "support/platform/fake_clock.hpp"

namespace {

TEST(Tables, HoldTheirWorkedFigures) {
  const core::Tables t;
  EXPECT_EQ(t.p12[0], 0);
  EXPECT_DOUBLE_EQ(t.p12[1], 0.12);
  // Two steps of 0.12 towards 1: 1 - 0.88 * 0.88 = 0.2256.
  EXPECT_DOUBLE_EQ(t.p12[2], 0.2256);
  EXPECT_DOUBLE_EQ(t.m925[0], 1);
  EXPECT_NEAR(t.m925[2], 0.855625, 1e-12);
  EXPECT_DOUBLE_EQ(t.rfas[0], 1);
  EXPECT_NEAR(t.rfas[26], 0.5, 1e-12);
  // The curve is half a cosine over 52 steps: (1 + cos(pi * 51 / 52)) / 2 is about 0.000912.
  EXPECT_NEAR(t.rfas[51], 0.000912, 1e-6);
  EXPECT_EQ(t.rfas[52], 0);
  EXPECT_NEAR(t.vfas[50], 0.4898, 1e-4);
  EXPECT_EQ(t.flxas[0], 0);
  EXPECT_DOUBLE_EQ(t.flxas[55], 1);
  // 32768 is half of the 65536 steps in a turn, where the cosine is -1.
  EXPECT_DOUBLE_EQ(t.angx[16384 * 2], -1);
}

TEST(Tables, AngleIndicesWrap) {
  struct Case {
    double angle;
    int index;
  };
  // -0.0001 scales to about -1.04 steps and lands on the last index. Seven times pi is three and a
  // half turns, so it reads as half a turn. NaN gives 0, which keeps the index inside the table.
  for (const Case c : {Case{-0.0001, 65535}, Case{core::Tables::pi1, 32768},
                       Case{7 * core::Tables::pi1, 32768}, Case{0, 0}, Case{NAN, 0}}) {
    EXPECT_EQ(core::Tables::angleIndex(c.angle), c.index) << c.angle;
  }
}

TEST(Tables, SmallOffsetsComeFromTheirTables) {
  core::Tables t;
  t.buildSmallOffsetTables();
  EXPECT_NEAR(t.smallDistance(3, 4), 5, 0.05);
  EXPECT_DOUBLE_EQ(t.smallDistance(30, 40), 50);
}

TEST(Tables, SmallAtan2ReadsTheFinestCellItsOffsetAllows) {
  core::Tables t;
  t.buildSmallOffsetTables();
  const double below_4 = std::nextafter(4.0, 0.0);  // Rounds up to 256 once scaled and moved.
  struct Case {
    double dy, dx;
    int y, x;  // The cell read; -1, -1 where atan2 is computed.
  };
  // Index 128 is offset zero both ways, and the larger offset sets the scale for both. At 16 cells
  // a unit, 7.5 becomes 7.5 * 16 + 128 = 248.
  const Case cases[] = {
      {0, 0, 128, 128},
      {-4, 3.99, 0, 255},           // [-4, 4) at 32 cells a unit.
      {4, 0, 192, 128},             // 4 is outside [-4, 4): 16 cells a unit.
      {-8, 7.5, 0, 248},            // [-8, 8) at 16.
      {8, -16, 192, 0},             // [-16, 16) at 8.
      {100, -127, 228, 1},          // [-127, 127) at 1.
      {127, 0, -1, -1},             // Too far: computed.
      {below_4, -below_4, 255, 0},  // Held in the last cell, never past the table.
      {std::nan(""), 0, -1, -1},
      {0, std::nan(""), -1, -1},
      {-0.0, -0.0, 128, 128},
  };
  for (const Case& c : cases) {
    const int cell = t.smallAtan2Cell(c.dy, c.dx);
    EXPECT_EQ(cell, c.y < 0 ? -1 : (c.y << 8 | c.x)) << c.dy << ", " << c.dx;
    // Scaling both offsets alike leaves the angle unchanged, so a cell's value is the atan2 of its
    // indices less 128. For -0.0, -0.0 this gives 0, where atan2 of the offsets themselves would
    // give -pi.
    const double expected = c.y < 0 ? std::atan2(c.dy, c.dx) : std::atan2(c.y - 128, c.x - 128);
    const double got = t.smallAtan2(cell, c.dy, c.dx);
    // NaN is unequal even to itself, so it needs its own check.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, expected) << c.dy << ", " << c.dx;
    }
  }
}

class Ticks : public ::testing::Test {
 protected:
  // One frame `ms` after the last, through every clock step of the loop.
  void frame(double ms, bool offline = false, core::FrameClock::LagInputs lag = {}) {
    fake.now_ms += ms;
    clock.readClock();
    clock.countFrame();
    clock.clampTicks(offline);
    clock.applyLag(lag);
  }
  fakes::FakeClock fake;
  // Built from fake, so it must be declared after it.
  core::FrameClock clock{fake};
};

TEST_F(Ticks, StretchOfflineAndLimitStalls) {
  frame(100, true);
  // A tick is 8 ms: 100 ms make 12.5, and offline play stretches them by 1.3 to 16.25. Longer
  // frames are first held at 21 ticks, which offline become 27.3.
  EXPECT_DOUBLE_EQ(clock.vfr, 16.25);
  frame(1000, true);
  EXPECT_DOUBLE_EQ(clock.vfr, 27.3);
  frame(5000);
  EXPECT_DOUBLE_EQ(clock.vfr, 21);
  clock.endFrame();
  EXPECT_EQ(clock.vfr, 0);
  EXPECT_EQ(clock.vfrb, 0);
}

TEST_F(Ticks, CarryFractionsFromFrameToFrame) {
  int whole[4];
  for (int& w : whole) {
    // 2 ms are a quarter of a tick, so the fourth frame yields the first whole one.
    frame(2);
    w = clock.vfrb;
  }
  EXPECT_EQ(whole[0] + whole[1] + whole[2], 0);
  EXPECT_EQ(whole[3], 1);
}

TEST_F(Ticks, ANetworkStallSlowsTimeUntilThePingIsAnswered) {
  clock.wfpr = true;
  clock.last_ping_mtm = 0;
  frame(800);  // The reply is overdue: lagging starts and already slows this frame.
  EXPECT_TRUE(clock.lagging);
  EXPECT_DOUBLE_EQ(clock.lag_mult, 0.85);
  for (int i = 0; i < 20; ++i) frame(16);
  // The slowdown stops at 0.3, so the 100 ms frame below counts 12.5 * 0.3 = 3.75 ticks. Once the
  // ping is answered, the factor climbs back by 0.05 in a frame.
  EXPECT_DOUBLE_EQ(clock.lag_mult, 0.3);
  frame(100);
  EXPECT_DOUBLE_EQ(clock.vfr, 3.75);
  clock.pingAnswered();
  frame(16);
  EXPECT_DOUBLE_EQ(clock.lag_mult, 0.35);
}

TEST_F(Ticks, LagWaitsOnTheSkinScreenAndWhileAGameStartsOrEnds) {
  clock.wfpr = true;
  // The flags are choosing_skin, want_play and want_close_socket; each one alone must hold lagging
  // off.
  frame(800, false, {true, false, false});
  frame(16, false, {false, true, false});
  frame(16, false, {false, false, true});
  EXPECT_FALSE(clock.lagging);
  EXPECT_DOUBLE_EQ(clock.lag_mult, 1);
}

TEST_F(Ticks, TimeNeverRunsBackward) {
  frame(100);
  // A clock set back by 50 ms gives a frame of no ticks, not a negative one.
  fake.now_ms -= 50;
  frame(0);
  EXPECT_EQ(clock.vfr, 0);
}

TEST_F(Ticks, SlowFramesAreReportedEveryEighthFrame) {
  std::string line;
  clock.on_slow_frames = [&line](const std::string& text) { line = text; };
  for (int i = 0; i < 8; ++i) {
    frame(16);
    // Time is added after the clock was read and before monitorFrame(), so it counts as work
    // within this frame. The report waits for the eighth frame.
    if (i == 3) fake.now_ms += 60;  // This frame's own work took 60 ms.
    clock.monitorFrame();
  }
  EXPECT_EQ(line, "oefetm   60");  // The label ends in a blank; each value follows two more.
}

}  // namespace
