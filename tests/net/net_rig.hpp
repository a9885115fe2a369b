#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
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
#include "skins/wardrobe.hpp"
#include "support/net/fake_socket.hpp"
#include "support/net/recording_trace.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace netrig {

using Bytes = std::vector<std::uint8_t>;

/// Big-endian bytes of `value`, `width` bytes wide.
inline void put(Bytes& out, std::uint32_t value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

/// The core and network components wired as the app wires them, on a fake clock and sockets.
struct NetRig {
  NetRig() {
    lifecycle.on_close_sockets = [this] { connection.closeSockets(); };
    lifecycle.on_reset_tail = [this] { connection.resetTail(); };
    decoder.on_minimap_size = [this](int size) { minimap.resize(size); };
    world.setMscps(411);
  }

  /// Decodes one message as the queue hands it over (time gap taken off).
  net::Decoded decode(const Bytes& message) { return decoder.gotPacket(message); }

  /// A setup message of version `version`, with the given optional bytes after it.
  static Bytes setup(int version, const Bytes& more = {}) {
    Bytes m{'a'};
    put(m, 21600, 3);  // grd
    put(m, 411, 2);    // body parts
    put(m, 300, 2);    // sector size
    put(m, 0, 2);      // minimap size
    put(m, 48, 1);     // spangdv 4.8
    put(m, 540, 2);    // nsp1 5.4
    put(m, 40, 2);     // nsp2 0.4
    put(m, 1400, 2);   // nsp3 14
    put(m, 33, 2);     // mamu 0.033
    put(m, 28, 2);     // mamu2 0.028
    put(m, 430, 2);    // cst 0.43
    if (version >= 0) m.push_back(static_cast<std::uint8_t>(version));
    m.insert(m.end(), more.begin(), more.end());
    return m;
  }

  /// Starts a game of `version` and adds the own snake (id `id`) at (1000, 1000) heading +x.
  void startGame(int version = 22, int id = 7) {
    state.playing = true;
    decode(setup(version, {42}));
    addSnake(id, 1000, 1000, version);
  }

  /// A snake add with a description and two points ending at the head, tail at (x - 42, y).
  void addSnake(int id, int x, int y, int version = 22, const std::string& name = "x") {
    decode(addMessage(id, x, y, version, name));
  }
  static Bytes addMessage(int id, int x, int y, int version = 22, const std::string& name = "x") {
    Bytes m{'s'};
    put(m, static_cast<std::uint32_t>(id), 2);
    if (version >= 22) {
      m.insert(m.end(), {0, '0', 0, 36});
      put(m, 0, 3);
      m.push_back(3);  // skin
      put(m, static_cast<std::uint32_t>(x), 2);
      put(m, static_cast<std::uint32_t>(y), 2);
    } else {
      put(m, 0, 3);
      m.push_back('0');
      put(m, 0, 3);
      put(m, 2000, 2);
      put(m, 0, 3);
      m.push_back(3);
      put(m, static_cast<std::uint32_t>(x * 5), 3);
      put(m, static_cast<std::uint32_t>(y * 5), 3);
    }
    m.push_back(static_cast<std::uint8_t>(name.size()));
    m.insert(m.end(), name.begin(), name.end());
    m.insert(m.end(), {0, 255});
    if (version >= 22) {
      put(m, static_cast<std::uint32_t>(x - 42), 2);
      put(m, static_cast<std::uint32_t>(y), 2);
      m.push_back(0);  // One angle point, 42 along +x.
    } else {
      put(m, static_cast<std::uint32_t>((x - 42) * 5), 3);
      put(m, static_cast<std::uint32_t>(y * 5), 3);
      put(m, 0, 2);
    }
    return m;
  }

  fakes::FakeClock clock;
  fakes::FakeSockets sockets;
  fakes::MemoryStore store;
  fakes::RecordingTrace trace;
  zembo::Random random{5};
  core::Tables tables;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  core::BuildFlags flags;
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock frame_clock{clock};
  core::Settings settings{&store};
  core::Lifecycle lifecycle{{state, world, view, frame_clock, settings, trace}};
  net::ServiceSettings service;
  net::Options options;
  net::NameFilter name_filter;
  net::Leaderboard leaderboard;
  net::Minimap minimap;
  net::Teams teams;
  net::Decoder decoder{{world, view, state, lifecycle, frame_clock, tables, prefs, name_filter,
                        trace, leaderboard, minimap, teams}};
  net::ServerList server_list{{sockets, clock, trace, random, state, service}};
  net::Connection connection{{sockets, clock, trace, random, state, lifecycle, frame_clock,
                              settings, world, flags, service, options, server_list, decoder}};
};

}  // namespace netrig
