/*
 * Works out where the boost button, joystick and flip toggle stand and whether they show, from the
 * layout, device offsets and game state. The mode must be in force before the visibilities are
 * set, because the boost button and joystick depend on it.
 */
#include "input/controls.hpp"

#include <cmath>

namespace input {
namespace {

constexpr double kFlippaTop = 32;        // Flip toggle below the top edge, logical units.
constexpr double kFlippaTeamShift = 23;  // ... moved right beside the team bars when squarish.

}  // namespace

void Controls::applyModeInForce(const core::Preferences& prefs) {
  playing_as_control_mode = layout_.portrait ? 2 : prefs.control_mode;
}

void Controls::place(const ControlPlacement& placement) {
  playing_as_map_top_left = placement.map_top_left;
  if (placement.map_top_left) {
    bsx = layout_.mww2 + device_.bofx1;
    bsy = layout_.mhh2 + device_.bofy1;
  } else {
    bsx = layout_.mww2 + device_.bofx2;
    bsy = layout_.mhh2 + device_.bofy2;
  }
  jsx = -layout_.mww2 + device_.jofx;
  jsy = layout_.mhh2 + device_.jofy;
  // Mirrors across the vertical centre line: a bsx of 200 stays 200 at amount 0, reaches 0 at 0.5
  // and -200 at 1.
  bsx *= 1 - 2 * placement.fc_dist;
  jsx *= 1 - 2 * placement.fc_dist;
  flippa_x = placement.team_mode && placement.squarish ? kFlippaTeamShift : 0;
  flippa_y = -layout_.mhh2 + kFlippaTop;
  boost.x = bsx;
  boost.y = bsy;
  // Placing also recentres the knob, dropping any offset placeKnob gave it.
  joystick_bg.x = joystick.x = jsx;
  joystick_bg.y = joystick.y = jsy;
  flippa.x = flippa_x;
  flippa.y = flippa_y;
}

void Controls::setBoostButtonVisibility(const core::GameState& state) {
  // The landscape test is needed because portrait itself forces mode 2.
  boost.visible = (playing_as_control_mode == 2 || playing_as_control_mode == 3) &&
                  layout_.landscape && state.playing && !state.choosing_skin;
}

void Controls::setMoveControlsVisibility(const core::GameState& state) {
  flippa.visible = layout_.landscape && !state.choosing_skin;
}

void Controls::setControlsVisibility(const core::GameState& state) {
  joystick_bg.visible = joystick.visible = playing_as_control_mode == 3 && !state.choosing_skin;
}

void Controls::setVisibilities(const core::GameState& state) {
  setBoostButtonVisibility(state);
  setMoveControlsVisibility(state);
  setControlsVisibility(state);
}

void Controls::centreKnob() {
  joystick.x = jsx;
  joystick.y = jsy;
}

void Controls::placeKnob(double twang) {
  // The distance is fixed and y grows downward, so a twang of pi/2 puts the knob 24 units below
  // the centre.
  joystick.x = jsx + kKnobReach * std::cos(twang);
  joystick.y = jsy + kKnobReach * std::sin(twang);
}

}  // namespace input
