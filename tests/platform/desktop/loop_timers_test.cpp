/*
 * Checks timers that run only when the loop asks for it. A test sets the fake clock by hand and
 * calls fireDue, and the actions append letters to fired_, so the string records what ran and in
 * which order.
 */
#include "platform/desktop/loop_timers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/platform/fake_clock.hpp"

namespace platform::desktop {
namespace {

class LoopTimersTest : public testing::Test {
 protected:
  fakes::FakeClock clock_;
  LoopTimers timers_{clock_};
  std::string fired_;
};

TEST_F(LoopTimersTest, DueTimersFireEarliestFirstAndTiesInTheOrderMade) {
  timers_.after(666, [&] { fired_ += "c"; });
  timers_.after(100, [&] { fired_ += "a"; });
  timers_.after(666, [&] { fired_ += "d"; });
  timers_.after(200, [&] { fired_ += "b"; });
  timers_.after(667, [&] { fired_ += "late"; });
  EXPECT_EQ(timers_.nextDueMs(), 100.0);
  // Just short of 666, so only the timers at 100 and 200 are due; at exactly 666 the next two are.
  clock_.now_ms = 665.9;
  timers_.fireDue();
  EXPECT_EQ(fired_, "ab");
  clock_.now_ms = 666;
  timers_.fireDue();
  EXPECT_EQ(fired_, "abcd");
  EXPECT_EQ(timers_.nextDueMs(), 667.0);
}

TEST_F(LoopTimersTest, ACanceledTimerNeverFiresAndUnknownIdsAreIgnored) {
  auto first = timers_.after(10, [&] { fired_ += "a"; });
  timers_.after(20, [&] { fired_ += "b"; });
  timers_.cancel(first);
  timers_.cancel(first);
  timers_.cancel(12345);
  clock_.now_ms = 50;
  timers_.fireDue();
  EXPECT_EQ(fired_, "b");
  EXPECT_FALSE(timers_.nextDueMs().has_value());
}

TEST_F(LoopTimersTest, AnActionMayRetryItselfAndCancelOthersWithoutLoopingInOnePass) {
  Timers::Id doomed = 0;
  // The lambda captures by reference, so it can name itself and sees the id that doomed gets
  // later. Both timers are due in the same pass, so a cancel made by one action must still stop
  // the other.
  std::function<void()> retry = [&] {
    fired_ += "r";
    timers_.after(0, retry);  // Like a load that retries on failure.
    timers_.cancel(doomed);
  };
  timers_.after(666, retry);
  doomed = timers_.after(666, [&] { fired_ += "x"; });
  clock_.now_ms = 666;
  timers_.fireDue();
  EXPECT_EQ(fired_, "r") << "the retry waits for the next pass";
  timers_.fireDue();
  EXPECT_EQ(fired_, "rr");
}

TEST_F(LoopTimersTest, DelaysCountFromWhenTheTimerIsMade) {
  clock_.now_ms = 1000;
  timers_.after(666, [&] { fired_ += "a"; });
  // A negative delay counts as zero: due at 1000 and not at 995.
  timers_.after(-5, [&] { fired_ += "now"; });
  EXPECT_EQ(timers_.nextDueMs(), 1000.0);
  clock_.now_ms = 1665;
  timers_.fireDue();
  EXPECT_EQ(fired_, "now");
  clock_.now_ms = 1666;
  timers_.fireDue();
  EXPECT_EQ(fired_, "nowa");
}

}  // namespace
}  // namespace platform::desktop
