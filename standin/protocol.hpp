#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "standin/wire.hpp"
#include "standin/world.hpp"

namespace standin {

/// What changes with the protocol version. Each row holds from its version up to the next row's.
struct Dialect {
  int from_version;
  /// Client: the one-byte ping; below version 5 the ping is the letter p.
  std::uint8_t ping;
  /// Client: steering and boost are single bytes (else the letters e and m with their values).
  bool single_byte_controls;
  /// Client: one-byte steering values run from 0 to this less one; the angle is value × 2π / it.
  int steering_steps;
  /// Server: sector clear carries a one-byte sector (else a keep flag and two-byte sector numbers).
  bool short_sector_clear;
  /// Server: the compact forms: angle bytes of 252 steps, two-byte coordinates in the snake add,
  /// arrival-angle bytes in point messages (else 256-step angles, three-byte angles, 2-byte
  /// point angles and three-byte coordinates in fifths).
  bool compact;
};

inline constexpr std::array<Dialect, 4> kDialects{{
    {.from_version = 0,
     .ping = 'p',
     .single_byte_controls = false,
     .steering_steps = 0,
     .short_sector_clear = false,
     .compact = false},
    {.from_version = 5,
     .ping = 251,
     .single_byte_controls = true,
     .steering_steps = 251,
     .short_sector_clear = false,
     .compact = false},
    {.from_version = 8,
     .ping = 251,
     .single_byte_controls = true,
     .steering_steps = 251,
     .short_sector_clear = true,
     .compact = false},
    {.from_version = 22,
     .ping = 252,
     .single_byte_controls = true,
     .steering_steps = 252,
     .short_sector_clear = true,
     .compact = true},
}};

[[nodiscard]] const Dialect& dialectFor(int version);

/// Client control codes that are single bytes from version 5 on.
inline constexpr std::uint8_t kBoostOn = 253;
inline constexpr std::uint8_t kBoostOff = 254;
/// The twin connection's join and keepalive.
inline constexpr std::uint8_t kTwinJoin = 3;
inline constexpr std::uint8_t kTwinKeepalive = 112;

/// One message a client sends during play.
struct ClientInput {
  enum class Kind { kNone, kPing, kSteer, kBoost };
  Kind kind = Kind::kNone;
  double angle = 0;  ///< Wanted heading, radians, for kSteer.
  bool boost = false;
};

[[nodiscard]] ClientInput readClientInput(const Dialect& dialect,
                                          std::span<const std::uint8_t> body);

/// What a client said in its settings block.
struct ClientSettings {
  int team = 0;  ///< 1 or 2: the team form asked for that team; 0: the normal form.
};

/// Reads a settings block, normal or team form; none when it is neither.
[[nodiscard]] std::optional<ClientSettings> readSettings(std::span<const std::uint8_t> body);

/// The login's fields.
struct Login {
  int skin = 0;
  std::string name;
  int accessory = 255;
  Bytes custom_skin;
};

/// Reads a login message; none when it is malformed or its fixed block differs from `block`.
[[nodiscard]] std::optional<Login> readLogin(std::span<const std::uint8_t> body,
                                             std::span<const std::uint8_t, 20> block);

/// The challenge sent after the settings block, and the check of its answer.
[[nodiscard]] Bytes makeChallenge(std::mt19937_64& random);
/// The eight letters that answer `challenge`, in small letters.
[[nodiscard]] std::string challengeAnswer(std::span<const std::uint8_t> challenge);
[[nodiscard]] bool answers(std::span<const std::uint8_t> challenge,
                           std::span<const std::uint8_t> answer);

/// What the setup message tells: the world's sizes and rules and the player's game.
struct SetupInfo {
  int protocol_version = 22;
  int server_id = 0;
  bool teams = false;
  int team = 0;
};

/// Builds the bodies of the server's messages for one protocol version. The bodies lack the time
/// gap that every server message starts with; the connection puts it in front.
class Encoder {
 public:
  Encoder(int protocol_version, const World& world);

  [[nodiscard]] Bytes setup(const SetupInfo& info) const;
  /// Heading, wanted heading, speed and turn direction of a snake; `own` for the receiver's.
  [[nodiscard]] Bytes motion(const Snake& snake, bool own) const;
  /// The snake's newest point, with growth and fullness when `grew`.
  [[nodiscard]] Bytes point(const Snake& snake, bool own, bool grew) const;
  [[nodiscard]] Bytes snakeAdd(const Snake& snake) const;
  [[nodiscard]] Bytes snakeRemove(int id, bool died) const;
  [[nodiscard]] Bytes fullness(const Snake& snake) const;
  [[nodiscard]] Bytes tailLost(const Snake& snake) const;
  [[nodiscard]] Bytes kills(const Snake& snake) const;
  [[nodiscard]] Bytes sectorFood(int sx, int sy, std::span<const Food> foods) const;
  [[nodiscard]] Bytes food(const Food& food, bool fast) const;
  [[nodiscard]] Bytes foodEaten(const Food& food, int eater) const;
  [[nodiscard]] Bytes sectorClear(int sx, int sy) const;
  [[nodiscard]] Bytes preyAdd(const Prey& prey) const;
  [[nodiscard]] Bytes preyUpdate(const Prey& prey) const;
  [[nodiscard]] Bytes preyEaten(int prey, int eater) const;
  /// Own place (0: not listed), own rank, players, then the listed snakes best first.
  [[nodiscard]] Bytes leaderboard(int own_place, int own_rank, int players,
                                  std::span<const Snake* const> listed) const;
  /// A whole minimap of size × size cells, row by row, true where something is.
  [[nodiscard]] Bytes minimap(int size, const std::vector<bool>& cells) const;
  /// The two-team minimap: layer 1 the cells of team 1's snakes, layer 2 team 2's.
  [[nodiscard]] Bytes teamMinimap(int size, const std::vector<bool>& team1,
                                  const std::vector<bool>& team2) const;
  [[nodiscard]] Bytes teamScores(int team1, int team2) const;
  [[nodiscard]] Bytes death() const;
  [[nodiscard]] Bytes pingReply() const;

  /// Every type letter the server sends; the setup message declares exactly these.
  static constexpr std::string_view kTypeLetters = "aed47hrN+=skFbf<wyjlLMopv";

 private:
  void angle(Builder& out, double radians) const;
  void speed(Builder& out, double sp) const;
  void fullness(Builder& out, double fam) const;

  const Dialect& dialect_;
  const World& world_;
};

}  // namespace standin
