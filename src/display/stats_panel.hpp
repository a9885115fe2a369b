#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "display/geometry.hpp"
#include "display/renderer.hpp"

namespace display {

namespace stats_panel {

constexpr double kCellPx = 3;  // One cell of a digit, target px.
constexpr double kMarginPx = 4;
constexpr double kRowPx = 7 * kCellPx;
constexpr int kMostDigits = 7;
constexpr std::uint32_t kBackdrop = 0x101018;
constexpr std::uint32_t kInk = 0xF0F0F0;
constexpr std::array<std::uint32_t, 3> kRowColours{0xFF5050, 0x50E050, 0x5090FF};

// A digit of 3 × 5 cells, its rows top first, the left cell the highest of each row's 3 bits.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

/// The last decimal digit of a whole, non-negative number.
inline std::size_t lastDigit(double whole) {
  const double digit = std::fmod(whole, 10.0);
  std::size_t counted = 0;
  while (counted < 9 && static_cast<double>(counted + 1) <= digit) ++counted;
  return counted;
}

/// Draws `value` rounded to `decimals` places in cells from (x, y), at most kMostDigits digits.
template <typename FillRect>
void drawNumber(double value, int decimals, double x, double y, FillRect& fill) {
  std::array<std::size_t, kMostDigits> digits{};
  int count = 0;
  double rest = std::floor(std::max(0.0, value) * std::pow(10.0, decimals) + 0.5);
  do {
    digits[static_cast<std::size_t>(count++)] = lastDigit(rest);
    rest = std::floor(rest / 10);
  } while ((rest > 0 || count <= decimals) && count < kMostDigits);
  for (int i = count - 1; i >= 0; --i) {
    const auto& rows = kDigits[digits[static_cast<std::size_t>(i)]];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if ((rows[static_cast<std::size_t>(row)] >> (2 - column) & 1) != 0) {
          fill(Rect{x + column * kCellPx, y + row * kCellPx, kCellPx, kCellPx}, kInk);
        }
      }
    }
    x += 4 * kCellPx;
    if (i == decimals && decimals > 0) {
      fill(Rect{x, y + 4 * kCellPx, kCellPx, kCellPx}, kInk);
      x += 2 * kCellPx;
    }
  }
}

}  // namespace stats_panel

/// Draws the development statistics at the top left with `fill(Rect, 0xRRGGBB)`: a row each of
/// draw calls (red), quads (green) and frame time in ms with one decimal (blue).
template <typename FillRect>
void drawStatsPanel(const FrameStats& stats, FillRect&& fill) {
  using namespace stats_panel;
  const double width = kMarginPx * 2 + 2 * kCellPx + (kMostDigits * 4 + 2) * kCellPx;
  fill(Rect{0, 0, width, kMarginPx * 2 + 3 * kRowPx}, kBackdrop);
  const std::array<double, 3> values{static_cast<double>(stats.draw_calls),
                                     static_cast<double>(stats.quads), stats.frame_ms};
  for (std::size_t row = 0; row < values.size(); ++row) {
    const double y = kMarginPx + static_cast<double>(row) * kRowPx;
    fill(Rect{kMarginPx, y, kCellPx, 5 * kCellPx}, kRowColours[row]);
    drawNumber(values[row], row == 2 ? 1 : 0, kMarginPx + 3 * kCellPx, y, fill);
  }
}

}  // namespace display
