#pragma once

#include <array>
#include <string_view>

namespace core {

/// One background of the skin screen's list (bgns, bgls).
struct Background {
  std::string_view name;
  bool light;  ///< The minimap backdrop is toned for a light background.
};

/// The backgrounds in the order the skin screen steps through them.
inline constexpr std::array<Background, 19> kBackgrounds = {{
    {"bluecube", true},     {"redcube", true}, {"purplecube", true}, {"bgee2", false},
    {"hexb", true},         {"snakey", true},  {"circuits", true},   {"circuits2", true},
    {"stainedglass", true}, {"leaves", true},  {"hexice", true},     {"paint", true},
    {"kitties", true},      {"hearts", true},  {"seigaiha", true},   {"graygrid", true},
    {"asanoha", true},      {"black", false},  {"classic", false},
}};

}  // namespace core
