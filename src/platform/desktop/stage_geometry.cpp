/*
 * Pure arithmetic between a window's shape and the stage: one function sizes the stage from its
 * fixed short side, the other picks the matching orientation.
 */
#include "platform/desktop/stage_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace platform::desktop {

StageFit fitStage(int real_width, int real_height, int stage_short) {
  const int real_short = std::max(1, std::min(real_width, real_height));
  // A 1920×1080 window with a short side of 720 gives scale 1.5 and a 1280×720 stage.
  const double scale = static_cast<double>(real_short) / std::max(1, stage_short);
  // The short side is exact; the long side rounds to the nearest stage pixel.
  auto toStage = [&](int real) {
    return real == real_short ? stage_short : static_cast<int>(std::lround(real / scale));
  };
  return StageFit{std::max(1, toStage(real_width)), std::max(1, toStage(real_height)), scale};
}

Orientation orientationForShape(Orientation previous, int width, int height) {
  const bool landscape = width > height;
  // A square window counts as portrait.
  if (isLandscape(previous) == landscape) return previous;
  // The pairs mirror each other, so reshaping there and back restores the first orientation.
  switch (previous) {
    case Orientation::kUpright: return Orientation::kTurnedRight;
    case Orientation::kTurnedRight: return Orientation::kUpright;
    case Orientation::kUpsideDown: return Orientation::kTurnedLeft;
    case Orientation::kTurnedLeft: return Orientation::kUpsideDown;
  }
  return previous;
}

}  // namespace platform::desktop
