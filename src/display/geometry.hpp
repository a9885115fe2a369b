#pragma once

#include <algorithm>
#include <cmath>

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

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  /// The transform that applies `inner` first and this one after it.
  [[nodiscard]] Matrix operator*(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  [[nodiscard]] Point apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
};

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
    add(to_space.apply({local.x, local.y}));
    add(to_space.apply({local.right(), local.y}));
    add(to_space.apply({local.right(), local.bottom()}));
    add(to_space.apply({local.x, local.bottom()}));
  }
  [[nodiscard]] Rect rect() const { return {min_x, min_y, max_x - min_x, max_y - min_y}; }
};

}  // namespace display
