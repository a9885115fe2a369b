#include "gaim/point_rings.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "gaim/ring.hpp"

namespace {

constexpr int N = gaim::kEez;
using Reference = gaim::Ring<N, gaim::PointRings::kChannels>;

gaim::PointRings::Weights falling() {
  gaim::PointRings::Weights w{};
  for (int k = 0; k < N; ++k) w[k] = 0.5 * (1 - std::cos(std::numbers::pi * (N - 1 - k) / (N - 1)));
  return w;
}

/// The same bits: a slot of -0 or NaN must come out as the plain ring has it.
bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expectSame(const gaim::PointRings& rings, const Reference& ring, int step) {
  ASSERT_EQ(rings.pos, ring.pos) << "step " << step;
  ASSERT_EQ(rings.remaining, ring.remaining) << "step " << step;
  for (int c = 0; c < gaim::PointRings::kChannels; ++c) {
    ASSERT_TRUE(same(rings.current[c], ring.current[c]))
        << "step " << step << " channel " << c << ": " << rings.current[c] << " against "
        << ring.current[c];
    for (int ahead = 0; ahead < N; ++ahead) {
      const double expected = ring.slots[c][(ring.pos + ahead) % N];
      ASSERT_TRUE(same(rings.slotAhead(ahead)[c], expected))
          << "step " << step << " channel " << c << " slot " << ahead << " ahead";
    }
  }
}

/// What the tightening asks of the rings, done on a plain ring: channel `untouched` keeps its
/// slots (less +0 each) and its value.
void loadAllBut(Reference& ring, int untouched, Reference::Values jump,
                const Reference::Weights& w) {
  const double kept = ring.current[untouched];
  jump[untouched] = 0;
  ring.load(jump, w);
  ring.current[untouched] = kept;
}

TEST(PointRings, GiveWhatAPlainRingGivesThroughAnyRunOfLoadsAndTicks) {
  // Runs of loads and ticks as a game makes them: loads a few ticks apart, loads in the same
  // tick (more than the rings hold at once, so that they write out their slots), long frames
  // that leave the rings idle, and clears; jumps of -0, of the far ends of the numbers and NaN.
  const auto w = falling();
  const double odd[] = {-0.0, 0.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::max(), 1e-300};
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    const auto jump = [&]() {
      Reference::Values values{};
      for (double& v : values) {
        const auto pick = random() % 12;
        v = pick < 2 ? odd[random() % std::size(odd)] : std::ldexp(double(random()), -28) - 8;
      }
      return values;
    };
    gaim::PointRings rings;
    Reference ring;
    for (int step = 0; step < 3000; ++step) {
      const auto op = random() % 20;
      if (op < 5) {
        const auto values = jump();
        rings.load(values, w);
        ring.load(values, w);
      } else if (op < 10) {
        const auto values = jump();
        const int untouched = static_cast<int>(random() % 4);
        rings.loadAllBut(untouched, values, w);
        loadAllBut(ring, untouched, values, w);
      } else if (op < 19) {
        const int ticks = random() % 8 == 0 ? static_cast<int>(random() % 70) : int(random() % 4);
        rings.consume(ticks);
        ring.consume(ticks);
      } else {
        rings.clear();
        ring.clear();
      }
      expectSame(rings, ring, step);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(PointRings, HoldTheirLoadsUntilTooManyGlideAtOnce) {
  const auto w = falling();
  gaim::PointRings rings;
  for (int i = 0; i < gaim::PointRings::kLoadsHeld; ++i) {
    rings.load({1, 2, 3, 4}, w);
    rings.consume(2);
  }
  EXPECT_EQ(rings.loadsHeld(), gaim::PointRings::kLoadsHeld);
  rings.consume(N - 4);  // Only the last load is still gliding.
  EXPECT_EQ(rings.loadsHeld(), 1);
  rings.consume(2);
  EXPECT_EQ(rings.loadsHeld(), 0);
  EXPECT_EQ(rings.remaining, 0);

  for (int i = 0; i <= gaim::PointRings::kLoadsHeld; ++i) rings.load({1, 2, 3, 4}, w);
  EXPECT_EQ(rings.loadsHeld(), 0);  // Written out as slots.
  EXPECT_DOUBLE_EQ(rings.current[3], -4.0 * (gaim::PointRings::kLoadsHeld + 1));
  rings.clear();
  rings.load({1, 2, 3, 4}, w);
  EXPECT_EQ(rings.loadsHeld(), 1);  // Holding loads again.
}

}  // namespace
