#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/boost_loop.hpp"
#include "audio/music.hpp"
#include "audio/sound_effects.hpp"
#include "audio/sound_files.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/preferences.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/words.hpp"
#include "core/world.hpp"
#include "platform/desktop/openal_sound_device.hpp"
#include "skins/wardrobe.hpp"
#include "support/platform/fake_clock.hpp"
#include "zembo/random.hpp"

namespace audio_rig {

namespace fs = std::filesystem;

constexpr std::size_t kFramesPerMs = platform::kSoundRate / 1000;
constexpr double kIntroHz = 300;
constexpr double kLoopHz = 600;
constexpr double kOldSongHz = 440;
constexpr double kIntroMs = 500;

/// The pitch of song index i's tone, Hz.
inline double songHz(int index) { return 200 + 40.0 * index; }

/// An asset folder for the tests: the music is made of plain tones, one pitch for each song and
/// for the menu's intro and loop, so that what plays can be told by ear; the effects are the
/// game's own.
class TestAssets {
 public:
  TestAssets() : folder_(fs::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_ / "songs");
    fs::create_directories(folder_ / "library");
    for (int index = 0; index < audio::Music::kSongs; ++index) {
      tone("songs/" + std::to_string(index + 1), 3, songHz(index));
    }
    tone("library/gs_old", 4, kOldSongHz);
    tone("library/menu_intro_wav", kIntroMs / 1000, kIntroHz);
    tone("library/menu_wav", 1, kLoopHz);
    const fs::path built = ASSET_DIR;
    for (const char* folder : {"bloops", "foods_1", "foods_2"}) {
      fs::create_directory_symlink(built / folder, folder_ / folder);
    }
    for (const char* name : {"library/boost_wav.mp3", "library/button_pop_wav.mp3"}) {
      fs::create_symlink(built / name, folder_ / name);
    }
  }
  TestAssets(const TestAssets&) = delete;
  TestAssets& operator=(const TestAssets&) = delete;
  ~TestAssets() { fs::remove_all(folder_); }

  [[nodiscard]] const fs::path& folder() const { return folder_; }

 private:
  /// A sine at half of full scale, made by SoX and LAME as the game's own sounds are.
  void tone(const std::string& name, double seconds, double hz) {
    const fs::path wav = folder_ / "tone.wav";
    const fs::path mp3 = folder_ / (name + ".mp3");
    const std::string make = "sox -R -n -r 44100 -c 2 -b 16 '" + wav.string() + "' synth " +
                             std::to_string(seconds) + " sine " + std::to_string(hz) +
                             " gain -6 && lame --quiet '" + wav.string() + "' '" + mp3.string() +
                             "'";
    EXPECT_EQ(std::system(make.c_str()), 0) << make;
  }

  fs::path folder_;
};

inline const TestAssets& assets() {
  static const TestAssets made;  // Shared by every test; removed at exit.
  return made;
}

inline double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (const float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// The RMS of a test tone at full volume: a sine at half of full scale.
constexpr double kToneRms = 0.5 / 1.4142135623730951;

/// A simple pitch estimate, Hz: the left side's zero crossings, two to a period.
inline double pitch(const std::vector<float>& samples) {
  int crossings = 0;
  for (std::size_t i = 2; i < samples.size(); i += 2) {
    if ((samples[i - 2] < 0) != (samples[i] < 0)) ++crossings;
  }
  const double seconds = static_cast<double>(samples.size()) / 2 / platform::kSoundRate;
  return crossings / 2.0 / seconds;
}

/// The loopback output, noting the name of every file that is opened ("foods_2/17").
class RecordingDevice final : public platform::SoundDevice {
 public:
  explicit RecordingDevice(platform::SoundDevice& inner) : inner_(inner) {}

  std::shared_ptr<platform::Sound> load(const fs::path& path) override {
    opened.push_back(nameOf(path));
    return inner_.load(path);
  }
  std::shared_ptr<platform::Sound> stream(const fs::path& path) override {
    opened.push_back(nameOf(path));
    streamed.push_back(nameOf(path));
    return inner_.stream(path);
  }
  std::shared_ptr<platform::Sound> generate(platform::SampleSource source) override {
    return inner_.generate(std::move(source));
  }
  std::shared_ptr<platform::Channel> play(const std::shared_ptr<platform::Sound>& sound,
                                          const platform::PlayOptions& options) override {
    return inner_.play(sound, options);
  }
  void poll() override { inner_.poll(); }

  std::vector<std::string> opened;    ///< Every file loaded or streamed, in order.
  std::vector<std::string> streamed;  ///< The streamed ones alone.

 private:
  static std::string nameOf(const fs::path& path) {
    return (path.parent_path().filename() / path.stem()).string();
  }
  platform::SoundDevice& inner_;
};

/// The audio components wired as the app wires them, on a loopback output and a fake clock,
/// with the core values they read.
struct AudioRig {
  explicit AudioRig(platform::SoundDevice* device = nullptr, std::uint64_t seed = 1)
      : loopback(device == nullptr ? platform::desktop::OpenAlSoundDevice::openLoopback()
                                   : nullptr),
        recorder(device == nullptr ? *loopback : *device),
        random(seed) {
    clock.now_ms = 5000;  // Start-up is over.
  }

  /// Plays on for `ms` in frames of 10 ms, running the audio's frame steps in their order.
  std::vector<float> listen(double ms) {
    std::vector<float> heard;
    for (double done = 0; done < ms; done += 10) {
      clock.now_ms += 10;
      frame_clock.readClock();
      frame_clock.countFrame();
      frame_clock.clampTicks(false);
      if (!state.rendering_paused) {
        music.step();
        frame_clock.applyLag({});
        boost.step();
        effects.stepCombo();
      }
      if (loopback) {
        const auto piece = loopback->render(10 * kFramesPerMs);
        heard.insert(heard.end(), piece.begin(), piece.end());
      }
      recorder.poll();
      frame_clock.endFrame();
    }
    return heard;
  }

  /// Lifecycle's setPlaying as it reaches the audio: a game starts, or the menu returns.
  void gameStarts() {
    music.stopMenuMusic();
    music.startGameAudio();
  }
  void menuReturns() {
    music.stopGameMusic();
    music.startMenuMusic();
  }
  /// onStageDeactivate and onStageActive as they reach the audio.
  void deactivate() {
    music.deactivate();
    state.rendering_paused = true;
  }
  void activate() {
    state.rendering_paused = false;
    music.activate();
  }

  std::unique_ptr<platform::desktop::OpenAlSoundDevice> loopback;
  RecordingDevice recorder;
  fakes::FakeClock clock;
  core::FrameClock frame_clock{clock};
  core::Preferences prefs;
  core::Words words;
  zembo::Random random;
  core::Tables tables;
  core::View view;
  core::GameState state;
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  audio::SoundFiles files{recorder, assets().folder()};
  audio::BoostLoop boost{{files, prefs, world, frame_clock}};
  audio::Music music{{files, prefs, words, frame_clock, random, boost}};
  audio::SoundEffects effects{{files, prefs, world, view, tables, frame_clock, random}};
};

}  // namespace audio_rig
