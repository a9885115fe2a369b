#pragma once

#include <functional>
#include <memory>

#include "core/layout.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "render/camera.hpp"
#include "render/world_images.hpp"

namespace render {

/// The ring of light along the world border: pieces laid along the arc near the camera into a
/// render texture that spans the screen's longer side, shown in the border layer.
class BorderRing {
 public:
  static constexpr int kTextureSize = 2048;  ///< border_rt_sz, px.

  struct Links {
    WorldImages& images;
    display::MeshBatch& border_batch;  ///< Drawn only into the render texture.
    display::Container& border_layer;
    const core::View& view;
    const Camera& camera;
    const core::World& world;
    const core::Layout& layout;
  };
  explicit BorderRing(const Links& links) : links_(links) {}

  /// Makes the render texture and its image in the border layer, hidden; needs a GL context.
  void makeTexture();
  /// Redraws the ring while the camera is within 4,000 units of the border, else hides it.
  void draw();

  /// Asks for `batch` to be drawn into the render texture `target`, cleared first, before the
  /// stage is next drawn (the renderer does it; the app waits for a frame that is drawn).
  std::function<void(const display::Node& batch, const display::Texture& target)> on_render =
      [](const display::Node&, const display::Texture&) {};

  bool border_visible = false;  ///< The ring's image is shown.
  display::Texture border_rt;   ///< The ring's render texture.
  std::shared_ptr<display::Image> border_rt_ii;

 private:
  Links links_;
};

}  // namespace render
