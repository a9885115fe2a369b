/*
 * Connects real sockets to peers on the loopback interface and checks which events they report,
 * and when. Handlers run from poll(), so a test has to keep polling until what it waits for has
 * happened. The fixture's pollUntil also lets its peer collect on the same thread, while tests
 * with a peer of their own use fakes::pollUntil and poll only the sockets.
 */
#include "platform/desktop/asio_sockets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/net/loopback_peer.hpp"

namespace {

using platform::desktop::AsioSockets;

/// What one socket's events told, in order.
struct EventLog {
  std::vector<std::string> events;
  // The handlers point to this log, so it must stay in place while the socket can report. The
  // error text is dropped, so no test depends on its wording.
  void listenTo(platform::TcpSocket& socket) {
    socket.on_connect = [this] { events.emplace_back("connect"); };
    socket.on_close = [this] { events.emplace_back("close"); };
    socket.on_io_error = [this](const std::string&) { events.emplace_back("error"); };
    socket.on_data = [this] { events.emplace_back("data"); };
  }
  [[nodiscard]] bool saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

std::vector<std::uint8_t> readAll(platform::TcpSocket& socket) {
  std::vector<std::uint8_t> bytes(socket.bytesAvailable());
  // The buffer is first as long as the bytes waiting, then cut to the number that read says it
  // delivered.
  bytes.resize(socket.read(bytes));
  return bytes;
}

class AsioSocketsTest : public testing::Test {
 protected:
  bool pollUntil(auto done) {
    return fakes::pollUntil(
        [&] {
          sockets.poll();
          peer.collect();
        },
        done);
  }
  /// A socket connected to `peer` through `address`.
  std::shared_ptr<platform::TcpSocket> connected(const std::string& address = "127.0.0.1") {
    auto socket = sockets.create();
    // Listening starts before connect, so no event can be missed.
    log.listenTo(*socket);
    socket->setNoDelay(true);
    socket->connect(address, peer.port());
    // Waits for both ends, since the client may see the connection before the peer has accepted
    // it.
    EXPECT_TRUE(pollUntil([&] { return log.saw("connect") && peer.accepted(); }));
    return socket;
  }

  AsioSockets sockets;
  fakes::LoopbackPeer peer;
  EventLog log;
};

TEST_F(AsioSocketsTest, CarriesBytesBothWaysOnceConnected) {
  auto socket = connected();
  const std::vector<std::uint8_t> hello = {1, 2, 3, 0, 255};
  EXPECT_TRUE(socket->write(hello));
  EXPECT_TRUE(socket->write(hello));
  EXPECT_TRUE(socket->flush());
  // TCP keeps no borders between writes, so the test waits for the total of 10 bytes and not for
  // two messages.
  ASSERT_TRUE(pollUntil([&] { return peer.received.size() == 10; }));
  EXPECT_EQ(peer.received, std::vector<std::uint8_t>({1, 2, 3, 0, 255, 1, 2, 3, 0, 255}));

  peer.send({9, 8, 7});
  ASSERT_TRUE(pollUntil([&] { return socket->bytesAvailable() == 3; }));
  EXPECT_TRUE(log.saw("data"));
  // Shorter than the three bytes waiting: the read must fill it and leave the 7 for the next one.
  std::vector<std::uint8_t> first(2);
  EXPECT_EQ(socket->read(first), 2U);
  EXPECT_EQ(first, std::vector<std::uint8_t>({9, 8}));
  EXPECT_EQ(readAll(*socket), std::vector<std::uint8_t>({7}));
  EXPECT_EQ(socket->bytesAvailable(), 0U);
}

TEST_F(AsioSocketsTest, ConnectsToEveryFormOfAddress) {
  for (const std::string address : {"127.0.0.1", "::1", "[::1]", "localhost"}) {
    SCOPED_TRACE(address);
    // The name localhost may stand for both the IPv4 and the IPv6 address, but this peer listens
    // on IPv4 only. A failed try at the other address must not surface as an error.
    fakes::LoopbackPeer here(address == "localhost" || address == "127.0.0.1" ? "127.0.0.1"
                                                                              : "::1");
    if (!here.listening()) continue;  // No IPv6 on this machine.
    auto socket = sockets.create();
    EventLog events;
    events.listenTo(*socket);
    socket->connect(address, here.port());
    EXPECT_TRUE(fakes::pollUntil([&] { sockets.poll(); },
                                 [&] { return events.saw("connect") && here.accepted(); }));
    EXPECT_FALSE(events.saw("error"));
  }
}

TEST_F(AsioSocketsTest, ReportsFailuresOnlyFromPoll) {
  // The peer is gone when the lambda returns, which leaves a port where nobody listens. The other
  // port, 70000, is above 65535, the highest there is.
  const int unused_port = [] {
    fakes::LoopbackPeer gone;
    return gone.port();
  }();
  for (const auto& [address, port] :
       std::vector<std::pair<std::string, int>>{{"127.0.0.1", unused_port}, {"127.0.0.1", 70000}}) {
    SCOPED_TRACE(address + " " + std::to_string(port));
    auto socket = sockets.create();
    EventLog events;
    events.listenTo(*socket);
    socket->connect(address, port);
    // Even a port that can be rejected at once must not call the handler from inside connect.
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(socket->write(std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return events.saw("error"); }));
    EXPECT_EQ(events.events, std::vector<std::string>({"error"}));
  }
}

TEST_F(AsioSocketsTest, PeerCloseFiresCloseAndOwnCloseFiresNothing) {
  auto socket = connected();
  peer.hangUp();
  ASSERT_TRUE(pollUntil([&] { return log.saw("close"); }));
  EXPECT_FALSE(socket->write(std::vector<std::uint8_t>{1}));

  fakes::LoopbackPeer second;
  // The same socket object is used again after its peer closed it.
  socket->connect("127.0.0.1", second.port());
  ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return second.accepted(); }));
  log.events.clear();
  second.send({1, 2, 3});
  // Closes with the peer's bytes possibly on their way. The polls that follow give a late event
  // the chance to show up, and none may.
  socket->close();
  for (int round = 0; round < 20; ++round) sockets.poll();
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(socket->bytesAvailable(), 0U);
}

TEST_F(AsioSocketsTest, AHandlerMayDropItsOwnSocket) {
  auto socket = connected();
  bool dropped = false;
  // The handler replaces the function that is running and then destroys its socket. Writing
  // `dropped` afterwards still goes through the handler's captures, so the socket code has to keep
  // the running function alive until it returns.
  socket->on_data = [&] {
    socket->on_data = [] {};  // The running handler replaced...
    socket.reset();           // ...and its socket destroyed, from inside the event.
    dropped = true;
  };
  peer.send({1, 2, 3});
  ASSERT_TRUE(pollUntil([&] { return dropped; }));
  peer.send({4, 5, 6});
  for (int round = 0; round < 20; ++round) sockets.poll();
  EXPECT_TRUE(pollUntil([&] { return !peer.collect(); }));  // The client end was closed.
}

}  // namespace
