#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/tables.hpp"
#include "net/remote_files.hpp"
#include "net/service.hpp"
#include "support/net/fake_socket.hpp"
#include "support/net/messages.hpp"
#include "support/net/net_client.hpp"
#include "support/net/recording_trace.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace netrig {

using net_testing::Bytes;
using net_testing::put;

/// The fakes a NetRig runs on: a base, so that they are built before the client on them.
struct NetRigPlatform {
  fakes::FakeClock clock;
  fakes::FakeSockets sockets;
  fakes::MemoryStore store;
  fakes::RecordingTrace trace;
  zembo::Random random{5};
  core::Tables tables;
  net::ServiceSettings service;
};

/// The core and network components wired as the app wires them, on a fake clock and sockets.
struct NetRig : NetRigPlatform, net_testing::NetClient {
  NetRig() : NetClient({clock, sockets, &store, trace, random, tables, service}) {
    world.setMscps(411);
  }

  /// Decodes one message as the queue hands it over (time gap taken off).
  net::Decoded decode(const Bytes& message) { return decoder.gotPacket(message); }

  /// A setup message of version `version`, with the given optional bytes after it.
  static Bytes setup(int version, const Bytes& more = {}) {
    return net_testing::setupMessage(version, more);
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
    return net_testing::addSnakeMessage(id, x, y, version, name);
  }
};

}  // namespace netrig
