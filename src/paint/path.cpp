/*
 * Records an outline as a flat list of steps; no curve is worked out here. The primitive calls
 * append one step and return the path, so calls can be chained, and the whole shapes are composed
 * from these same calls. Steps keep the order of the calls, so one path can hold several contours,
 * one after another.
 */
#include "paint/path.hpp"

#include <algorithm>
#include <numbers>

namespace paint {

Path& Path::moveTo(double x, double y) {
  steps_.push_back({Kind::kMove, {x, y}});
  return *this;
}

Path& Path::lineTo(double x, double y) {
  steps_.push_back({Kind::kLine, {x, y}});
  return *this;
}

Path& Path::quadTo(double cx, double cy, double x, double y) {
  steps_.push_back({Kind::kQuadratic, {cx, cy, x, y}});
  return *this;
}

Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  steps_.push_back({Kind::kCubic, {c1x, c1y, c2x, c2y, x, y}});
  return *this;
}

Path& Path::arc(double cx, double cy, double radius, double from, double to) {
  steps_.push_back({Kind::kArc, {cx, cy, radius, from, to}});
  return *this;
}

Path& Path::close() {
  steps_.push_back({Kind::kClose, {}});
  return *this;
}

Path& Path::polygon(const std::vector<double>& points) {
  // A lone last coordinate is ignored: with five values the loop takes i = 0 and i = 2, then stops
  // as 4 + 1 < 5 fails.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    if (i == 0) moveTo(points[0], points[1]);
    else lineTo(points[i], points[i + 1]);
  }
  // A single point still gives a move and a close; fewer than two values record nothing.
  if (points.size() >= 2) close();
  return *this;
}

Path& Path::rectangle(double x, double y, double width, double height) {
  return polygon({x, y, x + width, y, x + width, y + height, x, y + height});
}

Path& Path::roundedRectangle(double x, double y, double width, double height, double ellipse_width,
                             double ellipse_height) {
  // The radii are half the ellipse, held to half the rectangle: 100 × 20 with a 60 × 60 ellipse
  // gives rx = 30 and ry = 10. Clamping needs a width and height that are not negative.
  const double rx = std::clamp(ellipse_width / 2, 0.0, width / 2);
  const double ry = std::clamp(ellipse_height / 2, 0.0, height / 2);
  if (rx <= 0 || ry <= 0) return rectangle(x, y, width, height);
  // A quarter ellipse as one cubic: the usual control distance for a quarter circle.
  constexpr double kQuarter = 0.5522847498307936;
  const double kx = rx * kQuarter;
  const double ky = ry * kQuarter;
  const double right = x + width;
  const double bottom = y + height;
  moveTo(x + rx, y);
  lineTo(right - rx, y);
  cubicTo(right - rx + kx, y, right, y + ry - ky, right, y + ry);
  lineTo(right, bottom - ry);
  cubicTo(right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom);
  lineTo(x + rx, bottom);
  cubicTo(x + rx - kx, bottom, x, bottom - ry + ky, x, bottom - ry);
  lineTo(x, y + ry);
  cubicTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
  return close();
}

Path& Path::circle(double cx, double cy, double radius) {
  // The arc starts at angle 0, which is this point, so its joining line has no length.
  moveTo(cx + radius, cy);
  arc(cx, cy, radius, 0, 2 * std::numbers::pi);
  return close();
}

}  // namespace paint
