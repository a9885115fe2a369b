#pragma once

#include <algorithm>
#include <cmath>

#include "paint/geometry.hpp"

namespace display {

/// An axis-aligned rectangle, in the pixels of whichever space it is given in.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  [[nodiscard]] double right() const { return x + width; }
  [[nodiscard]] double bottom() const { return y + height; }
};

/// A point, in the pixels of whichever space it is given in.
struct Point {
  double x = 0;
  double y = 0;
};

/// A 2D affine transform: the painter's, so that the tree and the pictures share one map.
using Matrix = paint::Matrix;

/// `m` applied to the point `p`.
[[nodiscard]] inline Point apply(const Matrix& m, Point p) {
  return {m.mapX(p.x, p.y), m.mapY(p.x, p.y)};
}

/// Grows a box point by point; empty until the first point.
struct BoundsBuilder {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
  bool empty = true;

  void add(Point p) {
    if (empty) {
      min_x = max_x = p.x;
      min_y = max_y = p.y;
      empty = false;
      return;
    }
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  /// Adds the four corners of `local`, carried by `to_space`.
  void addRect(const Rect& local, const Matrix& to_space) {
    add(apply(to_space, {local.x, local.y}));
    add(apply(to_space, {local.right(), local.y}));
    add(apply(to_space, {local.right(), local.bottom()}));
    add(apply(to_space, {local.x, local.bottom()}));
  }
  [[nodiscard]] Rect rect() const { return {min_x, min_y, max_x - min_x, max_y - min_y}; }
};

}  // namespace display
