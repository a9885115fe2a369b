#pragma once

#include <string_view>

namespace platform {

/// The developer's log. Writing to it never changes behaviour.
class Trace {
 public:
  virtual ~Trace() = default;
  /// Writes one line; a sink that is switched off drops it.
  virtual void write(std::string_view line) = 0;
};

}  // namespace platform
