#include "app/main.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "net/net_rig.hpp"
#include "platform/desktop/silent_sound_device.hpp"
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
  App() {
    stage.stage_width = 854;
    stage.stage_height = 480;
    system.runtime_version = "Android 14";
    main.emplace(host, core::BuildFlags{}, std::vector<std::string>{}, 7);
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
  app::Host host{stage, clock,   timers, &store,  trace,      system,
                 files, nullptr, sound,  sockets, downloader, service};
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

/// A setup message of protocol 22 from server `sid`, in the two-team mode on team 1 or not.
netrig::Bytes setupFrom(int sid, bool two_teams) {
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
  m.decoder.gotPacket(netrig::Bytes{'l', 0, 0, 1, 0, 2});
  EXPECT_EQ(m.board->lb_fr, 0);
  app.frames(150);  // Past the fade-in, however the missing ping replies slow the ticks.
  EXPECT_EQ(hud.sbmc->alpha, 1);
  const auto& red = static_cast<const display::Image&>(*hud.team1_bar);
  const auto& blue = static_cast<const display::Image&>(*hud.team2_bar);
  EXPECT_NEAR(red.width(), 16, 1e-9);
  EXPECT_NEAR(red.height(), (200 * 0.75 + 12) * 0.6, 1e-6);
  EXPECT_NEAR(blue.height(), (200 * 0.25 + 12) * 0.6, 1e-6);
  EXPECT_NEAR(hud.garvo_ii->y, 101 - red.height(), 1e-6) << "the emblem sits on its bar";

  m.lifecycle.resetGame();
  EXPECT_EQ(hud.sbmc->childCount(), 0u);
  EXPECT_FALSE(hud.two_teams) << "an offline game after it shows no team texts";
  m.decoder.gotPacket(setupFrom(7, false));
  EXPECT_EQ(m.backgrounds->bgn, own_background) << "a plain game brings the player's back";
  EXPECT_FALSE(m.backgrounds->need_real_bg_again);
  EXPECT_EQ(m.minimap_view->real_sid, 7);
  EXPECT_EQ(hud.sbmc->childCount(), 0u);

  m.lifecycle.resetGame();
  m.offline_game.start({});
  EXPECT_EQ(m.minimap_view->real_sid, 0) << "an offline game names no server";
  EXPECT_EQ(m.board->lb_fr, -1);
}

}  // namespace
