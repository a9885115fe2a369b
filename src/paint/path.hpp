#pragma once

#include <vector>

namespace paint {

/// An outline made of contours, in the coordinates of whoever fills or strokes it. Angles are
/// radians from +x toward +y.
class Path {
 public:
  enum class Kind { kMove, kLine, kQuadratic, kCubic, kArc, kClose };
  /// One recorded step; `values` holds its points (or centre, radius and angles for an arc).
  struct Step {
    Kind kind = Kind::kMove;
    double values[6] = {};
  };

  Path& moveTo(double x, double y);
  Path& lineTo(double x, double y);
  /// A quadratic curve from the current point through control (cx, cy) to (x, y).
  Path& quadTo(double cx, double cy, double x, double y);
  Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  /// A circular arc about (cx, cy) from angle `from` to `to`; increasing when to > from, else
  /// decreasing. It joins the current point with a line, as arcs do.
  Path& arc(double cx, double cy, double radius, double from, double to);
  Path& close();

  /// A closed polygon through `points` (x0, y0, x1, y1, ...).
  Path& polygon(const std::vector<double>& points);
  Path& rectangle(double x, double y, double width, double height);
  /// A rectangle whose corners are quarters of an ellipse `ellipse_width` × `ellipse_height`.
  Path& roundedRectangle(double x, double y, double width, double height, double ellipse_width,
                         double ellipse_height);
  Path& circle(double cx, double cy, double radius);

  [[nodiscard]] const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

}  // namespace paint
