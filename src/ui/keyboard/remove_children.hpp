#pragma once

#include "display/node.hpp"

namespace ui {

/// Takes every child out of `container`, one by one from the last: what
/// display::Container::removeChildren is for, which skips every second child as it stands.
inline void removeAllChildren(display::Container& container) {
  while (container.childCount() > 0) {
    container.removeChild(*container.childAt(container.childCount() - 1));
  }
}

}  // namespace ui
