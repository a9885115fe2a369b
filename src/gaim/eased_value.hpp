#pragma once

#include <vector>

#include "platform/trace.hpp"

namespace gaim {

/// A number that glides to each new target over a fixed number of ticks (made by `gneo`).
struct EasedValue {
  /// `slots` ticks of a glide, weight exponent `skew_exponent`, targets within `tolerance` of the
  /// current target ignored; `trace` (may be null) hears about a read before any value.
  explicit EasedValue(int slots = 120, double skew_exponent = 1, double tolerance = 0,
                      platform::Trace* trace = nullptr);

  /// Empties the record.
  void reset();
  /// Sets the value and every slot to `x` at once.
  void siv(double x);
  /// Sets a target.
  void s(double x);
  /// The value for this frame, consuming `ticks` slots (at least one while gliding).
  double g(int ticks);
  /// Makes the next `s` take its target at once.
  void forceNext() { fnsv = true; }

  int c;                    ///< Slots.
  double skew;              ///< Exponent of the weight position; 1 none.
  double t;                 ///< Tolerance; 0 none.
  std::vector<double> vs;   ///< Ring of coming values.
  std::vector<double> aas;  ///< Rising weights.
  int vpos = 0;             ///< Read position.
  int tg = -1;              ///< Slots left of the glide; -1 settled.
  bool hv = false;          ///< A value has been set.
  bool fnsv = false;        ///< The next target is taken at once.
  double v = 0;             ///< The value last read.
  double rv = 0;            ///< The target.

 private:
  platform::Trace* trace_;
};

}  // namespace gaim
