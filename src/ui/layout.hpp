#pragma once

#include <functional>
#include <string>

#include "core/build.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "input/controls.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/stage.hpp"

namespace ui {

/// Where the minimap's clip stands on the classic overlay, about the stage centre.
struct MinimapPlacement {
  double scale = 0.75;  ///< 0.75 x force_game_scale.
  double x = 0;         ///< Stage pixels from the stage centre.
  double y = 0;         ///< Stage pixels from the stage centre.
  double layer_x = 0;   ///< Its two live layers inside it, px.
  double layer_y = 0;   ///< px.
};

/// The layout pass and the orientation model. `resize` sets the shared layout values (in
/// `screen`, which touches and controls read, and here) and calls, step by step, each screen's
/// own repositioning; `repositionControls` places the in-game controls; the orientation button's
/// logic forces or locks the stage's turn and stores it under "force_orv".
class Layout {
 public:
  struct Links {
    platform::Stage& stage;
    platform::Device* device;  ///< Null where the device extension is not supported.
    const platform::Clock& clock;
    core::Layout& screen;               ///< The shared values: stage and logical sizes, portrait.
    core::DeviceValues& device_values;  ///< tried_forced_rotation, forced_rotation_works.
    core::GameState& state;
    core::Settings& settings;
    const core::Preferences& prefs;
    input::Controls& controls;
  };
  Layout(const Links& links, const core::BuildFlags& flags);

  /// Lays everything out for the stage's current size and turn; before the end of start-up it
  /// only notes that a layout is owed.
  void resize();
  /// Places the boost button, the joystick, the flip toggle, the team bars and the minimap.
  void repositionControls();
  /// showGame: the menu-to-game blend starts from the menu; the minimap starts invisible and,
  /// unless the skin screen opens, is repainted and shown.
  void showGame();
  /// Asks the stage and the device to turn to orientation `n` (0..3); any other n asks nothing.
  void forceOrientation(int n);
  /// The orientation button's click.
  void orientationClicked();
  /// The start-up's part: a stored "force_orv" of 0..3 is restored and forced, and automatic
  /// rotation is switched off where the button never forced.
  void restoreOrientation(const platform::StoreValue& stored);
  /// The start-up's look: where automatic rotation is off and forcing was tried without
  /// working (iOS starting locked), the button shows itself locked.
  void applyStartLook() const;

  // Layout values (screen holds true_ww, true_hh, ww, hh, mww, mhh, mww2, mhh2, portrait).
  double aww = 0, ahh = 0;          ///< Stage size for the GPU framework and the overlay, px.
  double ratio = 1;                 ///< Width / height.
  bool squarish = false;            ///< ratio under 1.6.
  double wdxo = 0;                  ///< Side inset: round(0.057 x short side), logical units.
  double notch_size = 0;            ///< Safe-area top inset, logical units, at most kMaxNotch.
  double minimap_portrait_ofy = 0;  ///< Notch offsets of single elements: notch_size or 0.
  double servercancelx_portrait_ofy = 0;
  double changebg_portrait_ofy = 0;
  double cosmetic_portrait_ofy = 0;
  double pmaa = 0;                    ///< notch_size when upside down, else 0.
  static constexpr double pmsf = 35;  ///< The portrait main menu's extra lift.
  double all_x = 0, all_y = 0;        ///< Stage centre, px.
  bool want_resize = false;           ///< A resize came before the scene was built.
  bool built_game = false;            ///< Set at the end of start-up.

  // Orientation values.
  int orv = -1;            ///< 0 upright, 1 stage turned right, 2 upside down, 3 turned left.
  int worv = -1;           ///< Wanted orientation.
  int pre_force_orv = -1;  ///< Orientation before the first forcing.
  double tried_forced_rotation_tm = 0;  ///< When the button first forced, ms.
  std::string phone_type;               ///< The device's product name, read once.

  // Control geometry beyond the controls' own.
  double mmw = 0, mmx = 0, mmy = 0;     ///< Minimap at the bottom right: width and top left.
  double mmsz = 24;                     ///< Minimap size, px (setMinimapSize).
  static constexpr double mm_pad = 12;  ///< The minimap's margin, px.
  double mtl_offset = 0;                ///< Minimap layers' extra y: 23 at the top left, else 0.
  double fc_dist = 0;                   ///< Flipped-controls amount 0..1.
  bool team_mode = false;               ///< The game is the two-team mode.
  double sbmc_y = 0;                    ///< y of the two teams' bars' holder, logical units.
  MinimapPlacement minimap;

  // The steps of resize that belong to other components, in their order; each does nothing
  // until Main wires it.
  std::function<void()> on_skip_finger_drags = [] {};  ///< Step 4, while playing.
  std::function<void()> on_stage_size = [] {};         ///< Step 5: GPU stage size and viewport.
  std::function<void()> on_map_placement = [] {};      ///< Step 6: setMapOnTopOrNot, jcfr > 0.
  std::function<void()> on_hud_jump = [] {};           ///< Step 10: want_redraw_boops, forceNext.
  /// Step 11: keyboard, nickname box, scrolling menu text, arrow pointer, mascot.
  std::function<void()> on_place_menu_parts = [] {};
  /// Step 12: learn button, change-skin and privacy buttons, skin OK button.
  std::function<void()> on_place_menu_corners = [] {};
  /// Step 13 after the mode in force, before the three visibility setters: the arrow pointer's
  /// batches are cleared.
  std::function<void()> on_control_mode = [] {};
  /// Step 14: builder, accessory picker, settings panel, extra button.
  std::function<void()> on_place_screens = [] {};
  /// Step 15: trash can, play, team, settings and server buttons, panel backdrops, skin screen.
  std::function<void()> on_place_menu_buttons = [] {};
  /// Step 16: server-code button and the keypad's cancel button.
  std::function<void()> on_place_server_code = [] {};
  /// Step 17 before the layers move: grsz and repaintBackground.
  std::function<void()> on_zoom_and_background = [] {};
  /// Step 17 after the layers move to (all_x, all_y): game view and HUD, final scores, the
  /// server buttons.
  std::function<void()> on_place_game_view = [] {};
  /// Step 17: the layers that sit at the stage centre move to (all_x, all_y).
  std::function<void(double x, double y)> on_centre = [](double, double) {};
  /// repositionControls is done: the images and the minimap clip take the new places.
  std::function<void()> on_controls_placed = [] {};
  /// Step 17, last: the own rank line is redrawn (wumsts).
  std::function<void()> on_layout_done = [] {};
  /// showGame's minimap: alpha 0, and with `show` repainted and shown.
  std::function<void(bool show)> on_show_minimap = [](bool) {};
  /// setLockRotationText, for the orientation button's note.
  std::function<void(bool locked)> on_lock_text = [](bool) {};
  /// The orientation button's look: locked (lock shown) or automatic.
  std::function<void(bool locked)> on_lock_look = [](bool) {};
  /// A line for the development builds' debug lines: an orientation request that failed.
  std::function<void(const std::string& line)> on_debug_line = [](const std::string&) {};

  static constexpr double kMaxNotch = 90;         ///< Logical units.
  static constexpr double kForceTestMs = 458;     ///< A turn within this proves forcing works.
  static constexpr double kPortraitRatio = 0.95;  ///< Below: portrait.
  static constexpr double kSquarishRatio = 1.6;   ///< Below: squarish.

 private:
  void readOrientation();
  void testForcedRotation(int orv_before);
  void readNotch();
  void applyPhoneModel();
  void storeOrientation(int value);

  Links links_;
  core::BuildFlags flags_;
};

/// The notch offsets that a product name zeroes: all four, the server-list close offset only,
/// or none.
enum class NotchRule { kKeepAll, kZeroServerCancel, kZeroAll };
[[nodiscard]] NotchRule notchRule(const std::string& phone_type);

}  // namespace ui
