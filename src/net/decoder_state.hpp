#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/preferences.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "net/game_records.hpp"
#include "net/name_filter.hpp"
#include "platform/trace.hpp"
#include "zembo/byte_reader.hpp"

namespace net {

/// What the setup message tells the higher floors.
struct SetupInfo {
  bool team_mode = false;
  int team_val = 0;
  int real_sid = 0;
};

/// What a team-score message with a sum above 0 tells the score bars.
struct TeamScores {
  bool first = false;  ///< The first such message of this game: show sbmc at alpha 0.
  int team1_score = 0, team2_score = 0;
  double team1_share = 0, team2_share = 0;  ///< The bars' targets, 0..1, adding up to 1.
};

/// What the decoder tells the higher floors; each is called at once, where it happens.
struct DecoderEvents {
  /// The setup message started the game: place the joystick knob, refresh the in-game controls,
  /// show the team visuals or the player's background, setMinimapSize(24, true), lb_fr = -1,
  /// resize.
  std::function<void(const SetupInfo&)> on_setup = [](const SetupInfo&) {};
  /// The own snake arrived: twang takes its heading.
  std::function<void(const gaim::Snake&)> on_own_snake = [](const gaim::Snake&) {};
  /// A snake died (deadSnakeSound).
  std::function<void(const gaim::Snake&)> on_snake_died = [](const gaim::Snake&) {};
  /// The own snake died: the game music fades, or slows and stops.
  std::function<void()> on_own_death = [] {};
  /// A leaderboard arrived: redraw the rows; start the reveal when lb_fr is -1 and no death is
  /// pending.
  std::function<void(const Leaderboard&)> on_leaderboard = [](const Leaderboard&) {};
  /// setMinimapSize(size, forced): a minimap message of another size.
  std::function<void(int size)> on_minimap_size = [](int) {};
  /// The minimap pictures were painted; `first` in this game for "L" and "M": repositionControls.
  std::function<void(bool first)> on_minimap = [](bool) {};
  /// Team scores with a sum above 0 arrived: the score texts and bars follow them.
  std::function<void(const TeamScores&)> on_team_scores = [](const TeamScores&) {};
};

/// What the message families share.
struct DecoderState {
  static constexpr int kNoCommand = -1;

  int protocol_version = 2;  ///< The server's, from the setup message; survives resets.
  std::vector<core::SnakePtr> iaw_snakes;  ///< Other players' snakes, in the order added.
  std::string my_nick;                     ///< The nickname sent in the login.

  // Repeat state of the food and food-eaten messages; set anew when the own snake arrives.
  int lfsx = -1, lfsy = -1;    ///< Sector of the last food message that carried one.
  int lfcv = 0;                ///< Colour of the last food message that carried one.
  int lfvsx = -1, lfvsy = -1;  ///< Sector of the last food-eaten message that carried one.
  int lfesid = -1;             ///< Eater of the last "<" message.

  bool team_mode = false;  ///< The game is the two-team mode.
  int team_val = 0;        ///< The own team, 1 or 2.
  int real_sid = 0;        ///< The server's number; 0 none.
};

/// What every message family is handed.
struct DecoderLinks {
  core::World& world;
  core::View& view;
  core::GameState& state;
  core::Lifecycle& lifecycle;
  core::FrameClock& clock;
  const core::Tables& tables;
  const core::Preferences& prefs;
  const NameFilter& name_filter;
  platform::Trace& trace;
  Leaderboard& leaderboard;
  Minimap& minimap;
  Teams& teams;
};

/// How a message names its snake.
enum class Address : std::uint8_t { kOwn, kIndex, kId };

/// Reads a snake address and finds the snake: none when it names no live snake.
inline core::SnakePtr readSnake(zembo::ByteReader& in, Address address, const DecoderState& d,
                                const core::World& world) {
  switch (address) {
    case Address::kOwn: return world.snake;
    case Address::kIndex: {
      const std::size_t index = in.u8();
      return in.ok() && index < d.iaw_snakes.size() ? d.iaw_snakes[index] : nullptr;
    }
    case Address::kId: {
      const int id = in.u16();
      return in.ok() ? world.snakes_by_id[static_cast<std::size_t>(id)] : nullptr;
    }
  }
  return nullptr;
}

/// Wire encodings shared by the forms.
namespace wire {
inline constexpr double kPi2 = core::Tables::pi2;
inline double angleByte(int b) { return b * kPi2 / 252; }
inline double oldAngleByte(int b) { return b * kPi2 / 256; }
inline double angle24(std::uint32_t v) { return v * kPi2 / 16'777'215; }
inline double pointAngle16(int v) { return v * kPi2 / 65'536; }
inline int direction(int b) { return b - 48; }
inline double speedByte(int b) { return b / 18.0; }
inline double speed16(int v) { return v / 1000.0; }
inline double fullness24(std::uint32_t v) { return v / 16'777'215.0; }
inline double fullnessByte(int b) { return b / 256.0; }
inline double coordinate24(std::uint32_t v) { return v / 5.0; }
/// A name on the wire: one byte a character, codes 0 to 255; held as UTF-8.
inline std::string name(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    if (b < 0x80) {
      text.push_back(static_cast<char>(b));
    } else {
      text.push_back(static_cast<char>(0xC0 | b >> 6));
      text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return text;
}
}  // namespace wire

}  // namespace net
