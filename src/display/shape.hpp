#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "display/node.hpp"
#include "display/vertex.hpp"

namespace display {

/// A vector shape: filled polygons, cut into triangles on the CPU when each fill ends.
/// An outline may be concave but must not cross itself; each moveTo starts a new polygon.
class Shape : public Node {
 public:
  Shape() : Node(NodeKind::kShape) {}

  /// Starts a fill of 0xRRGGBB at an opacity; ends any fill under way.
  void beginFill(std::uint32_t color, double fill_alpha = 1);
  /// Starts a new polygon of the fill at (x, y), px.
  void moveTo(double to_x, double to_y);
  /// A straight edge to (x, y), px.
  void lineTo(double to_x, double to_y);
  /// A quadratic curve through control point (cx, cy) to (x, y), px, laid as short edges.
  void curveTo(double control_x, double control_y, double to_x, double to_y);
  /// Closes the fill's polygons and turns them into triangles.
  void endFill();
  /// Forgets every fill.
  void clear();

  /// The triangles so far, three vertices each, in the shape's own space.
  [[nodiscard]] std::span<const Vertex> triangles() const { return triangles_; }

  void addBounds(const Matrix& to_space, BoundsBuilder& bounds) const override;

 private:
  void closePolygon();

  std::vector<Vertex> triangles_;
  std::vector<Point> outline_;  // The polygon under way.
  Colour fill_;
  bool filling_ = false;
};

}  // namespace display
