/*
 * Gathers outline points from the drawing calls and cuts each filled polygon into triangles by ear
 * clipping. Points collect in outline_ until moveTo, endFill or a new beginFill reaches
 * closePolygon, which empties the outline and, during a fill, appends coloured vertices to
 * triangles_. Points laid outside a fill leave no triangles. A polygon under way counts in neither
 * the triangles nor the bounds until it is closed.
 */
#include "display/shape.hpp"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

constexpr double kCurveStepPx = 3;  // Curves are laid as edges about this long.
constexpr int kMostCurveEdges = 64;

double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive when the points run counter-clockwise in the y-up sense: (0,0), (1,0),
// (1,1), (0,1) gives 1.
double signedArea(const std::vector<Point>& polygon) {
  double area = 0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
  }
  return area / 2;
}

bool inTriangle(Point p, Point a, Point b, Point c) {
  // Counter-clockwise triangle in the y-up sense: inside when left of every edge (edges count).
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

void Shape::beginFill(std::uint32_t color, double fill_alpha) {
  // The old polygon must close before fill_ changes, since its vertices take the colour held at
  // closing time.
  endFill();
  fill_ = Colour::of(color, fill_alpha);
  filling_ = true;
}

void Shape::moveTo(double to_x, double to_y) {
  closePolygon();
  outline_.push_back({to_x, to_y});
}

void Shape::lineTo(double to_x, double to_y) {
  // With no point since the last close, the outline starts at the origin.
  if (outline_.empty()) outline_.push_back({0, 0});
  outline_.push_back({to_x, to_y});
}

void Shape::curveTo(double control_x, double control_y, double to_x, double to_y) {
  if (outline_.empty()) outline_.push_back({0, 0});
  const Point from = outline_.back();
  const double length = std::hypot(control_x - from.x, control_y - from.y) +
                        std::hypot(to_x - control_x, to_y - control_y);
  // The two control legs are together at least as long as the curve, so their length sets the edge
  // count: 10 px gives 4 edges, as 3 × 3 falls short, and above 189 px the cap of 64 holds.
  int edges = 1;
  while (edges < kMostCurveEdges && edges * kCurveStepPx < length) ++edges;
  for (int i = 1; i <= edges; ++i) {
    const double t = static_cast<double>(i) / edges;
    const double u = 1 - t;
    outline_.push_back({u * u * from.x + 2 * u * t * control_x + t * t * to_x,
                        u * u * from.y + 2 * u * t * control_y + t * t * to_y});
  }
}

void Shape::endFill() {
  closePolygon();
  filling_ = false;
}

void Shape::clear() {
  triangles_.clear();
  outline_.clear();
  filling_ = false;
}

void Shape::closePolygon() {
  std::vector<Point> polygon;
  // The swap empties outline_ on every path out, early returns included.
  polygon.swap(outline_);
  if (!filling_) return;
  // Drop repeated points, the closing one included, which would make zero-length edges.
  std::vector<Point> points;
  for (const Point& p : polygon) {
    if (points.empty() || p.x != points.back().x || p.y != points.back().y) points.push_back(p);
  }
  while (points.size() > 1 && points.front().x == points.back().x &&
         points.front().y == points.back().y) {
    points.pop_back();
  }
  if (points.size() < 3) return;
  // The ear test below takes a positive cross product as convex, so a clockwise outline is
  // reversed first.
  if (signedArea(points) < 0) std::reverse(points.begin(), points.end());

  // Ear clipping: cut off a convex corner whose triangle holds no other point, until three remain.
  auto emit = [this](Point a, Point b, Point c) {
    for (const Point& p : {a, b, c}) {
      triangles_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0.5F, 0.5F, fill_.r,
                            fill_.g, fill_.b, fill_.a});
    }
  };
  std::vector<std::size_t> left(points.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
  // Counts corners refused in a row; when it reaches the number left, a full lap found no ear and
  // the loop ends instead of spinning forever.
  std::size_t misses = 0;
  std::size_t at = 0;
  while (left.size() > 3 && misses < left.size()) {
    const std::size_t n = left.size();
    const Point a = points[left[(at + n - 1) % n]];
    const Point b = points[left[at % n]];
    const Point c = points[left[(at + 1) % n]];
    bool ear = cross(a, b, c) > 0;
    for (std::size_t k = 0; ear && k < n; ++k) {
      const std::size_t index = left[k];
      if (index == left[(at + n - 1) % n] || index == left[at % n] || index == left[(at + 1) % n]) {
        continue;
      }
      if (inTriangle(points[index], a, b, c)) ear = false;
    }
    if (ear) {
      emit(a, b, c);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(at % n));
      misses = 0;
    } else {
      ++at;
      ++misses;
    }
    // After a cut, the index already names the next corner; this wraps it when the last one was
    // cut.
    at %= left.size();
  }
  // A polygon left with no ear (it crosses itself, or is flat) gets its remainder as a fan.
  for (std::size_t i = 1; i + 1 < left.size(); ++i) {
    // A fully cut polygon has three corners left, so this adds its final triangle: a square gives
    // one ear and this one, 6 vertices.
    emit(points[left[0]], points[left[i]], points[left[i + 1]]);
  }
}

void Shape::addBounds(const Matrix& to_space, BoundsBuilder& bounds) const {
  for (const Vertex& vertex : triangles_) {
    bounds.add(apply(to_space, {static_cast<double>(vertex.x), static_cast<double>(vertex.y)}));
  }
}

}  // namespace display
