#pragma once

#include "core/view.hpp"
#include "core/world.hpp"
#include "display/mesh_batch.hpp"
#include "render/camera.hpp"
#include "render/world_images.hpp"

namespace render {

/// Foods and preys as glowing discs of their colour, culled by the food rectangle. Foods are
/// drawn one by one from the food step as the motion places them; preys by the redraw.
class FoodDrawing {
 public:
  struct Links {
    WorldImages& images;
    display::MeshBatch& moving_outline_food_batch;  ///< Normal: the dark backings.
    display::MeshBatch& moving_food_batch;          ///< Additive: glows or cores.
    display::MeshBatch& prey_batch;                 ///< Additive, above the snakes.
    const core::View& view;
    const Camera& camera;
    const core::Preferences& prefs;
    const core::World& world;
  };
  explicit FoodDrawing(const Links& links) : links_(links) {}

  /// Empties the three batches before the food step (and at a game reset).
  void clear();
  /// One food, at its drawn place for this frame (Motion::on_food_placed).
  void drawFood(const gaim::Food& food);
  /// Every prey, last to first (redraw step 3).
  void drawPreys();

 private:
  Links links_;
};

}  // namespace render
