#include "platform/desktop/loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform::desktop {
namespace {

// With vsync the swap paces the frames; this much slack keeps the timer from adding a wait.
constexpr double kVsyncSlackMs = 1;

}  // namespace

Loop::PollerId Loop::addPoller(std::function<void()> poll) {
  const PollerId id = ++last_poller_id_;
  pollers_.emplace(id, Poller{std::move(poll)});
  return id;
}

void Loop::removePoller(PollerId id) {
  auto found = pollers_.find(id);
  if (found == pollers_.end()) return;
  if (polling_) found->second.removed = true;  // Erased once the pass is over.
  else pollers_.erase(found);
}

int Loop::run() {
  quitting_ = false;
  double next_frame_ms = clock_.now();
  while (!quitting_) {
    double wake_ms = next_frame_ms;
    if (auto timer_ms = timers_.nextDueMs()) wake_ms = std::min(wake_ms, *timer_ms);
    waitUntil(wake_ms);
    window_.deliverPending();
    if (quitting_) break;
    pollAll();
    timers_.fireDue();
    const double now_ms = clock_.now();
    if (quitting_ || now_ms < next_frame_ms) continue;
    frame(now_ms);
    const double slack_ms = window_.glInfo().vsync && window_.visible() ? kVsyncSlackMs : 0;
    next_frame_ms = now_ms + 1000 / window_.frameRate() - slack_ms;
  }
  return 0;
}

void Loop::waitUntil(double wake_ms) {
  SDL_Event event;
  auto handle = [&] {
    // SDL_QUIT comes for SIGINT, SIGTERM and the last window's closing.
    const bool closing =
        event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE;
    if (event.type == SDL_QUIT || closing) quitting_ = true;
    else window_.handle(event);
  };
  for (;;) {
    while (SDL_PollEvent(&event) != 0) handle();
    const double left_ms = wake_ms - clock_.now();
    if (quitting_ || left_ms <= 0) return;
    if (left_ms >= 1) {
      // Wakes early for an event; whole milliseconds only, the rest is slept below.
      if (SDL_WaitEventTimeout(&event, static_cast<int>(left_ms)) != 0) handle();
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left_ms));
    }
  }
}

void Loop::pollAll() {
  polling_ = true;
  for (auto& [id, poller] : pollers_) {
    if (!poller.removed) poller.poll();
  }
  polling_ = false;
  std::erase_if(pollers_, [](const auto& entry) { return entry.second.removed; });
}

void Loop::frame(double now_ms) {
  const FrameEvent event{now_ms, window_.visible()};
  window_.on_frame(event);
  if (event.visible) window_.present();
}

}  // namespace platform::desktop
