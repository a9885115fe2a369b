#include "app/main.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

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

constexpr double kFrameMs = 16;

/// The game's real assets, and nothing on the desktop.
class AssetFiles : public fakes::MemoryFiles {
 public:
  [[nodiscard]] std::filesystem::path assetDirectory() const override { return ASSET_DIR; }
};

/// The whole app over fakes of the machine and a real GL context: a phone build, whose
/// touches come from the stage.
struct App {
  explicit App(const core::BuildFlags& flags = {},
               std::map<std::string, platform::StoreValue, std::less<>> stored = {}) {
    store.values = std::move(stored);
    stage.stage_width = 854;
    stage.stage_height = 480;
    system.runtime_version = "Android 14";
    main.emplace(host, flags, std::vector<std::string>{}, 7);
    main->rootCreated();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.now_ms += kFrameMs;
      main->oef();
    }
  }

  /// A tap at the centre of a button, in stage pixels.
  void tap(const ui::Button& button, int id) {
    const input::StageRect r = *button.stageBounds();
    const double x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    stage.touchBegin(id, x, y);
    frames(4);
    stage.touchEnd(id, x, y);
    frames(4);
  }

  display_testing::OffscreenGl gl;
  fakes::FakeStage stage;
  fakes::FakeClock clock;
  fakes::FakeTimers timers{clock};
  fakes::MemoryStore store;
  fakes::RecordingTrace trace;
  fakes::FakeSystem system;
  AssetFiles files;
  platform::desktop::SilentSoundDevice sound;
  fakes::FakeSockets sockets;
  fakes::FakeDownloader downloader;
  net::ServiceSettings service;
  fakes::FakeRating rating;
  app::Host host{stage,   clock, timers,  &store,     trace,   system, files,
                 nullptr, sound, sockets, downloader, service, &rating};
  std::optional<app::Main> main;
};

TEST(Main, PlayOfflineStartsAGameThatTheFingersSteerAndItsEndBringsTheMenuBack) {
  App app;
  app::Main& m = *app.main;
  ASSERT_TRUE(m.built());
  app.frames(20);
  ASSERT_TRUE(m.menu->offlinebtn);
  EXPECT_FALSE(m.state.playing);

  app.tap(*m.menu->offlinebtn, 1);
  app.frames(60);
  ASSERT_TRUE(m.state.playing);
  ASSERT_TRUE(m.world.snake);
  EXPECT_TRUE(m.state.single_player);

  // A finger dragged to the right turns the wanted heading to the right.
  app.stage.touchBegin(2, 427, 240);
  for (int step = 1; step <= 10; ++step) {
    app.stage.touchMove(2, 427 + 12 * step, 240);
    app.frames(1);
  }
  app.frames(30);
  EXPECT_GT(std::cos(m.fingers.twang), 0.9);
  EXPECT_GT(std::cos(m.world.snake->ang), 0.5);
  app.stage.touchEnd(2, 547, 240);

  // The own snake dies: the blend back ends in the menu, enabled, with the last game's length.
  m.lifecycle.endSinglePlayer();
  app.frames(400);
  EXPECT_FALSE(m.state.playing);
  EXPECT_FALSE(m.menu->offlinebtn->disabled());
  EXPECT_TRUE(m.layers->login_layer->visible);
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
  app.frames(1);
  EXPECT_DOUBLE_EQ(overlay.alpha, 0.5);
  m.lifecycle.endSinglePlayer();
  app.frames(150);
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
  m.hud->got_any_leaderboard = true;
  app.frames(1);
  EXPECT_EQ(m.hud->sbmc->alpha, 0);  // Not online: the step waits.
  m.state.connected = true;
  m.connection.queue.last_data_received_mtm = app.clock.now_ms;
  app.frames(1);
  EXPECT_GT(m.hud->sbmc->alpha, 0);
}

TEST(Main, DevelopmentBuildsDrawTheirDebugLinesAndFinalBuildsHaveNone) {
  App development(core::BuildFlags{.final_build = false});
  app::Main& d = *development.main;
  development.frames(2);
  d.debug_lines.debug("hello", 0xFF8000);
  development.frames(1);
  EXPECT_FALSE(d.debug_lines.changed);
  ASSERT_TRUE(d.layers->debug_batch);
  EXPECT_EQ(d.layers->debug_batch->quadCount(), 5U);

  App shipped;
  shipped.main->debug_lines.debug("hello", 0xFF8000);
  shipped.frames(1);
  EXPECT_TRUE(shipped.main->debug_lines.lines.empty());
  EXPECT_FALSE(shipped.main->layers->debug_batch);
}

TEST(Main, StartUpStoresAnOlderCustomSkinInTodaysFormOnce) {
  const std::vector<std::uint8_t> old = {9, 9, 9, 9, 9, 9, 9, 9, 4, 5, 6};
  App upgraded({}, {{"custom_skin", old}});
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(upgraded.store.values.at("custom_skin2")),
            skins::convertOldCustomSkin(old));

  const std::vector<std::uint8_t> current = {1, 1, 7};
  App kept({}, {{"custom_skin", old}, {"custom_skin2", current}});
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(kept.store.values.at("custom_skin2")), current);
}

TEST(Main, TheThirdRealGameOfTheRunEndsWithOneReviewRequestWhenTheDataAllowsIt) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  m.state.allowed_to_rate = true;
  m.state.plays = 2;  // Two real games came before.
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

TEST(Main, NewZoomBoundsLayTheBackgroundOutAgain) {
  App app;
  app::Main& m = *app.main;
  app.frames(2);
  const int tiles_before = m.backgrounds->wx * m.backgrounds->wy;
  m.world.setMscps(20);  // A world this small zooms far less out.
  EXPECT_LT(m.backgrounds->wx * m.backgrounds->wy, tiles_before);
  EXPECT_EQ(static_cast<int>(m.backgrounds->bgs.size()), m.backgrounds->wx * m.backgrounds->wy);
}

TEST(Main, LeavingTheAppRightAfterOpeningTheSkinScreenClosesItAndStopsTheDrawing) {
  App app;
  app::Main& m = *app.main;
  app.frames(20);
  m.skin_screen->open();
  ASSERT_TRUE(m.state.choosing_skin);
  m.deactivate();
  EXPECT_TRUE(m.drawing_stopped);
  EXPECT_TRUE(m.state.ending_skin);
  m.activate();
  EXPECT_FALSE(m.drawing_stopped);
  app.frames(80);
  EXPECT_FALSE(m.state.choosing_skin);
  EXPECT_FALSE(m.state.playing);
}

/// One server (10.0.0.1, cluster 1) in the form the initial data carries it.
std::string oneServerList(const net::ServiceSettings& service) {
  netrig::Bytes record{0, 10, 0, 0, 1};
  record.insert(record.end(), 16, 0);
  record.insert(record.end(), {0, 100, 0, 30, 1, 0, 9});
  std::string text = "b";
  int offset = 0;
  for (const auto b : record) {
    for (const int nibble : {b >> 4, b & 15}) {
      text.push_back(static_cast<char>('a' + (nibble + offset) % 26));
      offset += service.list_letter_step;
    }
  }
  return text;
}

/// A server message as the game socket delivers it: length header, time gap 0, body.
netrig::Bytes fromServer(const netrig::Bytes& body, int header) {
  netrig::Bytes out;
  netrig::put(out, static_cast<std::uint32_t>(body.size() + 2), header);
  out.insert(out.end(), {0, 0});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST(Main, AnOnlineGameRunsFromThePlayButtonThroughTheDeathBackToTheMenu) {
  App app;
  app::Main& m = *app.main;
  m.server_list.internalGotIPfile(oneServerList(app.service));
  m.server_list.waiting_for_sos = false;
  app.frames(20);
  app.tap(*m.menu->playbtn, 1);
  ASSERT_TRUE(m.state.connecting);
  fakes::FakeSocket& socket = app.sockets.last();
  socket.acceptConnection();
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

}  // namespace
