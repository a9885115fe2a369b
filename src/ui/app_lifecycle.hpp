#pragma once

#include <functional>

#include "core/build.hpp"
#include "core/game_state.hpp"
#include "core/preferences.hpp"
#include "input/touches.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/stage.hpp"
#include "platform/system.hpp"
#include "ui/layout.hpp"
#include "ui/settings/settings_panel.hpp"

namespace ui {

/// The app's life events: a turn of the device, a resize of the stage, going to the background
/// (drawing pauses, the loops stop, queued touches are dropped and a panel opened a moment ago
/// closes) and coming back (drawing resumes, the stopped loops start again).
class AppLifecycle {
 public:
  struct Links {
    platform::Stage& stage;
    platform::Device* device;  ///< Null where the device extension is not supported.
    platform::System& system;
    const platform::Clock& clock;
    core::GameState& state;
    const core::Preferences& prefs;  ///< auto_orient.
    input::Touches& touches;
    Layout& layout;
    SettingsPanel& settings_panel;
  };
  AppLifecycle(const Links& links, const core::BuildFlags& flags) : links_(links), flags_(flags) {}

  /// The constructor's registration: orientation and resize where the device extension is
  /// supported; activation, deactivation and keep-awake on every build but the desktop one.
  void registerHandlers();

  /// orientationChangedHandler: records the device's turn as the wanted orientation.
  void orientationChanged(platform::Orientation orientation);
  /// onStageResize: the layout pass.
  void onStageResize() { links_.layout.resize(); }
  /// onStageDeactivate.
  void deactivate();
  /// onStageActive.
  void activate();

  // What the other components do; Main wires them.
  std::function<void()> on_destroy_music_slowdown = [] {};
  std::function<void()> on_pause_drawing = [] {};   ///< The GPU framework stops.
  std::function<void()> on_resume_drawing = [] {};  ///< The GPU framework starts again.
  /// The boost loop, the menu loop and the game song stop; their channels are remembered.
  std::function<void()> on_stop_loops = [] {};
  /// The remembered loops play again from their start (the boost loop at volume 0).
  std::function<void()> on_restart_loops = [] {};
  /// The skin screen closes at once when it opened less than kFreshMs before `now` (ms).
  std::function<void(double now)> on_close_fresh_skin_screen = [](double) {};
  /// The server list hides at once when it opened less than kFreshMs before `now` (ms).
  std::function<void(double now)> on_close_fresh_servers = [](double) {};

  /// A panel open for less than this when the app leaves was opened by mistake, ms.
  static constexpr double kFreshMs = 200;

 private:
  Links links_;
  core::BuildFlags flags_;
};

}  // namespace ui
