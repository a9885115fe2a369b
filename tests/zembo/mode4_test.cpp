/*
 * Tests a message socket that puts a big-endian length header before each body and cuts the
 * incoming stream back into messages. One fixture runs it over real loopback TCP, where nothing
 * moves until the test polls. The other uses a fake connection, so that quiet arrivals, failing
 * writes and single flushes can be staged. In both, the callbacks write into a Seen record that
 * the tests compare. The header width, hbc, can change between messages, and callbacks may close
 * or drop the socket that is calling them.
 */
#include "zembo/mode4.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/asio_sockets.hpp"
#include "support/net/fake_socket.hpp"
#include "support/net/loopback_peer.hpp"
#include "support/net/recording_trace.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using zembo::Mode4Socket;

/// What a socket's callbacks saw, in order.
struct Seen {
  std::vector<Bytes> messages;
  std::vector<std::string> events;

  // The callbacks keep a pointer to this record, so it must not move while the socket can still
  // call them. A test that replaces one of them afterwards has to do the recording itself.
  void listenTo(Mode4Socket& socket) {
    socket.onConnect = [this] { events.emplace_back("connect"); };
    socket.onClose = [this] { events.emplace_back("close"); };
    socket.onError = [this](const std::string&) { events.emplace_back("error"); };
    // Only the first length bytes belong to the message; the buffer may be longer, so comparing it
    // whole would be wrong.
    socket.receive = [this](const Bytes& buffer, std::int32_t length) {
      messages.emplace_back(buffer.begin(), buffer.begin() + length);
    };
  }
};

// Joins the pieces so that several messages go out in a single send.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

/// A socket over real loopback TCP, connected to a peer that the test speaks for.
class Mode4OverLoopback : public testing::Test {
 protected:
  // Returns only when both ends see the connection. That is why the event lists in these tests
  // already begin with "connect".
  Mode4OverLoopback() {
    seen.listenTo(*socket);
    socket->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(pollUntil([&] { return socket->did_connect && peer.accepted(); }));
  }
  // Each round drives both ends: the socket side through sockets.poll(), the peer through
  // collect(). It also refreshes peer_open, which turns false once the peer finds its connection
  // closed.
  bool pollUntil(auto done) {
    return fakes::pollUntil(
        [&] {
          sockets.poll();
          peer_open = peer.collect();
        },
        done);
  }
  /// Waits until the socket has taken in exactly `count` bytes that it has not used yet.
  bool holding(std::size_t count) {
    // The null check is needed because some callbacks reset the socket while polling is under way.
    return pollUntil([&] { return socket && socket->x->bytesAvailable() == count; });
  }

  platform::desktop::AsioSockets sockets;  // Outlives the socket below.
  fakes::LoopbackPeer peer;
  fakes::RecordingTrace trace;
  std::shared_ptr<Mode4Socket> socket = Mode4Socket::create(sockets, trace);
  Seen seen;
  bool peer_open = true;
};

TEST_F(Mode4OverLoopback, SendsEachMessageBehindAHeaderOfTheWidthInForce) {
  EXPECT_EQ(seen.events, std::vector<std::string>({"connect"}));
  EXPECT_FALSE(socket->connecting);
  struct Case {
    std::int32_t hbc;
    Bytes body;
    Bytes wire;
  };
  Bytes expected;
  for (const Case& each :
       {Case{4, {1, 2, 3}, {0, 0, 0, 3, 1, 2, 3}}, Case{3, {4}, {0, 0, 1, 4}},
        Case{2, {5, 6}, {0, 2, 5, 6}}, Case{1, {7}, {1, 7}}, Case{4, {}, {0, 0, 0, 0}}}) {
    socket->hbc = each.hbc;
    // The width is applied at the time of the call: a body of 4 goes out as 0 0 1 4 at width 3. An
    // empty body still sends its header.
    socket->sendBytes(each.body);
    expected.insert(expected.end(), each.wire.begin(), each.wire.end());
  }
  // Waiting for at least the expected size lets surplus bytes fail the comparison below instead of
  // hanging the wait.
  ASSERT_TRUE(pollUntil([&] { return peer.received.size() >= expected.size(); }));
  EXPECT_EQ(peer.received, expected);
  EXPECT_EQ(socket->sl, 0);
}

TEST_F(Mode4OverLoopback, DeliversAMessageOnceWhenItsLastPieceArrives) {
  peer.send({0, 0});
  ASSERT_TRUE(holding(2));  // Half a header: nothing is taken.
  peer.send({0, 5, 10, 11});
  ASSERT_TRUE(holding(2));  // The header is taken, the body waits whole.
  EXPECT_TRUE(seen.messages.empty());
  // These three bytes bring the body from two to the announced five, and only now may receive run.
  peer.send({12, 13, 14});
  ASSERT_TRUE(pollUntil([&] { return !seen.messages.empty(); }));
  EXPECT_EQ(seen.messages, std::vector<Bytes>({{10, 11, 12, 13, 14}}));
}

TEST_F(Mode4OverLoopback, ReadsCoalescedMessagesInOrderWithTheWidthOfTheirTime) {
  // The first message switches the width, as the game's setup message does, so the next header
  // in the very same chunk is 2 bytes wide.
  socket->receive = [this](const Bytes& buffer, std::int32_t length) {
    seen.messages.emplace_back(buffer.begin(), buffer.begin() + length);
    socket->hbc = 2;
  };
  // After "ab" the width is 2, so 0 0 is an empty message and 0 3 announces "cde". Were the old
  // width of 4 still in force, 0 0 0 3 would be read as one header and the empty message would
  // vanish.
  peer.send(join({{0, 0, 0, 2, 'a', 'b'}, {0, 0}, {0, 3, 'c', 'd', 'e'}}));
  ASSERT_TRUE(pollUntil([&] { return seen.messages.size() == 3; }));
  EXPECT_EQ(seen.messages, std::vector<Bytes>({{'a', 'b'}, {}, {'c', 'd', 'e'}}));
  EXPECT_GE(socket->ba.size(), 3U);
}

TEST_F(Mode4OverLoopback, AReceiverMayCloseOrDropItsOwnSocket) {
  socket->receive = [&](const Bytes& buffer, std::int32_t length) {
    seen.messages.emplace_back(buffer.begin(), buffer.begin() + length);
    socket->close();
  };
  // Both messages go out together, so the second may already be waiting when the first one closes
  // the socket. It must not be delivered.
  peer.send(join({{0, 0, 0, 1, 'a'}, {0, 0, 0, 1, 'b'}}));
  ASSERT_TRUE(pollUntil([&] { return !peer_open; }));
  EXPECT_EQ(seen.messages, std::vector<Bytes>({{'a'}}));
  EXPECT_EQ(seen.events, std::vector<std::string>({"connect", "close"}));

  // The same once more, dropping the socket instead of closing it.
  fakes::LoopbackPeer second;
  socket = Mode4Socket::create(sockets, trace);
  seen = {};
  seen.listenTo(*socket);
  socket->receive = [&](const Bytes& buffer, std::int32_t length) {
    seen.messages.emplace_back(buffer.begin(), buffer.begin() + length);
    socket.reset();  // The last owner goes, inside the socket's own pass.
  };
  socket->connect("127.0.0.1", second.port());
  // The fixture's own pollUntil collects from the first peer, so these waits poll by hand and
  // watch the second.
  ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return second.accepted(); }));
  // Wait for the connection before sending: once "a" arrives, the callback resets the pointer that
  // this condition reads.
  ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return socket->did_connect; }));
  second.send(join({{0, 0, 0, 1, 'a'}, {0, 0, 0, 1, 'b'}}));
  ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return !second.collect(); }));
  EXPECT_EQ(seen.messages, std::vector<Bytes>({{'a'}}));
  EXPECT_FALSE(socket);
}

TEST_F(Mode4OverLoopback, APeerCloseRunsTheClosePathAndTheOwnerMayDropTheSocketThere) {
  // This replaces the recording callback, so it adds the event itself before it drops the socket.
  socket->onClose = [this] {
    seen.events.emplace_back("close");
    socket.reset();
  };
  peer.hangUp();
  ASSERT_TRUE(pollUntil([&] { return !socket; }));
  EXPECT_EQ(seen.events, std::vector<std::string>({"connect", "close"}));
}

TEST(Mode4Connect, AFailedConnectionReportsTheErrorThenCloses) {
  platform::desktop::AsioSockets sockets;
  fakes::RecordingTrace trace;
  // The peer is destroyed when the lambda returns, which leaves a port number that nobody listens
  // on.
  const int unused_port = [] {
    fakes::LoopbackPeer gone;
    return gone.port();
  }();
  auto socket = Mode4Socket::create(sockets, trace);
  Seen seen;
  seen.listenTo(*socket);
  socket->onError = [&](const std::string& error) {
    seen.events.push_back("error");
    EXPECT_FALSE(error.empty());
    socket.reset();  // The twin drops itself here; the close must still run.
  };
  socket->connect("127.0.0.1", unused_port);
  // connect() only starts the attempt; the failure is reported later, from a poll.
  EXPECT_TRUE(socket->connecting);
  EXPECT_EQ(socket->ip, "127.0.0.1");
  EXPECT_EQ(socket->port, unused_port);
  ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return seen.events.size() == 2; }));
  EXPECT_EQ(seen.events, std::vector<std::string>({"error", "close"}));
}

TEST_F(Mode4OverLoopback, ClosesOnALengthPastTheLimitWithoutMakingRoomForIt) {
  struct Case {
    const char* why;
    std::int32_t limit;
    Bytes header;
  };
  for (const Case& each : {
           // These bytes announce 16,777,215, the first length refused at the default limit. The
           // next row sets the sign bit, which makes the length negative as a signed 32-bit
           // number, so an upper bound alone would not catch it. The last row announces 65,536,
           // one past its limit.
           Case{"the refused length", Mode4Socket::kLongestMessage, {0x00, 0xFF, 0xFF, 0xFF}},
           Case{"a set top bit", Mode4Socket::kLongestMessage, {0x80, 0x00, 0x00, 0x00}},
           Case{"past a game socket's limit", 65'535, {0x00, 0x01, 0x00, 0x00}},
       }) {
    SCOPED_TRACE(each.why);
    fakes::LoopbackPeer far;
    auto limited = Mode4Socket::create(sockets, trace);
    Seen events;
    events.listenTo(*limited);
    // The limit has to be in place before any data arrives, since it is checked against the
    // announced length.
    limited->receive_limit = each.limit;
    limited->connect("127.0.0.1", far.port());
    ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); },
                                 [&] { return limited->did_connect && far.accepted(); }));
    far.send(join({each.header, Bytes(64, 1)}));
    ASSERT_TRUE(fakes::pollUntil([&] { sockets.poll(); }, [&] { return !far.collect(); }));
    EXPECT_EQ(events.events, std::vector<std::string>({"connect", "close"}));
    EXPECT_TRUE(events.messages.empty());
    EXPECT_TRUE(limited->ba.empty());
  }
}

TEST_F(Mode4OverLoopback, TakesAMessageAtAGameSocketsLimit) {
  socket->receive_limit = 65'535;
  // The header announces 65,535, equal to the limit, so the limit itself is still allowed.
  peer.send(join({{0x00, 0x00, 0xFF, 0xFF}, Bytes(65'535, 7)}));
  ASSERT_TRUE(pollUntil([&] { return !seen.messages.empty(); }));
  EXPECT_EQ(seen.messages.front(), Bytes(65'535, 7));
  EXPECT_TRUE(socket->did_connect);
}

/// A socket over a fake connection, for what real TCP cannot show.
class Mode4OverFake : public testing::Test {
 protected:
  Mode4OverFake() { seen.listenTo(*socket); }
  // The fake connects only when told to, so this does both halves. A test that needs a setting in
  // force from the start makes it before calling open().
  void open() {
    socket->connect("10.0.0.1", 444);
    fake().acceptConnection();
  }
  // This is the connection created last, so creating another socket changes what it returns.
  fakes::FakeSocket& fake() { return sockets.last(); }

  fakes::FakeSockets sockets;
  fakes::RecordingTrace trace;
  std::shared_ptr<Mode4Socket> socket = Mode4Socket::create(sockets, trace);
  Seen seen;
};

// The test never calls open(), so the option must already be set when the socket is created.
TEST_F(Mode4OverFake, SwitchesTheSmallPacketDelayOff) { EXPECT_TRUE(fake().no_delay); }

TEST_F(Mode4OverFake, HeldMessagesLeaveInOneWriteWithTheHeadersTheyWereQueuedWith) {
  // While pending is set, sendBytes only queues, and hpd tells that something is waiting for
  // sendAndFlush().
  socket->pending = true;
  open();
  socket->sendBytes(Bytes{1});
  socket->hbc = 2;
  socket->sendBytes(Bytes{2, 3});
  EXPECT_TRUE(socket->hpd);
  EXPECT_TRUE(fake().flushes.empty());
  socket->sendAndFlush();
  EXPECT_FALSE(socket->hpd);
  // The first message keeps its 4-byte header, 0 0 0 1, although the width was 2 by the time of
  // the flush; the second has 0 2.
  EXPECT_EQ(fake().flushes, std::vector<Bytes>({{0, 0, 0, 1, 1, 0, 2, 2, 3}}));
  // With nothing queued, a further flush must not write.
  socket->sendAndFlush();
  EXPECT_EQ(fake().flushes.size(), 1U);
}

TEST_F(Mode4OverFake, DropsAndLogsAMessageItsHeaderCannotHold) {
  open();
  struct Case {
    std::int32_t hbc;
    std::size_t length;
    bool sent;
  };
  // Widths 1 and 2 are bounded by what the header can express, 255 and 65,535. Widths 3 and 4
  // share a cap of 16,777,214, one below the largest 3-byte number.
  for (const Case& each :
       {Case{1, 255, true}, Case{1, 256, false}, Case{2, 65'535, true}, Case{2, 65'536, false},
        Case{3, 16'777'214, true}, Case{4, 16'777'214, true}, Case{4, 16'777'215, false}}) {
    SCOPED_TRACE(std::to_string(each.hbc) + " " + std::to_string(each.length));
    fake().flushes.clear();
    trace.lines.clear();
    socket->hbc = each.hbc;
    socket->sendBytes(Bytes(each.length, 9));
    if (each.sent) {
      ASSERT_EQ(fake().flushes.size(), 1U);
      const Bytes& wire = fake().flushes.front();
      ASSERT_EQ(wire.size(), each.length + static_cast<std::size_t>(each.hbc));
      std::size_t announced = 0;
      // Rebuilds the length from the header, high byte first: 0xFF 0xFF gives 255 * 256 + 255 =
      // 65,535.
      for (std::int32_t at = 0; at < each.hbc; ++at) announced = announced << 8 | wire[at];
      EXPECT_EQ(announced, each.length);
      EXPECT_TRUE(trace.lines.empty());
    } else {
      EXPECT_TRUE(fake().flushes.empty());
      EXPECT_EQ(trace.lines,
                std::vector<std::string>({"tried sending invalid packet; length is too long;  " +
                                          std::to_string(each.length)}));
    }
    // An oversized message is dropped on its own; the connection stays up for the next one.
    EXPECT_TRUE(socket->did_connect);
  }
}

TEST_F(Mode4OverFake, ClosingRunsTheClosePathEachTimeAndClosesTheConnectionOnce) {
  open();
  socket->close();
  // A second close() runs onClose again, so an owner's handler must bear being called twice, yet
  // the connection below is closed once.
  socket->close();
  EXPECT_EQ(seen.events, std::vector<std::string>({"connect", "close", "close"}));
  EXPECT_EQ(fake().closes, 1);
  EXPECT_FALSE(socket->did_connect);
  fake().arrive(Bytes{0, 0, 0, 1, 5});  // Detached: nothing reaches the socket any more.
  socket->forceCheckData();
  EXPECT_TRUE(seen.messages.empty());
}

TEST_F(Mode4OverFake, AFailedWriteOrAnErrorCloses) {
  open();
  fake().failing_writes = true;
  socket->sendBytes(Bytes{1});
  // A failed write goes straight to the close path, without an "error" event, unlike the failure
  // reported by the connection further down.
  EXPECT_EQ(seen.events, std::vector<std::string>({"connect", "close"}));
  EXPECT_EQ(fake().closes, 1);

  auto other = Mode4Socket::create(sockets, trace);
  Seen other_seen;
  other_seen.listenTo(*other);
  other->connect("10.0.0.2", 444);
  sockets.last().fail("refused");
  EXPECT_EQ(other_seen.events, std::vector<std::string>({"error", "close"}));
  EXPECT_FALSE(other->connecting);
}

TEST_F(Mode4OverFake, ForcedChecksDeliverWholeMessagesThatArrivedQuietly) {
  open();
  // Holds one whole message, then a header announcing 3 bytes with only the first of them. The
  // check delivers 1 2 and keeps the rest until 5 and 6 arrive.
  fake().arrive(Bytes{0, 0, 0, 2, 1, 2, 0, 0, 0, 3, 4}, /*quietly=*/true);
  socket->forceCheckData();
  EXPECT_EQ(seen.messages, std::vector<Bytes>({{1, 2}}));
  fake().arrive(Bytes{5, 6}, /*quietly=*/true);
  socket->forceCheckData();
  EXPECT_EQ(seen.messages, std::vector<Bytes>({{1, 2}, {4, 5, 6}}));
}

TEST_F(Mode4OverFake, ReadsNoHeaderOfAWidthItDoesNotReceive) {
  open();
  // Width 3 works for sending only. On arrival the bytes stay unread and the width is logged.
  socket->hbc = 3;
  fake().arrive(Bytes{0, 0, 1, 7});
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(fake().bytesAvailable(), 4U);
  EXPECT_EQ(trace.lines, std::vector<std::string>({"wtf hbc 3"}));
}

TEST(Mode4Defaults, LogWhatTheOwnerForgotToHandle) {
  fakes::FakeSockets sockets;
  fakes::RecordingTrace trace;
  auto socket = Mode4Socket::create(sockets, trace);
  socket->connect("10.0.0.1", 444);
  sockets.last().acceptConnection();
  // An empty message arrives with no receive callback set. It adds no line to the log, so only the
  // three event callbacks have a logging default.
  sockets.last().arrive(Bytes{0, 0, 0, 0});
  sockets.last().fail("reset");
  EXPECT_EQ(trace.lines, std::vector<std::string>({
                             "need to override onConnect() function in a Mode4Socket",
                             "need to override onError() function in a Mode4Socket",
                             "need to override onClose() function in a Mode4Socket",
                         }));
}

TEST(Mode4Defaults, WithoutAPlatformSocketOnlyTheClosePathRuns) {
  fakes::FakeSockets sockets;
  // Makes the factory yield no connection, so every later call has to cope without one.
  sockets.failing = true;
  fakes::RecordingTrace trace;
  auto socket = Mode4Socket::create(sockets, trace);
  EXPECT_FALSE(socket->x);
  EXPECT_EQ(trace.lines, std::vector<std::string>({"what the..."}));
  Seen seen;
  seen.listenTo(*socket);
  socket->connect("10.0.0.1", 444);
  // connect() still marks the socket as connecting, although no attempt can follow.
  EXPECT_TRUE(socket->connecting);
  // Sending and checking do nothing here, and neither reports an error; the only event comes from
  // close().
  socket->sendBytes(Bytes{1});
  socket->forceCheckData();
  socket->close();
  EXPECT_EQ(seen.events, std::vector<std::string>({"close"}));
}

}  // namespace
