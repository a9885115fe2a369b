#include "display/mesh_batch.hpp"

#include <algorithm>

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

void MeshBatch::grow() { vertices_.resize(std::max(kFirstQuads * 4, vertices_.size() * 2)); }

void MeshBatch::addBounds(const Matrix& to_space, BoundsBuilder& bounds) const {
  for (const Vertex& vertex : vertices()) {
    bounds.add(to_space.apply({static_cast<double>(vertex.x), static_cast<double>(vertex.y)}));
  }
}

}  // namespace display
