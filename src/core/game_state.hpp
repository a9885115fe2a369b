#pragma once

namespace core {

/// The flags that together make up the state of the game: menu, play requested, connecting,
/// online game, offline game, skin screen, game over, blend back.
struct GameState {
  bool want_play = false;           ///< A play request stands.
  double want_play_start_mtm = -1;  ///< When it was made, ms.
  bool connecting = false;          ///< A connection attempt is open.
  bool connected = false;           ///< The setup message arrived, or the skin screen is open.
  bool playing = false;             ///< The game view is wanted.
  bool really_playing = false;      ///< A real game, online or offline.
  bool single_player = false;       ///< The offline game.
  bool choosing_skin = false;       ///< The skin screen is open.
  bool ending_skin = false;         ///< The skin screen is closing.
  double dead_mtm = -1;             ///< When the game ended, ms; -1 none (a computed -1 is -2).
  double jcfr = 0;                  ///< Blend between menu view (0) and game view (1).
  bool want_close_socket = false;   ///< An online game ended; its sockets await the reset.
  bool want_ad = false;             ///< The showAd hook is owed for the game that ended.
  int plays = 0;                    ///< Real games started in this run.
  double gstm = 0;                  ///< When the current game started playing, ms.
  double w_etm = 0;                 ///< Worst gap between server messages in this game, ms.
  bool rated = false;               ///< The review prompt was shown.
  bool allowed_to_rate = false;     ///< The main-menu data allows the review prompt.
  bool rendering_paused = false;    ///< The app is in the background.

  /// A game has ended and the menu has not returned yet.
  [[nodiscard]] bool deathPending() const { return dead_mtm != -1; }
};

}  // namespace core
