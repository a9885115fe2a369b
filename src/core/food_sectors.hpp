#pragma once

#include <vector>

#include "core/world.hpp"

namespace core {

/// The foods sorted into square sectors by where they lie, so that a mouth's test visits the
/// foods near it instead of every food. It holds indices into the food list, so it stays right
/// while foods are only added, never moved or removed; foods added after the build are always
/// visited.
class FoodSectors {
 public:
  /// Sorts every food of `foods` into the sectors.
  void build(const std::vector<FoodPtr>& foods);
  /// The index of every food of `foods` that may lie within `reach` of (x, y) on both axes, and
  /// of every food added since the build, each once, in no set order. The list is kept and
  /// refilled by each call.
  [[nodiscard]] const std::vector<int>& near(const std::vector<FoodPtr>& foods, double x, double y,
                                             double reach);

 private:
  [[nodiscard]] int column(double x) const;
  [[nodiscard]] int row(double y) const;

  double x0_ = 0, y0_ = 0;  // The sectors' top-left corner, world units.
  double edge_ = 1;         // A sector's edge, world units.
  int columns_ = 0, rows_ = 0;
  int built_ = 0;             // The foods sorted in; later ones are visited always.
  std::vector<int> starts_;   // Each sector's first entry in `entries_`, and one past the last.
  std::vector<int> entries_;  // Food indices, sector by sector, each sector's falling.
  std::vector<int> cells_;    // Each sorted food's sector, or -1 for one off the map.
  std::vector<int> always_;   // Foods at no number (NaN or infinite), visited always.
  std::vector<int> found_;    // The last call's answer.
};

}  // namespace core
