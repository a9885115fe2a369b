/*
 * Builds the byte messages a client sends while joining a game, and converts text between UTF-8
 * and UTF-16. The functions keep no state: each makes its result from its arguments, with the
 * random source and the service's login block passed in by the caller. Field order is the wire
 * format, so a byte added, dropped or moved shifts whatever follows it.
 */
#include "net/handshake.hpp"

#include <algorithm>
#include <cctype>

#include "zembo/crc.hpp"

namespace net {
namespace {

constexpr std::uint8_t kSettingsLetter = 'c';
constexpr std::uint8_t kTeamLetter = 't';
constexpr std::uint8_t kLoginLetter = 's';
constexpr std::uint8_t kLoginVersion = 30;
constexpr std::uint16_t kClientVersion = 294;
constexpr std::size_t kLongestBackgroundName = 40;
constexpr std::size_t kLongestNick = 24;
constexpr int kLetters = 26;

}  // namespace

std::vector<std::uint8_t> settingsBlock(const SettingsBlockValues& values) {
  const core::Preferences& p = values.prefs;
  std::vector<std::uint8_t> block{kSettingsLetter, 1};
  // Platform 0 writes no byte at all, so the later fields move up by one.
  if (values.platform != 0) block.push_back(static_cast<std::uint8_t>(values.platform));
  block.push_back(static_cast<std::uint8_t>(p.control_mode));
  block.push_back(0);  // boost_move: this client never moves the boost button.
  block.push_back(p.flipped_controls ? 1 : 0);
  block.push_back(p.shpns ? 1 : 0);
  block.push_back(p.high_quality ? 1 : 0);
  block.push_back(p.map_top_left ? 1 : 0);
  // A name over 40 bytes is not cut but sent as empty, with length 0.
  if (values.bgn.size() <= kLongestBackgroundName) {
    block.push_back(static_cast<std::uint8_t>(values.bgn.size()));
    block.insert(block.end(), values.bgn.begin(), values.bgn.end());
  } else {
    block.push_back(0);
  }
  block.push_back(p.look_ahead ? 1 : 0);
  block.push_back(p.save_nick ? 1 : 0);
  return block;
}

// Shares its first letter with the normal form; the second byte, 't' instead of 1, tells them
// apart.
std::vector<std::uint8_t> teamBlock(int want_team) {
  return {kSettingsLetter, kTeamLetter, static_cast<std::uint8_t>(want_team)};
}

std::array<std::uint8_t, 8> challengeAnswer(std::span<const std::uint8_t> challenge,
                                            zembo::Random& random) {
  std::vector<std::uint8_t> bytes;
  // The challenge's first byte takes no part. The size test keeps begin() + 1 from passing the end
  // of an empty challenge.
  if (challenge.size() > 1) bytes.assign(challenge.begin() + 1, challenge.end());
  // A slot for the round number 0 to 7, rewritten in each round, so that one challenge yields
  // eight checksums.
  bytes.push_back(0);
  std::array<std::uint8_t, 8> answer{};
  for (std::size_t i = 0; i < answer.size(); ++i) {
    bytes.back() = static_cast<std::uint8_t>(i);
    const auto crc = static_cast<std::uint32_t>(zembo::CRC32::calculate(bytes));
    // The checksum alone picks the letter: 27 % 26 = 1 gives 'B' or 'b'. Unsigned, so the
    // remainder cannot be negative.
    const auto letter = static_cast<std::uint8_t>(crc % kLetters);
    answer[i] = static_cast<std::uint8_t>((random.next() < 0.5 ? 'A' : 'a') + letter);
  }
  return answer;
}

std::vector<std::uint8_t> loginMessage(const LoginValues& values, const ServiceSettings& service) {
  const std::size_t n = std::min(values.nick.size(), kLongestNick);
  std::vector<std::uint8_t> login;
  login.reserve(28 + n + values.custom.size());
  // The client version goes high byte first: 294 is sent as 1, 38.
  for (const int b :
       {int{kLoginLetter}, int{kLoginVersion}, kClientVersion >> 8, kClientVersion & 0xFF}) {
    login.push_back(static_cast<std::uint8_t>(b));
  }
  for (const std::uint8_t b : service.login_block) login.push_back(b);
  login.push_back(static_cast<std::uint8_t>(values.skin & 0xFF));
  login.push_back(static_cast<std::uint8_t>(n));
  // Only the low byte of each unit survives: U+0142 is sent as 0x42.
  for (std::size_t i = 0; i < n; ++i) login.push_back(static_cast<std::uint8_t>(values.nick[i]));
  login.push_back(0);
  login.push_back(static_cast<std::uint8_t>(values.accessory & 0xFF));
  for (const std::uint8_t b : values.custom) login.push_back(b);
  return login;
}

std::u16string utf16(std::string_view text) {
  std::u16string units;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Number of continuation bytes the lead byte announces; the next line sets it back to 0 for
    // bytes that cannot start a sequence.
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) extra = 0;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // False when the text ends inside the sequence, so the loop never reads past the end.
    bool whole = at + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) whole = false;
      code = code << 6 | (next & 0x3F);
    }
    // Only the lead is taken as a unit and reading resumes at the very next byte: C3 41 gives
    // U+00C3 and then 'A'.
    if (!whole) {
      units.push_back(lead);
      ++at;
      continue;
    }
    at += static_cast<std::size_t>(extra) + 1;
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper and lower ten bits give D83D and DE00.
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

std::string utf8(std::u16string_view units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    // A high surrogate counts only with a low one right after it; D83D DE00 becomes U+1F600 and
    // both units are consumed.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    // The size of the code picks one to four bytes: U+00E9 takes two, C3 A9.
    if (code < 0x80) {
      text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      text.push_back(static_cast<char>(0xC0 | code >> 6));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      text.push_back(static_cast<char>(0xE0 | code >> 12));
      text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      text.push_back(static_cast<char>(0xF0 | code >> 18));
      text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return text;
}

}  // namespace net
