/*
 * Lays out the leaderboard's text in two shared batches, keeps the board at its corner of the
 * screen and tracks how far its reveal has run. A redraw empties both batches, then sends each
 * string through one helper that adds it to both at the same spot, so the two passes line up. Rows
 * are placed relative to the board's own corner, so moving the batches needs no redraw.
 */
#include "render/leaderboard.hpp"

#include <algorithm>
#include <string>

namespace render {
namespace {

constexpr double kTextSize = 11;
constexpr double kFirstRowY = 5;  // Logical units below the board's top.
constexpr double kRowStep = 14;   // Logical units between rows.
constexpr double kNameX = 28;     // Where names start, right of the place.
constexpr double kPlaceOnlyX = Leaderboard::kNameWidth - 33;  // The place with names hidden.
constexpr double kRightInset = 16;      // Logical units from the screen's right edge.
constexpr double kUpsideDownDrop = 20;  // Extra y in portrait when upside down.
constexpr double kRevealPerTick = 0.01;

}  // namespace

void Leaderboard::draw(const std::vector<LeaderboardRow>& rows, bool show_names,
                       std::string_view blanknick) {
  links_.outline_batch.clear();
  links_.plain_batch.clear();
  for (const LeaderboardRow& row : rows) {
    // The row's y comes from its place, not its index in the list: place 1 sits at 5 and place 10
    // at 5 + 14 × 9 = 131.
    const double y = kFirstRowY + kRowStep * (row.place - 1);
    const std::uint32_t colour =
        row.colour >= 0 && static_cast<std::size_t>(row.colour) < links_.colours.size()
            ? links_.colours[static_cast<std::size_t>(row.colour)]
            : 0xFFFFFF;
    const std::string place = "#" + std::to_string(row.place);
    if (show_names) {
      drawText(place, 0, y, colour, row.alpha, TextAlign::kLeft);
      if (!row.name.empty()) drawText(row.name, kNameX, y, colour, row.alpha, TextAlign::kLeft);
    } else {
      std::string label = place;
      if (row.own) label.append(" ").append(blanknick);
      label += ":";
      drawText(label, kPlaceOnlyX, y, colour, row.alpha, TextAlign::kLeft);
    }
    drawText(std::to_string(row.shown_length), kWidth, y, colour, row.alpha, TextAlign::kRight);
  }
}

void Leaderboard::stepReveal(double vfr, bool death_pending) {
  // -1 means not started and 1 finished. Stepping from -1 would begin the reveal before
  // startReveal has set it to 0; a pending death freezes it where it is.
  if (death_pending || lb_fr == -1 || lb_fr == 1) return;
  lb_fr = std::min(1.0, lb_fr + kRevealPerTick * vfr);
}

void Leaderboard::drawText(std::string_view text, double x, double y, std::uint32_t colour,
                           double alpha, TextAlign align) {
  if (alpha != 0) {
    links_.text.drawText(text, links_.outline_batch,
                         {.x = x,
                          .y = y,
                          .size = kTextSize,
                          .colour = colour,
                          .alpha = 0,
                          .outline = alpha,
                          .align = align});
  }
  links_.text.drawText(text, links_.plain_batch,
                       {.x = x,
                        .y = y,
                        .size = kTextSize,
                        .colour = colour,
                        .alpha = alpha,
                        .outline = 0,
                        .align = align});
}

void Leaderboard::place(double mww2, double mhh2, double wdxo, double notch_size, bool portrait,
                        int orv) {
  // This is the board's left edge: in landscape with mww2 427 and no inset, 427 - 16 - 241 = 170.
  // Portrait ignores the side inset and may move the board down instead.
  const double x = portrait ? mww2 - kRightInset - kWidth : mww2 - kRightInset - (kWidth + wdxo);
  double y = -mhh2;
  if (portrait && orv == 0) y += notch_size;
  if (portrait && orv == 2) y += kUpsideDownDrop;
  for (display::MeshBatch* batch : {&links_.outline_batch, &links_.plain_batch}) {
    batch->x = x;
    batch->y = y;
  }
}

}  // namespace render
