#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/body_boxes.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "zembo/random.hpp"

namespace core {

/// One entry of the made-up leaderboard.
struct BotEntry {
  std::string n;    ///< Name.
  double v = 0;     ///< Value: a length in body points, with fraction.
  int cv = 0;       ///< Colour index.
  bool me = false;  ///< The player's entry (bots_me).
};

/// One row of the made-up leaderboard as shown.
struct LeaderboardRow {
  int place = 0;     ///< 1 to 10.
  double y = 0;      ///< Logical units from the board's top.
  std::string name;  ///< Entry name (the player's is my_nick unchanged).
  int shown_length = 0;
  int cv = 0;  ///< Colour index; its text colour is the palette's.
  double alpha = 0;
  bool me = false;
};

/// A fresh made-up leaderboard.
struct MadeUpLeaderboard {
  std::vector<LeaderboardRow> rows;  ///< The ten highest entries, highest first.
  bool may_start_reveal = false;     ///< No game has ended: lb_fr at -1 may become 0.
};

/// The offline game's bots (spawn, behaviour, cull) and its made-up leaderboard. Its steps run
/// inside the offline game's frame step: cull and updateLeaderboard every frame, spawn and
/// think inside the 25 ms world step.
class Bots {
 public:
  struct Links {
    World& world;
    const View& view;
    const FrameClock& clock;
    const GameState& state;
  };
  /// Builds the made-up leaderboard from `names`: 50 bot entries, each name taken out of the
  /// list, and the player's entry last.
  Bots(const Links& links, zembo::Random& random, std::vector<std::string> names);

  /// Every 1,000 ms: removes bots with no live point in the keep box.
  void cull();
  /// Every 1,500 ms: drifts the board, ranks the player and shows the top ten.
  void updateLeaderboard();
  /// A new bot near the player, at most one every 700 ms and while fewer than 15 snakes exist.
  void spawn();
  /// Every bot decides where to go and whether to boost; `boxes` skips snakes out of reach.
  void think(const BodyBoxes& boxes);
  /// The player's rank from the place of their entry in the sorted board (0 the lowest).
  [[nodiscard]] static int rankOf(int my_index, double my_value, int snake_count);
  /// The player's entry at an offline start.
  void setPlayer(const std::string& nick, int colour);

  std::vector<BotEntry> bots_top;          ///< The made-up leaderboard, 51 entries.
  std::vector<std::string> bot_names;      ///< Names left for spawned bots.
  std::string my_nick;                     ///< The player's name in this offline game.
  double lcfsbtm = 0;                      ///< Last cull, ms.
  double lfhsutm = 0;                      ///< Last leaderboard update, ms.
  double last_fake_snake_creation_tm = 0;  ///< Last spawn attempt, ms.
  double allow_violence_after_tm = 0;      ///< No bot turns violent before this, ms.

  /// A fresh made-up leaderboard: the renderer clears its batches and draws the rows, and
  /// got_any_leaderboard and wumsts become true.
  std::function<void(const MadeUpLeaderboard&)> on_leaderboard = [](const MadeUpLeaderboard&) {};

 private:
  void thinkFor(gaim::Snake& bot, const BodyBoxes& boxes);
  BotEntry& me();

  Links links_;
  zembo::Random& random_;
  MadeUpLeaderboard board_;  // The last board made; the next one is written over it.
};

}  // namespace core
