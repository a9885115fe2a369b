#pragma once

#include <vector>

#include "core/world.hpp"

namespace core {

/// The rectangle around each snake's head and body points, so that a test against a far snake
/// can be skipped without walking its points. Built once per offline step.
class BodyBoxes {
 public:
  /// Boxes every snake of `snakes`, each widened by its own point spacing: the most its head can
  /// move, and its new points lie, before the boxes are built again.
  void build(const std::vector<SnakePtr>& snakes);
  /// False only when no head or point of `snake` can lie within `reach` of (x, y) on both axes;
  /// true for a snake that has no box. `hint` is where the snake probably stood in the list the
  /// boxes were built from (its index then): the box is looked for there first.
  [[nodiscard]] bool mayReach(const gaim::Snake& snake, double x, double y, double reach,
                              int hint = -1) const;

 private:
  struct Box {
    const gaim::Snake* snake;
    double x1, y1, x2, y2;
  };
  std::vector<Box> boxes_;  // In the order of the snakes they were built from.
};

}  // namespace core
