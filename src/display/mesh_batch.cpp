/*
 * Opens runs, enlarges the storage and measures the quads of a batch that is refilled in place.
 */
#include "display/mesh_batch.hpp"

#include <algorithm>
#include <cmath>

#include "display/gpu_texture.hpp"

namespace display {

namespace {
constexpr std::size_t kFirstQuads = 64;
}

// Must come before the run's first quad is stored, since first_quad is the count so far. A reused
// slot gets all its fields rewritten.
void MeshBatch::startRun(const std::shared_ptr<GpuTexture>& texture, BlendMode blend) {
  if (run_count_ == runs_.size()) runs_.resize(std::max<std::size_t>(8, runs_.size() * 2));
  BatchRun& run = runs_[run_count_++];
  run.texture = texture;
  run.blend = blend;
  run.first_quad = quad_count_;
  run.quad_count = 0;
}

// Room goes from 0 to 64 quads, then doubles, so refills soon stop allocating.
void MeshBatch::grow() { quads_.resize(std::max(kFirstQuads, quads_.size() * 2)); }

void MeshBatch::addBounds(const Matrix& to_space, BoundsBuilder& bounds) const {
  for (const BatchRun& run : runs()) {
    for (const BatchQuad& quad : quads().subspan(run.first_quad, run.quad_count)) {
      const double rotation = quad.rotation;
      const double cosine = std::cos(rotation);
      const double sine = std::sin(rotation);
      const Matrix place{cosine * quad.scale_x,
                         sine * quad.scale_x,
                         -sine * quad.scale_y,
                         cosine * quad.scale_y,
                         quad.x,
                         quad.y};
      // The texture region times the full texture size gives pixels: u from 0.25 to 0.75 of 512 is
      // 256 wide.
      const double width = (static_cast<double>(quad.u1) - quad.u0) * run.texture->width;
      const double height = (static_cast<double>(quad.v1) - quad.v0) * run.texture->height;
      bounds.addRect(
          {-static_cast<double>(quad.pivot_x), -static_cast<double>(quad.pivot_y), width, height},
          place.then(to_space));
    }
  }
}

}  // namespace display
