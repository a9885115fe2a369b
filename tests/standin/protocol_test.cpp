#include "standin/protocol.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using standin::ClientInput;
using Kind = ClientInput::Kind;

// Cases that give no angle or boost still have them compared, so the reader must leave 0 and false
// for pings and rejected input.
struct InputCase {
  int version;
  standin::Bytes body;
  Kind kind;
  double angle = 0;
  bool boost = false;
};

TEST(ClientInput, IsReadInTheFormOfItsProtocolVersion) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const InputCase cases[] = {
      {22, {252}, Kind::kPing},
      {22, {251}, Kind::kSteer, 251 * kTurn / 252},
      {22, {253}, Kind::kBoost, 0, true},
      {22, {254}, Kind::kBoost, 0, false},
      {21, {251}, Kind::kPing},
      {21, {250}, Kind::kSteer, 250 * kTurn / 251},
      {7, {252}, Kind::kNone},
      {5, {112}, Kind::kSteer, 112 * kTurn / 251},
      {4, {'p'}, Kind::kPing},
      {4, {'e', 0x7F, 0xFF, 0xFF}, Kind::kSteer, 8'388'607 * kTurn / 16'777'215},
      {4, {'m', 1}, Kind::kBoost, 0, true},
      {4, {'m', 0}, Kind::kBoost, 0, false},
      {4, {253}, Kind::kNone},
      {22, {}, Kind::kNone},
      {22, {1, 2}, Kind::kNone},
  };
  for (const InputCase& test : cases) {
    const ClientInput input =
        standin::readClientInput(standin::dialectFor(test.version), test.body);
    EXPECT_EQ(input.kind, test.kind)
        << "version " << test.version << ", first byte " << (test.body.empty() ? -1 : test.body[0]);
    // Tight enough to tell the divisor 16,777,215 from 16,777,216, which would shift the 24-bit
    // case by about 1.9e-7.
    EXPECT_NEAR(input.angle, test.angle, 1e-9);
    EXPECT_EQ(input.boost, test.boost);
  }
}

TEST(Challenge, AnyCaseOfTheRightLettersAnswersAndNothingElse) {
  const standin::Bytes challenge{'6', 'a', 'b', 'c', 'd'};
  const std::string letters = standin::challengeAnswer(challenge);
  ASSERT_EQ(letters.size(), 8u);
  standin::Bytes mixed(letters.begin(), letters.end());
  // Raises the letters at even places, the opposite half to the one TestClient::answer raises.
  for (std::size_t i = 0; i < mixed.size(); i += 2)
    mixed[i] = static_cast<std::uint8_t>(mixed[i] - 'a' + 'A');
  EXPECT_TRUE(standin::answers(challenge, mixed));
  mixed.pop_back();
  EXPECT_FALSE(standin::answers(challenge, mixed));
  standin::Bytes other(letters.begin(), letters.end());
  other[0] = other[0] == 'a' ? 'b' : 'a';
  EXPECT_FALSE(standin::answers(challenge, other));
}

TEST(Minimap, RunsSkipEmptyCellsAndMarkSevenAtATime) {
  const standin::World world(
      standin::WorldConfig{.radius = 500, .bots = 0, .preys = 0, .foods = 0});
  const standin::Encoder encoder(22, world);
  constexpr int kSize = 20;
  std::vector<bool> cells(kSize * kSize, false);
  cells[kSize * kSize - 1] = true;        // The first cell in reading order: bottom right.
  cells[kSize * kSize - 1 - 300] = true;  // 300 cells later.
  // Index 399 is read first, so the second mark is index 99. The first byte covers cells 0 to 6,
  // which leaves 293 empty ones before cell 300: 2 x 126 + 41. The 93 empty cells at the end are
  // not written.
  const standin::Bytes runs = encoder.minimap(kSize, cells);
  // 'M', size, 7 cells (the first marked), skip 126 x 2, skip 41, 7 cells (the first marked).
  EXPECT_EQ(runs, (standin::Bytes{'M', 0, kSize, 0x40, 255, 2, 128 + 41, 0x40}));
}

TEST(Minimap, EachTeamLayerCoversTheWholeGridSoTheNextOneFollows) {
  const standin::World world(
      standin::WorldConfig{.radius = 500, .bots = 0, .preys = 0, .foods = 0});
  const standin::Encoder encoder(22, world);
  constexpr int kSize = 20;  // 400 cells: 3 x 126 skipped, then 22.
  std::vector<bool> team1(kSize * kSize, false), team2(kSize * kSize, false);
  team2[kSize * kSize - 1] = true;
  // Here the empty tail is written too: no length or separator stands between the layers, so a
  // client finds layer 2 by counting off 400 cells.
  const standin::Bytes runs = encoder.teamMinimap(kSize, team1, team2);
  EXPECT_EQ(runs, (standin::Bytes{'L', 2, 0, kSize, 255, 3, 128 + 22,  // layer 1, empty
                                  0x40, 255, 3, 128 + 15}));           // layer 2: 7 + 393
}

}  // namespace
