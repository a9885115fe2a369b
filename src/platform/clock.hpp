#pragma once

namespace platform {

/// The monotonic clock that all game time comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since the app started; never goes back.
  [[nodiscard]] virtual double now() const = 0;
};

}  // namespace platform
