#pragma once

#include <deque>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/world.hpp"
#include "input/fingers.hpp"
#include "input/participants.hpp"
#include "input/touch_point.hpp"
#include "input/touch_regions.hpp"
#include "platform/clock.hpp"
#include "platform/stage.hpp"

namespace input {

/// The touch pipeline: every touch (and the desktop's mouse, as one touch) arrives here, waits
/// in the delay queue on the menus, and is offered to each part of the game in one fixed order,
/// written down once in startInternal: the on-screen keyboard, the nickname box, the game's
/// fingers and boost button, the skin carousel, the buttons through their touch regions, and
/// last the mascot's eyes and the double-tap boost. Its frame step: processDelayedTouches, while
/// the queue is not empty, before the frame stops while paused.
class Touches {
 public:
  struct Links {
    core::GameState& state;
    core::World& world;  ///< The own snake: the fingers take touches only while it lives.
    const core::Layout& layout;
    const core::FrameClock& frame_clock;  ///< ccfr: no touch starts in the first frames.
    const platform::Clock& clock;
    Fingers& fingers;
    TouchRegions& regions;
  };
  /// `is_mac`: the desktop test build, whose mouse listeners halve and touch handlers double.
  Touches(const Links& links, bool is_mac) : links_(links), is_mac_(is_mac) {}
  Touches(const Touches&) = delete;
  Touches& operator=(const Touches&) = delete;

  /// One touch phase waiting in the queue.
  struct DelayedTouch {
    platform::TouchEvent e;   ///< The event as it arrived.
    bool from_mouse = false;  ///< Made by the mouse listeners (its point was halved).
    int frc = 0;              ///< Frames left.
    int m = 1;                ///< Phase: 1 start, 2 move, 3 end.
    bool canceled = false;    ///< The app went inactive meanwhile.
  };
  /// A touch that is down.
  struct CurrentTouch {
    int id = 0;
    double xx = 0, yy = 0;  ///< Position, stage pixels.
    double lx = 0, ly = 0;  ///< Position before the last move, stage pixels.
  };

  // The platform's listeners (startTouch, trackTouch, endTouch).
  void startTouch(const platform::TouchEvent& e) { arriveStart(e, false); }
  void trackTouch(const platform::TouchEvent& e) { arriveMove(e, false); }
  void endTouch(const platform::TouchEvent& e) { arriveEnd(e, false); }
  // The desktop build's mouse listeners: the mouse is one touch at a time.
  void md(const platform::MouseEvent& e);
  void mm(const platform::MouseEvent& e);
  void mu(const platform::MouseEvent& e, bool ignore = false);

  /// Frame step, before the frame stops while paused: handles the queued phases that are due.
  void processDelayedTouches();
  [[nodiscard]] bool hasDelayedTouches() const { return !delayed_touches.empty(); }
  /// setTouchDelay: a new delay releases everything queued first, in order.
  void setTouchDelay(int frames);
  /// The app went inactive: nothing queued may start a touch or click.
  void cancelDelayedTouches();

  static constexpr int kWarmFrames = 8;        ///< Touch starts before this frame are dropped.
  static constexpr int kFirstMouseId = 31337;  ///< cftpid at launch.

  /// The menus' parts of the touch order; each takes nothing until Main sets it.
  KeyboardTouches* keyboard = &no_keyboard_;
  NicknameTouches* nickname = &no_nickname_;
  CarouselTouches* carousel = &no_carousel_;
  MascotTouches* mascot = &no_mascot_;

  std::deque<DelayedTouch> delayed_touches;   ///< The queue, in arrival order.
  int touch_delay_frame_count = 0;            ///< Frames a phase waits; 0 in a real game.
  std::vector<CurrentTouch> current_touches;  ///< The touches that are down.
  double lsttm = 0;                           ///< Last touch start that arrived, ms.
  int cftpid = kFirstMouseId;                 ///< The last touch id made up for the mouse.
  bool mouse_is_down = false;

 private:
  void arriveStart(const platform::TouchEvent& e, bool from_mouse);
  void arriveMove(const platform::TouchEvent& e, bool from_mouse);
  void arriveEnd(const platform::TouchEvent& e, bool from_mouse);
  void queue(const platform::TouchEvent& e, bool from_mouse, int phase);
  void handleDue();
  [[nodiscard]] TouchPoint point(const platform::TouchEvent& e, bool from_mouse) const;

  void startInternal(const TouchPoint& touch);
  void trackInternal(const TouchPoint& touch, bool cancel);
  void endInternal(const TouchPoint& touch, bool cancel);
  void unhandledInputDown(const TouchPoint& touch);
  void unhandledInputUp();
  [[nodiscard]] bool fingersTakeStarts() const;
  CurrentTouch& currentTouch(const TouchPoint& touch);
  void noteStart(const TouchPoint& touch);
  void touchesChanged(int phase);

  Links links_;
  bool is_mac_;
  KeyboardTouches no_keyboard_;
  NicknameTouches no_nickname_;
  CarouselTouches no_carousel_;
  MascotTouches no_mascot_;
};

}  // namespace input
