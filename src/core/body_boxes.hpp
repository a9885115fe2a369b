#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "core/world.hpp"

namespace core {

/// The rectangle around each snake's head and body points, so that a test against a far snake
/// can be skipped without walking its points, and the rectangles around stretches of each body,
/// so that a walk along a near body can skip the stretches far from what it looks for. Built
/// once per offline step.
class BodyBoxes {
 public:
  /// The live points of a stretch, counted from the head: a stretch of the body is one record
  /// to test in place of this many points, each in a block of memory of its own.
  static constexpr int kStretchPoints = 8;

  /// A rectangle, world units; the bounds belong to it.
  struct Rect {
    double x1, y1, x2, y2;

    /// The larger of the distances along x and along y from (x, y) to the rectangle, 0 inside:
    /// never more than that of any point it holds, to the last bit.
    [[nodiscard]] double apart(double x, double y) const;
    /// Whether the two rectangles share a point.
    [[nodiscard]] bool meets(const Rect& other) const;
  };

  /// What is boxed of one snake.
  struct Boxed {
    const gaim::Snake* snake;
    Rect box;       ///< Its head and points, widened by its point spacing.
    int first = 0;  ///< Its first stretch in `stretches_`.
    int count = 0;  ///< Its stretches.
    int live = 0;   ///< Its points before the first dying one, counted from the head.

    /// False only when no head or point can lie within `reach` of (x, y) on both axes.
    [[nodiscard]] bool mayReach(double x, double y, double reach) const;
  };

  /// Boxes every snake of `snakes`, each widened by its own point spacing: the most its head can
  /// move, and its new points lie, before the boxes are built again.
  void build(const std::vector<SnakePtr>& snakes);
  /// Boxes the stretches of `snake` again after its body changed (a new point, the tightening),
  /// if it was boxed; `hint` as in find.
  void rebox(const gaim::Snake& snake, int hint = -1);
  /// What is boxed of `snake`, or null for a snake that was not boxed. `hint` is where the snake
  /// probably stood in the list the boxes were built from (its index then): it is looked for
  /// there first.
  [[nodiscard]] const Boxed* find(const gaim::Snake& snake, int hint = -1) const;
  /// False only when no head or point of `snake` can lie within `reach` of (x, y) on both axes;
  /// true for a snake that has no box. `hint` as in find.
  [[nodiscard]] bool mayReach(const gaim::Snake& snake, double x, double y, double reach,
                              int hint = -1) const;
  /// Walks the live points of `snake` from the head, as a walk that stops at its first dying
  /// point does: visit(point, place) for each, place 0 the newest, until visit returns true.
  /// Given what is boxed of the snake (null for none), it passes over every stretch for which
  /// pass(stretch, place, last) is true (`place` where the stretch starts, `last` its last
  /// point), and takes the live points from the boxing instead of reading each one's mark.
  template <class Pass, class Visit>
  void walkLive(const gaim::Snake& snake, const Boxed* boxed, Pass pass, Visit visit) const;

 private:
  void boxStretches(Boxed& boxed);
  [[nodiscard]] std::ptrdiff_t indexOf(const gaim::Snake& snake, int hint) const;

  /// The stretches of a boxed snake, head first. Stretch k holds its live points k times
  /// kStretchPoints onward (up to `live`), and for k > 0 the point before them too, so that it
  /// also holds each piece from one point to the next that ends in the stretch. They, and
  /// `live`, hold the body as long as every body that changes is boxed again.
  [[nodiscard]] std::span<const Rect> stretches(const Boxed& boxed) const;

  std::vector<Boxed> boxes_;     // In the order of the snakes they were built from.
  std::vector<Rect> stretches_;  // Each snake's stretches in a run; a snake boxed again
                                 // appends a new run, until the next build.
};

template <class Pass, class Visit>
void BodyBoxes::walkLive(const gaim::Snake& snake, const Boxed* boxed, Pass pass,
                         Visit visit) const {
  const auto& pts = snake.pts;
  const int count = static_cast<int>(pts.size());
  if (boxed == nullptr) {
    for (int place = 0; place < count; ++place) {
      const gaim::SnakePoint& point = *pts[count - 1 - place];
      if (point.dying || visit(point, place)) return;
    }
    return;
  }
  // Only dying points have left the body since the boxing, and they lie beyond the live ones.
  const auto runs = stretches(*boxed);
  const int live = std::min(boxed->live, count);
  for (int place = 0; place < live;) {
    const int end = std::min(place + kStretchPoints, live);
    if (pass(runs[place / kStretchPoints], place, *pts[count - end])) {
      place = end;
      continue;
    }
    for (; place < end; ++place) {
      if (visit(*pts[count - 1 - place], place)) return;
    }
  }
}

}  // namespace core
