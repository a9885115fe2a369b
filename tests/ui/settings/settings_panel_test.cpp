#include "ui/settings/settings_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "ui/settings/rig.hpp"

namespace {

using settings_testing::readBack;
using settings_testing::Rig;
using Row = ui::SettingsPanel::SwitchRow;

std::string stored(const Rig& rig, const std::string& key) { return rig.settings.text(key); }

/// True while a button can be touched: enabled, on screen and with its image shown.
bool touchable(const ui::Button& b) { return !b.disabled() && b.holder->visible && b.sx < 5000; }

TEST(SettingsPanel, EverySwitchIsStoredAtOnceChangesItsFlagAndSurvivesARestart) {
  Rig rig;
  rig.openPanel();
  ASSERT_EQ(rig.panel.stgsa, 1);
  struct Case {
    Row row;
    bool core::Preferences::*flag;
    const char* key;
  };
  const Case cases[] = {
      {Row::kNames, &core::Preferences::shpns, "show_player_names"},
      {Row::kFadeName, &core::Preferences::fmn, "fade_my_name"},
      {Row::kQuality, &core::Preferences::high_quality, "high_quality"},
      {Row::kWiggle, &core::Preferences::wiggling_food, "wiggling_food"},
      {Row::kMapTop, &core::Preferences::map_top_left, "map_top_left"},
      {Row::kDoubleTap, &core::Preferences::double_tap_boost_enabled, "double_tap_boost"},
      {Row::kLookAhead, &core::Preferences::look_ahead, "look_ahead"},
      {Row::kNewMusic, &core::Preferences::new_music, "new_music"},
      {Row::kNewSounds, &core::Preferences::new_sounds, "new_sounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const bool before = rig.prefs.*c.flag;
    ui::Checkbox& box = *rig.panel.settings_chks[c.row].box;
    rig.tap(*box.btn);
    EXPECT_EQ(rig.prefs.*c.flag, !before);
    EXPECT_EQ(stored(rig, c.key), before ? "no" : "yes");
    EXPECT_EQ(box.checkmark_ii->visible, !before);
    EXPECT_DOUBLE_EQ(box.label_batch->alpha, before ? 0.4 : 1);
    // A tap on the label, right of the box, does nothing.
    const auto r = box.label_batch->boundsIn(nullptr);
    ASSERT_TRUE(r);
    rig.stage.touchBegin(2, r->x + r->width * 0.7, r->y + r->height / 2);
    rig.frames(3);
    rig.stage.touchEnd(2, r->x + r->width * 0.7, r->y + r->height / 2);
    rig.frames(3);
    EXPECT_EQ(rig.prefs.*c.flag, !before);
  }
  rig.settings.flushWhenDue(rig.clock.now() + 1001);
  EXPECT_GE(rig.store.flushes, 1);
  const core::Preferences after = readBack(rig.store);
  for (const Case& c : cases) EXPECT_EQ(after.*c.flag, rig.prefs.*c.flag) << c.key;

  // Best graphics off widens the spacing of the snakes made from now on, and a restart with
  // that store starts with it off.
  EXPECT_FALSE(rig.prefs.high_quality);
  const auto snake = rig.world.newSnake(5, 0, 0, 0, 0, {});
  EXPECT_NEAR(snake->bsep / rig.world.obsep, 1.07 * rig.world.bsep_mult_1, 1e-9);
  Rig restarted(1280, 720, "en", &rig.store);
  EXPECT_DOUBLE_EQ(restarted.world.bsep_mult_2, 1.07);
  EXPECT_FALSE(restarted.panel.settings_chks[Row::kQuality].box->checkmark_ii->visible);
}

TEST(SettingsPanel, WorksAfterAnotherGlContextCameAndWent) {
  // Other tests of this program make and delete their own contexts, which leaves none current.
  settings_testing::gpu();
  { display_testing::OffscreenGl other; }
  Rig rig;
  rig.openPanel();
  rig.tap(*rig.panel.mode_btns[1]);
  EXPECT_EQ(rig.prefs.control_mode, 1);
  const paint::Bitmap shot = rig.draw();
  EXPECT_TRUE(std::any_of(shot.pixels.begin(), shot.pixels.end(), [](std::uint32_t p) {
    return (p >> 24) != 0;
  })) << "nothing drawn";
}

TEST(SettingsPanel, ControlModesAndBoostSidesTakeEffectAndSurviveARestart) {
  Rig rig;
  rig.openPanel();
  ui::SettingsPanel& p = rig.panel;
  ui::Checkbox& double_tap = *p.settings_chks[Row::kDoubleTap].box;
  ASSERT_TRUE(touchable(*p.boostleftbtn));

  rig.tap(*p.mode_btns[1]);  // Classic.
  EXPECT_EQ(rig.prefs.control_mode, 1);
  EXPECT_EQ(rig.controls.playing_as_control_mode, 1);
  EXPECT_EQ(stored(rig, "control_mode_b"), "1");
  EXPECT_FALSE(touchable(*p.boostleftbtn));
  EXPECT_FALSE(touchable(*p.boostrightbtn));
  EXPECT_FALSE(double_tap.holder->visible);
  const bool double_tap_before = rig.prefs.double_tap_boost_enabled;
  rig.tap(*double_tap.btn);  // Hidden and disabled: nothing happens.
  EXPECT_EQ(rig.prefs.double_tap_boost_enabled, double_tap_before);

  rig.tap(*p.mode_btns[2]);  // Joystick: the sides come back with their joystick icons.
  EXPECT_EQ(rig.controls.playing_as_control_mode, 3);
  EXPECT_EQ(stored(rig, "control_mode_b"), "3");
  EXPECT_TRUE(touchable(*p.boostleftbtn));
  EXPECT_TRUE(double_tap.holder->visible);
  rig.frames(40);
  EXPECT_DOUBLE_EQ(p.cmbh_ii->x, p.mode_btns[2]->sx);  // The highlight follows the choice.
  EXPECT_DOUBLE_EQ(p.cmbh_ii->y, p.mode_btns[2]->sy);

  rig.tap(*p.boostleftbtn);
  EXPECT_TRUE(rig.prefs.flipped_controls);
  EXPECT_EQ(rig.layout.fc_dist, 1);
  EXPECT_EQ(stored(rig, "flipped_controls"), "yes");
  EXPECT_DOUBLE_EQ(p.boostside_h_ii->x, p.boostleftbtn->sx);

  const core::Preferences after = readBack(rig.store);
  EXPECT_EQ(after.control_mode, 3);
  EXPECT_TRUE(after.flipped_controls);
  Rig restarted(1280, 720, "en", &rig.store);
  EXPECT_EQ(restarted.layout.fc_dist, 1);

  // In a game the boost button slides to the other side when the flip is undone.
  rig.closePanel();
  rig.layout.repositionControls();
  const double flipped_x = rig.controls.bsx;
  EXPECT_LT(flipped_x, 0);
  rig.state.playing = true;
  rig.prefs.flipped_controls = false;
  rig.frames(5);
  EXPECT_GT(rig.layout.fc_dist, 0);
  EXPECT_LT(rig.layout.fc_dist, 1);
  rig.frames(200);
  EXPECT_EQ(rig.layout.fc_dist, 0);
  EXPECT_DOUBLE_EQ(rig.controls.bsx, -flipped_x);
}

TEST(SettingsPanel, SoundAndMusicButtonsStoreHideTheirSwitchAndDecideTheClick) {
  Rig rig;
  rig.openPanel();
  ui::SettingsPanel& p = rig.panel;
  int sounds = rig.click_sounds;
  rig.tap(*p.soundbtn);  // Turning sound off still clicks: the click comes first.
  EXPECT_EQ(rig.click_sounds, sounds + 1);
  EXPECT_FALSE(rig.prefs.sound_enabled);
  EXPECT_EQ(stored(rig, "sound_enabled"), "no");
  EXPECT_FALSE(p.settings_chks[Row::kNewSounds].box->holder->visible);
  EXPECT_TRUE(p.settings_chks[Row::kNewSounds].box->btn->disabled());
  sounds = rig.click_sounds;
  rig.tap(*p.soundbtn);  // Turning it on plays none.
  EXPECT_EQ(rig.click_sounds, sounds);
  EXPECT_TRUE(rig.prefs.sound_enabled);
  EXPECT_TRUE(p.settings_chks[Row::kNewSounds].box->holder->visible);

  rig.tap(*p.musicbtn);
  EXPECT_FALSE(rig.prefs.music_enabled);
  EXPECT_FALSE(rig.menu_music);
  EXPECT_EQ(stored(rig, "music_enabled2"), "no");
  EXPECT_FALSE(p.settings_chks[Row::kNewMusic].box->holder->visible);
  EXPECT_FALSE(readBack(rig.store).music_enabled);

  // A restart with music off opens the panel without "New music".
  Rig restarted(1280, 720, "en", &rig.store);
  restarted.openPanel();
  EXPECT_FALSE(restarted.panel.settings_chks[Row::kNewMusic].box->holder->visible);
  restarted.tap(*restarted.panel.musicbtn);
  EXPECT_TRUE(restarted.menu_music);
  EXPECT_TRUE(restarted.panel.settings_chks[Row::kNewMusic].box->holder->visible);
}

TEST(SettingsPanel, OpensOnlyFromTheIdleMenuFadesIn20TicksAndOut) {
  struct Case {
    const char* why;
    void (*set)(core::GameState&);
  };
  const Case refused[] = {
      {"playing", [](core::GameState& s) { s.playing = true; }},
      {"death pending", [](core::GameState& s) { s.dead_mtm = 5; }},
      {"paused", [](core::GameState& s) { s.rendering_paused = true; }},
  };
  for (const Case& c : refused) {
    Rig rig;
    c.set(rig.state);
    rig.panel.open();
    EXPECT_FALSE(rig.panel.settings_shown) << c.why;
  }
  Rig rig;
  rig.panel.open();
  EXPECT_TRUE(rig.panel.settings_shown);
  EXPECT_EQ(rig.menu_locks, 1);
  rig.panel.open();  // Already open: nothing more.
  EXPECT_EQ(rig.menu_locks, 1);
  rig.frames(10, 8);  // Ten ticks: half way.
  EXPECT_NEAR(rig.panel.stgsa, 0.5, 1e-9);
  EXPECT_TRUE(rig.layers.settings_layer->visible);
  rig.frames(10, 8);
  EXPECT_NEAR(rig.panel.stgsa, 1, 1e-9);
  rig.closePanel();
  EXPECT_FALSE(rig.panel.settings_shown);
  EXPECT_FALSE(rig.layers.settings_layer->visible);
  EXPECT_EQ(rig.menu_locks, 0);
  EXPECT_TRUE(rig.panel.settingsokbtn->disabled());
  for (const auto& b : rig.panel.mode_btns) EXPECT_TRUE(b->disabled());
}

TEST(SettingsPanel, PortraitKeepsModesBoostSidesAndMapOnTopOffScreenAndShowsTheNotice) {
  Rig landscape;
  landscape.openPanel();
  double y = -168;
  for (const auto& s : landscape.panel.settings_chks) {
    EXPECT_DOUBLE_EQ(s.box->btn->sy, y);
    EXPECT_DOUBLE_EQ(s.box->btn->sx, 78);
    y += 42;
  }
  EXPECT_FALSE(landscape.panel.orientation_notice_mc->visible);

  Rig portrait(720, 1280);
  portrait.openPanel();
  const ui::SettingsPanel& p = portrait.panel;
  EXPECT_TRUE(p.orientation_notice_mc->visible);
  for (const auto& b : p.mode_btns) EXPECT_FALSE(touchable(*b));
  EXPECT_FALSE(touchable(*p.boostleftbtn));
  EXPECT_GE(p.settings_chks[Row::kMapTop].box->btn->sx, 5000);
  y = -148;  // Eight rows, started as if there were nine: 21 units above centred.
  for (const auto& s : p.settings_chks) {
    if (!s.exists_in_portrait) continue;
    EXPECT_DOUBLE_EQ(s.box->btn->sy, y);
    EXPECT_DOUBLE_EQ(s.box->btn->sx, -56);
    y += 42;
  }
  EXPECT_DOUBLE_EQ(p.orientationbtn->sy, 188 + 60);
}

TEST(SettingsPanel, TheOrientationButtonLearnsThatForcingFailsThenLocksAndUnlocks) {
  Rig rig;  // The fake stage ignores the requested turns.
  rig.openPanel();
  ui::SettingsPanel& p = rig.panel;
  EXPECT_EQ(p.ttr_txo.w, 0);  // Never tried: no note.
  rig.tap(*p.orientationbtn);
  EXPECT_TRUE(rig.device_values.tried_forced_rotation);
  rig.clock.now_ms += 500;
  rig.stage.auto_orients = false;
  rig.tap(*p.orientationbtn);  // Automatic rotation goes on, and the note says so.
  EXPECT_TRUE(rig.stage.auto_orients);
  EXPECT_GT(p.ttr_txo.w, 0);
  const double automatic_w = p.ttr_txo.w;
  EXPECT_NEAR(p.ttr_txh->x + p.ttr_txo.w / 2, p.orientationbtn->sx, 1e-9);
  rig.tap(*p.orientationbtn);  // And off again: locked.
  EXPECT_FALSE(rig.stage.auto_orients);
  EXPECT_NE(p.ttr_txo.w, automatic_w);
  EXPECT_TRUE(p.orientationbtn->holder->childAt(3)->visible);  // The lock shows.
  EXPECT_FALSE(p.orientationbtn->holder->childAt(2)->visible);
}

TEST(SettingsPanel, ThePrivacyButtonOpensTheWebHostsPageAndNothingWithoutOne) {
  core::BuildFlags android;
  Rig rig(1280, 720, "en", nullptr, android);
  rig.openPanel();
  ASSERT_TRUE(rig.panel.pvpbtn);
  rig.tap(*rig.panel.pvpbtn);
  ASSERT_EQ(rig.system.opened_links.size(), 1U);
  EXPECT_EQ(rig.system.opened_links[0], "https://game.test:8443/privacyapp/");
  rig.web_host.clear();
  rig.tap(*rig.panel.pvpbtn);
  EXPECT_EQ(rig.system.opened_links.size(), 1U);

  core::BuildFlags ios;
  ios.is_android = false;
  Rig apple(1280, 720, "en", nullptr, ios);
  EXPECT_FALSE(apple.panel.pvpbtn);
}

}  // namespace

namespace {

TEST(SettingsPanel, TheNotchPushesTheNoticeAndSaveSwitchDownUprightAndTheOkUpUpsideDown) {
  struct Case {
    platform::Orientation turn;
    double notice_dy, ok_dy, save_dy;  // Shifts by the notch, logical units.
  };
  constexpr double kNotch = 40;
  const Case cases[] = {
      {platform::Orientation::kUpright, kNotch, 0, kNotch},
      {platform::Orientation::kUpsideDown, 0, -kNotch, 0},
  };
  for (const Case& c : cases) {
    Rig rig(720, 1280);
    rig.stage.top_inset = kNotch * rig.screen.force_game_scale;
    rig.stage.turn(c.turn);
    rig.openPanel();
    const double mhh2 = rig.screen.mhh2;
    const double mww2 = rig.screen.mww2;
    EXPECT_DOUBLE_EQ(rig.panel.orientation_notice_mc->y, -mhh2 + 50 + c.notice_dy);
    EXPECT_DOUBLE_EQ(rig.panel.settingsokbtn->holder->y, mhh2 - 45 + c.ok_dy);
    EXPECT_DOUBLE_EQ(rig.panel.settingsokbtn->holder->x, -mww2 + 61);
    EXPECT_DOUBLE_EQ(rig.savenickbtn->holder->y, -mhh2 + 50 + c.save_dy);
  }
}

}  // namespace

namespace {

/// The stored "force_orv", or nothing.
std::optional<double> forceOrv(const Rig& rig) {
  const platform::StoreValue v = rig.settings.getSo("force_orv");
  if (const double* n = std::get_if<double>(&v)) return *n;
  return std::nullopt;
}

TEST(SettingsPanel, TheOrientationButtonOnEachDeviceProfile) {
  core::BuildFlags android;
  core::BuildFlags kindle;
  kindle.is_android = false;
  kindle.is_kindle = true;
  core::BuildFlags iphone;
  iphone.is_android = false;
  core::BuildFlags desktop;
  desktop.is_mac = true;
  struct Case {
    const char* profile;
    core::BuildFlags flags;
    bool honours;  // The device turns when asked.
  };
  const Case cases[] = {
      {"android, turning", android, true}, {"android, ignoring", android, false},
      {"kindle", kindle, false},           {"iphone", iphone, false},
      {"desktop", desktop, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    Rig rig(1280, 720, "en", nullptr, c.flags);
    rig.stage.honours_orientation = c.honours;
    rig.clock.now_ms += 500;
    rig.openPanel();
    const ui::SettingsPanel& p = rig.panel;
    const bool ios = c.flags.isIos();
    // Start-up leaves the stage to turn itself only on iOS, where forcing is known not to work.
    EXPECT_EQ(rig.stage.auto_orients, ios);
    rig.tap(*p.orientationbtn);
    if (c.honours) {
      // The turn came at once: forcing works, each press steps and stores, no note shows.
      EXPECT_TRUE(rig.device_values.forced_rotation_works);
      EXPECT_TRUE(rig.screen.portrait);
      EXPECT_EQ(forceOrv(rig), 2.0);
      rig.clock.now_ms += 500;
      rig.tap(*p.orientationbtn);
      EXPECT_EQ(forceOrv(rig), 3.0);
      EXPECT_TRUE(rig.screen.landscape);
      EXPECT_EQ(p.ttr_txo.w, 0);
      continue;
    }
    if (!ios) {
      EXPECT_FALSE(rig.device_values.forced_rotation_works);  // The first press only tries.
      EXPECT_EQ(p.ttr_txo.w, 0);
      rig.clock.now_ms += 500;
      rig.tap(*p.orientationbtn);  // Now it rotates by itself.
      EXPECT_TRUE(rig.stage.auto_orients);
      EXPECT_EQ(forceOrv(rig), c.flags.is_android ? std::optional<double>(-1) : std::nullopt);
      rig.tap(*p.orientationbtn);  // And locks in the orientation it has.
    }
    EXPECT_FALSE(rig.stage.auto_orients);
    EXPECT_TRUE(p.orientationbtn->holder->childAt(3)->visible);  // The lock.
    EXPECT_GT(p.ttr_txo.w, 0);
    // The wanted orientation is the one the first press asked for: no turn reported another.
    EXPECT_EQ(forceOrv(rig), ios ? std::nullopt : std::optional<double>(2));
  }
}

}  // namespace
