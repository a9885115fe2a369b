/*
 * Counts frames and, once the due time has passed, writes totals gathered from the world's lists
 * and clears both per-period counters, its own and the world's nfps.
 */
#include "core/frame_trace.hpp"

#include <string>

namespace core {
namespace {

constexpr double kPeriodMs = 1000;

}  // namespace

void FrameTrace::step(double ctm, int sbic) {
  ++fps;
  if (ctm <= nfctm) return;
  // Counted from this frame and not from the old due time, so a long stall is followed by one
  // report, not by several.
  nfctm = ctm + kPeriodMs;
  std::size_t points = 0;
  int in_view = 0;
  for (const SnakePtr& snake : world_.snakes) {
    points += snake->pts.size();
    if (snake->iiv) ++in_view;
  }
  trace_.write("approx FPS: " + std::to_string(fps) +
               "   foods length: " + std::to_string(world_.foods.size()) + "   snakes.length: " +
               std::to_string(world_.snakes.size()) + "   snake points: " + std::to_string(points) +
               "   new foods per sec: " + std::to_string(world_.nfps) +
               "   snakes in view: " + std::to_string(in_view));
  trace_.write("  snake batch image count: " + std::to_string(sbic));
  if (world_.snake) trace_.write("  snake.pts.length: " + std::to_string(world_.snake->pts.size()));
  fps = 0;
  world_.nfps = 0;
}

}  // namespace core
