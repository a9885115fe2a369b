#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace core {

/// The on-screen debug lines of development builds: only the newest 32 stay. A final build
/// keeps none.
class DebugLines {
 public:
  static constexpr std::size_t kKept = 32;

  struct Line {
    std::string text;
    std::uint32_t colour;
  };

  explicit DebugLines(bool final_build) : final_build_(final_build) {}

  /// debug: adds a line (development builds only).
  void debug(std::string text, std::uint32_t colour = 0xFFFFFF) {
    if (final_build_) return;
    lines.push_back({std::move(text), colour});
    if (lines.size() > kKept) lines.pop_front();
    changed = true;
  }

  std::deque<Line> lines;  ///< debug_txt, oldest first.
  bool changed = false;    ///< debug_changed: the frame loop redraws them and clears it.

 private:
  bool final_build_;
};

}  // namespace core
