#pragma once

#include <algorithm>
#include <array>

namespace gaim {

/// Slot counts of the correction rings.
inline constexpr int kEez = 53;   ///< Head, body-point, length and prey rings.
inline constexpr int kAfc = 30;   ///< Heading ring.
inline constexpr int kVfc = 100;  ///< Camera ring.
inline constexpr int kFlxc = 56;  ///< Border-radius ring.

/// A correction ring: N slots that spread a jump of a drawn value over N ticks, for C values at
/// once (a position is two). An offset ring holds corrections that are added to a stored value;
/// a blend ring holds the coming values themselves.
template <int N, int C = 1>
struct Ring {
  using Values = std::array<double, C>;
  using Weights = std::array<double, N>;

  std::array<std::array<double, N>, C> slots{};  ///< The coming corrections (or values).
  int pos = 0;                                   ///< Read position, 0..N-1.
  int remaining = 0;                             ///< Slots still to read; -1 idle.
  Values current{};                              ///< The value the drawing uses now.

  /// Back to a new ring: zeros, position 0, count 0.
  void clear() {
    for (auto& channel : slots) channel.fill(0);
    pos = 0;
    remaining = 0;
    current.fill(0);
  }

  /// Spreads a jump over the ring with falling weights. The drawn value (stored plus current)
  /// does not move at once because w[0] is 1; `take_current` false leaves `current` until the
  /// next consume (heading and camera rings).
  void load(const Values& jump, const Weights& falling, bool take_current = true) {
    for (int c = 0; c < C; ++c) {
      int j = pos;
      for (int k = 0; k < N; ++k) {
        slots[c][j] -= jump[c] * falling[k];
        if (++j == N) j = 0;
      }
      if (take_current) current[c] = slots[c][pos];
    }
    remaining = N;
  }

  /// Takes up to `ticks` slots; a ring with none left goes idle with its value back at 0.
  void consume(int ticks) {
    if (remaining > 0) {
      const int m = std::min(ticks, remaining);
      for (int i = 0; i < m; ++i) takeSlot(0);
      remaining -= m;
    } else if (remaining == 0) {
      remaining = -1;
      current.fill(0);
    }
  }

  /// Takes one slot while any is left, keeping the last value otherwise (the camera ring).
  void takeOne() {
    if (remaining <= 0) return;
    --remaining;
    takeSlot(0);
  }

  /// Blend ring: every slot, and the value, becomes `value`; nothing is gliding.
  void fill(double value) {
    for (auto& channel : slots) channel.fill(value);
    current.fill(value);
    remaining = -1;
  }

  /// Blend ring: glides the coming values toward `target` with rising weights, so the value read
  /// next keeps its course and the last slot is the target.
  void loadTarget(double target, const Weights& rising) {
    int j = pos;
    for (int k = 0; k < N; ++k) {
      slots[0][j] += (target - slots[0][j]) * rising[k];
      if (++j == N) j = 0;
    }
    remaining = N;
  }

  /// Blend ring: takes up to `ticks` slots, refilling each with `refill` (the target).
  void consumeTarget(int ticks, double refill) {
    if (remaining > 0) {
      const int m = std::min(ticks, remaining);
      for (int i = 0; i < m; ++i) takeSlot(refill);
      remaining -= m;
    }
    if (remaining == 0) remaining = -1;
  }

 private:
  void takeSlot(double refill) {
    for (int c = 0; c < C; ++c) {
      current[c] = slots[c][pos];
      slots[c][pos] = refill;
    }
    if (++pos == N) pos = 0;
  }
};

}  // namespace gaim
