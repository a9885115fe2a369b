/*
 * Runs the last phase of start-up: it turns stored settings into live state and fires the hooks of
 * other components in one fixed sequence. Small helpers settle what an odd stored value means, so
 * the later steps deal with plain flags and numbers. Preferences go from the store to the controls
 * and the layout before the screens are created, and the hook that applies them runs only once the
 * screens exist.
 */
#include "ui/start_up.hpp"

#include <string>
#include <string_view>

#include "ui/final_scores.hpp"

namespace ui {
namespace {

constexpr int kClassic = 1;
constexpr int kJoystick = 3;

// A switch that is on unless the store says "no" (a missing key means on).
bool onUnlessNo(const core::Settings& settings, std::string_view key) {
  // The match is exact, so "No" or "0" still counts as on; `onIfYes` is as strict the other way,
  // and "Yes" or "1" counts as off.
  return settings.text(key) != "no";
}

// A switch that is on only when the store says "yes".
bool onIfYes(const core::Settings& settings, std::string_view key) {
  return settings.text(key) == "yes";
}

// A stored number, or a text that is its own number written back.
std::optional<double> storedNumber(const core::Settings& settings, std::string_view key) {
  const platform::StoreValue value = settings.getSo(key);
  if (const double* n = std::get_if<double>(&value)) return *n;
  if (const std::string* text = std::get_if<std::string>(&value))
    return core::parseDecimalText(*text);
  return std::nullopt;
}

}  // namespace

StartValues readStartValues(const core::Settings& settings) {
  StartValues values;
  values.rated = settings.text("rated") == "1";
  const std::optional<double> type = storedNumber(settings, "build_skin_type");
  // An empty result and numbers below 2 fall to 1: a stored 1.9 gives 1, a stored 7 gives 2.
  values.build_skin_mode = type && *type >= 2 ? 2 : 1;
  return values;
}

void readStoredPreferences(const core::Settings& settings, core::Preferences& prefs) {
  // An empty result leaves `control_mode` as the caller had it, while the switches below are
  // overwritten on every call.
  if (auto mode = settings.wholeNumber("control_mode_b", kClassic, kJoystick)) {
    prefs.control_mode = *mode;
  }
  prefs.flipped_controls = onIfYes(settings, "flipped_controls");
  prefs.shpns = onUnlessNo(settings, "show_player_names");
  prefs.fmn = onUnlessNo(settings, "fade_my_name");
  prefs.high_quality = onUnlessNo(settings, "high_quality");
  prefs.wiggling_food = onUnlessNo(settings, "wiggling_food");
  prefs.map_top_left = onUnlessNo(settings, "map_top_left");
  prefs.double_tap_boost_enabled = onUnlessNo(settings, "double_tap_boost");
  prefs.look_ahead = onIfYes(settings, "look_ahead");
  prefs.new_music = onUnlessNo(settings, "new_music");
  prefs.new_sounds = onUnlessNo(settings, "new_sounds");
  prefs.save_nick = onIfYes(settings, "save_nick");
  prefs.sound_enabled = onUnlessNo(settings, "sound_enabled");
  prefs.music_enabled = onUnlessNo(settings, "music_enabled2");
}

void StartUp::finish() {
  const double before = links_.clock.now();
  on_finish_textures();
  links_.trace.write("finishTextures took " + decimalText(links_.clock.now() - before));
  const StartValues start = readStartValues(links_.settings);
  links_.state.rated = start.rated;
  build_skin_mode = start.build_skin_mode;
  on_rating_setup();
  on_background(links_.settings.getSo("bgn"));
  readStoredPreferences(links_.settings, links_.prefs);
  // Copied only after the preferences are read; any earlier, the controls would start with the
  // mode held before loading.
  links_.controls.playing_as_control_mode = links_.prefs.control_mode;
  fc_dist = links_.prefs.flipped_controls ? 1 : 0;
  links_.layout.fc_dist = fc_dist;
  links_.layout.restoreOrientation(links_.settings.getSo("force_orv"));
  createScreens();
  on_apply_preferences(links_.prefs);
  links_.layout.applyStartLook();
  on_prepare_sounds();
  on_start_menu_music();
  on_upgrade_legacy_skin();
  links_.settings.setSo("stgalertdone", std::string("4"), links_.clock.now());  // Started before.
  on_touch_delay(kMenuTouchDelay);
  on_register_frames();
  // The flag goes up before the call below, so `resize` runs with it set and after the creation
  // hooks have returned.
  links_.layout.built_game = true;
  links_.layout.resize();
  on_development_timings();
}

// The hooks are called without a check: an unwired one is the empty default from the header, but
// one assigned an empty std::function would throw here and stop start-up halfway.
void StartUp::createScreens() const {
  on_create_panel_backdrops();
  on_create_game_images();
  on_create_keypad();
  on_create_hud();
  on_create_main_menu();
  on_create_trash();
  on_create_team_buttons();
  on_create_skin_buttons();
  on_create_server_buttons();
  on_create_boost_sides();
  on_create_checkboxes();
  on_create_orientation();
  on_create_settings_buttons();
  on_create_skin_ok();
  on_create_builder();
  on_create_accessories();
  on_create_spinner();
  on_create_nick_box();
  on_place_checkboxes();
  on_create_mascot();
  on_spinner_on_top();
  on_create_keyboard();
}

}  // namespace ui
