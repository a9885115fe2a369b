#pragma once

#include "core/build.hpp"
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
#include "net/server_list.hpp"
#include "net/service.hpp"
#include "platform/clock.hpp"
#include "platform/socket.hpp"
#include "platform/store.hpp"
#include "platform/trace.hpp"
#include "skins/wardrobe.hpp"
#include "zembo/random.hpp"

namespace net_testing {

/// What a rig supplies to the client it wires: real or fake, as the rig needs.
struct ClientPlatform {
  const platform::Clock& clock;
  platform::Sockets& sockets;
  platform::Store* settings_store;
  platform::Trace& trace;
  zembo::Random& random;
  const core::Tables& tables;
  const net::ServiceSettings& service;
};

/// The core and network components of one client, wired to each other as the app wires them.
/// A rig derives from a struct that holds its platform first, then from this.
struct NetClient {
  explicit NetClient(const ClientPlatform& platform) : platform_(platform) {
    lifecycle.on_close_sockets = [this] { connection.closeSockets(); };
    lifecycle.on_reset_tail = [this] { connection.resetTail(); };
    decoder.on_minimap_size = [this](int size) { minimap.resize(size); };
  }
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

 private:
  ClientPlatform platform_;  // First: every component below is built on it.

 public:
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  core::BuildFlags flags;
  skins::Wardrobe wardrobe{platform_.random, false};
  core::World world{{platform_.tables, view, state, wardrobe}, platform_.random};
  core::FrameClock frame_clock{platform_.clock};
  core::Settings settings{platform_.settings_store};
  core::Lifecycle lifecycle{{state, world, view, frame_clock, settings, platform_.trace}};
  net::Options options;
  net::NameFilter name_filter;
  net::Leaderboard leaderboard;
  net::Minimap minimap;
  net::Teams teams;
  net::Decoder decoder{{world, view, state, lifecycle, frame_clock, platform_.tables, prefs,
                        name_filter, platform_.trace, leaderboard, minimap, teams}};
  net::ServerList server_list{{platform_.sockets, platform_.clock, platform_.trace,
                               platform_.random, state, platform_.service}};
  net::Connection connection{{platform_.sockets, platform_.clock, platform_.trace, platform_.random,
                              state, lifecycle, frame_clock, settings, world, flags,
                              platform_.service, options, server_list, decoder}};
};

}  // namespace net_testing
