#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/clock.hpp"

namespace core {

/// Turns real time into the 8 ms ticks that all motion counts in, stretched offline and slowed
/// by network lag. Its steps in the frame loop: readClock (step 1), countFrame (step 5),
/// clampTicks (step 7), applyLag (step 11), endFrame (step 46), monitorFrame (step 47).
class FrameClock {
 public:
  explicit FrameClock(const platform::Clock& clock);

  /// Step 1: ctm from the clock, and the real time since the last frame start.
  void readClock();
  /// Step 5: counts the frame and takes the raw elapsed ticks (never negative).
  void countFrame();
  /// Step 7: limits a stall to 21 ticks, stretches offline time by 1.3.
  void clampTicks(bool single_player);
  /// What the lag factor depends on.
  struct LagInputs {
    bool choosing_skin = false;
    bool want_play = false;
    bool want_close_socket = false;
  };
  /// Step 11: the lag factor, vfr times it, and the whole ticks vfrb.
  void applyLag(const LagInputs& inputs);
  /// Step 46: no elapsed time between frames.
  void endFrame();
  /// Step 47: the frame-time monitor; every 8th frame it reports frames over 50 ms.
  void monitorFrame();
  /// The ping reply arrived: lag ends and the factor climbs back.
  void pingAnswered();
  /// Back to real time (a game ends or resets).
  void resetLag();

  double ctm = 0;            ///< Start of this frame, ms since the app started.
  double ltm;                ///< Clock of the previous tick computation, ms.
  double lfrctm = 0;         ///< Start of the previous frame, ms.
  double fretm = 0;          ///< Real time between the last two frame starts, ms.
  int ccfr = 0;              ///< Frames run, counted up to 8.
  double raw_vfr = 0;        ///< This frame's elapsed ticks before any clamp (the mascot reads it).
  double vfr = 0;            ///< Ticks elapsed in this frame, fractional; 0 between frames.
  double fr = 0;             ///< Running tick clock: the sum of every frame's vfr.
  double lfr = 0;            ///< fr before this frame.
  long long frb = 0;         ///< Whole part of fr.
  int vfrb = 0;              ///< Whole ticks completed in this frame, 0..120; 0 between frames.
  bool lagging = false;      ///< A ping reply is overdue.
  double lag_mult = 1;       ///< The lag factor, 0.3..1.
  bool wfpr = false;         ///< A ping awaits its reply.
  double last_ping_mtm = 0;  ///< When the last ping was sent, ms.
  std::array<double, 8> oefetms{};  ///< Durations of the last 8 frames, ms.
  int oefepos = 0;

  /// Hears the frame-time monitor's line ("oefetm" and the slow frames); the app sends it to the
  /// debug lines of development builds.
  std::function<void(const std::string&)> on_slow_frames = [](const std::string&) {};

 private:
  const platform::Clock& clock_;
};

}  // namespace core
