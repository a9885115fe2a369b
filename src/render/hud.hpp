#pragma once

#include <memory>
#include <string>

#include "atlas/display_layers.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/words.hpp"
#include "core/world.hpp"
#include "display/mesh_batch.hpp"
#include "display/node.hpp"
#include "gaim/eased_value.hpp"
#include "render/bitmap_text.hpp"

namespace render {

/// The layout values of the safe area that the in-game texts keep clear of, logical units.
struct SafeArea {
  double wdxo = 0;           ///< Side inset.
  double notch_size = 0;     ///< Top inset.
  bool upside_down = false;  ///< The orientation is upside down (orv 2).
};

/// The in-game display: the own kill count ("boops"), length and rank, in the two-team mode the
/// team scores, with their labels, fade-in and bounce, and the fading of the own name. It makes
/// the batches and holders of those texts and of the leaderboard rows.
class Hud {
 public:
  struct Links {
    BitmapText& text;
    atlas::DisplayLayers& layers;
    const core::World& world;
    const core::Layout& layout;
    const SafeArea& safe;
    const core::Words& words;
    const core::Preferences& prefs;
    const core::FrameClock& clock;
    const core::GameState& state;
  };
  /// Makes the text batches and holders in the stats layers, in their drawing order.
  explicit Hud(const Links& links);

  /// The last step of a redraw: the kill count and the length, rank and team texts, each when
  /// it has changed.
  void drawTexts();
  /// Just before the redraw: the display's fade-in, the kill count's bounce, the labels' places.
  void stepDisplay();
  /// With the own snake's minimap dot: the own name fades out 4 s after the snake is made.
  void stepOwnNameFade(gaim::Snake& own) const;
  /// A layout pass: the kill count is redrawn for the new screen and the eased "boops" label
  /// jumps to its new place instead of gliding there.
  void jumpLabels();
  /// The display's part of a game reset.
  void resetGame();
  /// Makes the score bars' sprite in the stats layer, above the controls.
  void makeScoreBars();
  /// Each frame in the two-team mode, while connected and not on the skin screen: the score
  /// bars fade in and grow toward the teams' shares.
  void stepTeamBars();

  // The leaderboard rows (the leaderboard message draws them) and the own texts.
  std::shared_ptr<display::MeshBatch> highscore_batch;      ///< Outline pass.
  std::shared_ptr<display::MeshBatch> highscore_add_batch;  ///< Plain pass, additive.
  std::shared_ptr<display::MeshBatch> length_batch;         ///< Two-team lines; from the top-left.
  std::shared_ptr<display::Container> rank_label_txh, length_label_txh, boops_label_txh;
  std::shared_ptr<display::Container> length_txh, boop_txh;
  /// The glyphs of the length, rank and kill-count texts, one batch in each holder: a redraw
  /// refills them and allocates nothing.
  std::shared_ptr<display::MeshBatch> length_glyphs, rank_glyphs, boop_glyphs;

  std::string rank_line;  ///< The rank text, kept so that redrawing it reuses its storage.

  bool want_redraw_boops = true;   ///< The kill count is to be redrawn (also after a layout).
  bool wumsts = false;             ///< The length, rank and team texts are to be redrawn.
  bool made_stats_labels = false;  ///< The two labels are drawn (once per game).
  double boop_b = 0;               ///< The kill count's bounce, 1 to 0.
  double boop_xx = 0;              ///< x of the kill-count holder.
  gaim::EasedValue boops_label_eo{120, 0.5, 0.4};  ///< Glides the "boops" label to boop_xx.
  double hsla = 0;                                 ///< The display's fade-in, 0 to 1.
  bool got_any_leaderboard = false;                ///< A leaderboard arrived this game.

  // The two-team mode (the setup and team-score messages set these).
  bool two_teams = false;
  bool tsbgad = false;  ///< Team scores with a sum above 0 arrived.
  int team1_score = 0, team2_score = 0;
  double sbmc_y = 0;  ///< y of the score bars' sprite (the layout places it).
  bool playing_as_map_top_left = false;
  std::shared_ptr<display::Container> sbmc;  ///< The score bars at the left edge.
  /// The bars and the teams' emblems, pinned at their bottom centre (the setup message makes
  /// them in `sbmc`); null before.
  std::shared_ptr<display::Node> team1_bar, team2_bar, garvo_ii, ulmora_ii;
  double tsbal = 0;                               ///< The score bars' fade-in, 0 to 1.
  gaim::EasedValue team1_eo{120}, team2_eo{120};  ///< The teams' shares, eased.
  double team1_vsc = 0, team2_vsc = 0;            ///< Their last read values.

 private:
  void drawKillCount(gaim::Snake& own);
  void drawLengthAndRank(const gaim::Snake& own);
  void drawTeamLines(const gaim::Snake& own, double x0);
  [[nodiscard]] double bottomRow(double above) const;

  Links links_;
};

}  // namespace render
