#pragma once

#include <string>
#include <vector>

namespace atlas {

/// The backgrounds in the order the skin screen steps through them, each with whether it is
/// light (the minimap's backdrop is toned by it).
struct BackgroundList {
  BackgroundList();

  std::vector<std::string> bgns;  ///< Names.
  std::vector<bool> bgls;         ///< Light, by the same index.
};

}  // namespace atlas
