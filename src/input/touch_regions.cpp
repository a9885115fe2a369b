/*
 * Keeps a list of rectangles in stage pixels, each tied to a button, and routes touches to the
 * buttons through it. refresh derives the rectangles from the buttons' bounds; press picks one
 * region and stamps it with the touch id, and track and release then find their regions by that
 * id, wherever the touch has moved.
 */
#include "input/touch_regions.hpp"

#include <algorithm>

namespace input {

void TouchRegions::refresh() {
  const double scale = layout_.force_game_scale;
  // A handler run below never touches `btns`: only bounds and flags are read here.
  for (const auto& button : btns) {
    // A button skipped here, or for want of bounds, keeps the region it had; only clearTouchRegion
    // removes one.
    if (button->disabled()) continue;
    auto bounds = button->stageBounds();
    if (!bounds) continue;
    StageRect rect = *bounds;
    if (const double padding = button->touchPadding(); padding != 0) {
      rect.left -= padding * scale;
      rect.top -= padding * scale;
      rect.right += padding * scale;
      rect.bottom += padding * scale;
    }
    // Clamped after the padding is added, so padding cannot push a region back into the edge band.
    if (!button->allowsEdgeTouches()) {
      const double edge = kEdge * scale;
      rect.left = std::max(rect.left, edge);
      rect.top = std::max(rect.top, edge);
      rect.right = std::min(rect.right, layout_.true_ww - edge);
      rect.bottom = std::min(rect.bottom, layout_.true_hh - edge);
    }
    setTouchRegion(button, rect);
  }
}

void TouchRegions::setTouchRegion(const std::shared_ptr<TouchTarget>& button,
                                  const StageRect& rect) {
  for (const auto& region : regions) {
    if (region->tgo == button) {
      // Updating the record in place keeps its touch id during a press and its position in the
      // list, which decides overlaps.
      region->r = rect;
      return;
    }
  }
  auto region = std::make_shared<TouchRegion>();
  region->tgo = button;
  region->r = rect;
  regions.push_back(std::move(region));
}

void TouchRegions::clearTouchRegion(const TouchTarget& button) {
  std::erase_if(regions, [&](const auto& region) { return region->tgo.get() == &button; });
}

std::shared_ptr<TouchRegion> TouchRegions::press(int id, double sx, double sy) {
  // Searched from the back, so where regions overlap the one added last takes the touch.
  for (std::size_t i = regions.size(); i-- > 0;) {
    if (!regions[i]->r.contains(sx, sy)) continue;
    // Held here, the region and its button outlive a handler that clears or kills them.
    std::shared_ptr<TouchRegion> region = regions[i];
    const std::shared_ptr<TouchTarget> button = region->tgo;
    region->id = id;
    region->xx = sx;
    region->yy = sy;
    region->inside = true;
    button->touchDown(*region);
    return region;
  }
  return nullptr;
}

// The regions change through their shared records, so neither walk is const in meaning.
// NOLINTNEXTLINE(readability-make-member-function-const)
void TouchRegions::track(int id, double sx, double sy, bool cancel) {
  // A handler may change the list: walk a copy.
  const auto pressed = regions;
  for (const auto& region : pressed) {
    if (region->id != id) continue;
    const std::shared_ptr<TouchTarget> button = region->tgo;
    if (cancel) region->canceled = true;
    region->xx = sx;
    region->yy = sy;
    // The move is reported outside the rectangle too, with inside false, so the button can follow
    // a touch that slides off.
    region->inside = region->r.contains(sx, sy);
    button->touchMove(*region);
  }
}

// NOLINTNEXTLINE(readability-make-member-function-const)
bool TouchRegions::release(int id, double sx, double sy, bool cancel) {
  const auto pressed = regions;
  for (std::size_t i = pressed.size(); i-- > 0;) {
    const std::shared_ptr<TouchRegion>& region = pressed[i];
    if (region->id != id) continue;
    const std::shared_ptr<TouchTarget> button = region->tgo;
    if (cancel) region->canceled = true;
    region->xx = sx;
    region->yy = sy;
    if (region->r.contains(sx, sy)) {
      // The button gets a last move at the final position before the up, and sees inside as true
      // in both calls. The first region that contains the point ends the walk.
      region->inside = true;
      button->touchMove(*region);
      button->touchUp(*region);
      region->inside = false;
      return true;
    }
    region->inside = false;
    button->touchMove(*region);
    button->touchUp(*region);
  }
  return false;
}

}  // namespace input
