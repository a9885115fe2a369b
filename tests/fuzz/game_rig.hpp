#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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
#include "render/segment_walk.hpp"
#include "skins/wardrobe.hpp"
#include "support/net/fake_socket.hpp"
#include "support/net/messages.hpp"
#include "support/net/net_client.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace fuzz {

using net_testing::put;

/// The tables, which never change once built, made once for every run of a fuzzer.
inline const core::Tables& sharedTables() {
  static const core::Tables tables = [] {
    core::Tables built;
    built.buildSmallOffsetTables();
    return built;
  }();
  return tables;
}

/// A trace that drops every line: a fuzzer's run would otherwise keep them all.
class QuietTrace : public platform::Trace {
 public:
  void write(std::string_view /*line*/) override {}
};

/// The fakes a GameRig runs on: a base, so that they are built before the client on them.
struct GamePlatform {
  fakes::FakeClock clock;
  fakes::FakeSockets sockets;
  fakes::MemoryStore store;
  QuietTrace trace;
  zembo::Random random{5};
  const core::Tables& tables = sharedTables();
  net::ServiceSettings service;
};

/// The core and network components wired as the app wires them, on a fake clock and sockets,
/// with the motion that runs between messages.
struct GameRig : GamePlatform, net_testing::NetClient {
  GameRig() : GameRig(nullptr) {}
  /// The settings read `settings_store` when given, else the rig's own memory store.
  explicit GameRig(platform::Store* settings_store)
      : NetClient({clock, sockets, settings_store != nullptr ? settings_store : &store, trace,
                   random, tables, service}) {
    world.setMscps(411);
    server_list.internalGotIPfile(net_testing::oneServerList(service, {127, 0, 0, 1}));
    server_list.waiting_for_sos = false;
  }

  /// Asks for a game and runs the frame that starts the attempt; the game socket, or none.
  fakes::FakeSocket* requestGame() {
    state.want_play = true;
    state.want_play_start_mtm = clock.now_ms;
    frame(0);
    return gameSocket();
  }
  [[nodiscard]] fakes::FakeSocket* gameSocket() const {
    return connection.ws ? dynamic_cast<fakes::FakeSocket*>(connection.ws->x.get()) : nullptr;
  }
  [[nodiscard]] fakes::FakeSocket* twinSocket() const {
    return connection.ws2 ? dynamic_cast<fakes::FakeSocket*>(connection.ws2->x.get()) : nullptr;
  }

  /// One frame `elapsed_ms` after the last, with the steps of the game loop that take part in
  /// online play, in the loop's order.
  void frame(double elapsed_ms) {
    clock.now_ms += elapsed_ms;
    frame_clock.readClock();
    frame_clock.countFrame();
    frame_clock.clampTicks(state.single_player);
    connection.poll();
    connection.queue.processPackets();
    connection.stepPing();
    frame_clock.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
    lifecycle.stepBlendIn();
    lifecycle.stepAfterDeath();
    if (!state.choosing_skin) {
      connection.sendSteering(steering);
      motion.moveSnakes();
    }
    motion.movePreys();
    motion.moveFoods();
    walkSegments();
    frame_clock.endFrame();
    connection.stepDriver();
    connection.flush();
  }

  /// The renderer's part that reads the world: a view on the own head, as the camera places it,
  /// and the segment walk of every snake in it.
  void walkSegments() {
    if (world.snake) {
      view.view_xx = world.snake->xx + world.snake->fx();
      view.view_yy = world.snake->yy + world.snake->fy();
    }
    const double half_width = kHalfScreenWidth / view.gsc;
    const double half_height = kHalfScreenHeight / view.gsc;
    view.sgp = {view.view_xx - half_width, view.view_yy - half_height, view.view_xx + half_width,
                view.view_yy + half_height};
    const render::WalkFrame walk{view.sgp, state.choosing_skin, frame_clock.vfrb};
    for (const auto& snake : world.snakes) {
      render::SegmentWalk::updateInView(*snake, view.sgp);
      if (snake->iiv) segment_walk.layOut(*snake, walk);
    }
  }

  static constexpr double kHalfScreenWidth = 427;  ///< Logical units.
  static constexpr double kHalfScreenHeight = 240;

  core::Steering steering;
  core::Motion motion{{world, tables, frame_clock, prefs}};
  render::SegmentWalk segment_walk{tables};
};

}  // namespace fuzz
