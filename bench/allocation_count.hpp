#pragma once

#include <cstdint>

namespace bench {

/// How many times this program has asked for heap memory through operator new so far.
[[nodiscard]] std::uint64_t allocationCount();

}  // namespace bench
