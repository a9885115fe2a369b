#include "display/mesh_batch.hpp"

#include <algorithm>
#include <cmath>

namespace display {

namespace {
constexpr std::size_t kFirstQuads = 64;
}

void MeshBatch::startRun(const std::shared_ptr<GpuTexture>& texture, BlendMode blend) {
  if (run_count_ == runs_.size()) runs_.resize(std::max<std::size_t>(8, runs_.size() * 2));
  BatchRun& run = runs_[run_count_++];
  run.texture = texture;
  run.blend = blend;
  run.first_quad = quad_count_;
  run.quad_count = 0;
}

void MeshBatch::grow() { quads_.resize(std::max(kFirstQuads, quads_.size() * 2)); }

void MeshBatch::addBounds(const Matrix& to_space, BoundsBuilder& bounds) const {
  for (const BatchQuad& quad : quads()) {
    const double rotation = quad.rotation;
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    const Matrix place{cosine * quad.scale_x,
                       sine * quad.scale_x,
                       -sine * quad.scale_y,
                       cosine * quad.scale_y,
                       quad.x,
                       quad.y};
    bounds.addRect({quad.left, quad.top, quad.right - quad.left, quad.bottom - quad.top},
                   to_space * place);
  }
}

}  // namespace display
