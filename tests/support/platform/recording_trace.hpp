#pragma once

#include <string>
#include <vector>

#include "platform/trace.hpp"

namespace fakes {

/// A trace that keeps every line.
class RecordingTrace : public platform::Trace {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

}  // namespace fakes
