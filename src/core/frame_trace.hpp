#pragma once

#include "core/world.hpp"
#include "platform/trace.hpp"

namespace core {

/// The once-a-second trace of development builds (step 21): frames, foods, snakes and points.
class FrameTrace {
 public:
  FrameTrace(World& world, platform::Trace& trace, double start_ms)
      : nfctm(start_ms), world_(world), trace_(trace) {}

  /// Counts the frame; once a second writes the lines and starts the food count again. `sbic` is
  /// the renderer's count of snake batch images.
  void step(double ctm, int sbic);

  int fps = 0;   ///< Frames since the last line.
  double nfctm;  ///< When the next line is due, ms.

 private:
  World& world_;
  platform::Trace& trace_;
};

}  // namespace core
