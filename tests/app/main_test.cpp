/*
 * Runs the whole application on fakes and checks the state that touches, time and server bytes
 * leave behind. App sets up the fakes, bundles them into a host and builds the main object on it;
 * after that, game time moves only when frames() steps the clock and calls oef(). Taps pass
 * through the fake stage, while some tests set fields or call callbacks directly to reach a state
 * sooner. Online tests feed bytes to a fake socket, or message bodies straight to the decoder.
 * Every test builds its own App, and the restart test carries stored values from one to the next
 * by hand.
 */
#include "app/main.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/net_rig.hpp"
#include "platform/desktop/silent_sound_device.hpp"
#include "skins/custom_skin.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/net/fake_download.hpp"
#include "support/net/fake_socket.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/fake_system.hpp"
#include "support/platform/memory_files.hpp"
#include "support/platform/memory_store.hpp"
#include "support/platform/recording_trace.hpp"

namespace {

// Turns the frame counts of the tests into time: frames(60) is 960 ms and frames(400) is 6.4 s.
constexpr double kFrameMs = 16;

/// The game's real assets, and nothing on the desktop.
class AssetFiles : public fakes::MemoryFiles {
 public:
  [[nodiscard]] std::filesystem::path assetDirectory() const override { return ASSET_DIR; }
};

/// The whole app over fakes of the machine and a real GL context: a phone build, whose
/// touches come from the stage.
struct App {
  // The stored values, device support and stage size go into the fakes before main is emplaced,
  // because start-up already reads them. Changing a fake after the constructor only tests a later
  // reaction, not start-up.
  explicit App(const core::BuildFlags& flags = {},
               std::map<std::string, platform::StoreValue, std::less<>> stored = {},
               int width = 854, int height = 480, bool device_extension = true) {
    store.values = std::move(stored);
    device.is_supported = device_extension;
    stage.stage_width = width;
    stage.stage_height = height;
    system.runtime_version = "Android 14";
    main.emplace(host, flags, std::vector<std::string>{}, 7);
    main->rootCreated();
  }

  // The clock moves before oef(), so each frame sees 16 ms gone since the one before. The fake
  // timers share this clock.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.now_ms += kFrameMs;
      main->oef();
    }
  }

  /// A tap at the centre of a button, in stage pixels.
  void tap(const ui::Button& button, int id) {
    // The button must have stage bounds at this moment, since the optional is dereferenced
    // unchecked. Tests therefore run some frames or open the panel first.
    const input::StageRect r = *button.stageBounds();
    tapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2, id);
  }
  // Begin and end carry the same id, which makes them one finger. With the default hold, a tap
  // costs 8 frames, or 128 ms: 4 while pressed and 4 for the release to take effect. Tests that
  // depend on elapsed time must count these.
  void tapAt(double x, double y, int id, int held_frames = 4) {
    stage.touchBegin(id, x, y);
    frames(held_frames);
    stage.touchEnd(id, x, y);
    frames(4);
  }
  /// Stage pixels of a point in logical units from the screen centre.
  [[nodiscard]] double stageX(double x) const {
    // Adding half the width moves the origin from the centre to the left edge, then the scale
    // turns units into pixels. With ww 800 and a scale of 1.5, x = 0 gives 600 and x = -400 gives
    // 0.
    return (x + main->layout.ww / 2) * main->layout.force_game_scale;
  }
  [[nodiscard]] double stageY(double y) const {
    return (y + main->layout.hh / 2) * main->layout.force_game_scale;
  }
  /// A touch on the centre of the shown keyboard key that `pick` chooses, held `held_frames`.
  template <typename Pick>
  void tapKey(Pick pick, int held_frames = 4) {
    const ui::Keyboard& kb = *main->keyboard;
    for (const ui::KeyboardKey& key : kb.kbks) {
      // Keys that are not shown are passed over, so a predicate may also fit keys of another
      // layout. The first shown match is tapped.
      if (!key.v || !pick(key)) continue;
      tapAt(stageX(kb.kbx + key.x * kb.kbsc), stageY(kb.kby + key.y * kb.kbsc), 3, held_frames);
      return;
    }
    // Stops the test at the missing key instead of letting it go on with a wrong text.
    throw std::runtime_error("no such key");
  }
  void type(const std::string& characters) {
    for (const char c : characters) {
      // The label must match exactly, case included: a capital is found only while the keyboard
      // shows capitals, so shift has to be tapped beforehand.
      tapKey([c](const ui::KeyboardKey& k) { return k.has_char && k.ch == std::string(1, c); });
    }
  }

  // The order of these members matters. They are built from top to bottom, so the clock precedes
  // the timers and all fakes precede the host; they are destroyed in reverse, so main goes first,
  // while the fakes and the GL context still exist.
  display_testing::OffscreenGl gl;
  fakes::FakeStage stage;
  fakes::FakeClock clock;
  fakes::FakeTimers timers{clock};
  fakes::MemoryStore store;
  fakes::RecordingTrace trace;
  fakes::FakeSystem system;
  AssetFiles files;
  fakes::FakeDevice device;
  platform::desktop::SilentSoundDevice sound;
  fakes::FakeSockets sockets;
  fakes::FakeDownloader downloader;
  net::ServiceSettings service;
  fakes::FakeRating rating;
  app::Host host{stage,   clock, timers,  &store,     trace,   system, files,
                 &device, sound, sockets, downloader, service, &rating};
  std::optional<app::Main> main;
};

TEST(Main, PlayOfflineStartsAGameThatTheFingersSteerAndItsEndBringsTheMenuBack) {
  App app;
  app::Main& m = *app.main;
  ASSERT_TRUE(m.built());
  app.frames(20);
  ASSERT_TRUE(m.menu->offlinebtn);
  EXPECT_FALSE(m.state.playing);
  // No game has ended in this run: no score panels yet.
  EXPECT_EQ(m.final_scores->final_text_batch->quadCount(), 0U);

  app.tap(*m.menu->offlinebtn, 1);
  app.frames(60);
  ASSERT_TRUE(m.state.playing);
  ASSERT_TRUE(m.world.snake);
  EXPECT_TRUE(m.state.single_player);
  // Arrow mode in landscape: the boost button shows where the fingers look for it.
  ASSERT_TRUE(m.control_images);
  const display::Image& boost = *m.control_images->boost_ii;
  EXPECT_TRUE(boost.visible);
  EXPECT_EQ(boost.parent(), m.layers->stats_layer.get());
  // The image must stand where the controls place the boost button, or the player would press
  // beside what is drawn.
  EXPECT_DOUBLE_EQ(boost.x, m.controls.bsx);
  EXPECT_DOUBLE_EQ(boost.y, m.controls.bsy);
  EXPECT_TRUE(m.control_images->flippa_ii->visible);
  EXPECT_FALSE(m.control_images->joystick_ii->visible);

  // A finger dragged to the right turns the wanted heading to the right.
  app.stage.touchBegin(2, 427, 240);
  // Starts at the centre of the 854 x 480 stage and moves 12 pixels a frame, ending at x = 547.
  // One frame per step lets the app see a drag rather than a single jump.
  for (int step = 1; step <= 10; ++step) {
    app.stage.touchMove(2, 427 + 12 * step, 240);
    app.frames(1);
  }
  app.frames(30);
  // The cosine is near 1 for any heading close to the right, on either side of the wrap at 0 and
  // 2π. Above 0.9 means within about 26 degrees. The snake itself turns gradually, so 0.5, or 60
  // degrees, is enough for it.
  EXPECT_GT(std::cos(m.fingers.twang), 0.9);
  EXPECT_GT(std::cos(m.world.snake->ang), 0.5);
  app.stage.touchEnd(2, 547, 240);

  // The own snake dies: the blend back ends in the menu, enabled, with the last game's length.
  m.lifecycle.endSinglePlayer();
  // 6.4 s, long enough for the blend back to the menu to finish.
  app.frames(400);
  EXPECT_FALSE(m.state.playing);
  EXPECT_FALSE(m.menu->offlinebtn->disabled());
  EXPECT_TRUE(m.layers->login_layer->visible);
  EXPECT_GT(m.final_scores->final_text_batch->quadCount(), 0U);
}

TEST(Main, AnOfflineGameShowsItsSizedMinimapWithTheBlendAndTheReturnHidesIt) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  app.tap(*m.menu->offlinebtn, 1);
  app.frames(60);
  ASSERT_TRUE(m.state.single_player);
  const display::Container& overlay = *m.minimap_view->minimap_mc;
  EXPECT_EQ(m.minimap_view->mmsz, 136);  // 102 x 4/3.
  EXPECT_TRUE(overlay.visible);
  EXPECT_EQ(overlay.alpha, 0);  // No minimap message offline: its own fade stays 0.

  // The overlay's alpha follows the blend times the minimap's own fade.
  m.minimap_view->mmal = 0.5;
  // The blend is complete here, so the expected alpha is 1 x 0.5.
  app.frames(1);
  EXPECT_DOUBLE_EQ(overlay.alpha, 0.5);
  m.lifecycle.endSinglePlayer();
  app.frames(150);
  // After 2.4 s the blend must be strictly between its ends. At 0 or 1 the product below would not
  // show that the alpha follows both factors.
  ASSERT_GT(m.state.jcfr, 0);
  ASSERT_LT(m.state.jcfr, 1);
  EXPECT_DOUBLE_EQ(overlay.alpha, m.state.jcfr * 0.5);
  app.frames(300);
  EXPECT_FALSE(m.state.playing);
  EXPECT_FALSE(overlay.visible);
}

TEST(Main, TheHiddenNicknameHidesTheLeaderboardForTheRestOfTheRun) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  ASSERT_TRUE(m.hud->highscore_batch->visible);
  m.nickname_box->nick_txs = "Quimbo472";
  app.tap(*m.menu->offlinebtn, 1);
  app.frames(10);
  ASSERT_TRUE(m.state.single_player);
  EXPECT_FALSE(m.hud->highscore_batch->visible);
  EXPECT_FALSE(m.hud->highscore_add_batch->visible);
}

TEST(Main, EveryLeaderboardAsksTheHudToRedrawTheRankLine) {
  App app;
  app::Main& m = *app.main;
  m.hud->wumsts = false;
  m.bots.on_leaderboard(core::MadeUpLeaderboard{});
  EXPECT_TRUE(m.hud->wumsts);
  // Cleared again so that the second check cannot pass on what the offline leaderboard left
  // behind.
  m.hud->wumsts = false;
  m.decoder.on_leaderboard(net::Leaderboard{});
  EXPECT_TRUE(m.hud->wumsts);
}

TEST(Main, TheTeamScoreBarsFadeInWhileOnline) {
  App app;
  app::Main& m = *app.main;
  app.frames(2);
  ASSERT_TRUE(m.hud->sbmc);  // The holder of the team bars is made at start-up.
  m.hud->sbmc->alpha = 0;    // As the two-team setup leaves it.
  m.hud->tsbgad = true;
  // With this and the flag above set, being connected is the one condition changed between the two
  // checks.
  m.hud->got_any_leaderboard = true;
  app.frames(1);
  EXPECT_EQ(m.hud->sbmc->alpha, 0);  // Not online: the step waits.
  m.state.connected = true;
  // Stamps the connection as having received data just now, since no real message arrives in this
  // test.
  m.connection.queue.last_data_received_mtm = app.clock.now_ms;
  app.frames(1);
  EXPECT_GT(m.hud->sbmc->alpha, 0);
}

TEST(Main, DevelopmentBuildsDrawTheirDebugLinesAndFinalBuildsHaveNone) {
  App development(core::BuildFlags{.final_build = false});
  app::Main& d = *development.main;
  development.frames(2);
  d.debug_lines.lines.clear();  // Only this line, not the start-up timings.
  d.debug_lines.debug("hello", 0xFF8000);
  development.frames(1);
  EXPECT_FALSE(d.debug_lines.changed);
  ASSERT_TRUE(d.layers->debug_batch);
  // One quad for each letter of "hello", which is why the start-up lines had to be cleared first.
  EXPECT_EQ(d.layers->debug_batch->quadCount(), 5U);

  // Default flags make a final build: the debug call keeps no line, and the batch to draw it with
  // is never created.
  App shipped;
  shipped.main->debug_lines.debug("hello", 0xFF8000);
  shipped.frames(1);
  EXPECT_TRUE(shipped.main->debug_lines.lines.empty());
  EXPECT_FALSE(shipped.main->layers->debug_batch);
}

TEST(Main, ADevelopmentBuildShowsItsStartUpTimingsAtTheScreensTopLeft) {
  App development(core::BuildFlags{.final_build = false});
  app::Main& d = *development.main;
  // No frame has run yet, so these lines come from start-up itself.
  ASSERT_FALSE(d.debug_lines.lines.empty());
  EXPECT_TRUE(d.debug_lines.lines.front().text.starts_with("start-up took "));
  ASSERT_TRUE(d.layers->debug_batch);
  EXPECT_EQ(d.layers->debug_batch->x, -d.layout.mww2);  // The lines count from the corner.
  EXPECT_EQ(d.layers->debug_batch->y, -d.layout.mhh2);
}

TEST(Main, TheDevicesTurnBecomesTheWantedOrientation) {
  App app;
  app.device.turn(platform::Orientation::kUpsideDown);
  EXPECT_EQ(app.main->screen_layout.worv, 2);
  app.main->prefs.auto_orient = false;  // Then turns are no longer recorded.
  app.device.turn(platform::Orientation::kTurnedLeft);
  EXPECT_EQ(app.main->screen_layout.worv, 2);
}

TEST(Main, StartUpNamesTheAppInItsBuildsStoreForTheRatingPrompt) {
  struct Case {
    core::BuildFlags flags;
    const char* app_id;
  };
  // Flags left out keep their defaults, so {} is the Android build. With is_android off, is_kindle
  // decides between the other two.
  const Case cases[] = {{{}, "com.noodleboop.game"},
                        {{.is_android = false, .is_kindle = true}, "com.noodleboop.game.kindle"},
                        {{.is_android = false}, "com.noodleboop.ios"}};
  for (const Case& c : cases) {
    App app(c.flags);
    EXPECT_EQ(app.rating.app_id, c.app_id);
  }
}

TEST(Main, TheMascotIsSizedByTheUnroundedScreenHeight) {
  App app({}, {}, 1280, 720);   // 1.5 pixels a logical unit.
  app.stage.resize(720, 1000);  // Portrait, 666.67 units high.
  const ui::Mascot& pj = *app.main->mascot;
  const double hh = 1000 / 1.5;
  // The free height is 666.67 - 385 = 281.67 units, which gives a scale of about 0.3576. A height
  // rounded to 667 would give about 0.3580 and fail the comparison.
  EXPECT_DOUBLE_EQ(pj.pj_sc, 1.3 * (hh - (350 + 35)) / 1024);
  // The result is -192.5; dividing by the integer 2 would cut it to -192.
  EXPECT_EQ(pj.pj_y, -(350 + 35) / 2.0);
}

TEST(Main, OnlyWithTheDeviceExtensionDoesAStageResizeLayTheScreensOutAgain) {
  for (const bool device_extension : {true, false}) {
    App app({}, {}, 854, 480, device_extension);
    // Makes sure the app starts in landscape, so a portrait layout below can only come from the
    // resize.
    ASSERT_TRUE(app.main->layout.landscape);
    app.stage.resize(480, 854);
    app.frames(2);
    // The expected value is the flag itself: with the extension the layout turns portrait, without
    // it the landscape layout stays.
    EXPECT_EQ(app.main->layout.portrait, device_extension) << device_extension;
  }
}

TEST(Main, StartUpStoresAnOlderCustomSkinInTodaysFormOnce) {
  const std::vector<std::uint8_t> old = {9, 9, 9, 9, 9, 9, 9, 9, 4, 5, 6};
  App upgraded({}, {{"custom_skin", old}});
  // Compares with the converter's own result, so this checks that start-up converts the old value
  // and stores it under the new key, not how the conversion works.
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(upgraded.store.values.at("custom_skin2")),
            skins::convertOldCustomSkin(old));

  const std::vector<std::uint8_t> current = {1, 1, 7};
  // With both keys present the newer value must survive. Converting again would overwrite a skin
  // the player has changed since.
  App kept({}, {{"custom_skin", old}, {"custom_skin2", current}});
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(kept.store.values.at("custom_skin2")), current);
}

TEST(Main, TheThirdRealGameOfTheRunEndsWithOneReviewRequestWhenTheDataAllowsIt) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  m.state.allowed_to_rate = true;
  m.state.plays = 2;  // Two real games came before.
  // The first pass is the third real game and brings the request. The second pass is the fourth
  // and shows that no further request follows.
  for (int game = 0; game < 2; ++game) {
    app.tap(*m.menu->offlinebtn, 1);
    app.frames(10);
    ASSERT_TRUE(m.state.single_player);
    m.lifecycle.endSinglePlayer();
    app.frames(400);
    ASSERT_FALSE(m.state.playing);
  }
  EXPECT_EQ(app.rating.review_requests, 1);
  EXPECT_TRUE(m.state.rated);
  EXPECT_EQ(std::get<std::string>(app.store.values.at("rated")), "1");
}

TEST(Main, TheWorldBackgroundAndTheBorderTextureWaitForTheSecondFrame) {
  App app({}, {{"bgn", std::string("hexb")}});
  app::Main& m = *app.main;
  app.frames(1);  // The first frame is the first menu frame: it shows neither.
  EXPECT_FALSE(m.backgrounds->bg_ever_set);
  EXPECT_FALSE(m.border->border_rt);
  app.frames(1);
  EXPECT_EQ(m.backgrounds->real_bgn, "hexb");
  EXPECT_TRUE(m.border->border_rt);
  EXPECT_FALSE(m.backgrounds->bgs.empty());
}

TEST(Main, NewZoomBoundsLayTheBackgroundOutAgain) {
  App app;
  app::Main& m = *app.main;
  // The background is first laid out on the second frame, so there would be no tiles to count
  // after one.
  app.frames(2);
  const int tiles_before = m.backgrounds->wx * m.backgrounds->wy;
  m.world.setMscps(20);  // A world this small zooms far less out.
  // No frame runs in between: the new layout must be finished when setMscps returns.
  EXPECT_LT(m.backgrounds->wx * m.backgrounds->wy, tiles_before);
  EXPECT_EQ(static_cast<int>(m.backgrounds->bgs.size()), m.backgrounds->wx * m.backgrounds->wy);
}

TEST(Main, LeavingTheAppRightAfterOpeningTheSkinScreenClosesItAndStopsTheDrawing) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  m.skin_screen->open();
  ASSERT_TRUE(m.state.choosing_skin);
  // Left before a single frame has passed since the opening. The closing only begins here;
  // choosing_skin clears once frames run again after activate().
  m.deactivate();
  EXPECT_TRUE(m.drawing_stopped);
  EXPECT_TRUE(m.state.ending_skin);
  m.activate();
  EXPECT_FALSE(m.drawing_stopped);
  app.frames(80);
  EXPECT_FALSE(m.state.choosing_skin);
  EXPECT_FALSE(m.state.playing);
}

TEST(Main, TheSkinScreenSwimsOnThePlayersBackgroundAndLeavingItKeepsAWithdrawnLearnButton) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  // Read before the background is switched, as the value that opening the skin screen must bring
  // back.
  const std::string own_background = m.backgrounds->real_bgn;
  m.backgrounds->setBackground("usastar", false);  // As a two-team game leaves it.
  m.learn->createLearnBtn();
  m.learn->withdraw();

  m.skin_screen->open();
  ASSERT_TRUE(m.state.choosing_skin);
  EXPECT_EQ(m.backgrounds->bgn, own_background);
  EXPECT_FALSE(m.backgrounds->need_real_bg_again);

  app.frames(60);
  ASSERT_EQ(m.skin_state.cska, 1);
  m.skin_screen->okClicked();
  app.frames(120);
  ASSERT_FALSE(m.state.choosing_skin);
  // Closing enables the menu's buttons again, and the checks below make sure that the withdrawn
  // one is not enabled along with them.
  EXPECT_FALSE(m.menu->playbtn->disabled());
  // No game ended, so the remote data's withdrawal still stands.
  EXPECT_FALSE(m.learn->learnbtn->holder->visible);
  EXPECT_TRUE(m.learn->learnbtn->disabled());
}

TEST(Main, TheMapChoiceTakesEffectWhenAGameStarts) {
  App app;  // Landscape, where the choice counts.
  app::Main& m = *app.main;
  app.frames(2);
  // Both values are tried, so the test cannot pass on a default that happens to match.
  for (const bool top_left : {false, true}) {
    m.prefs.map_top_left = top_left;
    m.lifecycle.setPlaying(true);
    EXPECT_EQ(m.controls.playing_as_map_top_left, top_left);
    EXPECT_EQ(m.hud->playing_as_map_top_left, top_left);  // Where the team score lines start.
    m.lifecycle.setPlaying(false);
  }
}

TEST(Main, EverySettingTouchedInThePanelIsInForceAfterARestart) {
  using Row = ui::SettingsPanel::SwitchRow;
  // Entry n must be the preference behind row n of the panel, as both are read with the same index
  // below. A new switch needs its entry here too: a missing one would be a null member pointer.
  const std::array<bool core::Preferences::*, Row::kSwitchCount> flags = {
      &core::Preferences::shpns,        &core::Preferences::fmn,
      &core::Preferences::high_quality, &core::Preferences::wiggling_food,
      &core::Preferences::map_top_left, &core::Preferences::double_tap_boost_enabled,
      &core::Preferences::look_ahead,   &core::Preferences::new_music,
      &core::Preferences::new_sounds};
  fakes::MemoryStore kept;
  core::Preferences first;
  {
    App app;
    app::Main& m = *app.main;
    app.frames(20);
    EXPECT_TRUE(m.music.mm_intro_ch || m.music.mm_ch);
    app.tap(*m.menu->settingsbtn, 1);
    app.frames(30);
    ui::SettingsPanel& p = *m.settings_panel;
    ASSERT_TRUE(p.settings_shown);
    // A copy taken before any tap. The restart is compared with its opposite, so the test doesn't
    // depend on the default values.
    first = m.prefs;
    for (ui::SettingsPanel::Switch& s : p.settings_chks) app.tap(*s.box->btn, 2);
    // Index 2 selects control mode 3, as checked after the restart.
    app.tap(*p.mode_btns[2], 2);  // Joystick.
    app.tap(*p.boostleftbtn, 2);
    app.tap(*p.soundbtn, 2);
    app.tap(*p.musicbtn, 2);
    EXPECT_FALSE(m.music.mm_intro_ch || m.music.mm_ch);  // Music off stops the menu's.
    app.tap(*p.settingsokbtn, 2);
    app.frames(30);
    EXPECT_FALSE(p.settings_shown);
    // Must come before the copy: changed settings reach the store with the flush, and the second
    // app knows only what the store held.
    m.flushSettings();
    kept.values = app.store.values;
  }

  App restarted({}, kept.values);
  app::Main& m = *restarted.main;
  restarted.frames(20);
  ui::SettingsPanel& p = *m.settings_panel;
  for (std::size_t row = 0; row < flags.size(); ++row) {
    SCOPED_TRACE(p.settings_chks[row].key);
    EXPECT_EQ(m.prefs.*flags[row], !(first.*flags[row]));
    EXPECT_EQ(p.settings_chks[row].box->checkmark_ii->visible, m.prefs.*flags[row]);
  }
  EXPECT_EQ(m.prefs.control_mode, 3);
  EXPECT_EQ(m.controls.playing_as_control_mode, 3);
  EXPECT_TRUE(m.prefs.flipped_controls);
  EXPECT_EQ(m.screen_layout.fc_dist, 1);
  EXPECT_FALSE(m.prefs.sound_enabled);
  EXPECT_FALSE(m.prefs.music_enabled);
  EXPECT_FALSE(m.music.mm_intro_ch || m.music.mm_ch);  // The menu starts silent.
  // Best graphics off: the snakes made from now on are spaced wider.
  EXPECT_DOUBLE_EQ(m.world.bsep_mult_2, 1.07);
}

TEST(Main, LeavingTheAppDropsQueuedTouchesClosesAJustOpenedPanelAndComingBackResumes) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  ASSERT_TRUE(m.music.mm_intro_ch || m.music.mm_ch);
  app.tap(*m.menu->settingsbtn, 1);  // Opened some 60 ms before the app is left.
  ui::SettingsPanel& p = *m.settings_panel;
  ASSERT_TRUE(p.settings_shown);
  // A tap on a switch, still in the touch queue when the app goes.
  const input::StageRect r = *p.settings_chks[0].box->btn->stageBounds();
  const bool names = m.prefs.shpns;
  // No frame runs between this touch and the deactivation, so the tap is still unhandled when the
  // app is left.
  app.stage.touchBegin(2, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  app.stage.touchEnd(2, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Kept only to compare addresses after the return; it is never dereferenced.
  const platform::Channel* before =
      m.music.mm_intro_ch ? m.music.mm_intro_ch.get() : m.music.mm_ch.get();
  app.stage.deactivate();
  EXPECT_TRUE(m.state.rendering_paused);
  EXPECT_TRUE(p.hiding_settings);
  app.frames(10);  // Paused: the frames do nothing.
  EXPECT_TRUE(p.settings_shown);

  app.stage.activate();
  EXPECT_FALSE(m.state.rendering_paused);
  // The menu loop plays again, on a new channel, and no intro runs into a second one.
  EXPECT_TRUE(m.music.mm_ch);
  EXPECT_NE(m.music.mm_ch.get(), before);
  EXPECT_FALSE(m.music.mm_intro_ch);
  app.frames(40);
  EXPECT_FALSE(p.settings_shown);
  EXPECT_EQ(m.prefs.shpns, names);
  EXPECT_FALSE(m.menu->settingsbtn->disabled());

  // Open for 200 ms or more, the panel stays, and a tap queued as the app left clicks nothing.
  app.tap(*m.menu->settingsbtn, 3);
  // 320 ms on top of the tap's own frames, well past the 200 ms limit.
  app.frames(20);
  app.stage.touchBegin(4, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  app.stage.touchEnd(4, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  app.stage.deactivate();
  app.stage.activate();
  app.frames(10);
  EXPECT_TRUE(p.settings_shown);
  EXPECT_FALSE(p.hiding_settings);
  EXPECT_EQ(m.prefs.shpns, names);
  // Shows that the switch does react, so the unchanged value above means that the queued tap was
  // dropped.
  app.tap(*p.settings_chks[0].box->btn, 5);  // A new tap does click.
  EXPECT_NE(m.prefs.shpns, names);
}

/// One server on 127.0.0.1, stored port 100, written as the list's producer writes it.
std::string oneServerList(const net::ServiceSettings& service) {
  // The record has 5 + 16 + 7 = 28 bytes. Each becomes two letters, so with the leading "b" the
  // text is 57 characters long.
  std::vector<int> record{0, 127, 0, 0, 1};
  record.insert(record.end(), 16, 0);
  record.insert(record.end(), {0, 100, 0, 30, 1, 0, 9});
  std::string text = "b";
  int offset = 0;
  for (const int b : record) {
    for (const int nibble : {b >> 4, b & 15}) {
      // The high half of a byte comes first, and the shift grows with every letter. With a step of
      // s, the second byte, 127, has halves 7 and 15 and becomes the letters (7 + 2s) % 26 and (15
      // + 3s) % 26 places after 'a'. The leading "b" does not advance the shift.
      text.push_back(static_cast<char>('a' + (nibble + offset) % 26));
      offset += service.list_letter_step;
    }
  }
  return text;
}

/// A server message as the game socket delivers it: length header, time gap 0, body.
netrig::Bytes fromServer(const netrig::Bytes& body, int header) {
  // The length counts the two gap bytes but not the header itself: for the body {'v'} it is 3.
  // `header` is the width of the length field, 4 bytes for the setup message and 2 for the later
  // ones in these tests.
  netrig::Bytes out;
  netrig::put(out, static_cast<std::uint32_t>(body.size() + 2), header);
  out.insert(out.end(), {0, 0});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST(Main, AnOnlineGameRunsFromThePlayButtonThroughTheDeathBackToTheMenu) {
  App app;
  app::Main& m = *app.main;
  // Hands the server list over directly and clears the wait, so the play button can connect at
  // once without a download.
  m.server_list.internalGotIPfile(oneServerList(app.service));
  m.server_list.waiting_for_sos = false;
  app.frames(20);
  app.tap(*m.menu->playbtn, 1);
  ASSERT_TRUE(m.state.connecting);
  fakes::FakeSocket& socket = app.sockets.last();
  socket.acceptConnection();
  // Written out by hand because the challenge has no time gap: its length of 4 covers just the
  // four bytes that follow.
  socket.arrive(netrig::Bytes{0, 0, 0, 4, 'x', 1, 2, 3});  // The challenge.
  socket.arrive(fromServer(netrig::NetRig::setup(22, {42}), 4));
  EXPECT_TRUE(m.state.connected);
  EXPECT_TRUE(m.state.really_playing);
  EXPECT_EQ(m.touches.touch_delay_frame_count, 0);
  EXPECT_EQ(m.minimap_view->mmsz, 24);
  socket.arrive(fromServer(netrig::NetRig::addMessage(7, 1000, 1000), 2));
  app.frames(60);
  ASSERT_TRUE(m.world.snake);
  EXPECT_EQ(m.world.snake->nick, "");
  EXPECT_DOUBLE_EQ(m.state.jcfr, 1);
  EXPECT_FALSE(m.layers->login_layer->visible);
  EXPECT_FALSE(socket.sent().empty());

  socket.arrive(fromServer({'v'}, 2));
  app.frames(1);
  EXPECT_NE(m.state.dead_mtm, -1);
  EXPECT_TRUE(m.state.playing);  // The game view stays for 1,800 ms.
  // 4 s, enough for the 1,800 ms of waiting and the blend to the menu after it.
  app.frames(250);
  EXPECT_FALSE(m.state.playing);
  EXPECT_FALSE(m.state.connected);
  EXPECT_FALSE(m.connection.ws);
  EXPECT_GE(socket.closes, 1);
  EXPECT_TRUE(m.world.snakes.empty());
  EXPECT_EQ(m.touches.touch_delay_frame_count, 2);
  EXPECT_FALSE(m.minimap_view->minimap_mc->visible);
  EXPECT_TRUE(m.layers->login_layer->visible);
  EXPECT_DOUBLE_EQ(m.layers->login_layer->alpha, 1);
  EXPECT_FALSE(m.menu->playbtn->disabled());
}

/// The nickname carried by a login message framed after the 12 bytes of the challenge answer.
std::string nickOfLogin(const std::vector<std::uint8_t>& sent) {
  constexpr std::size_t kLogin = 12 + 4;  // The answer, then the login's length header.
  constexpr std::size_t kLength = kLogin + 25;
  // The length byte is at index 41 and the name starts at 42, so a name of 9 characters needs at
  // least 51 bytes. The first test must stay first, as it guards the read of sent[kLength] in the
  // second.
  if (sent.size() <= kLength || sent.size() < kLength + 1 + sent[kLength]) return "(no login)";
  return {sent.begin() + kLength + 1, sent.begin() + kLength + 1 + sent[kLength]};
}

// The parameter tells whether the player has chosen to save the nickname.
class Nickname : public testing::TestWithParam<bool> {};

TEST_P(Nickname, TypedWithShiftSymbolsAndAHeldDeleteItReachesTheLoginAndIsKeptOnlyWhenSaving) {
  const bool saving = GetParam();
  App app;
  app::Main& m = *app.main;
  ASSERT_TRUE(m.built());
  app.frames(20);
  ui::NicknameBox& box = *m.nickname_box;
  app.tapAt(app.stageX(0), app.stageY(box.nick_y), 1);
  app.frames(30);
  ASSERT_TRUE(m.keyboard->kbv);
  ASSERT_TRUE(box.nick_has_focus);
  if (saving) app.tap(*m.menu->savenickbtn->btn, 2);  // Keeps the keyboard open.
  EXPECT_EQ(m.prefs.save_nick, saving);

  app.tapKey([](const ui::KeyboardKey& k) { return k.cap; });  // Shift: one capital.
  app.type("Noo");  // Each key types what its label shows.
  // The same key leads to the symbols and back, so it is tapped again before the small letters.
  app.tapKey([](const ui::KeyboardKey& k) { return k.altchars; });
  app.type("!_?");
  app.tapKey([](const ui::KeyboardKey& k) { return k.altchars; });
  app.type("dlexyz");
  ASSERT_EQ(box.nick_txs, "Noo!_?dlexyz");
  // Held for 37 frames of 16 ms: one at once, one after 400 ms, one 100 ms later.
  app.tapKey([](const ui::KeyboardKey& k) { return k.del; }, 37);
  EXPECT_EQ(box.nick_txs, "Noo!_?dle");
  app.tapKey([](const ui::KeyboardKey& k) { return k.done; });
  app.frames(30);
  EXPECT_FALSE(m.keyboard->kbv);
  EXPECT_FALSE(box.nick_has_focus);
  EXPECT_EQ(m.settings.text("nick"), saving ? "Noo!_?dle" : "");
  m.flushSettings();
  const auto stored = app.store.values.find("nick");
  // A missing entry and one with another text both count as not kept.
  const bool kept = stored != app.store.values.end() &&
                    stored->second == platform::StoreValue(std::string("Noo!_?dle"));
  EXPECT_EQ(kept, saving);

  // Play online: the connection's login carries the name as typed.
  m.server_list.internalGotIPfile(oneServerList(app.service));
  m.server_list.waiting_for_sos = false;
  app.tap(*m.menu->playbtn, 4);
  fakes::FakeSocket* game = nullptr;
  // Waits up to 960 ms for a game connection. Sockets on the ping port are skipped, as are those
  // that have not tried to connect.
  for (int i = 0; i < 60 && game == nullptr; ++i) {
    app.frames(1);
    for (const auto& socket : app.sockets.made) {
      if (socket->port != app.service.ping_port && socket->connects > 0) game = socket.get();
    }
  }
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->address, "127.0.0.1");
  game->acceptConnection();
  app.frames(2);
  const std::vector<std::uint8_t> challenge{0, 0, 0, 4, 'x', 'a', 'b', 'c'};
  game->arrive(challenge);
  app.frames(2);
  ASSERT_GE(game->flushes.size(), 2U);
  // The second flush holds the answer to the challenge and the login together, which is the layout
  // nickOfLogin expects.
  EXPECT_EQ(nickOfLogin(game->flushes[1]), "Noo!_?dle");
  EXPECT_EQ(m.decoder.state.my_nick, "Noo!_?dle");
}

INSTANTIATE_TEST_SUITE_P(SavingOffAndOn, Nickname, testing::Bool());

/// A setup message of protocol 22 from server `sid`, in the two-team mode on team 1 or not.
netrig::Bytes setupFrom(int sid, bool two_teams) {
  // The fields follow one another without names, so their order and widths must stay: 2 bytes for
  // the server id, 3 for the next number, then the mode byte, where 2 means two teams, and the
  // team.
  netrig::Bytes more{42};
  netrig::put(more, static_cast<std::uint32_t>(sid), 2);
  netrig::put(more, 21000, 3);
  more.push_back(two_teams ? 2 : 0);
  more.push_back(1);
  return netrig::NetRig::setup(22, more);
}

TEST(Main, ATwoTeamGameShowsItsBackgroundAndBarsAndLaterGamesTheirOwnCaption) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  const std::string own_background = m.backgrounds->bgn;

  // The decoder takes the bare message body, without the length header and time gap that the
  // socket tests add.
  m.decoder.gotPacket(setupFrom(3, true));
  EXPECT_EQ(m.backgrounds->bgn, "usastar");
  EXPECT_EQ(m.backgrounds->real_bgn, own_background) << "the player's choice stays";
  EXPECT_EQ(m.minimap_view->mmsz, 24) << "the two-team minimap keeps its size in low quality";
  EXPECT_EQ(m.board->lb_fr, -1);
  const render::Hud& hud = *m.hud;
  ASSERT_TRUE(hud.team1_bar && hud.team2_bar && hud.garvo_ii && hud.ulmora_ii);
  EXPECT_EQ(hud.sbmc->childCount(), 4u);
  EXPECT_EQ(hud.team1_bar->tint, 0xFF0000u);
  EXPECT_DOUBLE_EQ(hud.sbmc->x, -m.layout.mww2);

  const auto scores = [](int team1, int team2) {
    netrig::Bytes message{'o'};
    netrig::put(message, static_cast<std::uint32_t>(team1), 4);
    netrig::put(message, static_cast<std::uint32_t>(team2), 4);
    return message;
  };
  m.decoder.gotPacket(scores(30, 10));
  EXPECT_TRUE(hud.tsbgad);
  EXPECT_EQ(hud.team1_score, 30);
  EXPECT_TRUE(hud.sbmc->visible);
  EXPECT_EQ(hud.sbmc->alpha, 0) << "not before a leaderboard";
  // The scores alone leave the bars transparent; this leaderboard is what lets the fade begin.
  m.decoder.gotPacket(netrig::Bytes{'l', 0, 0, 1, 0, 2});
  EXPECT_EQ(m.board->lb_fr, 0);
  app.frames(150);  // Past the fade-in, however the missing ping replies slow the ticks.
  EXPECT_EQ(hud.sbmc->alpha, 1);
  const auto& red = static_cast<const display::Image&>(*hud.team1_bar);
  const auto& blue = static_cast<const display::Image&>(*hud.team2_bar);
  EXPECT_NEAR(red.width(), 16, 1e-9);
  // 30 of 40 points is a share of 0.75, so the red bar is (150 + 12) x 0.6 = 97.2 high and the
  // blue one (50 + 12) x 0.6 = 37.2. The emblem then sits at 101 - 97.2 = 3.8.
  EXPECT_NEAR(red.height(), (200 * 0.75 + 12) * 0.6, 1e-6);
  EXPECT_NEAR(blue.height(), (200 * 0.25 + 12) * 0.6, 1e-6);
  EXPECT_NEAR(hud.garvo_ii->y, 101 - red.height(), 1e-6) << "the emblem sits on its bar";

  m.lifecycle.resetGame();
  EXPECT_EQ(hud.sbmc->childCount(), 0u);
  EXPECT_FALSE(hud.two_teams) << "an offline game after it shows no team texts";
  // The reset alone is not checked for the background; it is the setup of a game without teams
  // that must restore the player's own.
  m.decoder.gotPacket(setupFrom(7, false));
  EXPECT_EQ(m.backgrounds->bgn, own_background) << "a plain game brings the player's back";
  EXPECT_FALSE(m.backgrounds->need_real_bg_again);
  EXPECT_EQ(m.minimap_view->real_sid, 7);
  EXPECT_EQ(hud.sbmc->childCount(), 0u);

  m.lifecycle.resetGame();
  // Follows a game on server 7, so a server id or leaderboard state left over from it would show
  // here.
  m.offline_game.start({});
  EXPECT_EQ(m.minimap_view->real_sid, 0) << "an offline game names no server";
  EXPECT_EQ(m.board->lb_fr, -1);
}

}  // namespace
