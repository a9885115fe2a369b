#pragma once

#include <functional>

#include "core/build.hpp"
#include "core/game_state.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "input/controls.hpp"
#include "platform/clock.hpp"
#include "platform/store.hpp"
#include "platform/trace.hpp"
#include "ui/layout.hpp"

namespace ui {

/// What start-up reads from the store beside the preferences proper.
struct StartValues {
  bool rated = false;       ///< "rated" is "1": the review prompt was shown.
  int build_skin_mode = 1;  ///< "build_skin_type": 2 for a stored 2 or more, else 1.
};

/// Preferences 1 and 2: "rated" and "build_skin_type".
[[nodiscard]] StartValues readStartValues(const core::Settings& settings);
/// Preferences 4 to 17 into `prefs`: the control mode and every switch, each by its own rule.
void readStoredPreferences(const core::Settings& settings, core::Preferences& prefs);

/// The end of start-up (finishRootCreated), its steps in their order. The steps that belong to
/// other components are hooks that Main wires; the screens' creation is one hook per screen, in
/// the order the menus are built.
class StartUp {
 public:
  struct Links {
    core::Settings& settings;
    core::Preferences& prefs;
    core::GameState& state;
    input::Controls& controls;
    Layout& layout;
    const platform::Clock& clock;
    platform::Trace& trace;
  };
  explicit StartUp(const Links& links) : links_(links) {}

  /// Runs every step once.
  void finish();

  int build_skin_mode = 1;  ///< The builder's mode at start (1 or 2).
  double fc_dist = 0;       ///< 1 when the controls start flipped.

  std::function<void()> on_finish_textures = [] {};  ///< Step 1, timed in the trace.
  std::function<void()> on_rating_setup = [] {};     ///< Step 3: the rating extension.
  /// Step 4: the stored background, forced (setBackground).
  std::function<void(const platform::StoreValue& bgn)> on_background =
      [](const platform::StoreValue&) {};

  // Step 7: every screen creates its images and controls, in this order.
  std::function<void()> on_create_panel_backdrops = [] {};   ///< 1: settings, servers, arrow.
  std::function<void()> on_create_game_images = [] {};       ///< 2: glyph, food... and tables.
  std::function<void()> on_create_keypad = [] {};            ///< 3: keypad digits and buttons.
  std::function<void()> on_create_hud = [] {};               ///< 4: segments, HUD, controls.
  std::function<void()> on_create_main_menu = [] {};         ///< 5: backdrop... play buttons.
  std::function<void()> on_create_trash = [] {};             ///< 6: the trash can.
  std::function<void()> on_create_team_buttons = [] {};      ///< 6: the two team buttons.
  std::function<void()> on_create_skin_buttons = [] {};      ///< 7: change skin, change bg.
  std::function<void()> on_create_server_buttons = [] {};    ///< 8: server list and code.
  std::function<void()> on_create_boost_sides = [] {};       ///< 9: privacy, boost sides.
  std::function<void()> on_create_checkboxes = [] {};        ///< 10: notice and checkboxes.
  std::function<void()> on_create_orientation = [] {};       ///< 11: orientation, sound, music.
  std::function<void()> on_create_settings_buttons = [] {};  ///< 12: settings and " OK ".
  std::function<void()> on_create_skin_ok = [] {};           ///< 13.
  std::function<void()> on_create_builder = [] {};           ///< 14.
  std::function<void()> on_create_accessories = [] {};       ///< 15.
  std::function<void()> on_create_spinner = [] {};           ///< 16: the connect spinner.
  std::function<void()> on_create_nick_box = [] {};          ///< 16: the nickname box.
  std::function<void()> on_place_checkboxes = [] {};         ///< 16: checkboxes on layers.
  std::function<void()> on_create_mascot = [] {};            ///< 16: createPJ.
  std::function<void()> on_spinner_on_top = [] {};           ///< 16: spinner added last.
  std::function<void()> on_create_keyboard = [] {};          ///< 17.

  /// Step 8: setHighQuality, setDoubleTapBoostEnabled, setSaveNick, setSoundEnabled,
  /// setMusicEnabled with the stored values, then redrawNickBox.
  std::function<void(const core::Preferences&)> on_apply_preferences =
      [](const core::Preferences&) {};
  std::function<void()> on_prepare_sounds = [] {};              ///< Step 10.
  std::function<void()> on_start_menu_music = [] {};            ///< Step 11.
  std::function<void()> on_upgrade_legacy_skin = [] {};         ///< Step 12: "custom_skin".
  std::function<void(int frames)> on_touch_delay = [](int) {};  ///< Step 13: setTouchDelay.
  std::function<void()> on_register_frames = [] {};      ///< Step 14: oef on the root's frames.
  std::function<void()> on_development_timings = [] {};  ///< Step 17, development builds.

  static constexpr int kMenuTouchDelay = 2;  ///< Menus take touches this many frames late.

 private:
  void createScreens() const;

  Links links_;
};

}  // namespace ui
