#pragma once

#include <memory>

#include "atlas/display_layers.hpp"
#include "atlas/texture_sheets.hpp"
#include "core/world.hpp"
#include "display/image.hpp"
#include "input/controls.hpp"
#include "input/fingers.hpp"

namespace render {

/// The finger and boost values of the arrow control mode that the pointer shows; the fingers
/// fill them (relative to the drawn head, logical units).
struct PointerValues {
  int playing_as_control_mode = 2;       ///< 2: the arrow mode, the only one with a pointer.
  int finger_count = 0;                  ///< Fingers down on the game view.
  bool had_fingers = false;              ///< Fingers were down in an earlier frame.
  bool have_fingers_for_motion = false;  ///< A finger still steers.
  double fings_rx = 0, fings_ry = 0;     ///< The pointer's place from the drawn head.
  double arrow_dead_fr = 0;              ///< Push of a pointer no finger steers any more.
  double twang = 0;                      ///< The wanted heading, radians.
  double accel_a = 0;                    ///< Boost look 0..1.
  double accel_fr = 0;                   ///< Phase of the boost pulse, radians.
  double arrow_a = 0;                    ///< Alpha of the pointer.
};

/// Takes the fingers' values that the pointer shows, before each redraw.
void takePointerValues(PointerValues& pointer, const input::Fingers& fingers,
                       const input::Controls& controls);
/// Hands back what the pointer's step changed, after the redraw: a finger count it cleared (no
/// live own snake) empties the finger list, and its `had_fingers` is the fingers' own.
void handBackPointerValues(const PointerValues& pointer, input::Fingers& fingers);

/// The arrow mode's pointer: an arrow from the head toward the finger, pulsing while boosting.
class ArrowPointer {
 public:
  struct Links {
    PointerValues& pointer;
    const core::World& world;
    atlas::DisplayLayers& layers;
  };
  /// `arrow` is the pointer's texture (it points to +x from its base at the left).
  ArrowPointer(const Links& links, const atlas::GameTextureContainer* arrow);

  /// Step 2 of a redraw.
  void step();

  std::shared_ptr<display::Image> arrow_ii, arrow_add_ii;

 private:
  Links links_;
};

}  // namespace render
