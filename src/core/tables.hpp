#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gaim/ring.hpp"
#include "zembo/to_int.hpp"

namespace core {

inline constexpr int kEasingEntries = 250;
using EasingTable = std::array<double, kEasingEntries>;

/// The lookup tables built once at start-up, so that the frame loop only indexes them.
struct Tables {
  Tables();

  static constexpr double pi1 = 3.141592653589793;  ///< Half turn.
  static constexpr double pih = pi1 / 2;            ///< Quarter turn.
  static constexpr double pi2 = 6.283185307179586;  ///< Full turn.
  static constexpr double pm2 = 65536 / pi2;        ///< Radians to angle index.
  static constexpr double plm = pi2 / 65536;        ///< Angle index to radians.
  static constexpr double k64a = plm;               ///< 16-bit wire angle to radians.
  static constexpr double k252a = pi2 / 252;        ///< 252-step wire angle to radians.

  /// The angle-table index of an angle: several turns and negative angles wrap.
  [[nodiscard]] static int angleIndex(double angle) { return zembo::toInt(angle * pm2) & 65535; }

  // Easing tables, entry n = 1 - (1 - K)^n, indexed by the frame's whole ticks vfrb.
  EasingTable p002{}, p005{}, p01{}, p025{}, p035{}, p05{}, p08{}, p12{};
  EasingTable m925{};  ///< Decay, entry n = 0.925^n.

  // Angle tables over a full turn (65,536 steps): cosine, sine, and 4 times them.
  std::vector<double> angx, angy, angx4, angy4;
  /// 7 times the cosine and sine of each step, side by side: the foods' wiggle reads both at an
  /// index of its own for every food, so each read is one fetch from memory instead of two.
  std::vector<std::array<double, 2>> angxy7;

  // Ring weights, entry k counted from the read position.
  gaim::Ring<gaim::kEez, 1>::Weights rfas{}, hfas{}, lfas{};  ///< Fall 1 to 0.
  gaim::Ring<gaim::kAfc, 1>::Weights afas{};                  ///< Falls 1 to 0.
  gaim::Ring<gaim::kVfc, 1>::Weights vfas{};                  ///< Falls 1 to 0, flatter ends.
  gaim::Ring<gaim::kFlxc, 1>::Weights flxas{};                ///< Rises 0 to 1.

  /// Builds at2lt and dist16t, at the end of start-up.
  void buildSmallOffsetTables();
  /// The cell of at2lt that holds the angle of a small offset, or -1 where the offset has none.
  /// A walk over many offsets works out their cells first, so that it can ask for them ahead.
  [[nodiscard]] int smallAtan2Cell(double dy, double dx) const {
    // An offset within [-b, b) on both axes is read at 128 / b cells a unit; the nearer the
    // smaller offsets lie, the finer they are read. NaN fails every comparison and is computed.
    const double low = dx < dy ? dx : dy;
    const double high = dx < dy ? dy : dx;
    if (!(low >= -127 && high < 127) || at2lt.empty()) return -1;
    double scale = 1;
    if (low >= -4 && high < 4) {
      scale = 32;
    } else if (low >= -8 && high < 8) {
      scale = 16;
    } else if (low >= -16 && high < 16) {
      scale = 8;
    }
    // Both coordinates land in 0..256, where truncation is the game's conversion; an offset a
    // hair below a bound rounds up to 256 on the addition, and is read in the last cell.
    auto coordinate = [scale](double d) {
      return std::min(static_cast<int>(d * scale + 128), 255);
    };
    return coordinate(dy) << 8 | coordinate(dx);
  }
  /// atan2 of an offset: from `cell`, its smallAtan2Cell, or computed where that is -1.
  [[nodiscard]] double smallAtan2(int cell, double dy, double dx) const {
    return cell < 0 ? std::atan2(dy, dx) : at2lt[static_cast<std::size_t>(cell)];
  }
  /// Length of an offset, from dist16t for components 0..15.
  [[nodiscard]] double smallDistance(double dx, double dy) const;

  std::vector<double> at2lt;    ///< atan2(y - 128, x - 128) at (y << 8) | x.
  std::vector<double> dist16t;  ///< Length of an offset given in sixteenths, mid-cell.
};

}  // namespace core
