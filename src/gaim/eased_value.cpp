/*
 * Glides a number to each new target through a ring of coming values: s blends the ring toward the
 * target, and g reads it out and refills it behind itself.
 */
#include "gaim/eased_value.hpp"

#include <cmath>
#include <numbers>

namespace gaim {

EasedValue::EasedValue(int slots, double skew_exponent, double tolerance, platform::Trace* trace)
    : c(slots), skew(skew_exponent), t(tolerance), trace_(trace) {
  reset();
}

void EasedValue::reset() {
  vs.assign(c, 0);
  aas.assign(c, 0);
  tg = -1;
  vpos = 0;
  hv = false;
  fnsv = false;
  v = rv = 0;
}

void EasedValue::siv(double x) {
  v = rv = x;
  for (int i = 0; i < c; ++i) {
    vs[i] = x;
    // The skew bends the position along the glide, so 0.5 climbs fast at first.
    double q = c > 1 ? static_cast<double>(i) / (c - 1) : 1;
    if (skew != 1) q = std::pow(q, skew);
    // Weights rise from 0 to 1: three slots without skew get 0, 0.5 and 1, so a target of 10 set
    // over slots of 0 leaves 0, 5, 10.
    aas[i] = 0.5 * (1 - std::cos(std::numbers::pi * q));
  }
}

void EasedValue::s(double x) {
  if (!hv) {
    hv = true;
    siv(x);
    return;
  }
  if (fnsv) {
    fnsv = false;
    rv = x;
    for (auto& slot : vs) slot = x;
    v = x;
    tg = 1;
    return;
  }
  // Measured from the target, not the value last read, so small drifts add up until they count.
  if (t != 0 && std::abs(x - rv) < t) return;
  if (x == rv) return;
  rv = x;
  for (int i = 0; i < c; ++i) {
    double& slot = vs[(vpos + i) % c];
    slot += (x - slot) * aas[i];
  }
  tg = c;
}

double EasedValue::g(int ticks) {
  if (!hv) {
    if (trace_ != nullptr) {
      trace_->write("you are using an eo incorrectly, you never set an initial or target value");
    }
    return 0;
  }
  if (tg > 0) {
    int n = ticks < 1 ? 1 : ticks;
    if (n > tg) n = tg;
    tg -= n;
    for (int i = 0; i < n; ++i) {
      v = vs[vpos];
      // Refilled with the target, so a finished glide leaves nothing else in the ring.
      vs[vpos] = rv;
      if (++vpos == c) vpos = 0;
    }
  } else if (tg == 0) {
    tg = -1;
    v = rv;
  }
  return v;
}

}  // namespace gaim
