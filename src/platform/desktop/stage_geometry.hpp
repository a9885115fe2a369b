#pragma once

#include "platform/stage.hpp"

namespace platform::desktop {

/// The stage that fills a window: it keeps the short side it started with, and
/// `pixel_scale` real pixels stand for one stage pixel.
struct StageFit {
  int width = 0;           ///< Stage pixels.
  int height = 0;          ///< Stage pixels.
  double pixel_scale = 1;  ///< Real pixels per stage pixel.
};

/// Fits a stage whose short side is `stage_short` stage pixels to a window of real pixels.
[[nodiscard]] StageFit fitStage(int real_width, int real_height, int stage_short);

/// The orientation after the window took this shape: unchanged while it still fits (landscape
/// when wider than tall, portrait otherwise), else the quarter turn into the other family.
[[nodiscard]] Orientation orientationForShape(Orientation previous, int width, int height);

}  // namespace platform::desktop
