#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/build.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/motion.hpp"
#include "core/offline_game.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "net/connection.hpp"
#include "net/decoder.hpp"
#include "net/game_records.hpp"
#include "net/name_filter.hpp"
#include "net/remote_files.hpp"
#include "net/server_list.hpp"
#include "net/service.hpp"
#include "platform/desktop/asio_sockets.hpp"
#include "platform/desktop/curl_downloader.hpp"
#include "platform/desktop/loop_timers.hpp"
#include "platform/desktop/steady_clock.hpp"
#include "skins/wardrobe.hpp"
#include "standin/standin.hpp"
#include "support/net/net_client.hpp"
#include "support/net/recording_trace.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace online {

using namespace std::chrono_literals;

/// A temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> count{0};
    path_ = std::filesystem::temp_directory_path() /
            ("noodleboop-online-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A world radius whose border a boosting snake reaches within about two seconds.
constexpr int kSmallRadius = 800;

/// Quiet worlds: no bots, so only the players can meet; plenty of food, so that a straight run
/// eats.
inline standin::StandinOptions quietOptions(const std::filesystem::path& service_out,
                                            int protocol_version, int radius = kSmallRadius) {
  standin::StandinOptions options{.service_out = service_out, .protocol_version = protocol_version};
  options.world.radius = radius;
  options.world.bots = 0;
  options.world.preys = 2;
  options.world.foods = 2500;
  options.world.start_parts = 30;  // Enough tail to keep boosting until the border.
  return options;
}

/// A loopback port that nothing listens on: bound for a moment, then closed.
inline int closedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

/// What a Client runs on: a base, so that it is built before the components on it.
struct RealPlatform {
  RealPlatform(const net::ServiceSettings& service_settings, std::uint64_t seed, std::string nick)
      : service(service_settings), random(seed), nickname(std::move(nick)) {}

  net::ServiceSettings service;
  platform::desktop::SteadyClock clock;
  platform::desktop::LoopTimers timers{clock};
  platform::desktop::AsioSockets sockets;
  platform::desktop::CurlDownloader downloader{{.ca_file = service.ca_file.string()}};
  fakes::MemoryStore store;
  fakes::RecordingTrace trace;
  zembo::Random random;
  std::string nickname;
  core::Tables tables;
};

/// One game client wired as the app wires it, on real sockets, real HTTPS downloads and the
/// machine's clock; `frame` runs the app's frame steps that matter for online play.
struct Client : RealPlatform, net_testing::NetClient {
  Client(const net::ServiceSettings& service_settings, std::uint64_t seed, std::string nick)
      : RealPlatform(service_settings, seed, std::move(nick)),
        NetClient({clock, sockets, &store, trace, random, tables, service}) {
    lifecycle.on_final_scores = [this] {
      final_lengths.push_back(world.finalLength(*world.snake));
    };
    connection.login_input = [this] { return net::LoginInput{.nick_txs = nickname}; };
    connection.on_give_up = [this] { ++give_ups; };
    // The app's start, but with no 666 ms wait before the initial data.
    remote_files.loadWordFilters();
    remote_files.loadExtraButtons();
    remote_files.loadMM();
    remote_files.loadInitialData();
  }

  /// The game's frame steps, in their order, for an online game without a scene.
  void frame() {
    sockets.poll();
    downloader.poll();
    timers.fireDue();
    frame_clock.readClock();
    if (state.connected) connection.poll();
    connection.queue.processPackets();
    frame_clock.countFrame();
    frame_clock.clampTicks(state.single_player);
    settings.flushWhenDue(frame_clock.ctm);
    frame_clock.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
    connection.stepDriver();
    if (state.connected && !state.choosing_skin) {
      connection.stepPing();
      if (frame_clock.vfrb > 0) world.stepBorder(frame_clock.vfrb);
    }
    lifecycle.stepBlendIn();
    lifecycle.stepAfterDeath();
    if (!state.choosing_skin) {
      if (world.snake) connection.sendSteering(steering);
      motion.moveSnakes();
    }
    motion.movePreys();
    motion.moveFoods();
    frame_clock.endFrame();
    frame_clock.monitorFrame();
    connection.flush();
  }

  /// The play button.
  void wantPlay() {
    state.want_play = true;
    state.want_play_start_mtm = frame_clock.ctm;
  }

  /// Steers the own snake straight away from the world's centre, toward the border.
  void steerOutward() {
    if (!world.snake) return;
    const double angle = std::atan2(world.snake->yy - world.grd, world.snake->xx - world.grd);
    steering.twang = angle;
    steering.fings_xx = 100 * std::cos(angle);
    steering.fings_yy = 100 * std::sin(angle);
  }

  /// Whether the own snake is eating a food it was told of.
  [[nodiscard]] bool ownSnakeIsEating() const {
    for (const auto& food : world.foods) {
      if (food->eaten && world.snake && food->eaten_by.lock() == world.snake) return true;
    }
    return false;
  }

  [[nodiscard]] bool inGame() const { return state.connected && world.snake != nullptr; }

  /// Whether the trace holds a line that contains `text`.
  [[nodiscard]] bool traced(const std::string& text) const {
    for (const std::string& line : trace.lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  net::RemoteFiles remote_files{
      {downloader, timers, trace, service, flags, state, server_list, name_filter, options}};
  core::Motion motion{{world, tables, frame_clock, prefs}};
  core::Steering steering;
  std::vector<int> final_lengths;  ///< Each final length the game showed.
  int give_ups = 0;                ///< Play requests that ended without a game.
};

/// Runs frames of every client, about 250 a second, until `done` holds or `limit` has passed;
/// returns whether it held. `each` runs once before every round of frames.
inline bool runUntil(
    std::initializer_list<Client*> clients, const std::function<bool()>& done,
    std::chrono::milliseconds limit, const std::function<void()>& each = [] {}) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    each();
    for (Client* client : clients) client->frame();
    if (done()) return true;
    std::this_thread::sleep_for(4ms);
  }
  return false;
}

}  // namespace online
