/*
 * Checks a game connection from the request to play to its end, using fake sockets and a clock
 * that is set by hand, so a time limit can be tested on its last allowed millisecond and on the
 * next one. The handshake runs in a fixed order: server list, request, socket, settings block,
 * challenge, answer with login, then the setup message, after which length headers shrink from
 * four bytes to two. Game messages wait in a queue until processPackets, and outgoing bytes wait
 * until flush, so a test steps both before it looks at results. The early tests walk through the
 * handshake themselves; later ones start from startOnline.
 */
#include "net/connection.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>

#include "net/handshake.hpp"
#include "net_rig.hpp"

namespace {

using netrig::Bytes;
using netrig::put;

// Puts a length header of `header` bytes before the body. The length counts the body alone, so a
// body of 8 bytes under a 4-byte header starts with 0, 0, 0, 8.
Bytes framed(const Bytes& body, int header) {
  Bytes out;
  put(out, static_cast<std::uint32_t>(body.size()), header);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

class ConnectionTest : public testing::Test, public netrig::NetRig {
 protected:
  ConnectionTest() {
    connection.on_give_up = [this] { ++give_ups; };
  }
  /// The steps of a frame that belong to the connection, in the loop's order.
  void frameAt(double ms) {
    clock.now_ms = ms;
    // The frame clock must be read after the manual clock is set, or the steps below would run on
    // the previous frame's time.
    frame_clock.readClock();
    connection.poll();
    connection.queue.processPackets();
    connection.stepPing();
    connection.stepDriver();
    // Flushing last sends everything the earlier steps wrote in this same frame.
    connection.flush();
  }
  void request(double ms) {
    state.want_play = true;
    state.want_play_start_mtm = ms;
  }
  /// Loads the list and lets it settle with a ping reply at once.
  void settledList() {
    server_list.internalGotIPfile(net_testing::oneServerList(service, {10, 0, 0, 1}));
    // No reply has really arrived. Clearing the flag stands in for it, so the next stepDriver can
    // open a game socket straight away.
    server_list.waiting_for_sos = false;
  }
  // Returns the newest socket of any kind: before the first attempt that is the ping socket, and
  // with a twin it is the twin's.
  fakes::FakeSocket& gameSocket() { return sockets.last(); }

  int give_ups = 0;
};

TEST_F(ConnectionTest, AttemptsTimeOutAfter3333MsAndTheRequestEndsAfter14000) {
  settledList();
  request(0);
  frameAt(0);
  ASSERT_EQ(sockets.made.size(), 2U);  // The ping socket, then the game socket.
  EXPECT_EQ(gameSocket().address, "10.0.0.1");
  EXPECT_EQ(gameSocket().port, 400);
  EXPECT_TRUE(state.connecting);
  // The limit is exclusive: at exactly 3333 ms the attempt still stands, and one millisecond later
  // it is replaced.
  frameAt(3333);
  EXPECT_EQ(sockets.made.size(), 2U);
  frameAt(3334);
  EXPECT_EQ(sockets.made.size(), 3U);
  EXPECT_TRUE(server_list.sos[0]->tainted);
  EXPECT_EQ(server_list.sos[0]->tainted_mtm, 3334);
  EXPECT_EQ(sockets.made[1]->closes, 1);
  std::vector<double> attempts{0, 3334};
  for (double t = 3400; t < 20000 && give_ups == 0; t += 100) {
    const auto before = sockets.made.size();
    frameAt(t);
    if (sockets.made.size() > before) attempts.push_back(t);
  }
  // With 100 ms steps, each retry falls on the first step more than 3333 ms after the last
  // attempt: 6600 is only 3266 after 3334, so 6700 is next.
  EXPECT_EQ(attempts, (std::vector<double>{0, 3334, 6700, 10100, 13500}));
  EXPECT_EQ(give_ups, 1);
  // The 14000 ms limit does not cut a running attempt short. The one begun at 13500 lasts until
  // 16900, the first step past 16833, and only then does the request end instead of trying again.
  EXPECT_EQ(clock.now_ms, 16900);
  EXPECT_FALSE(state.connecting);
  EXPECT_FALSE(state.want_play);
  EXPECT_EQ(server_list.sos[0]->tainted_mtm, 3334);  // A mark is not renewed.
}

TEST_F(ConnectionTest, ARequestWaitsForTheListAndIsGivenUpAfter6000Ms) {
  // No list is loaded here, so the request has no server to connect to.
  request(0);
  frameAt(6000);
  EXPECT_EQ(give_ups, 0);
  EXPECT_TRUE(state.want_play);
  frameAt(6001);
  EXPECT_EQ(give_ups, 1);
  EXPECT_FALSE(state.want_play);
}

TEST_F(ConnectionTest, TheListSettles2667MsAfterTheFirstPingReply) {
  server_list.internalGotIPfile(net_testing::oneServerList(service, {10, 0, 0, 1}));
  fakes::FakeSocket& ping = sockets.last();
  ping.acceptConnection();
  clock.now_ms = 500;
  ping.arrive(framed({'p'}, 4));
  request(500);
  // The reply came at 500, and 500 + 2667 = 3167 is still within the wait, so only the ping socket
  // exists.
  frameAt(3167);
  EXPECT_EQ(sockets.made.size(), 1U);
  frameAt(3168);
  EXPECT_EQ(sockets.made.size(), 2U);
}

TEST_F(ConnectionTest, HandshakeSettingsBlockChallengeAnswerAndLogin) {
  // The skin and accessory are stored as text but are expected in the login as the numbers 42 and
  // 3.
  store.values["snakercv"] = std::string("42");
  store.values["cosmetic"] = std::string("3");
  store.values["want_custom_skin"] = true;
  store.values["custom_skin2"] = Bytes{1, 2, 3};
  connection.login_input = [] {
    net::LoginInput input;
    input.nick_txs = "Ann";
    input.bgn = "sky";
    return input;
  };
  int shows = 0;
  connection.on_show_game = [&] { ++shows; };
  settledList();
  request(0);
  frameAt(0);
  fakes::FakeSocket& socket = gameSocket();
  socket.acceptConnection();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(socket.flushes.empty());  // Held for the frame's flush.
  frameAt(10);
  net::SettingsBlockValues values;
  values.bgn = "sky";
  ASSERT_EQ(socket.flushes.size(), 1U);
  EXPECT_EQ(socket.flushes[0], framed(net::settingsBlock(values), 4));
  // A short message before the challenge is queued, not answered.
  socket.arrive(framed({0, 0, 'W'}, 4));
  EXPECT_TRUE(connection.wtfk);
  const Bytes challenge{'x', 'a', 'b', 'c'};
  socket.arrive(framed(challenge, 4));
  EXPECT_FALSE(connection.wtfk);
  frameAt(20);
  ASSERT_EQ(socket.flushes.size(), 2U);
  const Bytes& sent = socket.flushes[1];
  // Guards the iterator arithmetic below: 4 header bytes and 8 answer letters must be there before
  // the login is compared.
  ASSERT_GE(sent.size(), 12U);
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 4), (Bytes{0, 0, 0, 8}));
  std::string letters;
  // Lower-casing makes the check independent of the case in which each letter is sent.
  for (int i = 4; i < 12; ++i) letters.push_back(static_cast<char>(std::tolower(sent[i])));
  EXPECT_EQ(letters, "gmuibfnf");
  net::LoginValues login;
  login.nick = u"Ann";
  login.skin = 42;
  login.accessory = 3;
  login.custom = {1, 2, 3};
  EXPECT_EQ(Bytes(sent.begin() + 12, sent.end()), framed(net::loginMessage(login, service), 4));
  EXPECT_EQ(decoder.state.my_nick, "Ann");
}

TEST_F(ConnectionTest, TheSetupSwitchesToTwoByteHeadersAndQueuedHandling) {
  settledList();
  request(0);
  frameAt(0);
  fakes::FakeSocket& socket = gameSocket();
  socket.acceptConnection();
  socket.arrive(framed({'x', 1, 2, 3}, 4));  // The challenge.
  Bytes setup_message{0, 0};
  const Bytes body = setup(22, {42});
  setup_message.insert(setup_message.end(), body.begin(), body.end());
  // The setup still has a 4-byte header, while the food message behind it in the same chunk has 2.
  // The header size must therefore change between two messages of a single arrival, or the food
  // would be cut wrongly.
  Bytes chunk = framed(setup_message, 4);
  const Bytes food{0, 0, 'F', 1, 1, 3, 4, 5, 25};
  const Bytes next = framed(food, 2);
  chunk.insert(chunk.end(), next.begin(), next.end());
  socket.arrive(chunk);
  EXPECT_TRUE(state.connected);
  EXPECT_FALSE(state.connecting);
  EXPECT_EQ(connection.ws->hbc, 2);
  EXPECT_TRUE(world.foods.empty());  // Queued for the frame.
  frameAt(30);
  EXPECT_EQ(world.foods.size(), 1U);
  // A close of the game socket during the game ends it at once.
  clock.now_ms = 40;
  frame_clock.readClock();
  socket.peerClose();
  EXPECT_FALSE(state.connected);
  // The time of death is set 5000 ms into the past, here to -4960.
  EXPECT_EQ(state.dead_mtm, 40 - 5000);
}

TEST_F(ConnectionTest, AMessageTooLongForTheGameSocketClosesIt) {
  settledList();
  request(0);
  frameAt(0);
  fakes::FakeSocket& socket = gameSocket();
  socket.acceptConnection();
  socket.arrive(Bytes{0, 1, 0, 0});  // Announces 65,536 bytes.
  // Only the header has arrived, so the announced length alone causes the close.
  EXPECT_EQ(socket.closes, 1);
  EXPECT_TRUE(state.connecting);  // The attempt runs into its timeout.
}

/// Starts an online game of `version` on a fresh rig, with the own snake.
void startOnline(netrig::NetRig& rig, int version) {
  rig.server_list.internalGotIPfile(net_testing::oneServerList(rig.service, {10, 0, 0, 1}));
  rig.server_list.waiting_for_sos = false;
  rig.state.want_play = true;
  rig.state.want_play_start_mtm = 0;
  rig.frame_clock.readClock();
  rig.connection.stepDriver();
  fakes::FakeSocket& socket = rig.sockets.last();
  socket.acceptConnection();
  socket.arrive(framed({'x', 1, 2, 3}, 4));
  Bytes message{0, 0};
  const Bytes body = netrig::NetRig::setup(version, {42});
  message.insert(message.end(), body.begin(), body.end());
  socket.arrive(framed(message, 4));
  Bytes add{0, 0};
  const Bytes add_body = netrig::NetRig::addMessage(300, 1000, 1000, version);
  add.insert(add.end(), add_body.begin(), add_body.end());
  // The setup has been handled on arrival, so this message already needs the 2-byte header.
  socket.arrive(framed(add, 2));
  rig.connection.queue.processPackets();
  rig.connection.flush();
  // Drops the handshake output, so that tests count only what they cause themselves.
  socket.flushes.clear();
}

TEST_F(ConnectionTest, OnePingIsOutstandingAtATimeInTheFormOfTheVersion) {
  for (const auto& [version, ping] :
       std::vector<std::pair<int, std::uint8_t>>{{22, 252}, {5, 251}, {4, 112}}) {
    netrig::NetRig rig;
    startOnline(rig, version);
    fakes::FakeSocket& socket = rig.sockets.last();
    auto at = [&](double ms) {
      rig.clock.now_ms = ms;
      rig.frame_clock.readClock();
      rig.connection.stepPing();
      rig.connection.flush();
    };
    at(301);
    ASSERT_EQ(socket.flushes.size(), 1U) << version;
    EXPECT_EQ(socket.flushes[0], (Bytes{0, 1, ping})) << version;
    at(700);
    // The elapsed time is not what holds the ping back: once the reply is decoded, the next one
    // goes out a single millisecond later.
    EXPECT_EQ(socket.flushes.size(), 1U) << version;
    rig.decode({'p'});
    at(701);
    EXPECT_EQ(socket.flushes.size(), 2U) << version;
  }
}

TEST_F(ConnectionTest, ElevenSecondsWithoutDataEndTheGame) {
  startOnline(*this, 22);
  connection.queue.last_data_received_mtm = 1000;
  clock.now_ms = 12'000;
  frame_clock.readClock();
  connection.stepPing();
  // -1 means that no death has been recorded; exactly 11000 ms of silence is still tolerated.
  EXPECT_EQ(state.dead_mtm, -1);
  clock.now_ms = 12'001;
  frame_clock.readClock();
  connection.stepPing();
  EXPECT_EQ(state.dead_mtm, 12'001 - 5000);
}

TEST_F(ConnectionTest, SteeringIsQuantisedByVersionAndBoostLimitedTo50Ms) {
  struct Case {
    int version;
    double twang;
    Bytes sent;
  };
  const double just_below = 2 * std::numbers::pi - 1e-9;
  // In version 22, -π/2 wraps to three quarters of a turn, and 0.75 × 251 = 188.25 is sent as 188.
  // Just below a full turn, version 22 gives 251 but version 5 gives 250. Version 4 sends 'e' and
  // three bytes: half of 0xFFFFFF, cut down to 0x7FFFFF.
  for (const Case& c : {Case{22, just_below, {0, 1, 251}}, Case{5, just_below, {0, 1, 250}},
                        Case{4, std::numbers::pi, {0, 4, 'e', 0x7F, 0xFF, 0xFF}},
                        Case{22, -std::numbers::pi / 2, {0, 1, 188}}}) {
    netrig::NetRig rig;
    startOnline(rig, c.version);
    fakes::FakeSocket& socket = rig.sockets.last();
    core::Steering steering;
    steering.twang = c.twang;
    rig.clock.now_ms = 100;
    rig.frame_clock.readClock();
    rig.connection.sendSteering(steering);
    rig.connection.flush();
    ASSERT_EQ(socket.flushes.size(), 1U) << c.version;
    EXPECT_EQ(socket.flushes[0], c.sent) << c.version;
    // The own snake keeps the exact angle, neither rounded nor wrapped; only the message is
    // quantised.
    EXPECT_EQ(rig.world.snake->eang, c.twang);
    rig.clock.now_ms = 200;
    rig.frame_clock.readClock();
    rig.connection.sendSteering(steering);  // The same heading: nothing.
    rig.connection.flush();
    EXPECT_EQ(socket.flushes.size(), 1U) << c.version;
  }
  netrig::NetRig rig;
  startOnline(rig, 22);
  fakes::FakeSocket& socket = rig.sockets.last();
  core::Steering steering;
  steering.fings_xx = steering.fings_yy = 0;
  auto at = [&](double ms) {
    rig.clock.now_ms = ms;
    rig.frame_clock.readClock();
    rig.connection.sendSteering(steering);
    rig.connection.flush();
  };
  at(40);  // The heading goes once.
  socket.flushes.clear();
  rig.world.snake_wmd = true;
  at(51);
  EXPECT_EQ(socket.flushes, std::vector<Bytes>{Bytes({0, 1, 253})});
  rig.world.snake_wmd = false;
  // The release comes 29 ms after the message at 51 and is held back. At 100, after 49 ms, the
  // state again equals the one last sent, so nothing is left to report.
  at(80);
  rig.world.snake_wmd = true;
  at(100);  // Pressed and released within 50 ms of the last boost message: nothing.
  EXPECT_EQ(socket.flushes.size(), 1U);
}

TEST_F(ConnectionTest, TheTwinJoinsByTheOwnIdAndKeepsAliveUndecoded) {
  // Must be set before startOnline, because the twin's socket is opened while the game starts.
  options.allow_twins = true;
  startOnline(*this, 22);
  ASSERT_TRUE(connection.ws2);
  fakes::FakeSocket& twin = sockets.last();
  EXPECT_EQ(twin.address, "10.0.0.1");
  EXPECT_EQ(twin.port, 400);
  twin.acceptConnection();
  connection.flush();
  // The join still uses a 4-byte header. Its last two bytes are the own snake's id: 1 × 256 + 44 =
  // 300, as given in startOnline.
  EXPECT_EQ(twin.flushes, std::vector<Bytes>{Bytes({0, 0, 0, 3, 3, 1, 44})});
  clock.now_ms = 2001;
  frame_clock.readClock();
  connection.stepPing();
  connection.flush();
  // The twin sends 112 even though the game socket of version 22 pings with 252.
  EXPECT_EQ(twin.flushes.back(), (Bytes{0, 1, 112}));
  twin.arrive(framed({0, 0, 'F', 1, 1, 3, 4, 5, 25}, 2));
  connection.queue.processPackets();
  EXPECT_TRUE(world.foods.empty());
  twin.peerClose();
  EXPECT_FALSE(connection.ws2);
  EXPECT_TRUE(state.connected);  // Only the twin is gone.
}

}  // namespace
