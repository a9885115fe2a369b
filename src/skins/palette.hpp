#pragma once

#include <array>
#include <cstdint>

namespace skins {

/// One colour, 8-bit channels.
struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] std::uint32_t packed() const {
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
  }
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kPaletteSize = 42;
inline constexpr int kPlaceholderColour = 40;  ///< Black: the builder's unfilled segments.

/// The palette (rrs, ggs, bbs): a colour index names a colour and its segment images.
inline constexpr std::array<Rgb, kPaletteSize> kPalette = {{
    {192, 128, 255}, {144, 153, 255}, {128, 208, 208}, {128, 255, 128}, {238, 238, 112},
    {255, 160, 96},  {255, 144, 144}, {255, 64, 64},   {224, 48, 224},  {255, 255, 255},
    {144, 153, 255}, {80, 80, 80},    {255, 192, 80},  {40, 136, 96},   {100, 117, 255},
    {120, 134, 255}, {72, 84, 255},   {160, 80, 255},  {255, 224, 64},  {56, 68, 255},
    {56, 68, 255},   {78, 35, 192},   {255, 86, 9},    {101, 200, 232}, {128, 132, 144},
    {60, 192, 72},   {0, 255, 83},    {217, 69, 69},   {255, 64, 64},   {128, 128, 128},
    {112, 112, 255}, {255, 112, 112}, {255, 255, 112}, {255, 192, 128}, {255, 128, 255},
    {128, 255, 128}, {40, 60, 173},   {104, 128, 255}, {0, 0, 112},     {104, 40, 170},
    {0, 0, 0},       {112, 112, 255},
}};

/// csks: the colours the skin builder offers, in its order.
inline constexpr std::array<int, 39> kBuilderColours = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 37, 39, 41};

/// The palette colour of an index taken modulo the palette, for any index.
[[nodiscard]] Rgb paletteColour(int index);

/// Rule 1: lifts a dark style colour so that its two strongest channels reach `min2c`.
[[nodiscard]] Rgb styleColourFloor(Rgb colour, int min2c);
/// Rule 2: raises the middle channel to 127 by scaling; black becomes white.
[[nodiscard]] Rgb middleRaise(Rgb colour);
/// The boost-glow tint of a style colour: the middle raise, then every channel 32..255.
[[nodiscard]] Rgb glowTint(Rgb colour);
/// Rule 3 for a free colour: 64 + 0.75 channel, rounded.
[[nodiscard]] std::uint32_t arrowColour(Rgb colour);
/// Rule 3 for a palette colour, with the fixed colours of its exceptions.
[[nodiscard]] std::uint32_t paletteArrowColour(int index);
/// Rule 4, the name colour: 127.5 + 0.64 channel, rounded.
[[nodiscard]] std::uint32_t nameColour(Rgb colour);

}  // namespace skins
