#pragma once

#include <functional>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/offline_game.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "input/controls.hpp"
#include "input/touch_point.hpp"
#include "platform/clock.hpp"

namespace input {

/// One touch on the game view during play.
struct Finger {
  double dx = 0;               ///< Drag not yet taken by the frame loop, logical units.
  double dy = 0;               ///< Drag not yet taken by the frame loop, logical units.
  double dm = 0;               ///< Distance moved, sum of |dx| + |dy| of every move, logical units.
  bool ind = false;            ///< Skip the next drag (a layout pass happened).
  double xm = 0;               ///< Position, logical units from the screen centre.
  double ym = 0;               ///< Position, logical units from the screen centre.
  int touch_id = 0;            ///< The platform's touch id.
  double a = 0;                ///< Life: rises while down, falls after release; 0 leaves.
  bool dead = false;           ///< Released: lifted, or pushed aside by another finger.
  bool ignore_motion = false;  ///< Does not steer.
  bool joystick_touch = false;  ///< Steers the joystick (mode 3).
  int act_as_booster = 0;       ///< 0 none; 1 picked as booster (portrait arrow); 2 holds a boost.
  int ppt = 0;  ///< Edge mark: 0 none, began near the 1 left, 2 right, 3 bottom edge.

  [[nodiscard]] bool live() const { return !dead; }
  [[nodiscard]] bool steering() const { return !dead && !ignore_motion; }
};

/// The fingers on the game view, their roles and fades, the three control modes that turn them
/// into the wanted heading `twang`, and boosting by button, extra finger and double tap. Its
/// frame steps: stepBoostIndicator, stepFingers (right after it) and stepBoostGlow (later).
class Fingers {
 public:
  struct Links {
    core::GameState& state;
    core::World& world;  ///< The own snake, and setAcceleration.
    const core::View& view;
    const core::Layout& layout;
    core::Preferences& prefs;
    core::Settings& settings;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    Controls& controls;
  };
  explicit Fingers(const Links& links) : links_(links) {}

  /// The finger stage of a touch start (x, y logical units); true when it ends the touch.
  bool start(const TouchPoint& touch);
  /// The finger stage of a touch move.
  void move(const TouchPoint& touch);
  /// The finger stage of a touch end; true when the touch was a finger or the boost touch.
  bool end(const TouchPoint& touch);
  /// The double tap at an unhandled touch start; records the tap.
  void doubleTapStart(const TouchPoint& touch);
  /// A move far from the last tap forgets it, so no double tap can follow.
  void forgetFarTap(const TouchPoint& touch);
  /// unhandledInputUp: a touch that was no finger ends a double-tap boost.
  void doubleTapEnd();

  /// Frame step: the boost button's alpha and the arrow's boost glow while boosting.
  void stepBoostIndicator();
  /// Frame step: finger fades, the arrow pointer's fade, and twang by the mode in force.
  void stepFingers();
  /// Frame step beside the boost sound: the arrow's glow follows the own snake's speed.
  void stepBoostGlow();
  /// A layout pass during play: every finger skips its next drag.
  void skipNextDrags();
  /// The input part of the game reset.
  void reset();
  /// What the game loop steers by.
  [[nodiscard]] core::Steering steering() const;

  static constexpr double kArd = 58;          ///< ard: pointer distance factor in arrow mode.
  static constexpr double kFar = 2147483647;  ///< A tap place that no tap is near.

  std::vector<Finger> fingers;        ///< The fingers in use, oldest first (finger_count = size).
  double fings_xx = 0;                ///< Steering point, logical units from the screen centre.
  double fings_yy = 0;                ///< Steering point, logical units from the screen centre.
  bool has_steering_point = false;    ///< Set by the first finger of the run.
  double fings_rx = 0, fings_ry = 0;  ///< The drawn pointer, following the steering point.
  double twang = 0;                   ///< Wanted heading, radians.
  bool boosting = false;              ///< The boost button is held.
  int boost_touch_id = -1;            ///< The touch holding the boost button; -1 none.
  bool double_tap_accel = false;      ///< A double-tap boost runs.
  bool multi_finger_accel = false;    ///< An extra-finger boost runs (portrait arrow mode).
  int move_controls_touch_id = -1;    ///< The touch holding the flip toggle; -1 none.
  int joystick_side = 1;              ///< 1 left half, 2 right half (controls flipped).
  double last_touch_mtm = -1e9;       ///< When the last tap reached the unhandled stage, ms.
  double ltgx = kFar, ltgy = kFar;    ///< Where it was, logical units.
  bool have_fingers_for_motion = false;  ///< Some live finger steers (each frame).
  bool had_fingers = false;  ///< A finger existed in arrow mode since the pointer was cleared.
  double boost_a = 0;        ///< The boost button's alpha.
  double accel_a = 0;        ///< Boost glow strength of the arrow pointer.
  double accel_fr = 0;       ///< Boost glow phase of the arrow pointer, ticks.
  double arrow_a = 0;        ///< The arrow pointer's alpha.
  double arrow_dead_fr = 0;  ///< The arrow pointer's release drift 0..1.

  /// The controls were flipped by the toggle: lay them out again (repositionControls), move the
  /// minimap dot on the next frame and redraw the length and rank lines.
  std::function<void()> on_controls_flipped = [] {};

 private:
  [[nodiscard]] bool anySteering() const;
  [[nodiscard]] bool ownSnakeAlive() const;
  [[nodiscard]] int mode() const { return links_.controls.playing_as_control_mode; }
  void restartOnHeading();
  void setAcceleration(bool on) { links_.world.setAcceleration(on); }
  void giveRolesInPortrait();
  void steerArrow();

  Links links_;
};

}  // namespace input
