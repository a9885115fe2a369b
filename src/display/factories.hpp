#pragma once

#include <memory>

#include "display/mesh_batch.hpp"
#include "display/node.hpp"
#include "display/texture.hpp"

namespace display {

// The display tree has no hit-testing of its own: touches reach the game only through its
// touch regions, so nothing made here ever takes one.

/// A new image of `texture`, untouchable.
[[nodiscard]] std::shared_ptr<Image> newImage(Texture texture);
/// A new, empty mesh batch, untouchable.
[[nodiscard]] std::shared_ptr<MeshBatch> newMeshBatch();
/// A new, empty container, untouchable.
[[nodiscard]] std::shared_ptr<Container> newSprite();

}  // namespace display
