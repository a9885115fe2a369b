/*
 * Keeps the waiting timers in two maps that must change together: queue_ sorts them by due time
 * and id, and due_by_id_ holds the due time that cancel needs to rebuild a queue key. after fills
 * both, while cancel and fireDue remove from both.
 */
#include "platform/desktop/loop_timers.hpp"

#include <algorithm>

namespace platform::desktop {

Timers::Id LoopTimers::after(double delay_ms, std::function<void()> action) {
  const Id id = ++last_id_;
  const double due_ms = clock_.now() + std::max(0.0, delay_ms);
  queue_.emplace(Key{due_ms, id}, std::move(action));
  due_by_id_.emplace(id, due_ms);
  return id;
}

void LoopTimers::cancel(Id id) {
  auto found = due_by_id_.find(id);
  if (found == due_by_id_.end()) return;
  queue_.erase(Key{found->second, id});
  due_by_id_.erase(found);
}

void LoopTimers::fireDue() {
  const double now_ms = clock_.now();
  const Id last_before = last_id_;
  auto next = queue_.begin();
  while (next != queue_.end() && next->first.first <= now_ms) {
    if (next->first.second > last_before) {
      ++next;  // Made during this pass.
      continue;
    }
    const Key key = next->first;
    auto action = std::move(next->second);
    // Removed before it runs, so an action that cancels its own id finds nothing and changes
    // nothing.
    queue_.erase(next);
    due_by_id_.erase(key.second);
    action();  // May make or cancel timers, so the queue is searched again.
    next = queue_.upper_bound(key);
  }
}

std::optional<double> LoopTimers::nextDueMs() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

}  // namespace platform::desktop
