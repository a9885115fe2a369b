// An hour of offline play on the fake clock: a finger held on the screen circles slowly, so the
// own snake turns, eats and in time dies; each ended game is followed by a new one. Prints, for
// every game minute, the resident memory, the heap as the allocator counts it (the blocks in use,
// and the freed ones it keeps), the part of the heap in use that came from operator new, and the
// allocations; then the growth after the first minute.
//
// The heap in use is every library's: with no GPU the GL driver keeps its textures, buffers and
// compiled shaders in the process, and it allocates with malloc, as Cairo and SDL do. What came
// from operator new is this program's own containers and records (and the C++ libraries'), so it
// tells a growth of ours from one of the driver's. The free heap is memory the allocator keeps for
// reuse: it is resident, but no one holds it.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "bench/game_app.hpp"
#include "display/allocation_count.hpp"

namespace {

constexpr int kMinutes = 60;
constexpr int kFramesPerMinute = 60 * 60;
constexpr double kFingerTurn = 0.01;  // Radians a frame: a full circle in about ten seconds.
constexpr double kFingerReach = 120;  // From the screen's centre, stage px.
constexpr int kFingerId = 2;
constexpr double kMb = 1e6;

/// Resident memory of this process, MB.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMb;
}

/// The memory figures of one moment, MB.
struct Memory {
  double resident = 0;
  double heap_in_use = 0;  ///< Blocks handed out, the large ones mapped on their own included.
  double heap_free = 0;    ///< Freed blocks that the allocator keeps.
  double ours = 0;         ///< The part of the heap in use that operator new handed out.

  static Memory now() {
    const struct mallinfo2 heap = mallinfo2();
    return {residentMb(), static_cast<double>(heap.uordblks + heap.hblkhd) / kMb,
            static_cast<double>(heap.fordblks) / kMb,
            static_cast<double>(display::allocatedBytes()) / kMb};
  }
};

}  // namespace

/// Usage: noodleboop-hour [MINUTES] (60 by default).
int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::atoi(argv[1]) : kMinutes;
  if (minutes < 1) {
    std::fprintf(stderr, "usage: noodleboop-hour [MINUTES]\n");
    return 2;
  }
  try {
    bench::GameApp app;
    app.playOffline();
    const double centre_x = app.stage.stage_width / 2.0;
    const double centre_y = app.stage.stage_height / 2.0;
    app.stage.touchBegin(kFingerId, centre_x, centre_y);
    double angle = 0;
    int games = 1;
    Memory first;
    Memory most;
    std::printf("minute  resident_mb  heap_in_use_mb  heap_free_mb  new_in_use_mb  allocations\n");
    for (int minute = 1; minute <= minutes; ++minute) {
      const std::uint64_t allocations_before = display::allocationCount();
      for (int frame = 0; frame < kFramesPerMinute; ++frame) {
        if (!app.main->state.playing) {
          app.stage.touchEnd(kFingerId, centre_x, centre_y);
          app.playOffline();
          app.stage.touchBegin(kFingerId, centre_x, centre_y);
          ++games;
        }
        angle += kFingerTurn;
        app.stage.touchMove(kFingerId, centre_x + kFingerReach * std::cos(angle),
                            centre_y + kFingerReach * std::sin(angle));
        app.frames(1);
      }
      const Memory m = Memory::now();
      if (minute == 1) first = m;
      most.resident = std::max(most.resident, m.resident);
      most.heap_in_use = std::max(most.heap_in_use, m.heap_in_use);
      most.ours = std::max(most.ours, m.ours);
      std::printf("%6d  %11.1f  %14.1f  %12.1f  %13.1f  %11llu\n", minute, m.resident,
                  m.heap_in_use, m.heap_free, m.ours,
                  static_cast<unsigned long long>(display::allocationCount() - allocations_before));
      std::fflush(stdout);  // A long run shows its minutes as they pass, into a file too.
    }
    std::printf(
        "games %d; after the first minute: resident %.1f MB, heap in use %.1f MB, from operator "
        "new %.1f MB; growth to the most of a later minute: %.1f, %.1f and %.1f MB\n",
        games, first.resident, first.heap_in_use, first.ours, most.resident - first.resident,
        most.heap_in_use - first.heap_in_use, most.ours - first.ours);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "noodleboop-hour: %s\n", error.what());
    return 1;
  }
}
