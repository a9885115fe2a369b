/*
 * Checks that the pool hands entries back last in, first out, and that an eased value reaches its
 * target over a fixed number of slots used up by reads, or jumps there when forced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gaim/eased_value.hpp"
#include "gaim/pool.hpp"

namespace {

TEST(Deadpool, GivesBackTheLastAddedFirst) {
  gaim::Deadpool<int> pool;
  EXPECT_EQ(pool.get(), nullptr);
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  pool.add(a);
  pool.add(b);
  EXPECT_EQ(pool.get(), b);
  EXPECT_EQ(pool.get(), a);
  EXPECT_EQ(pool.get(), nullptr);
  // Taking entries out does not lower len(): it stays 2 with nothing left, and is still 2 once one
  // is back and held() has 1.
  EXPECT_EQ(pool.len(), 2);
  pool.add(a);
  EXPECT_EQ(pool.len(), 2);
  EXPECT_EQ(pool.held().size(), 1U);
}

class Lines : public platform::Trace {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(EasedValue, ReadBeforeAnyValueIsZeroAndTraced) {
  Lines trace;
  gaim::EasedValue value(120, 1, 0, &trace);
  EXPECT_EQ(value.g(3), 0);
  ASSERT_EQ(trace.lines.size(), 1U);
  EXPECT_EQ(trace.lines[0],
            "you are using an eo incorrectly, you never set an initial or target value");
}

TEST(EasedValue, GlidesToATargetOverItsSlots) {
  gaim::EasedValue value(120, 0.5, 0.4);
  value.s(10);
  // 0.0206 is 0.5 * (1 - cos(pi * sqrt(1 / 119))); dividing by 120 instead gives 0.0204, outside
  // the tolerance.
  EXPECT_NEAR(value.aas[1], 0.0206, 0.0001);
  EXPECT_EQ(value.g(5), 10);
  value.s(10.3);
  EXPECT_EQ(value.tg, -1);  // Within the tolerance: ignored.
  value.s(10.4);
  EXPECT_EQ(value.tg, 120);
  value.g(0);
  value.g(0);
  value.g(0);
  EXPECT_EQ(value.vpos, 3);  // Every read in a glide takes a slot.
  // Three of the 120 slots are used, so 200 overshoots the 117 left and must stop exactly at the
  // target.
  value.g(200);
  EXPECT_DOUBLE_EQ(value.v, 10.4);
  EXPECT_EQ(value.tg, 0);
  value.g(1);
  EXPECT_EQ(value.tg, -1);
}

TEST(EasedValue, ForceNextJumps) {
  gaim::EasedValue value;
  value.s(1);
  value.forceNext();
  value.s(5);
  EXPECT_EQ(value.v, 5);
  EXPECT_EQ(value.g(1), 5);
  EXPECT_EQ(value.tg, 0);
  value.g(1);
  EXPECT_EQ(value.tg, -1);
}

}  // namespace
