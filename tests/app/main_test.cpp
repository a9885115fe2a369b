#include "app/main.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  explicit App(const core::BuildFlags& flags = {}, std::vector<std::string> debug_lines = {}) {
    stage.stage_width = 854;
    stage.stage_height = 480;
    system.runtime_version = "Android 14";
    main.emplace(host, flags, std::move(debug_lines), 7);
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
  fakes::FakeDevice device;
  platform::desktop::SilentSoundDevice sound;
  fakes::FakeSockets sockets;
  fakes::FakeDownloader downloader;
  net::ServiceSettings service;
  app::Host host{stage, clock,   timers, &store,  trace,      system,
                 files, &device, sound,  sockets, downloader, service};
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
  EXPECT_TRUE(m.minimap_view->minimap_mc->visible) << "shown with the game, faded out";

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

TEST(Main, TheDevicesTurnBecomesTheWantedOrientation) {
  App app;
  app.device.turn(platform::Orientation::kUpsideDown);
  EXPECT_EQ(app.main->screen_layout.worv, 2);
  app.main->prefs.auto_orient = false;  // Then turns are no longer recorded.
  app.device.turn(platform::Orientation::kTurnedLeft);
  EXPECT_EQ(app.main->screen_layout.worv, 2);
}

TEST(Main, ADevelopmentBuildShowsItsStartUpTimingsAndTheEntrysLinesAtTheTopLeft) {
  {
    App shipped;  // The shipped build keeps no lines and has no batch for them.
    EXPECT_TRUE(shipped.main->debug_lines.lines.empty());
    EXPECT_FALSE(shipped.main->layers->debug_batch);
  }
  core::BuildFlags development;
  development.final_build = false;
  App app(development, {"from the entry"});
  app::Main& m = *app.main;
  ASSERT_GE(m.debug_lines.lines.size(), 2u);
  EXPECT_TRUE(m.debug_lines.lines.front().text.starts_with("start-up took "));
  EXPECT_EQ(m.debug_lines.lines.back().text, "from the entry");
  EXPECT_EQ(m.debug_lines.lines.back().colour, 0xFFC080u);
  app.frames(1);
  ASSERT_TRUE(m.layers->debug_batch);
  EXPECT_GT(m.layers->debug_batch->quadCount(), 0u);
  EXPECT_FALSE(m.debug_lines.changed);
  EXPECT_EQ(m.layers->debug_batch->x, -m.layout.mww2);
  EXPECT_EQ(m.layers->debug_batch->y, -m.layout.mhh2);
}

}  // namespace
