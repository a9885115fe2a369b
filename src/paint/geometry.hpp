#pragma once

#include <cmath>

namespace paint {

/// A rectangle of whole pixels; x, y its top-left corner.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

/// A real-valued box in pixels, as gradients and rectangles are given.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

/// An affine map of the plane: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  [[nodiscard]] static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  [[nodiscard]] static Matrix scaling(double s) { return {s, 0, 0, s, 0, 0}; }
  [[nodiscard]] static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// Turns by `radians` from +x toward +y (clockwise on screen).
  [[nodiscard]] static Matrix rotation(double radians) {
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {cos, sin, -sin, cos, 0, 0};
  }

  /// This map followed by `next`.
  [[nodiscard]] Matrix then(const Matrix& next) const {
    return {next.a * a + next.c * b,
            next.b * a + next.d * b,
            next.a * c + next.c * d,
            next.b * c + next.d * d,
            next.a * tx + next.c * ty + next.tx,
            next.b * tx + next.d * ty + next.ty};
  }
  [[nodiscard]] double mapX(double x, double y) const { return a * x + c * y + tx; }
  [[nodiscard]] double mapY(double x, double y) const { return b * x + d * y + ty; }
};

}  // namespace paint
