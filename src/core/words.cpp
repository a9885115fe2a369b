#include "core/words.hpp"

#include <array>
#include <cctype>

namespace core {
namespace {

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

}  // namespace

Words wordsFor(std::string_view system_language) {
  Words words;
  for (std::size_t i = 0; i < 2 && i < system_language.size(); ++i) {
    words.lang += static_cast<char>(std::tolower(static_cast<unsigned char>(system_language[i])));
  }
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

}  // namespace core
