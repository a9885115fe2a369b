#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main.hpp"
#include "platform/desktop/silent_sound_device.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/net/fake_download.hpp"
#include "support/net/fake_socket.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/fake_system.hpp"
#include "support/platform/memory_files.hpp"
#include "support/platform/memory_store.hpp"

namespace bench {

/// One frame of a 60 Hz display, ms.
constexpr double kFrameMs = 1000.0 / 60;

/// The game's real assets, and nothing on the desktop.
class AssetFiles : public fakes::MemoryFiles {
 public:
  [[nodiscard]] std::filesystem::path assetDirectory() const override { return ASSET_DIR; }
};

/// A trace that keeps nothing, so that a long run holds no growing list of lines.
class QuietTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

/// A silent sound device whose playing allocates nothing: a benchmark counts the game's
/// allocations, not those of the machine's sound output, which makes a voice per sound played.
class QuietSoundDevice final : public platform::SoundDevice {
 public:
  std::shared_ptr<platform::Sound> load(const std::filesystem::path& path) override {
    return silent_.load(path);
  }
  std::shared_ptr<platform::Sound> stream(const std::filesystem::path& path) override {
    return silent_.stream(path);
  }
  std::shared_ptr<platform::Sound> generate(platform::SampleSource source) override {
    return silent_.generate(std::move(source));
  }
  std::shared_ptr<platform::Channel> play(const std::shared_ptr<platform::Sound>& /*sound*/,
                                          const platform::PlayOptions& /*options*/) override {
    return channel_;  // Silent channels never end and do nothing: one serves every sound.
  }
  void poll() override {}

 private:
  class QuietChannel final : public platform::Channel {
   public:
    void setVolume(double /*volume*/) override {}
    [[nodiscard]] double positionMs() const override { return 0; }
    void stop() override {}
  };
  platform::desktop::SilentSoundDevice silent_;
  std::shared_ptr<platform::Channel> channel_ = std::make_shared<QuietChannel>();
};

/// The whole game over fakes of the machine, on a real GL ES context of SDL's offscreen driver
/// and a fake clock: a phone build at the desktop's first window size.
struct GameApp {
  GameApp() {
    stage.stage_width = 1280;
    stage.stage_height = 720;
    system.runtime_version = "Android 14";
    main.emplace(host, core::BuildFlags{}, std::vector<std::string>{}, 7);
    main->rootCreated();
  }

  /// `count` frames of the fake display: the clock moves a frame, then oef runs.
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

  /// From the menu into an offline game, as a player's tap on the offline button does it.
  void playOffline() {
    // After a game the menu blends back in and enables its buttons again.
    frames(20);
    for (int i = 0; i < 1200 && !offlineButtonReady(); ++i) frames(1);
    if (!offlineButtonReady()) throw std::runtime_error("the menu offers no offline game");
    tap(*main->menu->offlinebtn, 1);
    for (int i = 0; i < 600 && !main->state.playing; ++i) frames(1);
    if (!main->state.playing || !main->world.snake) {
      throw std::runtime_error("the offline game did not start");
    }
  }

  [[nodiscard]] bool offlineButtonReady() const {
    return main->menu->offlinebtn && !main->menu->offlinebtn->disabled() &&
           main->layers->login_layer->visible;
  }

  display_testing::OffscreenGl gl;
  fakes::FakeStage stage;
  fakes::FakeClock clock;
  fakes::FakeTimers timers{clock};
  fakes::MemoryStore store;
  QuietTrace trace;
  fakes::FakeSystem system;
  AssetFiles files;
  QuietSoundDevice sound;
  fakes::FakeSockets sockets;
  fakes::FakeDownloader downloader;
  net::ServiceSettings service;
  app::Host host{stage, clock,   timers, &store,  trace,      system,
                 files, nullptr, sound,  sockets, downloader, service};
  std::optional<app::Main> main;
};

}  // namespace bench
