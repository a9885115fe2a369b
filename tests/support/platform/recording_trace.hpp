#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/trace.hpp"

namespace fakes {

/// A trace that keeps every line, for tests that look at what was logged.
class RecordingTrace : public platform::Trace {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

}  // namespace fakes
