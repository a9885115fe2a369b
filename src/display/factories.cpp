/*
 * Creates images, mesh batches and containers under shared ownership, the form in which Container
 * takes its children.
 */
#include "display/factories.hpp"

namespace display {

std::shared_ptr<Image> newImage(Texture texture) {
  return std::make_shared<Image>(std::move(texture));
}

std::shared_ptr<MeshBatch> newMeshBatch() { return std::make_shared<MeshBatch>(); }

std::shared_ptr<Container> newSprite() { return std::make_shared<Container>(); }

}  // namespace display
