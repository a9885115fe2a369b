#pragma once

#include <string>
#include <string_view>

namespace core {

/// The words of the game view in the player's language, chosen once at start.
struct Words {
  std::string lang;       ///< The first two letters of the system language, lower-cased.
  bool india = false;     ///< The language is one the game-song choice treats apart.
  std::string blanknick;  ///< Own leaderboard name when the nickname is empty.
  std::string yl;         ///< Length label of the game view.
  std::string ylc;        ///< Length label of the final-score panel.
  std::string rstr;       ///< "rank" in the rank line.
  std::string ofstr;      ///< "of" in the rank line.
  std::string tpstr;      ///< Player count in the two-team mode.
  std::string t1str;      ///< Score line of team 1.
  std::string t2str;      ///< Score line of team 2.
};

/// The words for a system language ("de-AT", "pt", "en_US"...); unknown languages get English.
[[nodiscard]] Words wordsFor(std::string_view system_language);

/// The nickname as a game, online or offline, takes it from the nickname box.
struct PlayerNick {
  std::string my_nick;             ///< The name: "Nickname" counts as empty; 24 UTF-16 units.
  bool hidden_skin_code = false;   ///< The code that stores skin 42 (Android); the name is empty.
  bool hides_leaderboard = false;  ///< The code that hides the leaderboard for the run.
};
/// The nickname rules, for the text `nick_txs` of the nickname box. A character that would
/// straddle the 24th unit is left out whole.
[[nodiscard]] PlayerNick playerNick(std::string_view nick_txs, bool is_android);

}  // namespace core
