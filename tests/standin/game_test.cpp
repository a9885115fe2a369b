#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "standin/protocol.hpp"
#include "standin/standin.hpp"
#include "test_client.hpp"

namespace {

using namespace standin_test;

/// A stand-in with small, quiet worlds: no bots, so nothing but the test's snakes can meet.
std::unique_ptr<standin::Standin> quietStandin(int protocol_version, int radius = 2000) {
  standin::StandinOptions options{.protocol_version = protocol_version};
  options.world.radius = radius;
  options.world.bots = 0;
  options.world.preys = 2;
  options.world.foods = 300;
  return std::make_unique<standin::Standin>(options);
}

class Login : public testing::TestWithParam<int> {};

TEST_P(Login, ARightAnswerGetsTheSetupMessageThenTheOwnSnakeFirst) {
  const int version = GetParam();
  const auto running = quietStandin(version);
  TestClient client(running->gamePorts()[0]);
  const auto setup = client.logIn("Tester");
  ASSERT_TRUE(setup);
  ASSERT_EQ(setup->size(), 1u + 31 + 28);
  EXPECT_EQ(setup->at(0), 'a');
  EXPECT_EQ(setup->at(1 + 22), version);
  // Short 's' messages are removals; readSnakeAdd returns none for them, so the wait goes on to
  // the first real add.
  const auto own =
      client.until('s', [&](const Bytes& m) { return readSnakeAdd(m, version).has_value(); });
  ASSERT_TRUE(own);
  EXPECT_EQ(readSnakeAdd(*own, version)->name, "Tester");
}

TEST_P(Login, AWrongAnswerIsClosed) {
  const auto running = quietStandin(GetParam());
  TestClient client(running->gamePorts()[0]);
  client.sendSettings();
  const auto challenge = client.receive();
  ASSERT_TRUE(challenge);
  Bytes wrong = TestClient::answer(*challenge);
  // Moves one letter on, so 'C' becomes 'D'; Z turns into 'a' because the code after it is no
  // letter. The answer keeps its length and alphabet and is wrong only in value.
  wrong[3] = wrong[3] == 'z' || wrong[3] == 'Z' ? 'a' : static_cast<std::uint8_t>(wrong[3] + 1);
  client.send(wrong);
  client.send(TestClient::login("Tester"));
  EXPECT_TRUE(client.closedWithin(2000ms));
}

TEST_P(Login, AWrongBlockIsClosed) {
  const auto running = quietStandin(GetParam());
  TestClient client(running->gamePorts()[0]);
  client.sendSettings();
  const auto challenge = client.receive();
  ASSERT_TRUE(challenge);
  client.send(TestClient::answer(*challenge));
  Bytes block = kLoginBlock;
  // Flips the lowest bit of the block's last byte, so the login keeps its length and layout and
  // differs in a single bit.
  block[19] ^= 1;
  client.send(TestClient::login("Tester", block));
  EXPECT_TRUE(client.closedWithin(2000ms));
}

INSTANTIATE_TEST_SUITE_P(Versions, Login, testing::Values(4, 7, 21, 22));

TEST(Handshake, SomethingElseThanASettingsBlockIsClosed) {
  const auto running = quietStandin(22);
  TestClient client(running->gamePorts()[0]);
  client.send({'x', 1, 2, 3});
  EXPECT_TRUE(client.closedWithin(2000ms));
}

TEST(ClusterPing, EveryPingIsAnswered) {
  const auto running = quietStandin(22);
  TestClient client(running->pingPort());
  for (int ping = 0; ping < 3; ++ping) {
    client.send({'p'});
    EXPECT_EQ(client.receive(), Bytes{'p'});
  }
}

class Play : public testing::TestWithParam<int> {};

TEST_P(Play, ASteeredSnakeMovesThatWayAndDiesAtTheBorder) {
  const int version = GetParam();
  constexpr int kRadius = 1000;
  const auto running = quietStandin(version, kRadius);
  TestClient client(running->gamePorts()[0]);
  ASSERT_TRUE(client.logIn("Runner"));
  const auto added =
      client.until('s', [&](const Bytes& m) { return readSnakeAdd(m, version).has_value(); });
  ASSERT_TRUE(added);
  const AddedSnake own = *readSnakeAdd(*added, version);

  // Straight away from the centre, boosting: the border is at most 1.5 radii away.
  double angle = std::atan2(own.y - kRadius, own.x - kRadius);
  // atan2 gives -pi to pi, but steering sends the angle as a share of a full turn from 0 up: -pi/2
  // becomes 3*pi/2, a share of 0.75.
  if (angle < 0) angle += 2 * std::numbers::pi;
  client.send(steering(angle, version));
  client.send(boostOn(version));
  // The ping code lies just above the steering values, so it moves with their range; version 4
  // uses a letter instead.
  client.send(version >= 22 ? Bytes{252} : version >= 5 ? Bytes{251} : Bytes{'p'});
  EXPECT_TRUE(client.until('p', [](const Bytes& m) { return m.size() == 1; }));

  double farthest = std::hypot(own.x - kRadius, own.y - kRadius);
  int points = 0;
  bool removed = false;
  const auto deadline = std::chrono::steady_clock::now() + 12s;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto message = client.game(200ms);
    if (!message || message->empty()) continue;
    if (const auto head = readOwnPoint(*message, version)) {
      const double from_centre = std::hypot(head->first - kRadius, head->second - kRadius);
      // A point may lie up to 60 nearer the centre than the farthest so far, so a turn at the
      // start does not fail the test: after 500, 445 passes and 435 does not.
      EXPECT_GT(from_centre, farthest - 60) << "the snake should head outward";
      farthest = std::max(farthest, from_centre);
      ++points;
    }
    zembo::ByteReader reader(*message);
    // Each read moves the reader on, so the conditions must stay in the order of the bytes:
    // letter, id, then 1.
    if (message->size() == 4 && reader.u8() == 's' && reader.u16() == own.id && reader.u8() == 1)
      removed = true;
    // Ending the loop here leaves out a removal that comes after 'v', which is how the order of
    // the two is checked.
    if (message->front() == 'v') break;
  }
  EXPECT_GT(points, 5);
  EXPECT_GT(farthest, 0.9 * 0.98 * kRadius);
  EXPECT_TRUE(removed) << "the own snake's removal comes before the death message";
}

INSTANTIATE_TEST_SUITE_P(Versions, Play, testing::Values(4, 7, 21, 22));

TEST(Play, TwoPlayersSeeEachOthersSnakesAndTheirMoves) {
  const auto running = quietStandin(22);
  TestClient first(running->gamePorts()[0]);
  ASSERT_TRUE(first.logIn("First"));
  TestClient second(running->gamePorts()[0]);
  ASSERT_TRUE(second.logIn("Second"));
  const auto named = [](const std::string& name) {
    return [name](const Bytes& m) {
      const auto snake = readSnakeAdd(m, 22);
      return snake && snake->name == name;
    };
  };
  const auto second_seen = first.until('s', named("Second"));
  ASSERT_TRUE(second_seen);
  EXPECT_TRUE(second.until('s', named("First")));
  // The other's new head points arrive by its id: "=" with p 7 or "+" with p 10.
  const int id = readSnakeAdd(*second_seen, 22)->id;
  const auto by_id = [id](const Bytes& m) { return m.size() >= 3 && (m[1] << 8 | m[2]) == id; };
  // An own '=' point has 5 payload bytes; the 7 here include the two of the id, so the length
  // tells the other snake's moves from the client's own.
  const auto moved = first.until(0, [&](const Bytes& m) {
    return by_id(m) && ((m[0] == '=' && m.size() == 8) || (m[0] == '+' && m.size() == 11));
  });
  EXPECT_TRUE(moved);
}

TEST(Twin, JoinsAPlayersGameAndStaysOpenOrIsClosedForNoSuchPlayer) {
  const auto running = quietStandin(22);
  TestClient player(running->gamePorts()[0]);
  ASSERT_TRUE(player.logIn("Twinned"));
  const auto added =
      player.until('s', [](const Bytes& m) { return readSnakeAdd(m, 22).has_value(); });
  ASSERT_TRUE(added);
  const int id = readSnakeAdd(*added, 22)->id;

  TestClient twin(running->gamePorts()[0]);
  // A twin sends this join in place of settings and login, then changes to two-byte headers at
  // once, with no setup message to wait for.
  twin.send({3, static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)});
  twin.width = 2;
  twin.send({112});
  EXPECT_FALSE(twin.closedWithin(500ms));

  TestClient stranger(running->gamePorts()[0]);
  // The game has a single player and no bots, so the next id belongs to no player.
  const int other = id + 1;
  stranger.send({3, static_cast<std::uint8_t>(other >> 8), static_cast<std::uint8_t>(other)});
  EXPECT_TRUE(stranger.closedWithin(2000ms));
}

}  // namespace
