#pragma once

#include <cstdint>
#include <optional>

#include "display/node.hpp"
#include "display/texture.hpp"

namespace display {

/// A soft shadow drawn under an image: its silhouette, blurred, coloured and moved.
struct DropShadow {
  double offset_x = 4;             ///< Shift of the shadow, stage px.
  double offset_y = 4;             ///< Shift of the shadow, stage px (down).
  double blur = 4;                 ///< Radius of the blur, stage px; 0 for a hard shadow.
  std::uint32_t color = 0x000000;  ///< 0xRRGGBB.
  double alpha = 1;                ///< Opacity of the shadow, 0 to 1.
};

/// A textured quad: the texture's region drawn at its pixel size, from its top-left corner.
class Image : public Node {
 public:
  explicit Image(Texture texture_to_show)
      : Node(NodeKind::kImage), texture(std::move(texture_to_show)) {}

  Texture texture;                   ///< What is drawn; an empty texture draws nothing.
  std::optional<DropShadow> shadow;  ///< Drawn under the image when set.

  /// Drawn width in the parent's space before rotation, px.
  [[nodiscard]] double width() const { return texture.width() * scale_x; }
  /// Drawn height in the parent's space before rotation, px.
  [[nodiscard]] double height() const { return texture.height() * scale_y; }
  /// Scales the image to be `width_px` wide.
  void setWidth(double width_px) {
    if (texture.width() > 0) scale_x = width_px / texture.width();
  }
  /// Scales the image to be `height_px` high.
  void setHeight(double height_px) {
    if (texture.height() > 0) scale_y = height_px / texture.height();
  }

  void addBounds(const Matrix& to_space, BoundsBuilder& bounds) const override {
    if (texture) bounds.addRect({0, 0, texture.width(), texture.height()}, to_space);
  }
};

/// A rectangle of one solid colour, from its top-left corner.
class Quad : public Node {
 public:
  Quad(double width_px, double height_px, std::uint32_t fill_color)
      : Node(NodeKind::kQuad), width(width_px), height(height_px), color(fill_color) {}

  double width = 0;                ///< px.
  double height = 0;               ///< px.
  std::uint32_t color = 0xFFFFFF;  ///< 0xRRGGBB, multiplied by the tint.

  void addBounds(const Matrix& to_space, BoundsBuilder& bounds) const override {
    bounds.addRect({0, 0, width, height}, to_space);
  }
};

}  // namespace display
