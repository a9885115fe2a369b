/*
 * Drives the slot ring in its two uses: offsets that fade out after a jump, and a value that
 * blends toward a target. A load spreads weighted amounts over the slots ahead, on top of what
 * earlier loads left there, and consuming ticks moves through them.
 */
#include "gaim/ring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int N = gaim::kEez;

gaim::Ring<N>::Weights falling() {
  gaim::Ring<N>::Weights w{};
  // Runs from 1 at k = 0 to 0 at k = N - 1, so a loaded offset starts whole and ends gone.
  for (int k = 0; k < N; ++k) w[k] = 0.5 * (1 - std::cos(std::numbers::pi * (N - 1 - k) / (N - 1)));
  return w;
}

TEST(OffsetRing, SpreadsAJumpOverItsSlots) {
  const auto w = falling();
  gaim::Ring<N> ring;
  ring.load({10}, w);
  EXPECT_DOUBLE_EQ(ring.current[0], -10);  // The drawn value has not moved.
  ring.consume(26);
  EXPECT_NEAR(ring.current[0], -5.3, 0.01);
  // The 26th tick reads slot 25, where the weight is about 0.53.
  EXPECT_DOUBLE_EQ(ring.current[0], -10 * w[25]);
  ring.consume(27);
  EXPECT_DOUBLE_EQ(ring.current[0], 0);
  EXPECT_EQ(ring.remaining, 0);
  ring.consume(0);  // A frame without a whole tick still makes it idle.
  EXPECT_EQ(ring.remaining, -1);
}

TEST(OffsetRing, LoadsAddUpAndRunFromTheLastOne) {
  const auto w = falling();
  gaim::Ring<N> ring;
  ring.load({10}, w);
  ring.consume(10);
  ring.load({4}, w);
  // Ten ticks used slots 0 to 9; the load shows slot 10 at once, with its own first weight of 1 on
  // top.
  EXPECT_DOUBLE_EQ(ring.current[0], -10 * w[10] - 4);
  for (int tick = 0; tick < N - 1; ++tick) ring.consume(1);
  EXPECT_GT(ring.remaining, 0);
  ring.consume(1);
  // This last slot is (10 + 52) % 53 = 9, already read under the first load; it gives 0 because
  // reading empties a slot.
  EXPECT_DOUBLE_EQ(ring.current[0], 0);
}

TEST(OffsetRing, ALongFrameTakesOnlyWhatIsLeft) {
  gaim::Ring<N> ring;
  ring.load({10}, falling());
  ring.consume(33);
  ring.consume(60);
  EXPECT_EQ(ring.remaining, 0);
  EXPECT_DOUBLE_EQ(ring.current[0], 0);
  EXPECT_EQ(ring.pos, (33 + 20) % N);
}

TEST(OffsetRing, TheCameraTakesOneSlotPerRedrawAndKeepsTheLast) {
  gaim::Ring<4, 2> ring;
  ring.load({2, -2}, {1, 0.5, 0.25, 0}, false);
  EXPECT_DOUBLE_EQ(ring.current[0], 0);
  ring.takeOne();
  EXPECT_DOUBLE_EQ(ring.current[0], -2);
  EXPECT_DOUBLE_EQ(ring.current[1], 2);
  ring.takeOne();
  ring.takeOne();
  ring.takeOne();
  EXPECT_EQ(ring.remaining, 0);
  ring.load({1, 0}, {1, 0.5, 0.25, 0.125}, false);
  ring.takeOne();
  // Slot 0 held -2 in the first round; -1 and not -3 shows it was emptied.
  EXPECT_DOUBLE_EQ(ring.current[0], -1);
}

TEST(BlendRing, GlidesToTheTargetAndStaysThere) {
  gaim::Ring<gaim::kFlxc> ring;
  gaim::Ring<gaim::kFlxc>::Weights rising{};
  for (int k = 0; k < gaim::kFlxc; ++k) {
    rising[k] = 0.5 * (1 - std::cos(std::numbers::pi * k / (gaim::kFlxc - 1)));
  }
  ring.fill(1000);
  ring.loadTarget(900, rising);
  ring.consumeTarget(1, 900);
  EXPECT_DOUBLE_EQ(ring.current[0], 1000);  // The next value keeps its course.
  ring.consumeTarget(28, 900);
  EXPECT_GT(ring.current[0], 900);
  EXPECT_LT(ring.current[0], 1000);
  ring.consumeTarget(100, 900);
  EXPECT_DOUBLE_EQ(ring.current[0], 900);
  // Running past the end goes straight to idle here, where consume() stops at 0 first.
  EXPECT_EQ(ring.remaining, -1);
  ring.consumeTarget(5, 900);
  EXPECT_DOUBLE_EQ(ring.current[0], 900);
}

}  // namespace
