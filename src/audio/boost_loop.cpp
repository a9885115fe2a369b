/*
 * Keeps one looping channel whose volume follows bs_v. start makes the sound and the channel, step
 * moves bs_v and passes it on through applyLoudness, and pause stops the channel but keeps bs_ch,
 * which resume tests before it starts the loop again.
 */
#include "audio/boost_loop.hpp"

#include <algorithm>

namespace audio {
namespace {

constexpr std::string_view kBoostSound = "library/boost_wav";
constexpr double kQuietVolume = 0.001;  // bs_quiet_v
constexpr double kLoudVolume = 0.115;   // bs_loud_v
constexpr double kSwellTicks = 90;      // From quiet to loud while boosting.
constexpr double kDecayTicks = 35;      // From loud to quiet after it.

}  // namespace

void BoostLoop::start() {
  if (!bs_s) bs_s = links_.files.load(kBoostSound);
  if (!links_.prefs.sound_enabled) return;
  playLoop(kQuietVolume);
  bs_v = 0;
}

void BoostLoop::drop() { stopAndDrop(bs_ch); }

void BoostLoop::step() {
  const auto& own = links_.world.snake;
  if (!own) return;
  const double vfr = links_.clock.vfr;
  // The clamps below land bs_v exactly on 1 or 0, where the inner tests end the volume calls. At
  // vfr 1 the rise takes about 90 steps, the fall about 35.
  if (links_.world.snake_wmd && own->tsp > own->fsp) {
    if (bs_v < 1) {
      bs_v = std::min(1.0, bs_v + vfr / kSwellTicks);
      applyLoudness();
    }
  } else if (bs_v > 0) {
    bs_v = std::max(0.0, bs_v - vfr / kDecayTicks);
    applyLoudness();
  }
}

void BoostLoop::pause() {
  if (bs_ch) bs_ch->stop();
}

void BoostLoop::resume() {
  if (bs_ch) playLoop(0);
}

void BoostLoop::applyLoudness() {
  if (bs_ch) bs_ch->setVolume((bs_v - kQuietVolume) * kLoudVolume + kQuietVolume);
}

void BoostLoop::playLoop(double volume) {
  if (bs_ch) bs_ch->stop();
  bs_ch = links_.files.play(bs_s, {.volume = volume, .loop = true});
}

}  // namespace audio
