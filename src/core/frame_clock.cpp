/*
 * Measures each frame's elapsed time in 8 ms ticks and keeps the running tick clock that motion
 * uses. The calls build on one another within a frame: the clock reading gives ctm, the tick count
 * is its distance from ltm, the clamp then moves ltm up to ctm, and the lag step scales the result
 * and adds it to fr.
 */
#include "core/frame_clock.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core {
namespace {

constexpr double kTickMs = 8;
constexpr double kMaxStallTicks = 21;
constexpr double kOfflineStretch = 1.3;
constexpr double kMaxTicks = 120;
constexpr double kPingOverdueMs = 750;
constexpr double kLagSlowdown = 0.85;
constexpr double kLagFloor = 0.3;
constexpr double kLagRecovery = 0.05;
constexpr double kSlowFrameMs = 50;

}  // namespace

FrameClock::FrameClock(const platform::Clock& clock) : ltm(clock.now()), clock_(clock) {}

void FrameClock::readClock() {
  ctm = clock_.now();
  // lfrctm is still 0 at the first reading, so fretm stays 0 then instead of holding the whole
  // time since the start.
  if (lfrctm > 0) fretm = ctm - lfrctm;
  lfrctm = ctm;
}

void FrameClock::countFrame() {
  if (ccfr < 8) ++ccfr;
  if (ctm < ltm) ctm = ltm;
  raw_vfr = (ctm - ltm) / kTickMs;
  vfr = raw_vfr;
}

void FrameClock::clampTicks(bool single_player) {
  vfr = std::clamp(vfr, 0.0, kMaxStallTicks);
  if (single_player) vfr *= kOfflineStretch;
  ltm = ctm;
}

void FrameClock::applyLag(const LagInputs& in) {
  if (!in.choosing_skin) {
    if (!lagging && wfpr && ctm - last_ping_mtm > kPingOverdueMs && !in.want_play &&
        !in.want_close_socket) {
      lagging = true;
    }
    if (lagging) {
      // From 1 the factor reaches the floor of 0.3 on the eighth lagging frame; the way back takes
      // about 14 frames.
      lag_mult = std::max(kLagFloor, lag_mult * kLagSlowdown);
    } else if (lag_mult < 1) {
      lag_mult = std::min(1.0, lag_mult + kLagRecovery);
    }
  }
  if (!in.want_close_socket) vfr *= lag_mult;
  vfr = std::min(vfr, kMaxTicks);
  lfr = fr;
  fr += vfr;
  frb = static_cast<long long>(std::floor(fr));
  // Flooring both clocks carries the fractions over: fr going from 10.7 to 12.1 yields 12 - 10 = 2
  // whole ticks, although vfr is 1.4.
  const auto before = static_cast<long long>(std::floor(lfr));
  vfrb =
      static_cast<int>(std::clamp<long long>(frb - before, 0, static_cast<long long>(kMaxTicks)));
}

void FrameClock::endFrame() {
  vfr = 0;
  vfrb = 0;
}

void FrameClock::monitorFrame() {
  const double oefetm = clock_.now() - ctm;
  oefepos = (oefepos + 1) % 8;
  oefetms[oefepos] = oefetm;
  // The position wraps to 0 on every eighth call, when all eight entries are new since the last
  // report.
  if (oefepos != 0) return;
  std::string line = "oefetm ";
  bool any = false;
  for (double ms : oefetms) {
    if (ms > kSlowFrameMs) {
      char written[32];
      const auto end = std::to_chars(written, written + sizeof written, ms).ptr;
      line += "  ";
      line.append(written, end);
      any = true;
    }
  }
  if (any) on_slow_frames(line);
}

void FrameClock::pingAnswered() {
  wfpr = false;
  lagging = false;
}

void FrameClock::resetLag() { lag_mult = 1; }

}  // namespace core
