#pragma once

#include <memory>

#include "atlas/control_textures.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "input/controls.hpp"

namespace render {

/// The on-screen controls as images in the HUD layer: the boost button, the joystick's base and
/// knob, and the flip toggle, each centred on its texture. The controls' state lives in
/// input::Controls; these images only show it.
class ControlImages {
 public:
  /// Makes the four images in `stats_layer`, in drawing order.
  ControlImages(display::Container& stats_layer, const atlas::GameControlTextures& textures);

  /// Before the tree is drawn: each image takes its control's place, scale, alpha and
  /// visibility.
  void show(const input::Controls& controls);

  std::shared_ptr<display::Image> boost_ii, joystick_bg_ii, joystick_ii, flippa_ii;
};

}  // namespace render
