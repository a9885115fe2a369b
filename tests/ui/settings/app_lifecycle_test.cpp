#include "ui/app_lifecycle.hpp"

#include <gtest/gtest.h>

#include "ui/settings/rig.hpp"

namespace {

using settings_testing::Rig;
using Row = ui::SettingsPanel::SwitchRow;

TEST(AppLifecycle, LeavingTheAppCancelsQueuedTouchesAndClosesAPanelJustOpened) {
  Rig rig;
  int paused = 0, resumed = 0, stopped = 0, restarted = 0;
  rig.app.on_pause_drawing = [&paused] { ++paused; };
  rig.app.on_resume_drawing = [&resumed] { ++resumed; };
  rig.app.on_stop_loops = [&stopped] { ++stopped; };
  rig.app.on_restart_loops = [&restarted] { ++restarted; };
  rig.panel.open();
  rig.frames(3);  // 24 ms later, a touch on a switch is still waiting in the queue.
  ui::Checkbox& names = *rig.panel.settings_chks[Row::kNames].box;
  const auto r = *names.btn->stageBounds();
  const double x = (r.left + r.right) / 2;
  const double y = (r.top + r.bottom) / 2;
  rig.stage.touchBegin(1, x, y);
  rig.stage.touchEnd(1, x, y);
  rig.stage.on_deactivate();
  EXPECT_TRUE(rig.state.rendering_paused);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(rig.panel.hiding_settings);
  EXPECT_EQ(rig.menu_locks, 0);
  rig.stage.on_activate();  // Back at once: the queued phases come due after it.
  EXPECT_FALSE(rig.state.rendering_paused);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(restarted, 1);
  rig.frames(30);
  EXPECT_TRUE(rig.prefs.shpns);  // The queued tap clicked nothing.
  EXPECT_FALSE(rig.panel.settings_shown);
  EXPECT_FALSE(rig.layers.settings_layer->visible);

  // Closed before its first fade frame, the panel still ends, and the menu opens it again.
  rig.panel.open();
  rig.stage.on_deactivate();
  rig.stage.on_activate();
  rig.frames(2);
  EXPECT_FALSE(rig.panel.settings_shown);
  rig.panel.open();
  EXPECT_TRUE(rig.panel.settings_shown);

  // Open for 200 ms or more, it stays, and a tap queued as the app left clicks nothing.
  Rig later;
  later.panel.open();
  later.frames(25);  // 200 ms.
  const auto s = *later.panel.settings_chks[Row::kNames].box->btn->stageBounds();
  later.stage.touchBegin(1, (s.left + s.right) / 2, (s.top + s.bottom) / 2);
  later.stage.touchEnd(1, (s.left + s.right) / 2, (s.top + s.bottom) / 2);
  later.stage.on_deactivate();
  later.stage.on_activate();
  later.frames(5);
  EXPECT_TRUE(later.panel.settings_shown);
  EXPECT_FALSE(later.panel.hiding_settings);
  EXPECT_TRUE(later.prefs.shpns);
  later.tap(*later.panel.settings_chks[Row::kNames].box->btn);  // A new tap does click.
  EXPECT_FALSE(later.prefs.shpns);
}

TEST(AppLifecycle, TurnsAreRecordedResizesLayOutAndTheDesktopHasNoActivation) {
  Rig rig;
  rig.device.turn(platform::Orientation::kUpsideDown);
  EXPECT_EQ(rig.layout.worv, 2);
  rig.prefs.auto_orient = false;
  rig.device.turn(platform::Orientation::kTurnedLeft);
  EXPECT_EQ(rig.layout.worv, 2);
  rig.stage.resize(720, 1280);
  EXPECT_TRUE(rig.screen.portrait);
  EXPECT_GE(rig.panel.mode_btns[0]->sx, 5000);  // The panel laid itself out again.
  EXPECT_TRUE(rig.system.keep_awake);

  core::BuildFlags desktop;
  desktop.is_mac = true;
  Rig mac(1280, 720, "en", nullptr, desktop);
  mac.stage.on_deactivate();
  EXPECT_FALSE(mac.state.rendering_paused);
  EXPECT_FALSE(mac.system.keep_awake);

  Rig no_device;
  no_device.device.is_supported = false;
  no_device.stage.on_resize = [](const platform::ResizeEvent&) {};
  no_device.device.on_orientation_change = [](platform::Orientation) {};
  no_device.app.registerHandlers();
  no_device.stage.resize(720, 1280);
  EXPECT_FALSE(no_device.screen.portrait);
}

}  // namespace
