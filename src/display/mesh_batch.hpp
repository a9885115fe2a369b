#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "display/image.hpp"
#include "display/vertex.hpp"

namespace display {

/// Neighbouring quads of one texture and blend mode, which leave in one draw call.
struct BatchRun {
  std::shared_ptr<GpuTexture> texture;  ///< What the run samples.
  BlendMode blend = BlendMode::kAuto;   ///< The images' own mode; kAuto takes the batch's.
  std::size_t first_quad = 0;           ///< Index of its first quad.
  std::size_t quad_count = 0;
};

/// Where one quad of an image goes and how it looks: the values `add` otherwise takes from the
/// image itself.
struct Placing {
  double x = 0;  ///< Where the image's pivot lies in the batch's space, px.
  double y = 0;
  double scale = 1;     ///< The same scale both ways.
  double rotation = 0;  ///< Turn about the pivot, radians, clockwise on screen.
  std::uint32_t tint = 0xFFFFFF;
  double alpha = 1;  ///< Opacity, held to 0 to 1.
};

/// A flat array of quads, refilled each frame and never freed: adding an image writes one quad
/// as that image stands now (position, pivot, scale, turn, tint, alpha), so one shared image can
/// be placed many times. The batch's own place and colour apply to all of it when drawn.
class MeshBatch : public Node {
 public:
  MeshBatch() : Node(NodeKind::kMeshBatch) {}

  /// Forgets every quad and keeps the memory for the next frame.
  void clear() {
    for (std::size_t i = 0; i < run_count_; ++i) runs_[i].texture.reset();
    quad_count_ = 0;
    run_count_ = 0;
  }

  /// Writes one quad of `image` as it stands; an image without a texture adds nothing. The
  /// image's visibility, mask and shadow play no part.
  void add(const Image& image) {
    write(image, image.x, image.y, image.scale_x, image.scale_y, image.rotation, image.tint,
          image.alpha);
  }
  /// Writes one quad of `image`'s texture, pivot and blend mode, placed as `at` says; the image
  /// itself is neither read for its place nor changed, so one image serves any number of quads
  /// without a round trip through its fields.
  void add(const Image& image, const Placing& at) {
    write(image, at.x, at.y, at.scale, at.scale, at.rotation, at.tint, at.alpha);
  }

  /// Quads written since the last clear.
  [[nodiscard]] std::size_t quadCount() const { return quad_count_; }
  /// The quads written since the last clear, in drawing order.
  [[nodiscard]] std::span<const BatchQuad> quads() const { return {quads_.data(), quad_count_}; }
  /// The runs of one texture and blend mode, in order; each is one draw call.
  [[nodiscard]] std::span<const BatchRun> runs() const { return {runs_.data(), run_count_}; }

  void addBounds(const Matrix& to_space, BoundsBuilder& bounds) const override;

 private:
  void write(const Image& image, double x, double y, double scale_x, double scale_y,
             double rotation, std::uint32_t tint, double alpha) {
    const Texture& texture = image.texture;
    const std::shared_ptr<GpuTexture>& gpu = texture.gpu();
    if (!gpu) return;
    if (run_count_ == 0 || runs_[run_count_ - 1].texture != gpu ||
        runs_[run_count_ - 1].blend != image.blend) {
      startRun(gpu, image.blend);
    }
    if (quad_count_ == quads_.size()) grow();
    ++runs_[run_count_ - 1].quad_count;
    // The GPU turns the corners and splits the tint: those would cost more than all the rest.
    quads_[quad_count_++] = {static_cast<float>(x),
                             static_cast<float>(y),
                             static_cast<float>(rotation),
                             static_cast<float>(scale_x),
                             static_cast<float>(scale_y),
                             static_cast<float>(image.pivot_x),
                             static_cast<float>(image.pivot_y),
                             texture.u0(),
                             texture.v0(),
                             texture.u1(),
                             texture.v1(),
                             static_cast<float>(tint & 0xFFFFFFU),
                             static_cast<float>(std::clamp(alpha, 0.0, 1.0))};
  }
  void startRun(const std::shared_ptr<GpuTexture>& texture, BlendMode blend);
  void grow();

  std::vector<BatchQuad> quads_;  // Sized to the most quads ever held.
  std::vector<BatchRun> runs_;    // Sized to the most runs ever held.
  std::size_t quad_count_ = 0;
  std::size_t run_count_ = 0;
};

}  // namespace display
