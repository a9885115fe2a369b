#include "gaim/point_rings.hpp"

#include <algorithm>

namespace gaim {
namespace {

int wrapped(int index) { return index >= PointRings::kSlots ? index - PointRings::kSlots : index; }

}  // namespace

void PointRings::clear() {
  pos = 0;
  remaining = 0;
  current.fill(0);
  first_load_ = 0;
  loads_held_ = 0;
  slots_.clear();
}

void PointRings::load(const Values& jump, const Weights& falling) {
  add(jump, falling);
  current = slotAt(pos);
  remaining = kSlots;
}

void PointRings::loadAllBut(int untouched, const Values& jump, const Weights& falling) {
  // A slot less +0 times a weight (all of them finite and at least +0) is the slot as it was,
  // whatever it holds, so a channel left out loses +0; a jump of -0 is a jump and is kept.
  Values lost = jump;
  lost[static_cast<std::size_t>(untouched)] = 0;
  add(lost, falling);
  const double kept = current[static_cast<std::size_t>(untouched)];
  current = slotAt(pos);
  current[static_cast<std::size_t>(untouched)] = kept;
  remaining = kSlots;
}

void PointRings::consume(int ticks) {
  if (remaining > 0) {
    const int m = std::min(ticks, remaining);
    takeSlots(m);
    remaining -= m;
  } else if (remaining == 0) {
    remaining = -1;
    current.fill(0);
  }
}

PointRings::Values PointRings::slotAhead(int ahead) const { return slotAt(wrapped(pos + ahead)); }

void PointRings::add(const Values& jump, const Weights& falling) {
  if (loads_held_ == kLoadsHeld) writeOutSlots();
  if (!slots_.empty()) {
    int j = pos;
    for (const double weight : falling) {
      for (int c = 0; c < kChannels; ++c) slots_[j][c] -= jump[c] * weight;
      j = wrapped(j + 1);
    }
    return;
  }
  loads_[(first_load_ + loads_held_) % kLoadsHeld] = {jump, &falling, pos};
  ++loads_held_;
}

void PointRings::takeSlots(int count) {
  // Only the last slot taken is read: the ones before it would each have been the value in
  // force for no time at all.
  for (int i = 0; i < count; ++i) {
    if (i == count - 1) current = slotAt(pos);
    if (!slots_.empty()) slots_[pos].fill(0);
    pos = wrapped(pos + 1);
    // A load has given all its slots once the position comes round to where it came.
    while (loads_held_ > 0 && loads_[first_load_].from == pos) {
      first_load_ = (first_load_ + 1) % kLoadsHeld;
      --loads_held_;
    }
  }
}

PointRings::Values PointRings::slotAt(int index) const {
  if (!slots_.empty()) return slots_[index];
  // The slot at `index` is the next one read, or one of those after it; each load held gave
  // it a share unless the position has passed it since.
  Values value{};
  const int ahead = index >= pos ? index - pos : index - pos + kSlots;
  for (int i = 0; i < loads_held_; ++i) {
    const Load& load = loads_[(first_load_ + i) % kLoadsHeld];
    const int taken = pos >= load.from ? pos - load.from : pos - load.from + kSlots;
    if (taken + ahead >= kSlots) continue;  // Taken since the load came, and refilled with 0.
    const double weight = (*load.falling)[taken + ahead];
    for (int c = 0; c < kChannels; ++c) value[c] -= load.jump[c] * weight;
  }
  return value;
}

void PointRings::writeOutSlots() {
  std::vector<Values> slots(kSlots);
  for (int ahead = 0; ahead < kSlots; ++ahead) slots[wrapped(pos + ahead)] = slotAhead(ahead);
  slots_ = std::move(slots);
  first_load_ = 0;
  loads_held_ = 0;
}

}  // namespace gaim
