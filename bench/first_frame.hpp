#pragma once

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace bench {

/// Prints when the first frame was shown, as nanoseconds of the wall clock, and the resident
/// memory at that moment, MB: `first_frame_ns <ns> resident_mb <mb>`.
inline void reportFirstFrame() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  double resident_kb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) resident_kb = std::stod(line.substr(6));
  }
  std::printf("first_frame_ns %lld resident_mb %.1f\n",
              static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
              resident_kb / 1000);
  std::fflush(stdout);
}

}  // namespace bench
