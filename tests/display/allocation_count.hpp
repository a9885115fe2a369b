#pragma once

#include <cstdint>

namespace display {

/// How many times this program has called operator new so far.
[[nodiscard]] std::uint64_t allocationCount();

}  // namespace display
