/*
 * Picks the interface words for a system language and turns the nickname box's text into the name
 * to play under. Both are plain functions of their arguments and keep no state. A language without
 * a row of its own gets the English words, and two special nicknames set flags in the result.
 */
#include "core/words.hpp"

#include <array>
#include <cctype>

namespace core {
namespace {

// Each row must keep the same word order, since wordsFor reads by index; a row with a word too few
// still compiles and leaves its last entry empty.
struct Language {
  std::string_view code;
  std::array<std::string_view, 8> words;  // blanknick, yl, ylc, rstr, ofstr, tpstr, t1str, t2str
};

constexpr Language kEnglish = {"en",
                               {"(You!)", "length", "Length", "rank", "of", "Total voters",
                                "Points for Garvo", "Points for Ulmora"}};

constexpr Language kLanguages[] = {
    {"de",
     {"(Du!)", "lange", "Lange", "rang", "von", "Wahler", "Punkte fur Garvo", "Punkte fur Ulmora"}},
    {"es",
     {"(Tu!)", "longitud", "Longitud", "rango", "de", "Votantes", "Puntos para Garvo",
      "Puntos para Ulmora"}},
    {"fr",
     {"(Toi!)", "longueur", "Longueur", "rang", "de", "Electeurs", "Points pour Garvo",
      "Points pour Ulmora"}},
    {"pt",
     {"(Voce!)", "tamanho", "Tamanho", "rank", "do", "Votantes", "Pontos para Garvo",
      "Pontos para Ulmora"}},
};

constexpr std::string_view kIndiaLanguages = "hi, bn, ta, te, mr, gu, kn, ml, pa, ur, as, or, sa";

constexpr int kNickUnits = 24;  // A nickname is cut to 24 UTF-16 units.
constexpr std::string_view kPlaceholderNick = "Nickname";
constexpr std::string_view kSkin42Code = "tidepool5838";
constexpr std::string_view kHideBoardCode = "quimbo472";

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The longest start of a UTF-8 text that fits in `units` UTF-16 units.
std::string cutToUtf16Units(const std::string& text, int units) {
  std::size_t at = 0;
  int used = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the sequence length; a four-byte character takes two UTF-16 units, the
    // others one.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const int cost = length == 4 ? 2 : 1;
    // Stops before a character that doesn't fit whole: with 23 of 24 units used, a four-byte one
    // is left out. A sequence cut off at the text's end is dropped too.
    if (used + cost > units || at + length > text.size()) break;
    used += cost;
    at += length;
  }
  return text.substr(0, at);
}

}  // namespace

Words wordsFor(std::string_view system_language) {
  Words words;
  // Only the first two bytes count, so "pt-BR" gives "pt".
  for (std::size_t i = 0; i < 2 && i < system_language.size(); ++i) {
    words.lang += static_cast<char>(std::tolower(static_cast<unsigned char>(system_language[i])));
  }
  // The size test is needed because find also reports an empty or one-letter code as present.
  words.india =
      words.lang.size() == 2 && kIndiaLanguages.find(words.lang) != std::string_view::npos;
  const Language* chosen = &kEnglish;
  for (const auto& language : kLanguages) {
    if (language.code == words.lang) chosen = &language;
  }
  const auto& w = chosen->words;
  words.blanknick = w[0];
  words.yl = w[1];
  words.ylc = w[2];
  words.rstr = w[3];
  words.ofstr = w[4];
  words.tpstr = w[5];
  words.t1str = w[6];
  words.t2str = w[7];
  return words;
}

PlayerNick playerNick(std::string_view nick_txs, bool is_android) {
  PlayerNick nick;
  std::string text = nick_txs == kPlaceholderNick ? std::string() : std::string(nick_txs);
  const std::string lowered = lowerAscii(text);
  // Off Android this text stays an ordinary nickname.
  if (is_android && lowered == kSkin42Code) {
    nick.hidden_skin_code = true;
    text.clear();
  }
  // Compares the lowered copy, so letter case doesn't matter; unlike the branch above, the text is
  // kept as the nickname.
  nick.hides_leaderboard = lowered == kHideBoardCode;
  nick.my_nick = cutToUtf16Units(text, kNickUnits);
  return nick;
}

}  // namespace core
