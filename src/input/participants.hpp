#pragma once

#include "input/touch_point.hpp"

namespace input {

// The menus' parts of the touch order. Each starts as a part that takes nothing; Main points the
// pipeline at the real ones.

/// The on-screen keyboard's part of every touch phase.
class KeyboardTouches {
 public:
  virtual ~KeyboardTouches() = default;

  /// What a touch start did on the keyboard.
  enum class Start {
    kNotShown,  ///< The keyboard is not showing.
    kKeyHit,    ///< A key took the touch (shown or hidden): the touch ends.
    kInside,    ///< On the keyboard but no key: the touch goes on.
    kOutside,   ///< Above or beside it: the touch goes on and the keyboard closes at the end.
  };

  /// Start step 3: the delete key's repeat ends (del_touch_id = -1).
  virtual void endDeleteRepeat() {}
  /// Start step 4: the key hit test and key actions, while the keyboard shows.
  virtual Start start(const TouchPoint& /*touch*/) { return Start::kNotShown; }
  /// Move step 3: the held OK key follows the touch.
  virtual void move(const TouchPoint& /*touch*/) {}
  /// End step 2: the delete key's and the OK key's touch end.
  virtual void end(const TouchPoint& /*touch*/) {}
  /// closeKeyboard.
  virtual void close() {}
};

/// The nickname box's hit test and focus (start step 5); it checks its own conditions.
class NicknameTouches {
 public:
  virtual ~NicknameTouches() = default;
  virtual void start(const TouchPoint& /*touch*/) {}
};

/// The current touches, summed up for the skin carousel.
struct TouchesSummary {
  int count = 0;       ///< Current touches, the changed one included.
  double mean_x = 0;   ///< Mean position, stage pixels.
  double mean_y = 0;   ///< Mean position, stage pixels.
  double mean_dx = 0;  ///< Mean last movement (xx - lx), stage pixels.
  double mean_dy = 0;  ///< Mean last movement (yy - ly), stage pixels.
};

/// The skin carousel's feed (touchesChanged).
class CarouselTouches {
 public:
  virtual ~CarouselTouches() = default;
  /// Phase 1 start, 2 move, 3 end while other touches stay down, 4 end of the last touch.
  virtual void touchesChanged(int /*phase*/, const TouchesSummary& /*touches*/) {}
};

/// The mascot's eyes: offered a start that nothing else took, in logical units.
class MascotTouches {
 public:
  virtual ~MascotTouches() = default;
  virtual void start(double /*x*/, double /*y*/) {}
};

}  // namespace input
