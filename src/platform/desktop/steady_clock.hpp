#pragma once

#include <chrono>

#include "platform/clock.hpp"

namespace platform::desktop {

/// The monotonic clock of the machine, counted from this object's making.
class SteadyClock : public Clock {
 public:
  [[nodiscard]] double now() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform::desktop
