/*
 * Expands the compact pattern table into one ready pattern and one set of fades for each of the
 * 256 skin numbers, and fills the two colour masks that custom skins are checked against. The work
 * happens in the two constructors; afterwards a lookup is a plain array access. Entries are drawn
 * from the caller's pool, so that pool must already be constructed when PresetSkins is.
 */
#include "skins/presets.hpp"

#include <sstream>
#include <string_view>
#include <vector>

#include "skins/palette.hpp"

namespace skins {
namespace {

// Skin numbers below this have no row in the table, so the row of skin n is n - 9; rows must stay
// in order and without gaps up to kMaxSkinCv.
constexpr int kFirstPreset = 9;

// The preset patterns of skins 9 to 65, from the head: a palette colour, or "colour x count".
constexpr std::string_view kPresetPatterns[] = {
    "7 9 7 9 7 9 7 9 7 9 7 10x9",               // 9
    "9x5 1x5 7x5",                              // 10
    "11x5 7x5 12x5",                            // 11
    "7x5 9x5 13x5",                             // 12
    "14x5 9x5 7x5",                             // 13
    "9x7 7x7",                                  // 14
    "0 1 2 3 4 5 6 7 8",                        // 15
    "15x7 4x7",                                 // 16
    "9x7 16x7",                                 // 17
    "7x7 9x7",                                  // 18
    "9",                                        // 19
    "3x5 0x5",                                  // 20
    "3x7 18x6 20 19 20 19 20 19 20 18x6",       // 21
    "5x7 9x7 13x7",                             // 22
    "16x7 18x7 7x7",                            // 23
    "23x9 18x9",                                // 24
    "21x12 22x9",                               // 25
    "24",                                       // 26
    "25",                                       // 27
    "18x7 25x7 7x7",                            // 28
    "11x2 4 11x4 4 11x2",                       // 29
    "10x2 19 20 10x2 20 19",                    // 30
    "10x2",                                     // 31
    "20x2",                                     // 32
    "12 11x2",                                  // 33
    "7x2 9 13x2 9 16x2 9 12x2 9 7x2 9 16x2 9",  // 34
    "7x2 9x2 6x2 9x2",                          // 35
    "16x2 9x2 15x2 9x2",                        // 36
    "22",                                       // 37
    "18",                                       // 38
    "23",                                       // 39
    "26",                                       // 40
    "27",                                       // 41
    "2x8 3x8 5x8 7x8",                          // 42
    "28",                                       // 43
    "29",                                       // 44
    "7x3 9x8 7x3",                              // 45
    "7",                                        // 46
    "16x3 18x9 7x8 16x4",                       // 47
    "7",                                        // 48
    "23x5 9x8 23x2",                            // 49
    "18x14 16x8 7x8",                           // 50
    "7x3 9x2 16x6 9x2",                         // 51
    "7x4 18x9 7x5",                             // 52
    "30",                                       // 53
    "31",                                       // 54
    "32",                                       // 55
    "33",                                       // 56
    "34",                                       // 57
    "35",                                       // 58
    "18",                                       // 59
    "36",                                       // 60
    "30x6 35x6 33x6 31x6 32x6 34x6",            // 61
    "17x5 39x5",                                // 62
    "7x3 11x3",                                 // 63
    "16x2 11x2",                                // 64
    "9x4 32x4",                                 // 65
};

constexpr int kFadedSkin = 60;
constexpr Fades kFadedSkinFades = {37, 38, 30};

// Splits the pattern at white space and repeats each colour by its count: "11x2 4 11x2" gives 11
// 11 4 11 11. std::stoi throws on a word that does not start with a number, so a bad table row
// stops construction.
std::vector<int> coloursOf(std::string_view pattern) {
  std::vector<int> colours;
  std::istringstream words{std::string(pattern)};
  std::string word;
  while (words >> word) {
    const auto times = word.find('x');
    const int colour = std::stoi(word.substr(0, times));
    // A word without an x counts once; substr(0, npos) above has then already taken the whole word
    // as the colour.
    const int count = times == std::string::npos ? 1 : std::stoi(word.substr(times + 1));
    colours.insert(colours.end(), count, colour);
  }
  return colours;
}

}  // namespace

PresetSkins::PresetSkins(gaim::Deadpool<gaim::SkinSegmentData>& pool) {
  for (int n = 0; n < kSkinNumbers; ++n) {
    const bool preset = n >= kFirstPreset && n <= kMaxSkinCv;
    // Numbers outside 9 to 65 get a single colour, n % 9: skin 4 is colour 4 and skin 66 is colour
    // 3. Each pattern thus has at least one entry, which Wardrobe::setSkin relies on when it reads
    // front(). A blank table row would break that.
    const std::vector<int> colours =
        preset ? coloursOf(kPresetPatterns[n - kFirstPreset]) : std::vector<int>{n % 9};
    auto pattern = std::make_shared<gaim::SkinPattern>();
    for (int colour : colours) {
      auto entry = pool.get();
      // The pool may have nothing to give, so a new entry is made. Either way the entry is then
      // reset, because a recycled one can still carry values from its last use.
      if (!entry) entry = std::make_shared<gaim::SkinSegmentData>();
      *entry = gaim::SkinSegmentData{};
      entry->t = 1;
      // The palette index; setSkin reads it from the first entry to choose the snake's lead
      // colour.
      entry->v = colour;
      pattern->push_back(std::move(entry));
    }
    patterns_[n] = std::move(pattern);
    // Skin 60 alone fades, from colour 37 at the head and to 38 at the tail, over 30 segments; the
    // default Fades has -1 for both colours, meaning none.
    fades_[n] = n == kFadedSkin ? kFadedSkinFades : Fades{};
  }
}

AllowedColours::AllowedColours() {
  // Leaves 36, 38 and 40 clear, as well as everything from 42 up. falcsc is copied only after this
  // loop, so it differs from ralcsc by the placeholder 40 alone.
  for (int colour : kBuilderColours) ralcsc.set(colour);
  falcsc = ralcsc;
  falcsc.set(kPlaceholderColour);
}

}  // namespace skins
