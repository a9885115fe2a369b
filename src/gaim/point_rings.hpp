#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gaim/ring.hpp"

namespace gaim {

/// The four correction rings of a body point, for x, y, ltn and smu: an offset ring of kEez
/// slots and four values, which gives slot for slot, bit for bit, what a `Ring<kEez, 4>` gives.
///
/// It holds the loads still gliding rather than their slots. A slot of an offset ring is 0 once
/// taken, so the slot read next is 0 less each load since it was last read, in the order the
/// loads came, and is worked out from them when it is read. A body point's rings are nearly
/// always a few loads of its snake's tightening, and 1.7 kB of slots on each of thousands of
/// points kept every frame's walks over the bodies waiting on memory. Past `kLoadsHeld` loads
/// at once the rings write out their slots and go on as a plain ring until they are cleared.
class PointRings {
 public:
  static constexpr int kSlots = kEez;
  static constexpr int kChannels = 4;
  static constexpr int kLoadsHeld = 6;
  using Values = std::array<double, kChannels>;
  using Weights = std::array<double, kSlots>;

  int pos = 0;        ///< Read position, 0..kSlots-1.
  int remaining = 0;  ///< Slots still to read; -1 idle.
  Values current{};   ///< The values the drawing uses now.

  /// Back to new rings: zeros, position 0, count 0.
  void clear();

  /// Spreads a jump of every value over the slots with falling weights, and takes the value
  /// now in force. `falling` must outlive the glide (the tables' weights do).
  void load(const Values& jump, const Weights& falling);

  /// As `load`, but `untouched` is not part of the jump: its slots and its current value stay
  /// as they are.
  void loadAllBut(int untouched, const Values& jump, const Weights& falling);

  /// Takes up to `ticks` slots; rings with none left go idle with their values back at 0.
  void consume(int ticks);

  /// The values the slot `ahead` places after the read position holds now.
  [[nodiscard]] Values slotAhead(int ahead) const;

  /// Loads held now (0 once written out as slots).
  [[nodiscard]] int loadsHeld() const { return loads_held_; }

 private:
  struct Load {
    Values jump;             ///< Only what the slots lose: a channel left out is +0.
    const Weights* falling;  ///< The weights, slot by slot from `from`.
    int from;                ///< The read position when it came.
  };

  void add(const Values& jump, const Weights& falling);
  void takeSlots(int count);
  [[nodiscard]] Values slotAt(int index) const;
  void writeOutSlots();

  std::array<Load, kLoadsHeld> loads_{};  ///< Oldest first, from `first_load_` on, wrapping.
  std::uint8_t first_load_ = 0;
  std::uint8_t loads_held_ = 0;
  std::vector<Values> slots_;  ///< The slots once written out; empty while loads are held.
};

}  // namespace gaim
