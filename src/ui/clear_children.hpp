#pragma once

#include "display/node.hpp"

namespace ui {

/// Takes every child out of `container`. Container::removeChildren on main skips every other
/// child outside a walk (it erases while it counts up), so it is repeated until none is left.
inline void clearChildren(display::Container& container) {
  while (container.childCount() > 0) container.removeChildren();
}

}  // namespace ui
