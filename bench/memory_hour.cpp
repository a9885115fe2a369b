// An hour of offline play on the fake clock: a finger held on the screen circles slowly, so the
// own snake turns, eats and in time dies; each ended game is followed by a new one. Prints the
// resident memory and the allocations of every game minute, then the growth after the first.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "bench/game_app.hpp"
#include "display/allocation_count.hpp"

namespace {

constexpr int kMinutes = 60;
constexpr int kFramesPerMinute = 60 * 60;
constexpr double kFingerTurn = 0.01;  // Radians a frame: a full circle in about ten seconds.
constexpr double kFingerReach = 120;  // From the screen's centre, stage px.
constexpr int kFingerId = 2;

/// Resident memory of this process, MB.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace

int main() {
  try {
    bench::GameApp app;
    app.playOffline();
    const double centre_x = app.stage.stage_width / 2.0;
    const double centre_y = app.stage.stage_height / 2.0;
    app.stage.touchBegin(kFingerId, centre_x, centre_y);
    double angle = 0;
    int games = 1;
    double first_minute_mb = 0;
    double most_mb = 0;
    std::printf("minute  resident_mb  allocations\n");
    for (int minute = 1; minute <= kMinutes; ++minute) {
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
      const double mb = residentMb();
      if (minute == 1) first_minute_mb = mb;
      if (mb > most_mb) most_mb = mb;
      std::printf("%6d  %11.1f  %11llu\n", minute, mb,
                  static_cast<unsigned long long>(display::allocationCount() - allocations_before));
    }
    std::printf(
        "games %d; resident after the first minute %.1f MB, at most %.1f MB, growth %.1f MB\n",
        games, first_minute_mb, most_mb, most_mb - first_minute_mb);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "noodleboop-hour: %s\n", error.what());
    return 1;
  }
}
