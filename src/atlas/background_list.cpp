/*
 * Unpacks a fixed table of "name:flag" entries into two parallel lists, so that one index finds
 * both a background's name and its lightness.
 */
#include "atlas/background_list.hpp"

#include <array>
#include <string_view>

namespace atlas {
namespace {

// Name, colon, and "1" for a light background.
constexpr std::array<std::string_view, 19> kBackgrounds = {
    "bluecube:1", "redcube:1",  "purplecube:1", "bgee2:0",        "hexb:1",
    "snakey:1",   "circuits:1", "circuits2:1",  "stainedglass:1", "leaves:1",
    "hexice:1",   "paint:1",    "kitties:1",    "hearts:1",       "seigaiha:1",
    "graygrid:1", "asanoha:1",  "black:0",      "classic:0"};

}  // namespace

BackgroundList::BackgroundList() {
  for (const std::string_view entry : kBackgrounds) {
    const std::size_t colon = entry.find(':');
    bgns.emplace_back(entry.substr(0, colon));
    // "bgee2:0" gives false. The colon is tested first, so an entry without one would keep its
    // whole text as the name and count as not light.
    bgls.push_back(colon != std::string_view::npos && entry.substr(colon + 1) == "1");
  }
}

}  // namespace atlas
