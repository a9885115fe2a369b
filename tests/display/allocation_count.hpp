#pragma once

#include <cstdint>

namespace display {

/// How many times this program has called operator new so far.
[[nodiscard]] std::uint64_t allocationCount();
/// The bytes that operator new has handed out and not yet taken back (whole blocks).
[[nodiscard]] std::uint64_t allocatedBytes();

}  // namespace display
