/*
 * Checks how stored values are read and flushed, how texts become numbers and nicknames, and which
 * words and device values are chosen. The settings tests write straight into a fake store or go
 * through setSo, then ask Settings for the result. Times are passed in as plain numbers, so no
 * clock is needed. The remaining tests call free functions with tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/build.hpp"
#include "core/settings.hpp"
#include "core/words.hpp"
#include "support/platform/memory_store.hpp"

namespace {

using platform::StoreValue;

TEST(Settings, EmptyFalseAndNaNReadAsTheEmptyText) {
  fakes::MemoryStore store;
  core::Settings settings(&store);
  store.values["off"] = false;
  store.values["nan"] = NAN;
  store.values["blank"] = std::string();
  store.values["zero"] = 0.0;
  store.values["bytes"] = std::vector<std::uint8_t>{1, 2};
  for (const char* key : {"off", "nan", "blank", "missing"}) {
    EXPECT_EQ(settings.getSo(key), StoreValue(std::string())) << key;
    EXPECT_FALSE(settings.isSet(key)) << key;
  }
  // Zero parts the two questions: getSo() returns the stored 0, while isSet() counts it as not
  // set.
  EXPECT_EQ(settings.getSo("zero"), StoreValue(0.0));
  EXPECT_FALSE(settings.isSet("zero"));
  EXPECT_TRUE(settings.isSet("bytes"));
  EXPECT_EQ(settings.bytes("bytes"), (std::vector<std::uint8_t>{1, 2}));
  // A failing store and a null one both read as the empty text, even for a key that holds a value.
  store.failing = true;
  EXPECT_EQ(settings.getSo("zero"), StoreValue(std::string()));
  EXPECT_EQ(core::Settings(nullptr).getSo("zero"), StoreValue(std::string()));
}

// A text counts when writing its number gives the same text again. "02" would come back as "2",
// "-0" as "0" and "1e3" as "1000". Exponents are the written form from 1e+21 up and from 1e-7
// down, hence "1e+21" passes and "1e+5" does not.
TEST(Settings, DecimalTextsAreTheirOwnNumberWrittenBack) {
  struct Case {
    const char* text;
    bool decimal;
  };
  for (const Case c :
       {Case{"42", true}, Case{"-1", true}, Case{"0.5", true}, Case{"0", true}, Case{"02", false},
        Case{"", false}, Case{"4a", false}, Case{"+4", false}, Case{" 4", false}, Case{"-0", false},
        Case{"1e3", false}, Case{"nan", false}, Case{"100000", true}, Case{"1e+5", false},
        Case{"1e+21", true}, Case{"1e-7", true}, Case{"1e-07", false}, Case{"0.000001", true}}) {
    EXPECT_EQ(core::parseDecimalText(c.text).has_value(), c.decimal) << '"' << c.text << '"';
  }
}

TEST(Settings, SkinNumbersMustBeWholeAndInRange) {
  fakes::MemoryStore store;
  core::Settings settings(&store);
  struct Case {
    const char* text;
    std::optional<int> skin;
  };
  // "1.5" is a decimal text but not whole, and "07" already fails as a decimal text; 0 and 255 are
  // the ends of the range.
  for (const Case& c :
       {Case{"42", 42}, Case{"0", 0}, Case{"255", 255}, Case{"256", std::nullopt},
        Case{"-1", std::nullopt}, Case{"1.5", std::nullopt}, Case{"07", std::nullopt}}) {
    store.values["snakercv"] = std::string(c.text);
    EXPECT_EQ(settings.skinNumber(), c.skin) << c.text;
  }
}

TEST(Settings, FlushOnceASecondAfterTheFirstWaitingWrite) {
  fakes::MemoryStore store;
  core::Settings settings(&store);
  settings.setSo("a", std::string("1"), 100);
  // The second write does not restart the wait. It counts from 100, and the flush comes only when
  // more than 1000 ms have passed: not at 1100, but at 1101.
  settings.setSo("b", std::string("2"), 700);
  settings.flushWhenDue(1100);
  EXPECT_EQ(store.flushes, 0);
  settings.flushWhenDue(1101);
  EXPECT_EQ(store.flushes, 1);
  // -1 means that no write is waiting, so the call at 5000 flushes nothing more.
  EXPECT_EQ(settings.sso_lsmtm, -1);
  settings.flushWhenDue(5000);
  EXPECT_EQ(store.flushes, 1);
  store.failing = true;
  settings.setSo("c", std::string("3"), 6000);  // Dropped, but a flush is still due.
  settings.flushWhenDue(7001);
  // The mark is cleared even when the store fails, so a lost write does not leave a flush due for
  // good.
  EXPECT_EQ(settings.sso_lsmtm, -1);
}

// Region suffixes after "-" or "_" and letter case make no difference; a language without its own
// words, or an empty one, gets the English ones.
TEST(Words, FollowTheLanguage) {
  EXPECT_EQ(core::wordsFor("de-AT").ofstr, "von");
  EXPECT_EQ(core::wordsFor("pt_BR").rstr, "rank");
  EXPECT_EQ(core::wordsFor("pt_BR").blanknick, "(Voce!)");
  EXPECT_EQ(core::wordsFor("FR").ylc, "Longueur");
  EXPECT_EQ(core::wordsFor("nl").yl, "length");
  EXPECT_EQ(core::wordsFor("").t2str, "Points for Ulmora");
  EXPECT_TRUE(core::wordsFor("ta-IN").india);
  EXPECT_FALSE(core::wordsFor("en").india);
  EXPECT_FALSE(core::wordsFor("h").india);
}

TEST(Words, NicknameRules) {
  struct Case {
    const char* typed;
    bool android;
    const char* my_nick;
    bool skin_code, hides;
  };
  const std::string emoji = "\xf0\x9f\x90\x8d";  // Two UTF-16 units.
  // 23 letters and a pair make 25 units. A cut at 24 would split the pair, so the whole emoji goes
  // and 23 letters stay.
  const std::string straddling = std::string(23, 'a') + emoji;
  // The same typed code is hidden on Android but remains an ordinary nickname elsewhere, so the
  // flag is part of the case.
  for (const Case& c : {
           Case{"Nickname", true, "", false, false},
           Case{"TidePool5838", true, "", true, false},
           Case{"TidePool5838", false, "TidePool5838", false, false},
           Case{"QUIMBO472", false, "QUIMBO472", false, true},
           Case{"abcdefghijklmnopqrstuvwxyz", true, "abcdefghijklmnopqrstuvwx", false, false},
           Case{straddling.c_str(), true, "aaaaaaaaaaaaaaaaaaaaaaa", false, false},
       }) {
    const core::PlayerNick nick = core::playerNick(c.typed, c.android);
    EXPECT_EQ(nick.my_nick, c.my_nick) << c.typed;
    EXPECT_EQ(nick.hidden_skin_code, c.skin_code) << c.typed;
    EXPECT_EQ(nick.hides_leaderboard, c.hides) << c.typed;
  }
}

TEST(Device, PhonesAreUnderSevenInches) {
  EXPECT_TRUE(core::isPhone(false, 1920, 1080, 400));
  EXPECT_FALSE(core::isPhone(false, 2100, 1000, 300));  // Exactly seven: a tablet.
  // By size this would be tiny, yet the first argument being true rules out a phone.
  EXPECT_FALSE(core::isPhone(true, 100, 100, 400));
  // Default flags stand for Android; the iOS case below is made by clearing is_android.
  const core::BuildFlags android;
  EXPECT_DOUBLE_EQ(core::deviceValues(true, android).bsep_mult_1, 8.5 / 6.5);
  EXPECT_DOUBLE_EQ(core::deviceValues(false, android).jofx, 100);
  core::BuildFlags ios;
  ios.is_android = false;
  EXPECT_TRUE(core::deviceValues(false, ios).tried_forced_rotation);
  // 720 / 480 gives 1.5 whichever way the screen is held; a side of zero gives no scale at all.
  EXPECT_EQ(core::forceGameScale(1280, 720), 1.5);
  EXPECT_EQ(core::forceGameScale(720, 1280), 1.5);
  EXPECT_EQ(core::forceGameScale(480, 480), 1);
  EXPECT_EQ(core::forceGameScale(0, 720), std::nullopt);
}

}  // namespace
