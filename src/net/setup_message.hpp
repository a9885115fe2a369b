#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "zembo/byte_reader.hpp"

namespace net {

/// The fields of the setup message "a".
struct SetupMessage {
  double grd = 0;                       ///< World radius, world units.
  int mscps = 0;                        ///< Body-part count of the growth tables.
  double sector_size = 0;               ///< Food sector edge, world units.
  double spangdv = 0;                   ///< Speed of full turning.
  double nsp1 = 0, nsp2 = 0, nsp3 = 0;  ///< Speeds.
  double mamu = 0, mamu2 = 0;           ///< Turn rates of snakes and preys, radians per tick.
  double cst = 0;                       ///< Body tightening.
  std::optional<int> protocol_version;
  std::optional<double> default_msl;  ///< Point spacing, world units.
  std::optional<int> real_sid;
  std::optional<double> flux_grd;                     ///< Border radius, world units.
  std::optional<int> game_mode;                       ///< 2: the two-team mode.
  std::optional<int> team;                            ///< The own team.
  std::optional<std::array<std::uint8_t, 28>> types;  ///< Bitmap of the type letters 32..255.
};

/// Reads a setup message's payload. Nothing when it is cut short or sets a world the game
/// cannot run: no body parts, sectors, turning speed, point spacing or radius, or a body
/// tightening of 1 or more.
[[nodiscard]] std::optional<SetupMessage> readSetup(zembo::ByteReader& in);

}  // namespace net
