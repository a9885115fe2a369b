#include "input/touches.hpp"

#include <algorithm>

namespace input {
namespace {

constexpr int kStart = 1, kMove = 2, kEnd = 3;  // Phases of a queued touch.
constexpr double kDesktopDoubling = 2;  // The desktop's mouse arrives halved; handlers double it.

}  // namespace

// Arrival.

void Touches::arriveStart(const platform::TouchEvent& e, bool from_mouse) {
  lsttm = links_.clock.now();
  if (links_.state.rendering_paused) return;
  if (touch_delay_frame_count > 0) queue(e, from_mouse, kStart);
  else startInternal(point(e, from_mouse));
}

void Touches::arriveMove(const platform::TouchEvent& e, bool from_mouse) {
  if (touch_delay_frame_count > 0) queue(e, from_mouse, kMove);
  else trackInternal(point(e, from_mouse), links_.state.rendering_paused);
}

void Touches::arriveEnd(const platform::TouchEvent& e, bool from_mouse) {
  if (touch_delay_frame_count > 0) queue(e, from_mouse, kEnd);
  else endInternal(point(e, from_mouse), links_.state.rendering_paused || e.canceled);
}

void Touches::queue(const platform::TouchEvent& e, bool from_mouse, int phase) {
  delayed_touches.push_back({e, from_mouse, touch_delay_frame_count, phase, false});
}

void Touches::md(const platform::MouseEvent& e) {
  ++cftpid;
  arriveStart({cftpid, e.x / kDesktopDoubling, e.y / kDesktopDoubling, false}, true);
  mouse_is_down = true;
}

void Touches::mm(const platform::MouseEvent& e) {
  if (!mouse_is_down) return;
  arriveMove({cftpid, e.x / kDesktopDoubling, e.y / kDesktopDoubling, false}, true);
}

void Touches::mu(const platform::MouseEvent& e, bool ignore) {
  if (ignore || !mouse_is_down) return;
  mouse_is_down = false;
  arriveEnd({cftpid, e.x / kDesktopDoubling, e.y / kDesktopDoubling, false}, true);
}

// The delay queue.

void Touches::processDelayedTouches() {
  for (DelayedTouch& entry : delayed_touches) --entry.frc;
  handleDue();
}

void Touches::handleDue() {
  // Each entry leaves the queue before it is handled, so a handler that releases the queue
  // (a game starting changes the delay) finds only the entries not yet handled.
  while (!delayed_touches.empty() && delayed_touches.front().frc <= 0) {
    const DelayedTouch entry = delayed_touches.front();
    delayed_touches.pop_front();
    const bool paused = links_.state.rendering_paused;
    const TouchPoint touch = point(entry.e, entry.from_mouse);
    if (entry.m == kStart) {
      if (!paused && !entry.canceled) startInternal(touch);
    } else if (entry.m == kMove) {
      trackInternal(touch, paused || entry.canceled);
    } else {
      endInternal(touch, paused || entry.canceled || entry.e.canceled);
    }
  }
}

void Touches::setTouchDelay(int frames) {
  if (frames != touch_delay_frame_count) {
    for (DelayedTouch& entry : delayed_touches) entry.frc = 0;
    handleDue();
  }
  touch_delay_frame_count = frames;
}

void Touches::cancelDelayedTouches() {
  for (DelayedTouch& entry : delayed_touches) entry.canceled = true;
}

TouchPoint Touches::point(const platform::TouchEvent& e, bool from_mouse) const {
  // Only the mouse's halved point is doubled: the platform's touches are in stage pixels.
  const double doubling = is_mac_ && from_mouse ? kDesktopDoubling : 1;
  const double sx = e.x * doubling;
  const double sy = e.y * doubling;
  const double scale = links_.layout.force_game_scale;
  return {e.id, sx, sy, sx / scale, sy / scale, e.x, e.y};
}

// The three phases. A start is offered to each part in turn; a part may end it.

void Touches::startInternal(const TouchPoint& touch) {
  if (links_.frame_clock.ccfr < kWarmFrames) return;  // The scene is not up yet.
  // 1. The on-screen keyboard: a key, shown or hidden, takes the touch.
  keyboard->endDeleteRepeat();
  const KeyboardTouches::Start on_keyboard = keyboard->start(touch);
  if (on_keyboard == KeyboardTouches::Start::kKeyHit) return;
  const bool outside_keyboard = on_keyboard == KeyboardTouches::Start::kOutside;
  // 2. The nickname box, only on the menu with no keyboard up; the touch goes on.
  if (on_keyboard == KeyboardTouches::Start::kNotShown && links_.state.jcfr == 0) {
    nickname->start(touch);
  }
  // 3. The game's fingers and boost button, while the own snake lives; they may take it.
  if (fingersTakeStarts() && links_.fingers.start(touch)) return;
  // 4. The skin carousel hears of every touch that comes this far (regions renewed first).
  links_.regions.refresh();
  noteStart(touch);
  // 5. The buttons, through their touch regions: a hit takes the touch.
  if (auto region = links_.regions.press(touch.id, touch.sx, touch.sy)) {
    if (outside_keyboard && !region->tgo->allowsKeyboard()) keyboard->close();
    return;
  }
  // 6. Nothing took it: the mascot's eyes, then the double-tap boost.
  unhandledInputDown(touch);
  if (outside_keyboard) keyboard->close();
}

void Touches::trackInternal(const TouchPoint& touch, bool cancel) {
  links_.fingers.forgetFarTap(touch);
  keyboard->move(touch);
  links_.fingers.move(touch);
  CurrentTouch& current = currentTouch(touch);
  current.lx = current.xx;
  current.ly = current.yy;
  current.xx = touch.sx;
  current.yy = touch.sy;
  touchesChanged(2);
  links_.regions.track(touch.id, touch.sx, touch.sy, cancel);
}

void Touches::endInternal(const TouchPoint& touch, bool cancel) {
  keyboard->end(touch);
  const bool was_finger = links_.fingers.end(touch);
  CurrentTouch& current = currentTouch(touch);
  current.lx = current.xx;
  current.ly = current.yy;
  current.xx = touch.sx;
  current.yy = touch.sy;
  touchesChanged(current_touches.size() == 1 ? 4 : 3);
  std::erase_if(current_touches, [&](const CurrentTouch& t) { return t.id == touch.id; });
  if (was_finger) return;
  if (links_.regions.release(touch.id, touch.sx, touch.sy, cancel)) return;
  unhandledInputUp();
}

void Touches::unhandledInputDown(const TouchPoint& touch) {
  if (links_.state.jcfr == 0) mascot->start(touch.x, touch.y);
  links_.fingers.doubleTapStart(touch);
}

void Touches::unhandledInputUp() { links_.fingers.doubleTapEnd(); }

bool Touches::fingersTakeStarts() const {
  return !links_.state.choosing_skin && links_.world.snake && !links_.world.snake->dead;
}

Touches::CurrentTouch& Touches::currentTouch(const TouchPoint& touch) {
  auto found = std::find_if(current_touches.begin(), current_touches.end(),
                            [&](const CurrentTouch& t) { return t.id == touch.id; });
  if (found != current_touches.end()) return *found;
  return current_touches.emplace_back(
      CurrentTouch{touch.id, touch.sx, touch.sy, touch.sx, touch.sy});
}

void Touches::noteStart(const TouchPoint& touch) {
  CurrentTouch& current = currentTouch(touch);
  current.xx = touch.sx;
  current.yy = touch.sy;
  touchesChanged(1);
}

void Touches::touchesChanged(int phase) {
  TouchesSummary summary;
  summary.count = static_cast<int>(current_touches.size());
  for (const CurrentTouch& t : current_touches) {
    summary.mean_x += t.xx;
    summary.mean_y += t.yy;
    summary.mean_dx += t.xx - t.lx;
    summary.mean_dy += t.yy - t.ly;
  }
  if (summary.count > 0) {
    summary.mean_x /= summary.count;
    summary.mean_y /= summary.count;
    summary.mean_dx /= summary.count;
    summary.mean_dy /= summary.count;
  }
  carousel->touchesChanged(phase, summary);
}

}  // namespace input
