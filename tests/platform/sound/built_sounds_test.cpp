// Checks every sound file that the build renders, decoded as the game decodes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/mp3_decoder.hpp"
#include "platform/sound.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

/// How a sound is used, which says how it must end.
enum class Use { kOnce, kLoop, kSong };

struct Family {
  std::string prefix;  ///< The file's name before its number, or the whole name.
  int first = 0;
  int last = -1;  ///< Below first: one file, named by the prefix alone.
  Use use = Use::kOnce;
};

const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      {.prefix = "songs/", .first = 1, .last = 8, .use = Use::kSong},
      {.prefix = "library/gs_old", .use = Use::kSong},
      {.prefix = "library/menu_intro_wav"},
      {.prefix = "library/menu_wav", .use = Use::kLoop},
      {.prefix = "library/boost_wav", .use = Use::kLoop},
      {.prefix = "library/button_pop_wav"},
      {.prefix = "bloops/", .first = 0, .last = 15},
      {.prefix = "foods_1/", .first = 1, .last = 11},
      {.prefix = "foods_2/", .first = 1, .last = 80},
  };
  return all;
}

std::vector<std::string> names(const Family& family) {
  if (family.last < family.first) return {family.prefix};
  std::vector<std::string> all;
  for (int number = family.first; number <= family.last; ++number) {
    all.push_back(family.prefix + std::to_string(number));
  }
  return all;
}

/// The game finds its assets beside its program, and so do the tests.
fs::path assetFolder() { return fs::read_symlink("/proc/self/exe").parent_path() / "assets"; }

std::vector<float> decoded(const std::string& name) {
  auto samples = decodeMp3(assetFolder() / (name + ".mp3"));
  EXPECT_TRUE(samples && !samples->empty()) << name << " does not decode";
  return samples.value_or(std::vector<float>{});
}

double decibels(double level) { return 20 * std::log10(level); }

double peak(const std::vector<float>& samples) {
  float highest = 0;
  for (const float sample : samples) highest = std::max(highest, std::abs(sample));
  return highest;
}

double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (const float sample : samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

/// The largest step from one sample of a side to its next.
double largestStep(const std::vector<float>& samples) {
  double largest = 0;
  for (std::size_t i = 2; i < samples.size(); ++i) {
    largest = std::max(largest, static_cast<double>(std::abs(samples[i] - samples[i - 2])));
  }
  return largest;
}

/// The pitch of a short tone, Hz: the left side's zero crossings over 30 ms from its onset.
double pitch(const std::vector<float>& samples) {
  constexpr double kRate = kSoundRate;
  const double onset_level = 0.1 * peak(samples);
  std::size_t frame = 0;
  const std::size_t frames = samples.size() / 2;
  while (frame < frames && std::abs(samples[2 * frame]) < onset_level) ++frame;
  const std::size_t begin = frame + kSoundRate / 500;
  const std::size_t end = std::min(frames, begin + kSoundRate * 3 / 100);
  double first = -1;
  double last = -1;
  int crossings = 0;
  for (std::size_t f = begin + 1; f < end; ++f) {
    const double before = samples[2 * (f - 1)];
    const double after = samples[2 * f];
    if ((before < 0) == (after < 0)) continue;
    const double at = static_cast<double>(f - 1) + before / (before - after);
    if (first < 0) first = at;
    last = at;
    ++crossings;
  }
  return crossings < 3 ? 0 : (crossings - 1) / 2.0 / ((last - first) / kRate);
}

TEST(BuiltSounds, EveryFilePeaksBetweenMinus6AndMinus1DbAndEndsWithoutAClick) {
  for (const Family& family : families()) {
    for (const std::string& name : names(family)) {
      SCOPED_TRACE(name);
      const auto samples = decoded(name);
      if (samples.empty()) continue;
      const double peak_db = decibels(peak(samples));
      EXPECT_GE(peak_db, -6);
      EXPECT_LE(peak_db, -1);
      if (family.use == Use::kLoop) {
        // The step from the last frame to the first is one that the sound takes anyway.
        const double seam = std::max(std::abs(samples.front() - samples[samples.size() - 2]),
                                     std::abs(samples[1] - samples.back()));
        EXPECT_LE(seam, largestStep(samples)) << "the loop clicks where it starts over";
      } else {
        const std::vector<float> last_5_ms(samples.end() - 2 * kSoundRate / 200, samples.end());
        EXPECT_LT(peak(last_5_ms), 0.01) << "the sound stops short";
      }
    }
  }
}

TEST(BuiltSounds, SongsLastOverAMinuteAndAHalfAtOneLoudness) {
  double quietest_db = 0;
  double loudest_db = -100;
  for (const Family& family : families()) {
    if (family.use != Use::kSong) continue;
    for (const std::string& name : names(family)) {
      const auto samples = decoded(name);
      if (samples.empty()) continue;
      EXPECT_GE(static_cast<double>(samples.size()) / 2 / kSoundRate, 90) << name;
      const double level_db = decibels(rms(samples));
      quietest_db = std::min(quietest_db, level_db);
      loudest_db = std::max(loudest_db, level_db);
    }
  }
  EXPECT_LE(loudest_db - quietest_db, 3);
}

TEST(BuiltSounds, EatAndDeathSoundsRiseInPitchWithTheirNumber) {
  for (const std::string prefix : {"bloops/", "foods_1/", "foods_2/"}) {
    const auto& family = *std::find_if(families().begin(), families().end(),
                                       [&](const Family& each) { return each.prefix == prefix; });
    double previous = 0;
    for (const std::string& name : names(family)) {
      const double hz = pitch(decoded(name));
      EXPECT_GT(hz, previous) << name;
      previous = hz;
    }
  }
}

}  // namespace
}  // namespace platform::desktop
