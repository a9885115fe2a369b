#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/clock.hpp"
#include "platform/desktop/loop_timers.hpp"
#include "platform/desktop/window.hpp"

namespace platform::desktop {

/// The main loop: SDL's events, the pollers, due timers, then a frame when one is due; it sleeps
/// until the next of these. Frames follow the window's frame rate, and keep running without a
/// buffer swap while the window is hidden.
class Loop {
 public:
  using PollerId = std::uint64_t;

  Loop(Window& window, LoopTimers& timers, const Clock& clock)
      : window_(window), timers_(timers), clock_(clock) {}

  /// Calls `poll` at every turn of the loop, before the timers and the frame (sockets, downloads).
  PollerId addPoller(std::function<void()> poll);
  /// Stops calling a poller; it may remove itself while it runs.
  void removePoller(PollerId id);

  /// Runs until the window is closed, SIGINT or SIGTERM arrives or `quit` is called; returns the
  /// exit code, 0.
  int run();
  /// Ends `run` before its next frame.
  void quit() { quitting_ = true; }

 private:
  void waitUntil(double wake_ms);
  void pollAll();
  void frame(double now_ms);

  struct Poller {
    std::function<void()> poll;
    bool removed = false;
  };
  Window& window_;
  LoopTimers& timers_;
  const Clock& clock_;
  std::map<PollerId, Poller> pollers_;
  PollerId last_poller_id_ = 0;
  bool polling_ = false;
  bool quitting_ = false;
};

}  // namespace platform::desktop
