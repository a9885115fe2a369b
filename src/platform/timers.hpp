#pragma once

#include <cstdint>
#include <functional>

namespace platform {

/// One-shot timers, fired from the main loop between frames.
class Timers {
 public:
  using Id = std::uint64_t;

  virtual ~Timers() = default;
  /// Calls `action` once, `delay_ms` from now; the id can cancel it until then.
  virtual Id after(double delay_ms, std::function<void()> action) = 0;
  /// Forgets a timer that has not fired; an unknown or fired id is ignored.
  virtual void cancel(Id id) = 0;
};

}  // namespace platform
