/*
 * Checks that closestMod returns the equivalent of a value nearest to a target, and that seeded
 * random draws repeat and stay in range.
 */
#include <gtest/gtest.h>

#include "zembo/mod.hpp"
#include "zembo/random.hpp"

namespace {

constexpr double kTurn = zembo::Mod::kPi2;

TEST(ClosestMod, PicksTheNearestTurn) {
  struct Case {
    double a, target, expected;
  };
  // For example, -0.1 toward 6.2 gives about 6.183, one turn up, because that is only 0.017 away.
  const Case cases[] = {
      {-0.1, 6.2, kTurn - 0.1}, {0.1, 6.2, 0.1 + kTurn},
      {1, 1 + kTurn / 2, 1},  // A tie keeps the reduced value.
      {1, 1 - kTurn / 2, 1},    {3 * kTurn + 0.5, 0.4, 0.5},
      {0.5, -5.5, 0.5 - kTurn},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(zembo::Mod::closestMod(c.a, c.target, kTurn), c.expected, 1e-12)
        << c.a << " toward " << c.target;
  }
}

TEST(Random, TheSameSeedGivesTheSameDrawsInRange) {
  zembo::Random a(42);
  zembo::Random b(42);
  zembo::Random c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.next();
    EXPECT_EQ(x, b.next());
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 1);
    differs = differs || x != c.next();
    const int whole = a.below(20);
    EXPECT_EQ(whole, b.below(20));
    EXPECT_GE(whole, 0);
    EXPECT_LT(whole, 20);
    // Keeps c in step with a and b, which also make two draws per pass.
    static_cast<void>(c.below(20));
  }
  EXPECT_TRUE(differs);
  // Seeding again must discard the 2000 draws already made.
  a.seed(42);
  zembo::Random fresh(42);
  EXPECT_EQ(a.next(), fresh.next());
}

}  // namespace
