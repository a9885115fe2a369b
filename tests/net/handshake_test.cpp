/*
 * Compares the messages a client sends while logging in, byte by byte, with lists written out by
 * hand. Challenge answers draw on a random source for the case of their letters, so those tests
 * use fixed seeds and compare in lower case or count. The remaining tests cover text conversion,
 * the login and the settings block.
 */
#include "net/handshake.hpp"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HandshakeTest, TheChallengeAnswerSpellsTheCrcOfTheBytesAfterTheFirstAndEachIndex) {
  zembo::Random random(7);
  struct Case {
    Bytes challenge;
    const char* letters;  // Worked out apart, from the standard CRC-32.
  };
  // The second challenge has one byte, so nothing follows its first; it still gets eight letters.
  for (const Case& c : {Case{{'Z', 'a', 'b', 'c'}, "gmuibfnf"}, Case{{9}, "zrbbcees"}}) {
    const auto answer = net::challengeAnswer(c.challenge, random);
    std::string lower;
    for (const auto b : answer) lower.push_back(static_cast<char>(std::tolower(b)));
    EXPECT_EQ(lower, c.letters);
  }
}

TEST(HandshakeTest, TheAnswerMixesCapitalAndSmallLetters) {
  zembo::Random random(1);
  int capitals = 0;
  for (int round = 0; round < 20; ++round) {
    for (const auto b : net::challengeAnswer(Bytes{0, 1, 2, 3}, random))
      capitals += std::isupper(b) ? 1 : 0;
  }
  // 20 answers of 8 letters make 160, so an even mix gives about 80. The wide bounds leave room
  // for chance.
  EXPECT_GT(capitals, 40);
  EXPECT_LT(capitals, 120);
}

TEST(HandshakeTest, TheLoginCarriesHeaderFixedBlockSkinNickAccessoryAndCustomBytes) {
  net::ServiceSettings service;
  service.login_block.fill(0xAB);
  net::LoginValues values;
  values.nick = u"Bo\u0141";  // A character above 255 goes as its low 8 bits.
  // Goes out as its low byte: 300 - 256 = 44.
  values.skin = 300;
  values.accessory = 3;
  values.custom = {5, 6};
  Bytes expected{'s', 30, 0x01, 0x26};
  expected.insert(expected.end(), 20, 0xAB);
  for (const int b : {44, 3, 66, 111, 0x41, 0, 3, 5, 6})
    expected.push_back(static_cast<std::uint8_t>(b));
  EXPECT_EQ(net::loginMessage(values, service), expected);
}

TEST(HandshakeTest, TheNicknameTravelsAsUtf16Units) {
  EXPECT_EQ(net::utf16("\xC5\x81uk"), u"\u0141uk");
  EXPECT_EQ(net::utf16("\xF0\x9F\x90\x8D"), u"\U0001F40D");  // One character, two units.
  EXPECT_EQ(net::utf8(net::utf16("snake")), "snake");
}

TEST(HandshakeTest, SettingsBlockForms) {
  net::SettingsBlockValues values;
  values.prefs.control_mode = 3;
  values.prefs.flipped_controls = true;
  values.prefs.shpns = false;
  values.prefs.high_quality = true;
  values.prefs.map_top_left = false;
  values.prefs.look_ahead = true;
  values.prefs.save_nick = false;
  values.bgn = "sky";
  EXPECT_EQ(net::settingsBlock(values),
            (Bytes{99, 1, 2, 3, 0, 1, 0, 1, 0, 3, 's', 'k', 'y', 1, 0}));
  values.platform = 0;  // Kindle: no platform byte.
  // A background name of 41 letters is not sent; its length byte is 0 and no letters follow.
  values.bgn = std::string(41, 'a');
  EXPECT_EQ(net::settingsBlock(values), (Bytes{99, 1, 3, 0, 1, 0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(net::teamBlock(2), (Bytes{99, 116, 2}));
}

}  // namespace
