/*
 * Folds angles and other periodic values with fmod, whose result takes the sign of its first
 * operand, hence the corrections for negative input.
 */
#include "zembo/mod.hpp"

#include <cmath>

namespace zembo {

double Mod::wrapTurn(double a) {
  if (a < 0 || a >= kPi2) {
    a = std::fmod(a, kPi2);
    if (a < 0) a += kPi2;
  }
  return a;
}

double Mod::wrapHalf(double v) {
  v = std::fmod(v, kPi2);
  if (v > kPi) v -= kPi2;
  if (v < -kPi) v += kPi2;
  return v;
}

double Mod::closestMod(double a, double target, double period) {
  double r = 0;
  if (a >= 0) {
    r = std::fmod(a, period);
  } else {
    r = period - std::fmod(period - a, period);
    if (r == period) r = 0;
  }
  const double below = r - period;
  const double above = r + period;
  // With `a` 350, `target` 10 and `period` 360, r is 350 and below is -10, only 20 away, so -10 is
  // returned.
  if (std::abs(below - target) < std::abs(r - target)) {
    return std::abs(above - target) < std::abs(below - target) ? above : below;
  }
  return std::abs(above - target) < std::abs(r - target) ? above : r;
}

}  // namespace zembo
