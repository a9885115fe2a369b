#include <gtest/gtest.h>

#include <map>
#include <set>

#include "standin/standin.hpp"
#include "test_client.hpp"

namespace {

using namespace standin_test;

/// Payload lengths that a client decodes for each type letter, by protocol version, written
/// from the protocol's tables; a letter missing here has no fixed lengths.
std::set<std::size_t> formsOf(char letter, int version) {
  static const std::map<char, std::set<std::size_t>> kCompact{
      {'e', {1, 2, 3, 4, 5}},
      {'E', {1, 2, 3, 4}},
      {'4', {2, 3, 4, 5}},
      {'3', {1, 2, 3, 4}},
      {'5', {2, 3, 4}},
      {'d', {3, 4}},
      {'7', {2, 3, 4}},
      {'1', {2, 3}},
      {'2', {2, 3}},
      {'8', {2, 3}},
      {'9', {3}},
      {'g', {1, 2, 3}},
      {'G', {0, 1, 2}},
      {'=', {2, 3, 5, 6, 7}},
      {'n', {1, 2, 3, 4, 5, 6}},
      {'N', {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {'+', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  static const std::map<char, std::set<std::size_t>> kOlder{
      {'e', {1, 2, 3, 4, 5}}, {'E', {1, 2, 3, 4, 5}}, {'4', {1, 2, 3, 4, 5}},
      {'3', {1, 2, 3, 4, 5}}, {'5', {2, 4, 5}},       {'d', {1, 3, 5}},
      {'7', {1, 3, 5}},       {'g', {2, 4}},          {'G', {0, 2}},
      {'n', {5, 7}},          {'N', {3, 5}},          {'+', {9, 11}},
      {'=', {6, 8}}};
  static const std::map<char, std::set<std::size_t>> kEvery{
      {'h', {5}},        {'r', {2, 5}}, {'R', {1}},          {'k', {5}},
      {'z', {3}},        {'p', {0}},    {'b', {3, 4, 5, 6}}, {'f', {3, 4, 5, 6}},
      {'c', {2, 4}},     {'C', {2, 4}}, {'<', {4, 6}},       {'j', {6, 8, 9, 10, 11, 12, 13, 15}},
      {'y', {2, 4, 19}}, {'o', {8}},    {'v', {0}}};
  // The version's own table is asked first, then the letters that all versions share. So 'd' with
  // 4 payload bytes is right under 22 but wrong under 21, which still reads kOlder.
  const auto& versioned = version >= 22 ? kCompact : kOlder;
  if (const auto found = versioned.find(letter); found != versioned.end()) return found->second;
  if (letter == 'w') return {version >= 8 ? std::size_t{2} : std::size_t{5}};
  if (const auto found = kEvery.find(letter); found != kEvery.end()) return found->second;
  // An unlisted letter gets the empty set, which contains no length, so the caller's check fails
  // for it.
  return {};
}

/// Reads a snake add to its end: header, description, absolute point, steps, one angle point.
bool wholeSnakeAdd(const Bytes& message, int version) {
  const bool compact = version >= 22;
  zembo::ByteReader reader(message);
  reader.skip(1 + (compact ? 9 : 14));  // Up to the skin byte.
  const std::uint8_t skin = reader.u8();
  reader.skip(compact ? 4 : 6);
  // Skin 255 goes straight to the point; other skins first carry the name, a second
  // length-prefixed field and one more byte.
  if (skin != 255) {
    reader.skip(reader.u8());
    reader.skip(reader.u8());
    reader.skip(1);
  }
  reader.skip(compact ? 4 : 6);
  if (!reader.ok()) return false;
  const std::size_t rest = reader.remaining();
  // Steps take two bytes each. The closing angle takes one byte in the compact form, so three
  // steps leave 7, an odd rest; in the older form it takes two, so the rest is even and at least
  // 2.
  return compact ? rest % 2 == 1 : rest % 2 == 0 && rest >= 2;
}

bool wholeLeaderboard(const Bytes& message) {
  zembo::ByteReader reader(message);
  reader.skip(1 + 1 + 2 + 2);
  while (reader.ok() && reader.remaining() > 0) {
    reader.skip(2 + 3);
    if (reader.u8() >= 10) return false;  // The colour names one of ten.
    reader.skip(reader.u8());
  }
  return reader.ok();
}

/// Reads the two-team minimap's layers as a client does: each run must cover the whole grid, and
/// the last one end with the message.
bool wholeTeamMinimap(const Bytes& message) {
  zembo::ByteReader reader(message);
  reader.skip(1);
  const int layers = reader.u8();
  const long long side = reader.u16();
  const long long cells = side * side;
  for (int layer = 0; layer < layers && reader.ok(); ++layer) {
    long long left = cells;
    while (left > 0 && reader.ok() && reader.remaining() > 0) {
      const int b = reader.u8();
      // The byte after 255 is a multiplier: 255, 3 skips 378 cells. Values from 128 to 254 skip up
      // to 126, and a lower byte stands for 7 cells, so the last one may reach past the grid and
      // take left below zero.
      if (b == 255) left -= 126LL * reader.u8();
      else left -= b >= 128 ? b - 128 : 7;
    }
    if (left > 0) return false;
  }
  return reader.ok() && reader.remaining() == 0;
}

class Forms : public testing::TestWithParam<int> {};

TEST_P(Forms, EveryMessageOfABusyTeamGameHasAFormOfItsVersion) {
  const int version = GetParam();
  standin::StandinOptions options{.teams = true, .protocol_version = version};
  options.world.radius = 1500;
  options.world.bots = 6;
  options.world.foods = 800;
  const standin::Standin running(options);
  TestClient client(running.gamePorts().back());
  // This settings block asks for a team, so the handshake is spelled out here; logIn would send
  // the plain game's block.
  client.send({'c', 't', 2});  // Team 2, please.
  const auto challenge = client.receive();
  ASSERT_TRUE(challenge);
  client.send(TestClient::answer(*challenge));
  client.send(TestClient::login("Checker"));
  const auto setup = client.game();
  ASSERT_TRUE(setup);
  ASSERT_EQ(setup->size(), 60u);
  EXPECT_EQ(setup->at(1 + 29), 2);  // Two-team mode...
  EXPECT_EQ(setup->at(1 + 30), 2);  // ...on team 2.
  client.width = 2;
  client.send(boostOn(version));

  std::map<char, int> seen;
  const auto deadline = std::chrono::steady_clock::now() + 2500ms;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto message = client.game(100ms);
    if (!message || message->empty()) continue;
    const char letter = static_cast<char>(message->front());
    const std::size_t payload = message->size() - 1;
    ++seen[letter];
    if (letter == 's') {
      EXPECT_TRUE(payload == 3 || wholeSnakeAdd(*message, version))
          << "snake message of " << payload;
    } else if (letter == 'F') {
      // Two bytes, then groups of four. The subtraction is unsigned, so a payload of 0 or 1 wraps
      // round, leaves 2 or 3 and fails too.
      EXPECT_EQ((payload - 2) % 4, 0u);
    } else if (letter == 'l') {
      EXPECT_TRUE(wholeLeaderboard(*message));
    } else if (letter == 'L') {
      EXPECT_TRUE(wholeTeamMinimap(*message));
    } else {
      EXPECT_TRUE(formsOf(letter, version).contains(payload))
          << "'" << letter << "' with " << payload << " payload bytes under version " << version;
    }
  }
  // The loop checks only what arrives, so without these counts a silent server would pass.
  for (const char expected : {'s', 'F', 'l', 'L', 'o', 'h'})
    EXPECT_GT(seen[expected], 0) << expected;
  EXPECT_GT(seen['='] + seen['+'] + seen['N'], 0);
  EXPECT_GT(seen['e'] + seen['4'] + seen['d'] + seen['7'], 0);
}

// The values lie on both sides of the form changes: boost differs between 4 and 7, the length of
// 'w' between 7 and 21, and the tables between 21 and 22.
INSTANTIATE_TEST_SUITE_P(Versions, Forms, testing::Values(4, 7, 21, 22));

}  // namespace
