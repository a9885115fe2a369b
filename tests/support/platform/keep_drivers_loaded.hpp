#pragma once

#include <dlfcn.h>

#include <fstream>
#include <string>

namespace fakes {

/// Keeps every shared library now loaded (the GL driver among them) loaded until the process
/// ends, so that the leak checker can name the driver's own allocations that it never frees.
inline void keepDriversLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
    dlopen(line.substr(slash).c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace fakes
