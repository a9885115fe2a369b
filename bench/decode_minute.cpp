// Decoding a recorded minute of a busy online game: every message one client received from the
// stand-in, handed to the inbound queue frame by frame at the times it arrived. The recording
// is made once, the first time the benchmark runs, and kept beside the benchmark program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "net/decoder.hpp"
#include "net/game_records.hpp"
#include "net/inbound_queue.hpp"
#include "net/name_filter.hpp"
#include "skins/wardrobe.hpp"
#include "standin/standin.hpp"
#include "standin/test_client.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr double kMinuteMs = 60'000;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kClients = 4;
constexpr int kBots = 40;
constexpr int kProtocol = 22;
constexpr double kTurnPerSecond = 0.7;  // How fast the clients circle, radians a second.
constexpr const char* kRecording = "busy_minute.bin";

/// One received message: when it arrived, ms from the start, and its body with the time gap.
struct Arrival {
  double at_ms = 0;
  Bytes body;
};

std::filesystem::path recordingPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / kRecording;
}

/// A minute of one client's messages in a busy world: many bots and four players who circle
/// and boost now and then; a player whose snake died logs in again.
std::vector<Arrival> recordMinute() {
  standin::StandinOptions options{.protocol_version = kProtocol};
  options.world.bots = kBots;
  options.world.radius = 6000;
  const standin::Standin standin(options);
  const int port = standin.gamePorts().front();

  std::vector<std::unique_ptr<standin_test::TestClient>> clients;
  auto logIn = [&](std::size_t index) {
    clients[index] = std::make_unique<standin_test::TestClient>(port);
    return clients[index]->logIn("player" + std::to_string(index)).has_value();
  };
  for (int i = 0; i < kClients; ++i) clients.push_back(nullptr);
  std::vector<Arrival> recorded;
  clients[0] = std::make_unique<standin_test::TestClient>(port);
  const std::optional<Bytes> setup = clients[0]->logIn("recorder");
  if (!setup) throw std::runtime_error("the stand-in refused the recording client");
  Bytes first{0, 0};  // The setup message as it came, with its time gap.
  first.insert(first.end(), setup->begin(), setup->end());
  recorded.push_back({0, std::move(first)});
  for (std::size_t i = 1; i < clients.size(); ++i) logIn(i);

  const auto start = std::chrono::steady_clock::now();
  auto elapsedMs = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  double last_steer_ms = 0;
  for (double now = 0; now < kMinuteMs; now = elapsedMs()) {
    for (std::size_t i = 0; i < clients.size(); ++i) {
      standin_test::TestClient& client = *clients[i];
      // Whole milliseconds: a shorter wait would end before the socket is read.
      while (auto message = client.receive(2ms)) {
        if (i == 0) recorded.push_back({elapsedMs(), std::move(*message)});
      }
      if (client.closed()) {
        if (i == 0) return recorded;  // The recorded connection ended early: keep what came.
        logIn(i);
      }
    }
    if (now - last_steer_ms > 100) {
      last_steer_ms = now;
      for (std::size_t i = 0; i < clients.size(); ++i) {
        const double angle =
            std::fmod(kTurnPerSecond * now / 1000 + static_cast<double>(i), 2 * std::numbers::pi);
        clients[i]->send(standin_test::steering(angle, kProtocol));
        if (static_cast<int>(now / 3000) % 4 == static_cast<int>(i)) {
          clients[i]->send(standin_test::boostOn(kProtocol));
        }
      }
    }
  }
  return recorded;
}

void save(const std::vector<Arrival>& arrivals, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  for (const Arrival& arrival : arrivals) {
    const auto at = static_cast<std::uint32_t>(arrival.at_ms * 1000);  // µs.
    const auto size = static_cast<std::uint32_t>(arrival.body.size());
    out.write(reinterpret_cast<const char*>(&at), sizeof at);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(arrival.body.data()), size);
  }
}

std::optional<std::vector<Arrival>> load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<Arrival> arrivals;
  std::uint32_t at = 0;
  std::uint32_t size = 0;
  while (in.read(reinterpret_cast<char*>(&at), sizeof at) &&
         in.read(reinterpret_cast<char*>(&size), sizeof size)) {
    Arrival arrival{at / 1000.0, Bytes(size)};
    if (!in.read(reinterpret_cast<char*>(arrival.body.data()), size)) return std::nullopt;
    arrivals.push_back(std::move(arrival));
  }
  return arrivals;
}

/// The client's state that decoding fills, wired as the app wires it, on a fake clock.
struct Receiver {
  Receiver() {
    tables.buildSmallOffsetTables();
    decoder.declareAllTypes();
  }

  fakes::FakeClock clock;
  fakes::MemoryStore store;
  struct QuietTrace : platform::Trace {
    void write(std::string_view) override {}
  } trace;
  zembo::Random random{7};
  core::Tables tables;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock frame_clock{clock};
  core::Settings settings{&store};
  core::Lifecycle lifecycle{{state, world, view, frame_clock, settings, trace}};
  net::NameFilter name_filter;
  net::Leaderboard leaderboard;
  net::Minimap minimap;
  net::Teams teams;
  net::Decoder decoder{{world, view, state, lifecycle, frame_clock, tables, prefs, name_filter,
                        trace, leaderboard, minimap, teams}};
  net::InboundQueue queue{{decoder, clock, state, trace}};
};

void decodeMinute(benchmark::State& state) {
  const std::filesystem::path path = recordingPath();
  std::optional<std::vector<Arrival>> arrivals = load(path);
  if (!arrivals || arrivals->empty()) {
    arrivals = recordMinute();
    save(*arrivals, path);
  }
  std::size_t bytes = 0;
  for (const Arrival& arrival : *arrivals) bytes += arrival.body.size();
  const double recorded_ms = arrivals->back().at_ms;

  std::size_t snakes = 0;
  std::size_t foods = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto receiver = std::make_unique<Receiver>();
    state.ResumeTiming();
    std::size_t next = 0;
    for (double now = 0; next < arrivals->size(); now += kFrameMs) {
      receiver->clock.now_ms = now;
      receiver->frame_clock.readClock();
      for (; next < arrivals->size() && (*arrivals)[next].at_ms <= now; ++next) {
        receiver->queue.newPtp(1, (*arrivals)[next].body);
      }
      receiver->queue.processPackets();
    }
    state.PauseTiming();
    snakes = receiver->world.snakes.size();
    foods = receiver->world.foods.size();
    receiver.reset();
    state.ResumeTiming();
  }
  state.counters["messages"] = static_cast<double>(arrivals->size());
  state.counters["snakes_at_end"] = static_cast<double>(snakes);
  state.counters["foods_at_end"] = static_cast<double>(foods);
  state.counters["recorded_s"] = recorded_ms / 1000;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(decodeMinute)->Name("decode/minute")->Unit(benchmark::kMillisecond);
