#pragma once

#include "core/tables.hpp"
#include "core/view.hpp"
#include "gaim/records.hpp"

namespace render {

/// What one frame's segment walk of a snake depends on besides the snake.
struct WalkFrame {
  core::WorldRect segment_rect;  ///< sgpx1..sgpy2: segments outside it are not drawn.
  bool skin_screen = false;      ///< The skin screen is open: no head re-spacing.
  int vfrb = 0;                  ///< Whole ticks of this frame, for the angle easing.
};

/// Lays out the drawn body circles (segments) of a snake for one frame: evenly spaced along
/// curves through its body points, re-spaced near the head, culled and given their angles.
/// The snake's `segs` only grow; a warm snake allocates nothing.
class SegmentWalk {
 public:
  static constexpr double kSpacingPerPoint = 36;  ///< mct × lm × sep: segments per body point.
  static constexpr int kMostDistances = 19;       ///< Segments whose gap feeds the re-spacing.

  explicit SegmentWalk(const core::Tables& tables) : tables_(tables) {}

  /// The in-view flag: true when a drawn body point lies in `segment_rect`. A snake coming into
  /// view looks ahead: its eye angles take the heading.
  static bool updateInView(gaim::Snake& snake, const core::WorldRect& segment_rect);

  /// Places segment 0 at the drawn head and the rest along the body until the drawing length
  /// `cfl` runs out; then re-spaces the neck, culls and turns them. Returns how many segments
  /// this frame has (also `lmsgp` + 1). Ends and places only finite positions whatever the
  /// points are: equal points, a head on its newest point, gaps of nothing or of the world.
  int layOut(gaim::Snake& snake, const WalkFrame& frame) const;

 private:
  class Walker;
  void respaceHead(gaim::Snake& snake, int count, int with_distance) const;
  static void cull(gaim::Snake& snake, int count, const core::WorldRect& rect);
  void turn(gaim::Snake& snake, int count, int previous_last, int vfrb) const;

  const core::Tables& tables_;
};

}  // namespace render
