#pragma once

namespace zembo {

/// Angle helpers.
class Mod {
 public:
  static constexpr double kPi = 3.141592653589793;   ///< A half turn, radians.
  static constexpr double kPi2 = 6.283185307179586;  ///< A full turn, radians.

  /// An angle brought into 0..2 pi, radians.
  [[nodiscard]] static double wrapTurn(double a);
  /// An angle difference brought into -pi..pi, radians.
  [[nodiscard]] static double wrapHalf(double v);

  /// Of `a` brought into 0..period and that value one period lower and higher, the one nearest
  /// `target`; ties keep the reduced value and prefer the lower one over the higher.
  [[nodiscard]] static double closestMod(double a, double target, double period);
};

}  // namespace zembo
