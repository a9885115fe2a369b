#include "zembo/to_int.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ToInt, TruncatesWrapsAndZeroesWhatIsNotANumber) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {2147483647.0, 2147483647},
      {2147483647.5, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},
      {2147483648.0, -2147483647 - 1},
      {4294967296.0 + 5, 5},
      {-4294967296.0 - 5, -5},
      {std::nan(""), 0},
      {kInfinity, 0},
      {-kInfinity, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(zembo::toInt(c.value), c.expected) << c.value;
}

}  // namespace
