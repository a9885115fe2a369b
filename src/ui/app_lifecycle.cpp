/*
 * Connects the stage's and device's events to the rest of the app, pausing drawing and sound when
 * it leaves and restoring them when it returns.
 */
#include "ui/app_lifecycle.hpp"

namespace ui {

void AppLifecycle::registerHandlers() {
  if (links_.device != nullptr && links_.device->supported()) {
    // The handlers capture this, so the object must stay at its address while they are installed.
    links_.device->on_orientation_change = [this](platform::Orientation o) {
      orientationChanged(o);
    };
    links_.stage.on_resize = [this](const platform::ResizeEvent&) { onStageResize(); };
  }
  if (flags_.is_mac) return;
  links_.stage.on_activate = [this] { activate(); };
  links_.stage.on_deactivate = [this] { deactivate(); };
  links_.system.setKeepAwake(true);
}

void AppLifecycle::orientationChanged(platform::Orientation orientation) {
  if (!links_.prefs.auto_orient) return;
  const int n = static_cast<int>(orientation);
  // Other values leave the last wanted orientation in place.
  if (n >= 0 && n <= 3) links_.layout.worv = n;
}

void AppLifecycle::deactivate() {
  // Read once so that all three freshness checks share one instant: a panel opened 150 ms ago
  // closes, one opened 200 ms ago stays.
  const double now = links_.clock.now();
  on_destroy_music_slowdown();
  links_.state.rendering_paused = true;
  on_pause_drawing();
  links_.touches.cancelDelayedTouches();
  on_stop_loops();
  SettingsPanel& panel = links_.settings_panel;
  if (panel.settings_shown && now - panel.settings_shown_at_tm < kFreshMs) panel.close();
  on_close_fresh_skin_screen(now);
  on_close_fresh_servers(now);
}

void AppLifecycle::activate() {
  links_.state.rendering_paused = false;
  on_resume_drawing();
  on_restart_loops();
}

}  // namespace ui
