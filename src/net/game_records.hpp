#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net {

/// One row of the online leaderboard, as the renderer draws it.
struct LeaderboardRow {
  int place = 0;     ///< 1 for the first row.
  int length = 0;    ///< The shown length.
  double alpha = 0;  ///< Text alpha: 1 for the own row, falling with the place otherwise.
  std::string name;  ///< Filtered; the own row holds my_nick (empty: draw blanknick).
  int colour = 0;    ///< Food colour 0..9, whose text colour cs the row takes.
  bool own = false;  ///< The player's own row.
};

/// The last leaderboard message.
struct Leaderboard {
  std::vector<LeaderboardRow> rows;
  int own_place = 0;  ///< 0: the player is not listed.
  bool got_any_leaderboard = false;

  void reset() { *this = Leaderboard(); }
};

/// The minimap cells and its two layer pictures, painted by the minimap messages. Pixels are
/// 0xAARRGGBB, not premultiplied, row by row; the renderer shows layer 1 fading into layer 2.
struct Minimap {
  static constexpr double kMmsta = 0.475;    ///< Layer alpha outside the two-team mode.
  static constexpr double kTeamMmsta = 0.7;  ///< Layer alpha in the two-team mode.

  /// setMinimapSize's part: `size` cells a side, cells and both pictures cleared.
  void resize(int size);
  /// Both pictures transparent black (a game reset).
  void clearPictures();

  int mmsz = -1;                      ///< Cells a side; -1 before the first sizing.
  std::vector<std::uint8_t> mmdata;   ///< Cells, mmsz * mmsz, 1 marked.
  int side = 0;                       ///< Pixels a side of both pictures.
  std::vector<std::uint32_t> layer1;  ///< mm1_bm: the state before.
  std::vector<std::uint32_t> layer2;  ///< mm2_bm: the newest state.
  double mmbfr = 1;                   ///< Blend from layer 1 to layer 2, 0..1.
  double layer1_alpha = 0;            ///< minimap1_bt's alpha.
  double layer2_alpha = kMmsta;       ///< minimap2_bt's alpha.
  double mmsta = kMmsta;              ///< The live minimap's alpha.
  bool mmgad = false;                 ///< A minimap message arrived in this game.
  bool changed = false;               ///< The pictures changed since the renderer last looked.
};

/// The two teams' scores (the score bars' eased shares belong to the display, which keeps them
/// across games).
struct Teams {
  void reset();

  long long team1_score = 0, team2_score = 0;
  std::vector<long long> team1_scores, team2_scores;  ///< Score histories.
  int team_score_pos = 0;                             ///< Position in the histories.
  bool tsbgad = false;                                ///< Team scores arrived in this game.
};

}  // namespace net
