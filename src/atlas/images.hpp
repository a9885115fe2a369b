#pragma once

#include <memory>

#include "atlas/texture_sheets.hpp"
#include "display/factories.hpp"
#include "display/image.hpp"

namespace atlas {

/// A new image of the container's texture, pinned at (`pivot_x`, `pivot_y`) texture px.
[[nodiscard]] inline std::shared_ptr<display::Image> newImageOf(
    const GameTextureContainer& container, double pivot_x, double pivot_y) {
  auto image = display::newImage(container.texture);
  image->pivot_x = pivot_x;
  image->pivot_y = pivot_y;
  return image;
}

/// A new image of the container's texture, pinned at its centre.
[[nodiscard]] inline std::shared_ptr<display::Image> newCentredImage(
    const GameTextureContainer& container) {
  return newImageOf(container, container.texture.width() / 2, container.texture.height() / 2);
}

/// A new image of a skin style's texture, pinned at the centre of its leftmost square.
[[nodiscard]] inline std::shared_ptr<display::Image> newStyleImage(
    const GameTextureContainer& container) {
  const double half_height = container.texture.height() / 2;
  return newImageOf(container, half_height, half_height);
}

}  // namespace atlas
