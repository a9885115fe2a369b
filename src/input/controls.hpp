#pragma once

#include "core/build.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"

namespace input {

/// How one on-screen control is to be drawn: about its centre, in logical units from the
/// screen centre.
struct ControlImage {
  double x = 0;
  double y = 0;
  double scale = 1;
  double alpha = 1;
  bool visible = true;
};

/// What the controls' placement depends on beyond the screen.
struct ControlPlacement {
  bool map_top_left = true;  ///< playing_as_map_top_left: the minimap sits at the top left.
  double fc_dist = 0;        ///< Flipped-controls amount 0..1: mirrors boost button and joystick.
  bool team_mode = false;    ///< The two-team mode: the flip toggle moves aside.
  bool squarish = false;     ///< Width / height under 1.6.
};

/// The in-game controls as values: where the boost button, the joystick and the flip toggle
/// stand, whether they show, their alphas, and the control mode in force. The renderer draws
/// them from `boost`, `joystick_bg`, `joystick` and `flippa`.
class Controls {
 public:
  Controls(const core::Layout& layout, const core::DeviceValues& device)
      : layout_(layout), device_(device) {}

  /// The control mode in force: arrow in portrait, the chosen one in landscape.
  void applyModeInForce(const core::Preferences& prefs);
  /// repositionControls, the controls' part: boost button, joystick, flip toggle.
  void place(const ControlPlacement& placement);
  /// setBoostButtonVisibility: modes 2 and 3 in landscape, while playing, not on the skin screen.
  void setBoostButtonVisibility(const core::GameState& state);
  /// setMoveControlsVisibility: the flip toggle in landscape, not on the skin screen.
  void setMoveControlsVisibility(const core::GameState& state);
  /// setControlsVisibility: the joystick in mode 3, not on the skin screen.
  void setControlsVisibility(const core::GameState& state);
  /// The three visibility setters in their order.
  void setVisibilities(const core::GameState& state);
  /// The knob to the joystick centre (a game starts).
  void centreKnob();
  /// The knob kKnobReach from the joystick centre toward `twang` (radians).
  void placeKnob(double twang);

  static constexpr double kFlippaA = 0.15;    ///< flippa_a: the flip toggle's resting alpha.
  static constexpr double kFlippaHeld = 0.5;  ///< The flip toggle's alpha while held.
  static constexpr double kKnobReach = 24;    ///< Knob distance from the centre, logical units.

  int playing_as_control_mode = 2;      ///< Mode in force: 1 classic, 2 arrow, 3 joystick.
  bool playing_as_map_top_left = true;  ///< The minimap sits at the top left (last placement).
  double bsx = 0, bsy = 0;              ///< Boost button centre, logical units from the centre.
  double jsx = 0, jsy = 0;              ///< Joystick centre, logical units from the centre.
  double flippa_x = 0, flippa_y = 0;    ///< Flip toggle centre, logical units from the centre.

  ControlImage boost{0, 0, 0.35, 0.3, false};       ///< boost_ii.
  ControlImage joystick_bg{0, 0, 0.7, 0.35, true};  ///< joystick_bg_ii, the base.
  ControlImage joystick{0, 0, 0.375, 0.35, true};   ///< joystick_ii, the knob.
  ControlImage flippa{0, 0, 0.33, kFlippaA, true};  ///< flippa_ii, the flip toggle.

 private:
  const core::Layout& layout_;
  const core::DeviceValues& device_;
};

}  // namespace input
