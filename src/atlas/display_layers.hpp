#pragma once

#include <memory>

#include "display/mesh_batch.hpp"
#include "display/node.hpp"
#include "display/renderer.hpp"

namespace atlas {

/// The layers and mesh batches of the display tree under the root, each living for the whole
/// run. Fields are listed in drawing order, depth first.
struct DisplayLayers {
  /// Builds the tree under `starfield`: `all_layer` and `keyboard_layer` scaled by
  /// `force_game_scale`; `debug_batch` only in development builds.
  DisplayLayers(display::Container& starfield, double force_game_scale, bool development);

  std::shared_ptr<display::Container> all_layer;         ///< The whole interface but the keyboard.
  std::shared_ptr<display::Container> gameholder_layer;  ///< The game view.
  std::shared_ptr<display::Container> bg_layer;          ///< The tiled background.
  std::shared_ptr<display::Container> bg_fg_layer;       ///< The background overlay.
  std::shared_ptr<display::Container> game_layer;        ///< The world, moved by the camera.
  std::shared_ptr<display::MeshBatch> moving_outline_food_batch;
  std::shared_ptr<display::MeshBatch> moving_food_batch;  ///< Additive.
  std::shared_ptr<display::MeshBatch> name_batch;
  std::shared_ptr<display::MeshBatch> snake_batch;
  std::shared_ptr<display::Container> border_layer;
  std::shared_ptr<display::MeshBatch> border_batch;  ///< In no tree: drawn into a render texture.
  std::shared_ptr<display::MeshBatch> prey_batch;    ///< Additive.
  std::shared_ptr<display::MeshBatch> snake_add_batch;  ///< Additive: boost glow.
  std::shared_ptr<display::MeshBatch> accessories_batch;
  std::shared_ptr<display::Container> stats_layer;      ///< The in-game display.
  std::shared_ptr<display::Container> stats_add_layer;  ///< Additive in-game texts.
  std::shared_ptr<display::Container> login_layer;      ///< The main menu.
  std::shared_ptr<display::Container> skin_layer;       ///< Hidden at first.
  std::shared_ptr<display::Container> skin_back_layer;
  std::shared_ptr<display::Container> skin_front_layer;
  std::shared_ptr<display::Container> settings_layer;  ///< Hidden at first.
  std::shared_ptr<display::Container> settings_bg_layer;
  std::shared_ptr<display::Container> settings_back_layer;
  std::shared_ptr<display::Container> settings_front_layer;
  std::shared_ptr<display::Container> settings_text_layer;
  std::shared_ptr<display::Container> servers_layer;  ///< Hidden at first.
  std::shared_ptr<display::Container> servers_back_layer;
  std::shared_ptr<display::Container> servers_front_layer;
  std::shared_ptr<display::Container> servercode_layer;  ///< Hidden at first.
  std::shared_ptr<display::Container> servercode_back_layer;
  std::shared_ptr<display::Container> servercode_front_layer;
  std::shared_ptr<display::MeshBatch> sid_batch;        ///< The typed server code.
  std::shared_ptr<display::MeshBatch> arrow_batch;      ///< The arrow pointer.
  std::shared_ptr<display::MeshBatch> arrow_add_batch;  ///< Additive: its boost glow.
  std::shared_ptr<display::MeshBatch> debug_batch;  ///< Additive; development builds, else null.
  std::shared_ptr<display::Container> bubble_shadow_layer;
  std::shared_ptr<display::Container> bubble_glow_layer;  ///< Screen blend.
  std::shared_ptr<display::Container> bubble_text_layer;
  std::shared_ptr<display::Container> keyboard_layer;  ///< Above all; hidden at first.
};

/// Draws a black quad and, over it, a blue one clipped by a lens-shaped mask, and reads the
/// blue of a pixel outside the lens: 0 where the mask clips, 11 where it does not. Leaves
/// `root` as it was. With `masked` false the mask is left off, as a GPU that ignores it would.
[[nodiscard]] int maskProbeBlue(display::Container& root, display::Renderer& renderer,
                                bool masked = true);
/// The stencil-mask self-test: true when this GPU does not clip by masks.
[[nodiscard]] bool masksAreBroken(display::Container& root, display::Renderer& renderer);

}  // namespace atlas
