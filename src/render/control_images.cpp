/*
 * Puts the four control pictures into a layer once and afterwards copies the state of
 * input::Controls onto them. The images keep the last copied state until show runs again.
 */
#include "render/control_images.hpp"

#include "render/world_images.hpp"

namespace render {
namespace {

void showAs(display::Image& image, const input::ControlImage& control) {
  image.x = control.x;
  image.y = control.y;
  image.scale_x = image.scale_y = control.scale;
  image.alpha = control.alpha;
  image.visible = control.visible;
}

std::shared_ptr<display::Image> centredIn(display::Container& layer,
                                          const atlas::GameTextureContainer* texture) {
  auto image = centredImageOf(texture);
  layer.addChild(image);
  return image;
}

}  // namespace

// Members are initialised in the header's declaration order, whatever the order of this list, and
// that decides the order in which the images join the layer.
ControlImages::ControlImages(display::Container& stats_layer,
                             const atlas::GameControlTextures& textures)
    : boost_ii(centredIn(stats_layer, textures.boost_t)),
      joystick_bg_ii(centredIn(stats_layer, textures.joystick_bg_t)),
      joystick_ii(centredIn(stats_layer, textures.joystick_t)),
      flippa_ii(centredIn(stats_layer, textures.flippa_t)) {}

void ControlImages::show(const input::Controls& controls) {
  showAs(*boost_ii, controls.boost);
  showAs(*joystick_bg_ii, controls.joystick_bg);
  showAs(*joystick_ii, controls.joystick);
  showAs(*flippa_ii, controls.flippa);
}

}  // namespace render
