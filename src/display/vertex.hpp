#pragma once

#include <algorithm>
#include <cstdint>

namespace display {

/// One vertex as the GPU takes it: position, texture coordinate and premultiplied colour.
struct Vertex {
  float x = 0;  ///< In the space of the node that holds it, px.
  float y = 0;
  float u = 0;  ///< Texture coordinate, 0 to 1 across the GPU texture.
  float v = 0;
  float r = 1;  ///< Premultiplied red, 0 to 1.
  float g = 1;
  float b = 1;
  float a = 1;  ///< Opacity, 0 to 1.
};

/// One image placed in a mesh batch, as the GPU takes it: the GPU turns and places its corners.
struct BatchQuad {
  float x = 0;  ///< Where the pivot lies in the batch's space, px.
  float y = 0;
  float rotation = 0;  ///< Turn about the pivot, radians, clockwise on screen.
  float scale_x = 1;
  float scale_y = 1;
  float pivot_x = 0;  ///< The image's own point placed at (x, y), texture px.
  float pivot_y = 0;
  float u0 = 0;  ///< Texture coordinates of the left, top, right and bottom edges; with the
                 ///< texture's size they give the quad's size.
  float v0 = 0;
  float u1 = 0;
  float v1 = 0;
  float tint = 0xFFFFFF;  ///< 0xRRGGBB, exact in a float; the GPU splits it.
  float alpha = 1;        ///< Opacity, 0 to 1.
};

/// A premultiplied colour, each channel 0 to 1.
struct Colour {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  /// Tint 0xRRGGBB at an opacity, premultiplied; the opacity is held to 0 to 1.
  [[nodiscard]] static Colour of(std::uint32_t rgb, double alpha) {
    constexpr float kPerChannel = 1.0F / 255.0F;
    const auto opacity = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    const float scale = opacity * kPerChannel;
    return {static_cast<float>((rgb >> 16) & 0xFFU) * scale,
            static_cast<float>((rgb >> 8) & 0xFFU) * scale, static_cast<float>(rgb & 0xFFU) * scale,
            opacity};
  }
  /// This colour seen through `other`, channel by channel.
  [[nodiscard]] Colour operator*(const Colour& other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }
  [[nodiscard]] bool isWhite() const { return r == 1 && g == 1 && b == 1 && a == 1; }
};

}  // namespace display
