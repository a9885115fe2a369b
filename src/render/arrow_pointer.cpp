/*
 * Draws the arrow that points from the own snake's head toward the finger, with a second, pulsing
 * image in the add batch while boosting. The values are copied out of the fingers before a redraw,
 * the step reads that copy and may change it, and the changes go back to the fingers afterwards,
 * so the three calls must run in that order.
 */
#include "render/arrow_pointer.hpp"

#include <cmath>

#include "render/world_images.hpp"

namespace render {
namespace {

constexpr int kArrowMode = 2;
constexpr double kDeadPushPower = 2.5;
constexpr double kDeadPush = 260;
constexpr double kBaseScale = 0.5;
constexpr double kBoostScale = 0.25;

}  // namespace

void takePointerValues(PointerValues& pointer, const input::Fingers& fingers,
                       const input::Controls& controls) {
  pointer.playing_as_control_mode = controls.playing_as_control_mode;
  pointer.finger_count = static_cast<int>(fingers.fingers.size());
  pointer.had_fingers = fingers.had_fingers;
  pointer.have_fingers_for_motion = fingers.have_fingers_for_motion;
  pointer.fings_rx = fingers.fings_rx;
  pointer.fings_ry = fingers.fings_ry;
  pointer.arrow_dead_fr = fingers.arrow_dead_fr;
  pointer.twang = fingers.twang;
  pointer.accel_a = fingers.accel_a;
  pointer.accel_fr = fingers.accel_fr;
  pointer.arrow_a = fingers.arrow_a;
}

void handBackPointerValues(const PointerValues& pointer, input::Fingers& fingers) {
  if (pointer.finger_count == 0) fingers.fingers.clear();
  fingers.had_fingers = pointer.had_fingers;
}

ArrowPointer::ArrowPointer(const Links& links, const atlas::GameTextureContainer* arrow)
    : links_(links) {
  const double half_height = arrow != nullptr ? arrow->texture.height() / 2 : 0;
  arrow_ii = imageOf(arrow, 1, half_height);
  arrow_add_ii = imageOf(arrow, 1, half_height);
}

void ArrowPointer::step() {
  PointerValues& pointer = links_.pointer;
  if (pointer.playing_as_control_mode != kArrowMode) return;
  display::MeshBatch& batch = *links_.layers.arrow_batch;
  display::MeshBatch& add_batch = *links_.layers.arrow_add_batch;
  const auto& own = links_.world.snake;
  if (pointer.finger_count > 0) {
    if (!own || own->dead) {
      // The batches stay untouched here. The cleared count empties the finger list on the way
      // back, so a later step reaches the branch below and clears them if `had_fingers` is set.
      pointer.finger_count = 0;
      return;
    }
    batch.clear();
    add_batch.clear();
    double x = pointer.fings_rx, y = pointer.fings_ry;
    if (!pointer.have_fingers_for_motion) {
      // The power keeps the push small at first: 0.25 gives 0.03125 * 260, about 8 units, and 1
      // gives the full 260.
      const double push = std::pow(pointer.arrow_dead_fr, kDeadPushPower) * kDeadPush;
      x += std::cos(pointer.twang) * push;
      y += std::sin(pointer.twang) * push;
    }
    // The angle comes from the place before the push, so the push moves the arrow without turning
    // it.
    const double rotation = std::atan2(pointer.fings_ry, pointer.fings_rx);
    const double scale = kBaseScale + kBoostScale * pointer.accel_a;
    for (display::Image* image : {arrow_ii.get(), arrow_add_ii.get()}) {
      image->x = x;
      image->y = y;
      image->scale_x = image->scale_y = scale;
      image->rotation = rotation;
      image->tint = own->arrow_color;
    }
    arrow_ii->alpha = pointer.arrow_a;
    batch.add(*arrow_ii);
    if (pointer.arrow_a > 0 && pointer.accel_a > 0) {
      // The cosine term swings between 0 and 1: full at phase 0, gone at pi.
      arrow_add_ii->alpha =
          pointer.arrow_a * pointer.accel_a * (0.5 + 0.5 * std::cos(pointer.accel_fr));
      add_batch.add(*arrow_add_ii);
    }
  } else if (pointer.had_fingers) {
    batch.clear();
    add_batch.clear();
    // Dropping the flag makes the clearing happen once, not in every step without fingers.
    pointer.had_fingers = false;
  }
}

}  // namespace render
