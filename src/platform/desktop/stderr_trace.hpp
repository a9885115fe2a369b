#pragma once

#include <cstdio>
#include <string_view>

#include "platform/trace.hpp"

namespace platform::desktop {

/// The trace on standard error, one line a write; switched off it prints nothing.
class StderrTrace : public Trace {
 public:
  explicit StderrTrace(bool enabled) : enabled_(enabled) {}

  void write(std::string_view line) override {
    if (!enabled_) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }

 private:
  bool enabled_;
};

}  // namespace platform::desktop
