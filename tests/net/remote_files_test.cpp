/*
 * Builds scrambled and checksummed files in memory and checks how they are read back, then drives
 * the component that downloads them with fake timers and downloads. The helpers at the top are the
 * writing side of the formats and must mirror the reader step by step. Results that need the scene
 * are held until sceneReady(), so those tests deliver data first and signal the scene afterwards.
 */
#include "net/remote_files.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/net/fake_download.hpp"
#include "support/net/fake_socket.hpp"
#include "support/net/recording_trace.hpp"
#include "support/platform/fake_clock.hpp"
#include "zembo/crc.hpp"

namespace {

// A view without a copy, so the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
// Eight upper-case hex digits with leading zeros, the fixed width that the readers expect in front
// of the data.
std::string crcHex(std::string_view text) {
  return fmt::format("{:08X}", static_cast<std::uint32_t>(zembo::CRC32::calculate(bytesOf(text))));
}

/// Scrambles the main-menu data as its producer does.
std::string scrambleMenu(const std::string& plain, const net::ServiceSettings& service) {
  // A copy, because the key changes with each character and the settings must stay as they are for
  // the next call.
  std::vector<int> key = service.menu_key;
  std::string text = plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t j = i % key.size();
    // Maps the 95 printable characters from 32 to 126 onto themselves: take off 32, shift, wrap at
    // 95, add 32. The plain text must therefore be printable.
    text[i] = static_cast<char>((text[i] - 32 + key[j]) % 95 + 32);
    // Moves the key entry on after its use, so the next character that falls on it gets another
    // shift. The order matters: the entry is used first and changed second.
    key[j] = static_cast<int>((key[j] + i + j) % static_cast<std::size_t>(service.menu_modulus));
  }
  return text;
}
// Two hex digits of type, four of length, then the text: record(2, "one") is "020003one". Four
// digits limit a text to 65535 bytes.
std::string record(int type, std::string_view text) {
  return fmt::format("{:02X}{:04X}{}", type, text.size(), text);
}
std::string menuFile(const std::string& records, const net::ServiceSettings& service) {
  // The checksum is taken over the plain records and scrambled together with them, unlike in an
  // advert list, where it stays in clear.
  return scrambleMenu(crcHex(records) + records, service);
}

/// Scrambles an advert list as its producer does, behind its checksum.
std::string advertField(const std::string& list, const net::ServiceSettings& service) {
  std::string text = list;
  long long shift = service.advert_shift_start;
  // Runs from the last character to the first, as the shift of a character depends on how many
  // follow it. The test i-- > 0 lets the unsigned index stop cleanly at 0, also for an empty list.
  for (std::size_t i = text.size(); i-- > 0;) {
    text[i] = static_cast<char>((text[i] - 32 + shift) % 95 + 32);
    shift = (shift + service.advert_shift_step) % 95;
  }
  return crcHex(list) + text;
}

// Length, bar, text: "abc" becomes "3|abc".
std::string field(std::string_view text) { return fmt::format("{}|{}", text.size(), text); }

TEST(InitialDataTest, FieldsTakeTheirLengthEvenOverBarsAndABadLengthEndsTheReading) {
  std::vector<std::string> fields;
  auto collect = [&](int, std::string_view f) { fields.emplace_back(f); };
  net::readFields("12|ab|cdefghijkl3|xyz2|q", collect);
  // Any character adds to a length: "l3" is ('l' - 48) * 10 + 3.
  EXPECT_EQ(fields, (std::vector<std::string>{"ab|cdefghijk", "xyz2|q"}));
  fields.clear();
  net::readFields("1|a/|b99999999999|c", collect);  // '/' makes the length negative.
  // '/' is one below '0' and gives -1, which ends the reading before the huge length after it is
  // looked at.
  EXPECT_EQ(fields, std::vector<std::string>{"a"});
}

TEST(InitialDataTest, AdvertListsAreCheckedAndTheirRepeatsBounded) {
  const net::ServiceSettings service;
  const auto entries =
      net::readAdvertList(advertField("a,3*b,*c,2*,1234567*d,99990*e", service), service);
  ASSERT_TRUE(entries);
  // One "a", three "b", none of "c", two empty items, one item taken literally because seven
  // digits are no repeat count, and 99,990 times "e": 99,997 in all, just within the bound.
  ASSERT_EQ(entries->size(), 1 + 3 + 0 + 2 + 1 + 99'990U);
  EXPECT_EQ((*entries)[0], "a");
  EXPECT_EQ((*entries)[3], "b");
  EXPECT_EQ((*entries)[4], "");
  EXPECT_EQ((*entries)[6], "1234567*d");
  EXPECT_EQ(entries->back(), "e");
  const auto many = net::readAdvertList(advertField("99999*a,99999*b,c", service), service);
  // The first item alone uses up the bound, so "b" and "c" add nothing.
  EXPECT_EQ(many->size(), 99'999U);  // All items together stay within the same bound.
  std::string broken = advertField("a,b", service);
  // Index 9 lies behind the eight checksum digits, in the list itself. The choice of two
  // characters makes sure that the byte really changes.
  broken[9] = static_cast<char>(broken[9] == '!' ? '"' : '!');
  EXPECT_FALSE(net::readAdvertList(broken, service));
  EXPECT_FALSE(net::readAdvertList("1234", service));
}

TEST(MainMenuDataTest, SectionsOfTheSystemLanguageReplaceWhatCameBefore) {
  const net::ServiceSettings service;
  const std::string records = record(1, "FF0000hello") + record(3, "de") +
                              record(4, "00FF00hallo") + record(2, "x") + record(3, "fr") +
                              record(2, "salut") + record(5, "03javascript:alert(1)") +
                              record(5, "0E") + record(9, "ignored");
  const std::string file = menuFile(records, service);
  const auto english = net::readMainMenuData(file, service, "en");
  ASSERT_TRUE(english);
  // The records under "de" and "fr" are passed over for "en", which leaves the "hello" from before
  // the first language mark.
  ASSERT_EQ(english->pjbts.size(), 1U);
  EXPECT_EQ(english->pjbts[0].s, "hello");
  EXPECT_EQ(english->pjbts[0].c, 0xFF0000U);
  EXPECT_TRUE(english->mmsts.empty());
  // Comes from the "0E" record, which stands after the "fr" mark and still counts.
  EXPECT_TRUE(english->allowed_to_rate);
  ASSERT_EQ(english->learn.size(), 2U);
  EXPECT_EQ(english->learn[0].value, "");  // Only http and https links are kept.
  const auto german = net::readMainMenuData(file, service, "de");
  ASSERT_TRUE(german);
  ASSERT_EQ(german->pjbts.size(), 1U);
  EXPECT_TRUE(german->pjbts[0].def);
  // For "de" the earlier "hello" is gone, and mmsts comes out as three empty strings, not as the
  // "x" of the type 2 record.
  EXPECT_EQ(german->mmsts, std::vector<std::string>(3));
}

TEST(MainMenuDataTest, AWrongChecksumOrAHeaderPastTheEndIsHandledSafely) {
  const net::ServiceSettings service;
  // The trailing "02" is too short for a header of six digits; reading ends there and keeps the
  // record before it.
  const std::string records = record(2, "one") + "02";
  EXPECT_EQ(net::readMainMenuData(menuFile(records, service), service, "en")->mmsts,
            std::vector<std::string>{"one"});
  const std::string long_record = "0200FFshort";  // Announces 255 bytes, holds 5.
  // A text that is announced longer than the data becomes an empty entry, not a shortened one.
  EXPECT_EQ(net::readMainMenuData(menuFile(long_record, service), service, "en")->mmsts,
            std::vector<std::string>{""});
  std::string bad = menuFile(record(2, "one"), service);
  bad.back() = static_cast<char>(bad.back() == 'a' ? 'b' : 'a');
  EXPECT_FALSE(net::readMainMenuData(bad, service, "en"));
  EXPECT_FALSE(net::readMainMenuData("", service, "en"));
}

TEST(MainMenuDataTest, LearnButtonRecordsSayWhatTheButtonShouldDo) {
  net::LearnButtonValues values;
  using Action = net::LearnButtonValues::Action;
  // Text is accepted while no language has been named yet.
  EXPECT_EQ(values.apply({0x0C, "before any language"}, "en"), Action::kDrawText);
  EXPECT_EQ(values.apply({0x0A, "500000"}, "en"), Action::kNone);
  // The value is given in millionths: 500000 is 0.5.
  EXPECT_DOUBLE_EQ(values.lrnb_ta, 0.5);
  EXPECT_EQ(values.apply({0x04, "12AB34"}, "en"), Action::kFaceColour);
  EXPECT_EQ(values.lrnb_c, 0x12AB34U);
  EXPECT_EQ(values.apply({0x0D, "de"}, "en"), Action::kNone);
  // The last language named was "de", so this text is skipped until a record names "en", which
  // also clears the earlier text.
  EXPECT_EQ(values.apply({0x0C, "Lernen"}, "en"), Action::kNone);
  EXPECT_EQ(values.apply({0x0D, "en"}, "en"), Action::kClearText);
  EXPECT_EQ(values.apply({0x0C, "Learn"}, "en"), Action::kDrawText);
  values.apply({0x03, "https://example.org/learn"}, "en");
  EXPECT_EQ(values.lrnb_click_url, "https://example.org/learn");
  values.apply({0x03, "file:///etc/passwd"}, "en");
  // An address that is not http or https clears the one set before instead of leaving it in place.
  EXPECT_EQ(values.lrnb_click_url, "");
}

/// A PNG header of the given size; the rest of the file does not matter to the size test.
std::string png(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit size keeps the zero bytes; without it the string would end at the first one. The
  // leading number, 13, is the length of the IHDR data.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (const std::uint32_t v : {width, height}) {
    // PNG stores both sizes as four bytes, high byte first.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(v >> shift));
  }
  return bytes + "rest";
}

// Members are built in the order they are declared and the later ones refer to the earlier ones,
// so list_ and files_ must stay below what they are given.
class RemoteFilesTest : public testing::Test {
 protected:
  net::ServiceSettings service_{.web_host = "https://host"};
  fakes::FakeDownloader downloader_;
  fakes::FakeClock clock_;
  fakes::FakeTimers timers_{clock_};
  fakes::RecordingTrace trace_;
  core::BuildFlags flags_;
  core::GameState state_;
  fakes::FakeSockets sockets_;
  zembo::Random random_;
  net::ServerList list_{{sockets_, clock_, trace_, random_, state_, service_}};
  net::NameFilter filter_;
  net::Options options_;
  net::RemoteFiles files_{
      {downloader_, timers_, trace_, service_, flags_, state_, list_, filter_, options_}};
};

TEST_F(RemoteFilesTest, TheInitialDataIsFetchedLaterAndRetriedAfterEachInputError) {
  files_.start();
  EXPECT_TRUE(downloader_.waiting("https://host/filters.txt"));
  EXPECT_TRUE(downloader_.waiting("https://host/getbuttons.php?v=2&o=a"));
  EXPECT_TRUE(downloader_.waiting("https://host/i78704.txt"));
  // One millisecond before the delay of 666 ms ends, nothing may have been asked for yet.
  timers_.advanceTo(665);
  EXPECT_FALSE(downloader_.waiting("https://host/i80124m.txt"));
  timers_.advanceTo(666);
  ASSERT_TRUE(downloader_.fail("https://host/i80124m.txt", {platform::DownloadFailure::kIo}));
  timers_.advanceTo(1331);
  EXPECT_FALSE(downloader_.waiting("https://host/i80124m.txt"));
  // The retry waits another 666 ms from the failure: 666 + 666 = 1332.
  timers_.advanceTo(1332);
  ASSERT_TRUE(downloader_.fail("https://host/i80124m.txt", {platform::DownloadFailure::kStatus}));
  timers_.advanceTo(5000);
  EXPECT_FALSE(downloader_.waiting("https://host/i80124m.txt"));  // No retry but for input errors.
}

TEST_F(RemoteFilesTest, AndroidFieldsGiveOptionsAdvertsFrequencyAndTheServerList) {
  std::vector<std::string> adverts;
  files_.on_adverts = [&](const std::vector<std::string>& a) { adverts = a; };
  int interstitials = 0;
  files_.on_first_interstitial = [&] { ++interstitials; };
  // The fields are told apart by position, so the empty one has to stay to keep those after it in
  // place. The last one yields team_sid 600 and mpafts 150.
  files_.gotInitialData(field("00031") + field(advertField("x,y", service_)) + field("") +
                        field("7") + field("0.5") + field("0002600_150"));
  EXPECT_TRUE(options_.allow_twins);
  EXPECT_EQ(adverts, (std::vector<std::string>{"x", "y"}));
  EXPECT_DOUBLE_EQ(options_.afrq, 0.5);
  EXPECT_EQ(interstitials, 1);
  EXPECT_TRUE(list_.team_mode_option_enabled);
  EXPECT_EQ(list_.team_sid, 600);
  EXPECT_DOUBLE_EQ(list_.mpafts, 150);
  files_.gotInitialData(field("00031"));
  // A second delivery is noticed and logged.
  EXPECT_EQ(trace_.lines.back(), "this was called twice?");
}

TEST_F(RemoteFilesTest, ExtraButtonPicturesAreSizedFromTheirHeaderAndWaitForTheScene) {
  files_.gotExtraButtonData(
      "https://host/a.png$https://example.org$https://host/b.png$ftp://x$odd");
  // The text is split at '$' into pairs of picture and click address. The last full pair has an
  // ftp address, which is not kept, and the leftover "odd" starts no download.
  EXPECT_EQ(files_.extrabtn_click_url, "");
  ASSERT_EQ(downloader_.requests.size(), 2U);
  std::vector<net::PictureSize> shown;
  files_.on_extra_button = [&](const net::ExtraButtonPicture& p) { shown.push_back(p.size); };
  // The sizes sit on both sides of the limits: width 16 is too small and 17 enough, height 2049
  // too large and 2048 allowed. The third is no PNG at all.
  for (const auto& bytes :
       {png(16, 40), png(40, 2049), std::string("GIF89a........"), png(17, 2048)}) {
    files_.loadedExtraButton(bytes);
  }
  EXPECT_TRUE(shown.empty());
  // Every picture that is decoded is logged, also one too small to make the button.
  EXPECT_EQ(std::count(trace_.lines.begin(), trace_.lines.end(), "loaded extra button"), 2);
  files_.sceneReady();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].width, 17U);
  files_.loadedExtraButton(png(100, 50));
  // Once the scene is ready, a picture is passed on at once.
  EXPECT_EQ(shown.size(), 2U);
}

TEST_F(RemoteFilesTest, MainMenuDataWaitsForTheScene) {
  int delivered = 0;
  files_.on_main_menu_data = [&](const net::MainMenuData& data) {
    ++delivered;
    EXPECT_EQ(data.mmsts, std::vector<std::string>{"hi"});
  };
  files_.gotMMData(menuFile(record(2, "hi") + record(5, "0E"), service_));
  EXPECT_EQ(delivered, 0);
  // The permission to rate is taken over on arrival, while the menu data itself still waits.
  EXPECT_TRUE(state_.allowed_to_rate);
  files_.sceneReady();
  EXPECT_EQ(delivered, 1);
}

}  // namespace
