#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/mesh_batch.hpp"
#include "render/bitmap_text.hpp"

namespace render {

/// One leaderboard row as it is shown, from the server's message or the offline board.
struct LeaderboardRow {
  int place = 0;         ///< 1 for the top row.
  std::string name;      ///< Already filtered; the own row holds the nickname, maybe empty.
  int shown_length = 0;  ///< The length number at the row's right end.
  int colour = 0;        ///< Food colour index whose text colour the row takes.
  double alpha = 0;      ///< Text alpha: 1 for the own row.
  bool own = false;      ///< The player's own row.
};

/// The leaderboard at the top right: each row drawn twice, an outline pass and an additive
/// plain pass, into the HUD's two batches.
class Leaderboard {
 public:
  static constexpr double kNameWidth = 165;   ///< highscore_name_width, logical units.
  static constexpr double kLengthWidth = 76;  ///< The length column right of the names.
  static constexpr double kWidth = kNameWidth + kLengthWidth;  ///< highscore_width.

  struct Links {
    BitmapText& text;
    display::MeshBatch& outline_batch;  ///< highscore_batch.
    display::MeshBatch& plain_batch;    ///< highscore_add_batch, additive.
    /// The text colour (0xRRGGBB) of each food colour; an index outside it draws white.
    std::vector<std::uint32_t> colours;
  };
  explicit Leaderboard(Links links) : links_(std::move(links)) {}

  /// Clears both batches and draws `rows`; empty names leave their column empty. With names
  /// hidden only the places show, and the own row's place is followed by `blanknick`.
  void draw(const std::vector<LeaderboardRow>& rows, bool show_names, std::string_view blanknick);

  /// A leaderboard arrived: the first of a game starts the reveal, unless a death is pending.
  void startReveal(bool death_pending) {
    if (lb_fr == -1 && !death_pending) lb_fr = 0;
  }
  /// Each frame: the reveal runs to 1 over 100 ticks (`vfr`) while no death is pending.
  void stepReveal(double vfr, bool death_pending);

  /// Puts both batches at the screen's top right (logical units about the screen centre).
  /// `orv` is the orientation, 2 upside down.
  void place(double mww2, double mhh2, double wdxo, double notch_size, bool portrait, int orv);

  /// lb_fr: the reveal's progress, 0 to 1; -1 from a game's setup until its first leaderboard.
  double lb_fr = -1;

 private:
  void drawText(std::string_view text, double x, double y, std::uint32_t colour, double alpha,
                TextAlign align);

  Links links_;
};

}  // namespace render
