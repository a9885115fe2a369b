#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/clock.hpp"
#include "platform/timers.hpp"

namespace fakes {

/// A clock that moves only when a test moves it.
class FakeClock : public platform::Clock {
 public:
  [[nodiscard]] double now() const override { return now_ms; }
  double now_ms = 0;
};

/// Timers that fire when the test advances them, in order of their due time.
class FakeTimers : public platform::Timers {
 public:
  explicit FakeTimers(FakeClock& clock) : clock_(clock) {}

  Id after(double delay_ms, std::function<void()> action) override {
    const Id id = ++last_id_;
    pending_.emplace(id, Pending{clock_.now_ms + delay_ms, std::move(action)});
    return id;
  }
  void cancel(Id id) override { pending_.erase(id); }

  /// Moves the clock to `until_ms`, firing every timer that falls due on the way.
  void advanceTo(double until_ms) {
    for (;;) {
      auto due = std::min_element(pending_.begin(), pending_.end(), [](auto& a, auto& b) {
        return a.second.due_ms < b.second.due_ms;
      });
      if (due == pending_.end() || due->second.due_ms > until_ms) break;
      clock_.now_ms = std::max(clock_.now_ms, due->second.due_ms);
      auto action = std::move(due->second.action);
      pending_.erase(due);
      action();
    }
    clock_.now_ms = std::max(clock_.now_ms, until_ms);
  }
  [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    double due_ms;
    std::function<void()> action;
  };
  FakeClock& clock_;
  Id last_id_ = 0;
  std::map<Id, Pending> pending_;
};

}  // namespace fakes
