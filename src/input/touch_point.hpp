#pragma once

namespace input {

/// One phase of a touch as the pipeline's stages see it.
struct TouchPoint {
  int id = 0;          ///< The touch id.
  double sx = 0;       ///< Stage pixels from the left edge.
  double sy = 0;       ///< Stage pixels from the top edge.
  double x = 0;        ///< Logical units from the left edge: sx / force_game_scale.
  double y = 0;        ///< Logical units from the top edge: sy / force_game_scale.
  double event_x = 0;  ///< The event's own x, before the desktop doubling, stage pixels.
  double event_y = 0;  ///< The event's own y, before the desktop doubling, stage pixels.
};

}  // namespace input
