#pragma once

#include <memory>

#include "audio/sound_files.hpp"
#include "core/frame_clock.hpp"
#include "core/preferences.hpp"
#include "core/world.hpp"
#include "platform/sound.hpp"

namespace audio {

/// The loop that swells while the own snake boosts. It plays through a whole game; its frame
/// step: step (step 9, after the name fade).
class BoostLoop {
 public:
  struct Links {
    const SoundFiles& files;
    const core::Preferences& prefs;
    const core::World& world;
    const core::FrameClock& clock;
  };
  explicit BoostLoop(const Links& links) : links_(links) {}
  BoostLoop(const BoostLoop&) = delete;
  BoostLoop& operator=(const BoostLoop&) = delete;
  ~BoostLoop() { drop(); }

  /// A game starts: makes the sound once and, with sound on, starts the loop at its quiet volume.
  void start();
  /// Stops the loop for good (the game music ends or fades).
  void drop();
  /// Step 9, while the own snake exists: the loudness follows the boost.
  void step();
  /// The app becomes inactive: the loop stops, and is remembered when it played.
  void pause();
  /// The app is active again: a remembered loop starts over, silent until the loudness changes.
  void resume();

  double bs_v = 0;                           ///< Boost loudness, 0 quiet to 1 loud.
  std::shared_ptr<platform::Sound> bs_s;     ///< The loop's sound, made at the first game.
  std::shared_ptr<platform::Channel> bs_ch;  ///< Its channel; none outside a game.

 private:
  void applyLoudness();
  void playLoop(double volume);

  Links links_;
};

}  // namespace audio
