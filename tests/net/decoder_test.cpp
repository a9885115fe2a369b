/*
 * Checks how binary server messages change the game world, by feeding single messages to a decoder
 * and comparing the fields they leave on snakes, camera and border. Data goes from a byte list
 * through decode() into the shared world, view and decoder state, which the tests read directly. A
 * setup message has to come first, since it fixes the protocol version that selects the message
 * forms. The first snake added after it becomes the own one. The table tests build a fresh rig for
 * each row, so that no row sees what another left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "net_rig.hpp"

namespace {

using netrig::Bytes;
using netrig::put;
// A full turn in radians; heading bytes are compared as fractions of it.
constexpr double kTurn = 2 * std::numbers::pi;

// Inheriting the rig gives each test a new client, and lets the test bodies use world, decoder,
// state and view without a prefix.
class DecoderTest : public testing::Test, public netrig::NetRig {
 protected:
  // Dereferences without a check, so the own snake must have been added before, by startGame() or
  // a first addSnake().
  gaim::Snake& own() { return *world.snake; }
  // The slot of an id is emptied when its snake dies or leaves, so call this just for a snake that
  // is still live.
  gaim::Snake& byId(int id) { return *world.snakes_by_id[static_cast<std::size_t>(id)]; }
};

TEST_F(DecoderTest, TheShortestSetupKeepsVersionAndSpacingAndDeclaresEveryType) {
  // These two presets differ from what a full setup would bring. Finding them unchanged afterwards
  // shows that a setup without those bytes leaves the old values alone.
  decoder.state.protocol_version = 11;
  world.default_msl = 40;
  EXPECT_TRUE(decode(setup(-1)).setup);
  EXPECT_TRUE(state.connected);
  EXPECT_TRUE(state.playing);
  EXPECT_TRUE(state.really_playing);
  EXPECT_EQ(decoder.state.protocol_version, 11);
  EXPECT_EQ(world.default_msl, 40);
  EXPECT_EQ(decoder.state.real_sid, 0);
  EXPECT_DOUBLE_EQ(world.fluxGrd(), 21600 * 0.98);
  EXPECT_FALSE(decoder.state.team_mode);
  EXPECT_DOUBLE_EQ(world.ssd256, 300.0 / 256);
  EXPECT_DOUBLE_EQ(world.spangdv, 4.8);
  EXPECT_DOUBLE_EQ(world.nsp3, 14);
  EXPECT_DOUBLE_EQ(world.cst, 0.43);
  for (const bool declared : decoder.rfb) EXPECT_TRUE(declared);
}

TEST_F(DecoderTest, TheWholeSetupSetsTeamsBorderAndTheTypeBitmap) {
  // Braces make a list holding the one byte 30, which is read as default_msl; the parentheses of
  // bitmap(28, 0) below make 28 zero bytes instead.
  Bytes more{30};
  put(more, 1234, 2);
  put(more, 20000, 3);
  more.insert(more.end(), {2, 1});
  // 28 bytes hold 224 bits, one for each type from 32 to 255.
  Bytes bitmap(28, 0);
  for (const char letter : std::string_view("Esa")) {
    const int type = static_cast<unsigned char>(letter);
    // Type t sits in byte (t - 32) / 8 at bit (t - 32) % 8. For 'E', 69 - 32 = 37 gives byte 4,
    // bit 5. The 's' must be declared too, because addSnake() below sends that letter.
    bitmap[static_cast<std::size_t>(type - 32) / 8] |=
        static_cast<std::uint8_t>(1 << (type - 32) % 8);
  }
  more.insert(more.end(), bitmap.begin(), bitmap.end());
  net::SetupInfo told;
  decoder.on_setup = [&](const net::SetupInfo& info) { told = info; };
  decode(setup(22, more));
  EXPECT_EQ(world.default_msl, 30);
  EXPECT_TRUE(told.team_mode);
  EXPECT_EQ(told.team_val, 1);
  EXPECT_EQ(told.real_sid, 1234);
  EXPECT_DOUBLE_EQ(world.fluxGrd(), 20000);
  EXPECT_DOUBLE_EQ(minimap.mmsta, 0.7);
  EXPECT_TRUE(decoder.rfb['E']);
  // Types below 32 have no bit in the map and still count as declared.
  EXPECT_TRUE(decoder.rfb[31]);
  EXPECT_FALSE(decoder.rfb['e']);
  // An undeclared first byte continues the last type: after "E", (0x20, 36) is an own "E", p 2.
  addSnake(5, 500, 500);
  // Besides setting the wanted heading, this makes 'E' the last type, which the undeclared first
  // byte of the next message then continues.
  decode({'E', 63});
  decode({0x20, 36});
  EXPECT_DOUBLE_EQ(own().wang, 0x20 * kTurn / 252);
  EXPECT_DOUBLE_EQ(own().sp, 2);
  // A later setup without the bitmap declares every type again.
  decode(setup(22));
  EXPECT_TRUE(decoder.rfb['e']);
}

TEST_F(DecoderTest, ASetupThatCannotRunAWorldIsDropped) {
  struct Case {
    const char* what;
    std::size_t offset;  // In the message, letter included.
    int width;
    std::uint32_t value;
  };
  for (const Case& c :
       {Case{"radius", 1, 3, 0}, Case{"body parts", 4, 2, 0}, Case{"sector size", 6, 2, 0},
        Case{"spangdv", 10, 1, 0}, Case{"cst 1", 21, 2, 1000}, Case{"default_msl", 24, 1, 0}}) {
    // Cleared for each case, so that a setup that got through would show as true.
    state.connected = false;
    Bytes m = setup(22, {0});
    Bytes value;
    put(value, c.value, c.width);
    // Overwrites the field in place, so the length of the message stays the same and just the
    // value differs.
    std::copy(value.begin(), value.end(), m.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_FALSE(decode(m).setup) << c.what;
    EXPECT_FALSE(state.connected) << c.what;
  }
  Bytes cut = setup(22, {42, 0});  // real_sid cut short.
  EXPECT_FALSE(decode(cut).setup);
}

/// One motion message and what it leaves on its snake.
struct MotionCase {
  const char* what;
  Bytes message;
  int snake;  // 0 the own snake, else this id.
  // Headings are in radians. What a message does not carry keeps the value from the snake add:
  // headings 0, speed 2 and dir 0.
  double ang, wang, sp;
  int dir;
};

TEST_F(DecoderTest, MotionFormsFromVersion22) {
  // From version 22 a heading byte counts in 252nds of a turn.
  const double step = kTurn / 252;
  // Letter and length together select the form. {'e', 0, 9, 20, 30, 72} names id 9, then heading
  // 20 steps, wanted heading 30 steps and speed 72 / 18 = 4. With one byte after the letter, 'e'
  // means the own snake. Forms by index count in the list of other snakes, so index 0 is snake 9.
  // In this table dir changes just in the rows that carry a wanted heading.
  const std::vector<MotionCase> cases = {
      {"e own heading", {'e', 10}, 0, 10 * step, 0, 2, 0},
      {"e own heading speed", {'e', 10, 54}, 0, 10 * step, 0, 3, 0},
      {"e id heading", {'e', 0, 9, 20}, 9, 20 * step, 0, 2, 0},
      {"e id all", {'e', 0, 9, 20, 30, 72}, 9, 20 * step, 30 * step, 4, 1},
      {"E id wanted speed", {'E', 0, 9, 30, 72}, 9, 0, 30 * step, 4, 1},
      {"4 own wanted speed", {'4', 30, 18}, 0, 0, 30 * step, 1, 2},
      {"4 id all", {'4', 0, 9, 1, 2, 18}, 9, step, 2 * step, 1, 2},
      {"3 own speed", {'3', 90}, 0, 0, 0, 5, 0},
      {"3 id heading wanted", {'3', 0, 9, 5, 6}, 9, 5 * step, 6 * step, 2, 1},
      {"5 index heading speed", {'5', 0, 5, 36}, 9, 5 * step, 0, 2, 0},
      {"5 own heading wanted", {'5', 7, 8}, 0, 7 * step, 8 * step, 2, 2},
      {"d own", {'d', 1, 2, 36}, 0, step, 2 * step, 2, 1},
      {"d index any length", {'d', 0, 1, 2, 36, 99, 99}, 9, step, 2 * step, 2, 1},
      {"7 index heading", {'7', 0, 251}, 9, 251 * step, 0, 2, 0},
      {"7 own", {'7', 1, 2, 36}, 0, step, 2 * step, 2, 2},
      {"1 index heading wanted", {'1', 0, 3, 4}, 9, 3 * step, 4 * step, 2, 1},
      {"2 index wanted", {'2', 0, 4}, 9, 0, 4 * step, 2, 2},
      {"8 index speed", {'8', 0, 9}, 9, 0, 0, 0.5, 0},
      {"9 index wanted speed", {'9', 0, 4, 9}, 9, 0, 4 * step, 0.5, 2},
      {"a length not in the table", {'E', 0, 9, 1, 2, 3, 4}, 9, 0, 0, 2, 0},
  };
  for (const MotionCase& c : cases) {
    // A new rig for each row: headings, speed and dir would otherwise carry over and hide a field
    // that the message failed to set.
    NetRig rig;
    rig.startGame(22);
    rig.addSnake(9, 2000, 2000);
    rig.decode(c.message);
    const gaim::Snake& s = c.snake == 0
                               ? *rig.world.snake
                               : *rig.world.snakes_by_id[static_cast<std::size_t>(c.snake)];
    EXPECT_DOUBLE_EQ(s.ang, c.ang) << c.what;
    EXPECT_DOUBLE_EQ(s.wang, c.wang) << c.what;
    EXPECT_DOUBLE_EQ(s.sp, c.sp) << c.what;
    EXPECT_EQ(s.dir, c.dir) << c.what;
  }
}

TEST_F(DecoderTest, MotionFormsBelowVersion22) {
  // Below version 22 the same byte counts in 256ths of a turn, so 251 means a slightly smaller
  // angle than in the newer form.
  const double step = kTurn / 256;
  // The number that opens a label is the message length, letter included. The letters also differ
  // in meaning from the newer forms: here '1' names its snake by a two-byte id and sets dir 2,
  // while from version 22 it takes an index and sets dir 1.
  const std::vector<MotionCase> cases = {
      {"6 e", {'e', 0, 9, 1, 2, 36}, 9, step, 2 * step, 2, 1},
      {"6 E", {'E', 0, 9, 1, 2, 36}, 9, step, 2 * step, 2, 2},
      {"5 e heading speed", {'e', 0, 9, 251, 72}, 9, 251 * step, 0, 4, 0},
      {"3 own 3", {'3', 5, 6}, 0, 5 * step, 6 * step, 2, 1},
      {"3 own 5", {'5', 5, 6}, 0, 5 * step, 6 * step, 2, 2},
      {"4 id E", {'E', 0, 9, 7}, 9, 0, 7 * step, 2, 1},
      {"2 own 3 speed", {'3', 90}, 0, 0, 0, 5, 0},
      {"4 own d", {'d', 1, 2, 36}, 0, step, 2 * step, 2, 1},
      {"no old form of 8", {'8', 0, 9}, 9, 0, 0, 2, 0},
      {"6 1 by id", {'1', 0, 9, 1, 2, 36}, 9, step, 2 * step, 2, 2},
      {"6 9 by id", {'9', 0, 9, 3, 4, 54}, 9, 3 * step, 4 * step, 3, 2},
  };
  for (const MotionCase& c : cases) {
    NetRig rig;
    rig.startGame(11);
    // The version goes along because the bytes of a snake add have to match the one the setup
    // announced.
    rig.addSnake(9, 2000, 2000, 11);
    rig.decode(c.message);
    const gaim::Snake& s = c.snake == 0
                               ? *rig.world.snake
                               : *rig.world.snakes_by_id[static_cast<std::size_t>(c.snake)];
    EXPECT_DOUBLE_EQ(s.ang, c.ang) << c.what;
    EXPECT_DOUBLE_EQ(s.wang, c.wang) << c.what;
    EXPECT_DOUBLE_EQ(s.sp, c.sp) << c.what;
    EXPECT_EQ(s.dir, c.dir) << c.what;
  }
}

TEST_F(DecoderTest, AHeadingJumpOnASnakeInViewTurnsTheShortWay) {
  startGame();
  own().iiv = true;
  own().ang = 6.2;
  decode({'e', 4});  // 4 steps of 252: about 0.0997 rad.
  // From 6.2 to 0.0997 the short way leads over zero, a turn of about +0.183, not -6.1. The ring
  // stores old minus new, hence the minus sign.
  EXPECT_NEAR(own().heading_ring.slots[0][own().heading_ring.pos], -(4 * kTurn / 252 + kTurn - 6.2),
              1e-9);
  EXPECT_EQ(own().heading_ring.remaining, 30);
  EXPECT_EQ(own().fa(), 0);  // Taken with the next whole tick.
}

TEST_F(DecoderTest, FullnessTailAndExtraParts) {
  startGame();
  addSnake(9, 2000, 2000);
  addSnake(10, 3000, 3000);
  // Three bytes give a fraction of 16777215, so 0x800000 is a hair above one half and needs the
  // tolerance.
  decode({'h', 0, 9, 0x80, 0, 0});
  EXPECT_NEAR(byId(9).fam, 0.5, 1e-6);
  // The 2 announces two bytes of index bits, lowest bit first; one value follows for each set bit,
  // in 256ths: 64 gives 0.25 and 128 gives 0.5.
  decode({'H', 2, 0x03, 0x00, 64, 128});  // Indices 0 and 1.
  EXPECT_DOUBLE_EQ(byId(9).fam, 0.25);
  EXPECT_DOUBLE_EQ(byId(10).fam, 0.5);
  // Bit 7 of the second byte is index 15. Value bytes are matched to bits in order, so index 0
  // takes the 1.
  decode({'H', 2, 0x05, 0x80, 1, 2, 3});  // Indices 0, 2 and 15: the missing ones are skipped.
  EXPECT_DOUBLE_EQ(byId(9).fam, 1.0 / 256);
  const int parts = byId(9).sct;
  decode({'r', 0, 9});
  EXPECT_EQ(byId(9).sct, parts - 1);
  decode({'r', 0, 9});
  // The two removals before this used up both points, so sct stays at 0 instead of going negative,
  // while 0xFFFFFF still sets fam to 1.
  decode({'r', 0, 9, 0xFF, 0xFF, 0xFF});  // Every point dying: only the fullness.
  EXPECT_EQ(byId(9).sct, 0);
  EXPECT_DOUBLE_EQ(byId(9).fam, 1);
  decode({'R', 12});
  EXPECT_EQ(own().rsc, 12);
}

TEST_F(DecoderTest, TheSnakeAddExampleAndItsSmoothing) {
  startGame();
  Bytes m{'s', 0, 9, 0, '1', 63, 36, 0, 0, 0, 4};
  put(m, 257, 2);
  put(m, 553, 2);
  m.insert(m.end(), {2, 'B', 0xE9, 0, 255});  // Name "Bé" as one byte a character.
  // The points run from the tail: 0x0100 and 0x0200 give (256, 512). Then 0x81 and 0x7D are steps
  // of (129 - 127) / 2 = 1 and (125 - 127) / 2 = -1, giving (257, 511). The last byte, 63 of 252
  // steps, is a quarter turn, so the newest point lies 42 further along y, at (257, 553).
  m.insert(m.end(), {0x01, 0x00, 0x02, 0x00, 0x81, 0x7D, 0x3F});
  decode(m);
  const gaim::Snake& s = byId(9);
  ASSERT_EQ(s.pts.size(), 3U);
  EXPECT_DOUBLE_EQ(s.pts[0]->xx, 256);
  EXPECT_DOUBLE_EQ(s.pts[0]->yy, 512);
  EXPECT_DOUBLE_EQ(s.pts[1]->xx, 257);
  EXPECT_DOUBLE_EQ(s.pts[1]->yy, 511);
  EXPECT_NEAR(s.pts[2]->xx, 257, 1e-9);
  EXPECT_NEAR(s.pts[2]->yy, 553, 1e-9);
  EXPECT_EQ(s.pts[2]->taq, 63);
  for (const auto& p : s.pts) EXPECT_EQ(p->smu, 1);
  // The byte 0xE9 is stored as the two UTF-8 bytes C3 A9.
  EXPECT_EQ(s.nick, "B\xC3\xA9");
  EXPECT_EQ(s.dir, 1);
  EXPECT_DOUBLE_EQ(s.wang, 63 * kTurn / 252);
  EXPECT_EQ(s.eang, s.wang);
  // One entry and not two, because the own snake is left out of this list.
  ASSERT_EQ(decoder.state.iaw_snakes.size(), 1U);
  // The same id again, with skin byte 255: the description is taken from the last one.
  m[10] = 255;
  // Takes out the five bytes from the name length to the 255, since a message with skin byte 255
  // carries no description.
  m.erase(m.begin() + 15, m.begin() + 20);
  decode(m);
  EXPECT_EQ(world.snakes_by_id[9]->nick, "B\xC3\xA9");
  EXPECT_EQ(decoder.state.iaw_snakes.size(), 1U);  // The live one was removed first.
  EXPECT_EQ(world.snakes.size(), 2U);
}

TEST_F(DecoderTest, SkinByte255ForAnIdNeverDescribedGivesAPlainSnake) {
  startGame();
  Bytes m{'s', 0, 77, 0, '0', 0, 36, 0, 0, 0, 255};
  put(m, 100, 2);
  put(m, 100, 2);
  // Tail at 58 with a last byte of 0: one spacing of 42 along x puts the newest point on the head
  // at (100, 100).
  put(m, 58, 2);
  put(m, 100, 2);
  m.push_back(0);
  decode(m);
  const gaim::Snake& s = byId(77);
  EXPECT_EQ(s.rcv, 0);
  EXPECT_EQ(s.nick, "");
  EXPECT_EQ(s.accessory, -1);
}

TEST_F(DecoderTest, TheOwnSnakeIsTheFirstAddedAndTakesTheNickname) {
  decoder.state.my_nick = "me";
  int told = 0;
  decoder.on_own_snake = [&](const gaim::Snake&) { ++told; };
  state.playing = true;
  // Sends the setup alone instead of calling startGame(), which would add an own snake before the
  // one under test.
  decode(setup(22));
  addSnake(300, 1000, 1000, 22, "server name");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(own().nick, "me");
  EXPECT_EQ(view.view_xx, 1000);
  EXPECT_TRUE(decoder.state.iaw_snakes.empty());
  name_filter.flt_w = {"rude"};
  // The filter blanks the name but the snake is still added.
  addSnake(301, 2000, 2000, 22, "so rude");
  EXPECT_EQ(byId(301).nick, "");
}

TEST_F(DecoderTest, RemovalByDeathKeepsTheRecordAndByLeavingPoolsIt) {
  startGame();
  addSnake(9, 2000, 2000);
  addSnake(10, 3000, 3000);
  int deaths = 0;
  decoder.on_snake_died = [&](const gaim::Snake&) { ++deaths; };
  // In this four-byte form the last byte tells the two removals apart: 1 is a death, 0 means the
  // snake left.
  decode({'s', 0, 9, 1});
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(world.snakes.size(), 3U);
  EXPECT_TRUE(world.snakes[1]->dead);
  EXPECT_EQ(world.snakes[1]->id, gaim::Snake::kGoneId);
  EXPECT_FALSE(world.snakes_by_id[9]);
  ASSERT_EQ(decoder.state.iaw_snakes.size(), 1U);
  EXPECT_EQ(decoder.state.iaw_snakes[0]->id, 10);  // Indices moved down at once.
  decode({'s', 0, 10, 0});
  EXPECT_EQ(world.snakes.size(), 2U);
  // The snake that left went into the pool, while the dead one is still in world.snakes next to
  // the own snake.
  EXPECT_EQ(world.snakes_dp.endPos(), 1);
  int own_deaths = 0;
  decoder.on_own_death = [&] { ++own_deaths; };
  // Id 7 is the own snake that startGame() adds by default, so the separate callback for the own
  // death runs.
  decode({'s', 0, 7, 1});
  EXPECT_EQ(own_deaths, 1);
}

/// A point message and where the snake's newest point and head end.
struct PointCase {
  const char* what;
  Bytes message;
  int snake;
  double x, y;
  // 1 where the message lengthens the snake by a part, 0 where it just moves it.
  int parts_change;
  double fam;
};

TEST_F(DecoderTest, PointFormsFromVersion22) {
  // Coordinates are two bytes, high byte first: 0x03F0 is 1008 and 0x07D0 is 2000. Fullness is one
  // byte in 256ths (64 gives 0.25) or three bytes over 16777215. A length that fits no form falls
  // back to a plain move of the own snake, as the last row shows.
  const std::vector<PointCase> cases = {
      {"N own grows by msl along taq", {'N'}, 0, 1042, 1000, 1, 0},
      {"G own plain", {'G'}, 0, 1042, 1000, 0, 0},
      {"= id grows", {'=', 0, 9}, 9, 2042, 2000, 1, 0},
      {"= own moves to X Y", {'=', 0, 0x03, 0xF0, 0x03, 0xE8}, 0, 1008, 1000, 0, 0},
      {"n id F1", {'n', 0, 9, 128}, 9, 2042, 2000, 1, 0.5},
      {"N own X Y F3",
       {'N', 0, 0x03, 0xF0, 0x03, 0xE8, 0x80, 0, 0},
       0,
       1008,
       1000,
       1,
       0x800000 / 16777215.0},
      {"+ index X Y F1", {'+', 0, 0, 0x07, 0xD0, 0x07, 0xF0, 64}, 9, 2000, 2032, 1, 0.25},
      {"unknown length: plain own", {'g', 1, 2, 3, 4, 5, 6, 7, 8}, 0, 1042, 1000, 0, 0},
  };
  for (const PointCase& c : cases) {
    NetRig rig;
    rig.startGame(22);
    rig.addSnake(9, 2000, 2000);
    gaim::Snake& s = c.snake == 0 ? *rig.world.snake
                                  : *rig.world.snakes_by_id[static_cast<std::size_t>(c.snake)];
    // Forms without coordinates put the new point one spacing along the taq of the newest one.
    // With 0 that is straight along x: 1000 + 42 = 1042.
    s.pts.back()->taq = 0;
    const int parts = s.sct;
    rig.decode(c.message);
    EXPECT_NEAR(s.pts.back()->xx, c.x, 1e-9) << c.what;
    EXPECT_NEAR(s.pts.back()->yy, c.y, 1e-9) << c.what;
    EXPECT_NEAR(s.xx, c.x, 1e-9) << c.what;
    EXPECT_EQ(s.sct - parts, c.parts_change) << c.what;
    EXPECT_NEAR(s.fam, c.fam, 1e-9) << c.what;
  }
}

TEST_F(DecoderTest, PointFormsBelowVersion22) {
  // Angles take two bytes here: 0x4000 of 0x10000 is a quarter turn, which moves the point from
  // (1000, 1000) to (1000, 1042). An unknown form changes nothing, unlike the fallback from
  // version 22.
  const std::vector<PointCase> cases = {
      {"G own plain", {'G'}, 0, 1042, 1000, 0, 0},
      {"G own angle quarter turn", {'G', 0x40, 0x00}, 0, 1000, 1042, 0, 0},
      {"N own F3", {'N', 0x80, 0, 0}, 0, 1042, 1000, 1, 0x800000 / 16777215.0},
      {"+ id angle X Y F3",
       {'+', 0, 9, 0, 0, 0x07, 0xD0, 0x07, 0xF0, 0, 0, 0},
       9,
       2000,
       2032,
       1,
       0},
      {"= own angle X Y", {'=', 0, 0, 0x03, 0xF0, 0x03, 0xE8}, 0, 1008, 1000, 0, 0},
      {"no such old form", {'g', 0, 9, 1}, 0, 1000, 1000, 0, 0},
  };
  for (const PointCase& c : cases) {
    NetRig rig;
    rig.startGame(11);
    rig.addSnake(9, 2000, 2000, 11);
    gaim::Snake& s = c.snake == 0 ? *rig.world.snake
                                  : *rig.world.snakes_by_id[static_cast<std::size_t>(c.snake)];
    const int parts = s.sct;
    rig.decode(c.message);
    EXPECT_NEAR(s.pts.back()->xx, c.x, 1e-9) << c.what;
    EXPECT_NEAR(s.pts.back()->yy, c.y, 1e-9) << c.what;
    EXPECT_EQ(s.sct - parts, c.parts_change) << c.what;
    EXPECT_NEAR(s.fam, c.fam, 1e-9) << c.what;
  }
}

TEST_F(DecoderTest, PointsAreIgnoredOutsideTheGameViewAndAPointOnTheLastOneStaysFinite) {
  startGame();
  state.playing = false;
  decode({'N'});
  EXPECT_EQ(own().pts.size(), 2U);
  state.playing = true;
  own().iiv = true;
  decode({'=', 0, 0x03, 0xE8, 0x03, 0xE8});  // Exactly where the newest point is.
  ASSERT_EQ(own().pts.size(), 3U);
  // The two points coincide, and a division by their zero distance would give NaN or infinity; the
  // values must stay usable for drawing.
  EXPECT_TRUE(std::isfinite(own().pts.back()->fltn()));
  EXPECT_TRUE(std::isfinite(own().pts.back()->fx()));
  // The camera follows the own snake and its jump goes into the camera ring.
  decode({'=', 0, 0x04, 0x00, 0x03, 0xE8});
  // The snake went on to x = 1024 (0x0400), while lvx holds the position before that jump.
  EXPECT_EQ(view.lvx, 1000);
  EXPECT_EQ(view.camera_ring.remaining, 100);
}

TEST_F(DecoderTest, KillCountAndBorder) {
  startGame();
  int stats = 0;
  world.on_own_length_changed = [&] { ++stats; };
  // Id 7, then a three-byte count: 0, 1, 0 is 256.
  decode({'k', 0, 7, 0, 1, 0});
  EXPECT_EQ(own().kill_count, 256);
  EXPECT_TRUE(own().kill_count_changed);
  EXPECT_EQ(stats, 1);
  decode({'z', 0, 0x4E, 0x20});
  // The new radius 0x004E20 is stored at once; the ring still has 56 steps to play.
  EXPECT_EQ(world.real_flux_grd, 20000);
  EXPECT_EQ(world.border_ring.remaining, 56);
}

}  // namespace
