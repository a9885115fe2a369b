#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/clock.hpp"
#include "platform/timers.hpp"

namespace platform::desktop {

/// One-shot timers that the main loop fires between frames, by the clock it is given.
class LoopTimers : public Timers {
 public:
  explicit LoopTimers(const Clock& clock) : clock_(clock) {}

  Id after(double delay_ms, std::function<void()> action) override;
  void cancel(Id id) override;

  /// Fires every timer due by now, earliest first, in the order they were made at a tie.
  /// A timer made by one of these actions waits for the next call, even with no delay.
  void fireDue();
  /// When the next timer falls due, ms of the clock; nothing when none is waiting.
  [[nodiscard]] std::optional<double> nextDueMs() const;

 private:
  using Key = std::pair<double, Id>;  // Due time in ms, then the id for the making order.
  const Clock& clock_;
  Id last_id_ = 0;
  std::map<Key, std::function<void()>> queue_;
  std::map<Id, double> due_by_id_;
};

}  // namespace platform::desktop
