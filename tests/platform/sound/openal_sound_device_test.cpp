/*
 * Plays short sine tones through a loopback sound device and checks volume, position, completion,
 * streaming, looping and lifetimes, mostly by the RMS of what is rendered. Tones are made by shell
 * commands on first use and kept in one folder for the whole process. Sound time moves on with
 * render(), while poll() refills buffers and fires completions, so a test decides how the two
 * interleave: listen() alternates them, and some tests call them by hand. The last two tests use
 * no loopback device and cover the silent one and the fallback to it.
 */
#include "platform/desktop/openal_sound_device.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/mp3_decoder.hpp"
#include "platform/desktop/silent_sound_device.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

// Integer division cuts 44,100 / 1000 to 44. A listen(3000) therefore renders 132,000 frames, or
// 2993 ms, and the tolerances on positions have to cover such shortfalls.
constexpr std::size_t kFramesPerMs = kSoundRate / 1000;

/// Test tones, made once by SoX and LAME as the game's own sounds are.
class Tones {
 public:
  // The process id in the name keeps test processes that run side by side from deleting each
  // other's files in the destructor.
  Tones()
      : folder_(fs::temp_directory_path() / ("sound-device-test-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  Tones(const Tones&) = delete;
  Tones& operator=(const Tones&) = delete;
  ~Tones() { fs::remove_all(folder_); }

  /// A 440 Hz sine at about half of full scale, `seconds` long.
  fs::path tone(double seconds) {
    fs::path mp3 = folder_ / ("tone-" + std::to_string(seconds) + ".mp3");
    if (!fs::exists(mp3)) {
      const fs::path wav = folder_ / "tone.wav";
      // -R makes SoX's random numbers repeatable. gain -6 scales by about 0.501, hence an RMS near
      // 0.501 / √2 = 0.354. With && LAME runs only if SoX succeeded.
      const std::string make = "sox -R -n -r 44100 -c 2 -b 16 '" + wav.string() + "' synth " +
                               std::to_string(seconds) + " sine 440 gain -6 && lame --quiet '" +
                               wav.string() + "' '" + mp3.string() + "'";
      // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
      // in a function that returns a path.
      EXPECT_EQ(std::system(make.c_str()), 0) << make;
    }
    return mp3;
  }
  [[nodiscard]] const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

Tones& tones() {
  static Tones made;  // Shared by the tests of this file; removed at exit.
  return made;
}

double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (const float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// The RMS of the test tone as decoded; a sine at half of full scale would have 0.354.
double toneRms() {
  // Measured once, on the first call. Comparing with the decoded file keeps the small losses of
  // MP3 coding out of the volume checks.
  static const double measured = rms(decodeMp3(tones().tone(1)).value());
  return measured;
}

class LoopbackTest : public testing::Test {
 protected:
  void SetUp() override {
    device_ = OpenAlSoundDevice::openLoopback();
    ASSERT_NE(device_, nullptr);
  }

  /// Plays on for `ms`, polling every 10 ms as the frame loop would; what was heard.
  std::vector<float> listen(double ms) {
    std::vector<float> heard;
    const auto frames = static_cast<std::size_t>(ms) * kFramesPerMs;
    // Pieces of 440 frames, the last one cut to what remains. Each poll follows its render, so the
    // end of a sound is noticed up to one piece late.
    for (std::size_t done = 0; done < frames; done += 10 * kFramesPerMs) {
      const auto piece = device_->render(std::min<std::size_t>(10 * kFramesPerMs, frames - done));
      heard.insert(heard.end(), piece.begin(), piece.end());
      device_->poll();
    }
    return heard;
  }

  std::unique_ptr<OpenAlSoundDevice> device_;
};

TEST_F(LoopbackTest, PlayedSoundIsHeardAtItsVolume) {
  const auto sound = device_->load(tones().tone(1));
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(sound->lengthMs(), 1000, 1);
  for (const double volume : {1.0, 0.5, 0.25}) {
    const auto channel = device_->play(sound, {.volume = volume});
    ASSERT_NE(channel, nullptr);
    const auto heard = listen(400);
    EXPECT_NEAR(rms(heard), volume * toneRms(), volume * 0.01) << "volume " << volume;
    channel->stop();
  }
}

TEST_F(LoopbackTest, SetVolumeChangesAPlayingChannel) {
  const auto channel = device_->play(device_->load(tones().tone(1)), {});
  listen(100);
  channel->setVolume(0.1);
  listen(20);  // OpenAL eases a change of gain in over a few ms.
  EXPECT_NEAR(rms(listen(200)), 0.1 * toneRms(), 0.002);
}

TEST_F(LoopbackTest, StopSilencesAndNeverCompletes) {
  const auto channel = device_->play(device_->load(tones().tone(1)), {});
  int completions = 0;
  channel->on_complete = [&] { ++completions; };
  listen(300);
  channel->stop();
  const double stopped_at = channel->positionMs();
  EXPECT_NEAR(stopped_at, 300, 15);
  // This runs past the 700 ms that were left: a channel merely muted would reach its end here and
  // fire on_complete.
  EXPECT_EQ(rms(listen(1200)), 0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(channel->positionMs(), stopped_at);
  channel->stop();  // A second stop does nothing.
}

TEST_F(LoopbackTest, ChannelsStartedAndStoppedBetweenPollsLetTheirFilesGo) {
  // A streamed channel and its sound each keep the file open; with 128 descriptors, 300 songs
  // started and stopped without a poll between them run out unless stopped channels let go.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  // Only the soft limit is lowered, and min keeps one that is already below 128. The hard limit
  // stays as it was, so the old soft limit can be put back.
  const rlimit lowered{.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 128),
                       .rlim_max = limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  int started = 0;
  // Successes are counted here and checked after the loop: a fatal assertion inside it would leave
  // the lowered limit in force for later tests.
  for (int song = 0; song < 300; ++song) {
    const auto channel = device_->play(device_->stream(tones().tone(1)), {});
    if (channel) ++started;
    if (channel) channel->stop();
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_EQ(started, 300);
}

TEST_F(LoopbackTest, CompletionFiresOnceAtTheEndWithThePositionThere) {
  const auto sound = device_->load(tones().tone(0.3));
  const auto channel = device_->play(sound, {});
  std::vector<double> completed_at;
  channel->on_complete = [&] { completed_at.push_back(channel->positionMs()); };
  listen(250);
  EXPECT_TRUE(completed_at.empty());
  listen(300);
  ASSERT_EQ(completed_at.size(), 1U);
  // The tone's roughly 13,230 frames end within the 31st piece of 440, so the poll that notices
  // comes at 13,640 frames, or 309 ms. The position must still read as the sound's length, not as
  // the time of that poll.
  EXPECT_NEAR(completed_at[0], 300, 1);
  EXPECT_EQ(rms(listen(100)), 0);
}

TEST_F(LoopbackTest, StartPositionSkipsTheBeginning) {
  const auto channel = device_->play(device_->load(tones().tone(1)), {.start_ms = 700});
  bool completed = false;
  channel->on_complete = [&] { completed = true; };
  EXPECT_NEAR(channel->positionMs(), 700, 1);
  listen(200);
  EXPECT_NEAR(channel->positionMs(), 900, 15);
  listen(150);
  EXPECT_TRUE(completed);
}

TEST_F(LoopbackTest, StartAtOrPastTheEndCompletesAtTheNextPoll) {
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole");
    const auto path = tones().tone(0.5);
    const auto sound = streamed ? device_->stream(path) : device_->load(path);
    const auto channel = device_->play(sound, {.start_ms = 800});
    int completions = 0;
    channel->on_complete = [&] { ++completions; };
    // Rendering and polling by hand makes sure that a single poll brings the completion.
    EXPECT_EQ(rms(device_->render(10 * kFramesPerMs)), 0);
    device_->poll();
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(LoopbackTest, LoopKeepsGoingUntilStopped) {
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole");
    const auto path = tones().tone(0.5);
    const auto sound = streamed ? device_->stream(path) : device_->load(path);
    const auto channel = device_->play(sound, {.loop = true});
    bool completed = false;
    channel->on_complete = [&] { completed = true; };
    listen(1700);
    // These 500 ms cross the loop's seam at 2000 ms, so a long gap there would pull the RMS below
    // 0.3.
    EXPECT_GT(rms(listen(500)), 0.3);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(channel->positionMs(), 200, 20);  // 2.2 s into a loop of 0.5 s.
    channel->stop();
    EXPECT_EQ(rms(listen(100)), 0);
  }
}

TEST_F(LoopbackTest, StreamDecodesOnlyItsFirstBuffersAtTheStart) {
  const auto sound = device_->stream(tones().tone(20));
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(sound->lengthMs(), 20'000, 1);
  const auto channel = device_->play(sound, {});
  constexpr std::size_t kQueuedFrames =
      OpenAlSoundDevice::kQueuedBuffers * OpenAlSoundDevice::kStreamBufferFrames;
  // play() itself fills the queue, before any poll. A stream that decoded its whole file at once
  // would show about 882,000 frames here.
  EXPECT_EQ(OpenAlSoundDevice::framesFed(*channel), kQueuedFrames);
  // Played on, it keeps decoding a little ahead of what is heard, and never runs dry.
  const auto heard = listen(3000);
  EXPECT_NEAR(rms(heard), toneRms(), 0.005);
  EXPECT_NEAR(channel->positionMs(), 3000, 15);
  const std::size_t fed = OpenAlSoundDevice::framesFed(*channel);
  EXPECT_GE(fed, 3000 * kFramesPerMs);
  EXPECT_LE(fed, 3000 * kFramesPerMs + kQueuedFrames);
}

TEST_F(LoopbackTest, StreamThatRanDryForALongFrameGoesOnWhereItWas) {
  const auto channel = device_->play(device_->stream(tones().tone(5)), {});
  bool completed = false;
  channel->on_complete = [&] { completed = true; };
  // No poll for 1.5 s: the queued 0.74 s play out and the stream falls silent.
  device_->render(1500 * kFramesPerMs);
  EXPECT_EQ(rms(device_->render(100 * kFramesPerMs)), 0);
  const double stalled_at = channel->positionMs();
  EXPECT_NEAR(stalled_at, 743, 1);
  device_->poll();
  // With no buffer left to play, the stream looks finished. poll() has to refill and restart it
  // without reporting a completion.
  EXPECT_FALSE(completed);
  EXPECT_NEAR(rms(listen(1000)), toneRms(), 0.005);
  EXPECT_NEAR(channel->positionMs(), stalled_at + 1000, 15);
}

TEST_F(LoopbackTest, StreamPlaysToItsEndAndCompletes) {
  const auto channel = device_->play(device_->stream(tones().tone(2)), {.start_ms = 500});
  // Stays negative until the callback writes a position, so it also shows whether the sound has
  // ended. From 500 ms there are 1500 ms to play: not over after 1400, over after 1600.
  double completed_at = -1;
  channel->on_complete = [&] { completed_at = channel->positionMs(); };
  EXPECT_GT(rms(listen(1400)), 0.3);
  EXPECT_LT(completed_at, 0);
  listen(200);
  EXPECT_NEAR(completed_at, 2000, 1);
}

TEST_F(LoopbackTest, CompletionMayStartTheNextSound) {
  // As songs follow one another: the callback drops its own channel and plays another.
  const auto sound = device_->load(tones().tone(0.3));
  std::shared_ptr<Channel> playing = device_->play(sound, {});
  int started = 1;
  std::function<void()> next = [&] {
    if (started == 3) return;
    // This drops the test's only reference to the channel whose callback is running, so that
    // channel and its callback must be kept alive elsewhere until the call returns.
    playing = device_->play(sound, {});
    ++started;
    playing->on_complete = next;
  };
  playing->on_complete = next;
  // Each tone starts at the poll that ended the one before, so three last a little over 900 ms. At
  // 750 ms the third is playing, with enough left for the 100 ms heard below.
  listen(750);
  EXPECT_EQ(started, 3);
  EXPECT_GT(rms(listen(100)), 0.3);
}

TEST_F(LoopbackTest, GeneratedSoundIsAskedForItsSamplesInPoll) {
  int requests = 0;
  std::size_t asked = 0;
  // A square wave of 0.25, then the end after 12 requests.
  const auto sound = device_->generate([&](std::span<float> samples) -> std::size_t {
    ++requests;
    asked = samples.size() / 2;
    // Fewer frames than asked for end the sound, and these 100 still count: (12 × 4096 + 100) /
    // 44,100 s is 1116.8 ms.
    if (requests > 12) return 100;
    // i counts floats, two to a frame, so the sign changes every 50 frames. The RMS of a square
    // wave is its amplitude: 0.25 at volume 0.5 gives 0.125.
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = (i / 100) % 2 == 0 ? 0.25F : -0.25F;
    return asked;
  });
  const auto channel = device_->play(sound, {.volume = 0.5});
  bool completed = false;
  channel->on_complete = [&] { completed = true; };
  EXPECT_EQ(requests, 0);  // Nothing is asked for outside poll().
  device_->poll();
  EXPECT_EQ(requests, 4);
  EXPECT_EQ(asked, kGeneratedFrames);
  EXPECT_NEAR(rms(listen(500)), 0.125, 0.005);
  EXPECT_FALSE(completed);
  listen(800);
  EXPECT_EQ(requests, 13);
  EXPECT_TRUE(completed);
  EXPECT_NEAR(channel->positionMs(), (12 * 4096 + 100) * 1000.0 / kSoundRate, 0.1);
}

TEST_F(LoopbackTest, StoppedGeneratedSoundIsAskedForNothingMore) {
  int requests = 0;
  // Declared before the lambda, which holds it by reference, and set by play() below. It is no
  // longer null at the sixth request, because requests come from poll().
  std::shared_ptr<Channel> channel;
  const auto sound = device_->generate([&](std::span<float> samples) {
    // The slowdown stops itself from inside its own request.
    if (++requests == 6) channel->stop();
    std::fill(samples.begin(), samples.end(), 0.1F);
    return samples.size() / 2;
  });
  channel = device_->play(sound, {});
  listen(1000);
  // The 44,000 frames listened to would take more than ten requests of 4096, so a channel that
  // kept asking would show here.
  EXPECT_EQ(requests, 6);
  EXPECT_EQ(rms(listen(100)), 0);
}

TEST_F(LoopbackTest, ExtractDecodesOnInPiecesApartFromPlaying) {
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole");
    const auto path = tones().tone(1);
    const auto sound = streamed ? device_->stream(path) : device_->load(path);
    const auto channel = device_->play(sound, {});
    listen(100);
    std::vector<float> samples;
    std::vector<std::size_t> takes;
    while (const std::size_t frames = sound->extract(32'768, samples)) takes.push_back(frames);
    // 44,100 frames taken 32,768 at a time leave 11,332. extract() appends to samples and returns
    // 0 once the sound is used up, which ends the loop.
    EXPECT_EQ(takes, (std::vector<std::size_t>{32'768, 11'332}));
    ASSERT_EQ(samples.size(), 44'100U * 2);
    EXPECT_NEAR(rms(samples), toneRms(), 0.001);
    // Left and right of one frame lie side by side.
    EXPECT_NEAR(samples[20'000], samples[20'001], 0.001);
    EXPECT_EQ(sound->extract(32'768, samples), 0U);
    EXPECT_NEAR(channel->positionMs(), 100, 15);  // Playing went on unmoved.
  }
}

TEST_F(LoopbackTest, UnreadableFilesGiveNoSound) {
  const fs::path text = tones().folder() / "not-a-sound.mp3";
  std::ofstream(text) << "This is no mp3.\n";
  for (const fs::path& path : {tones().folder() / "missing.mp3", text}) {
    EXPECT_EQ(device_->load(path), nullptr) << path;
    EXPECT_EQ(device_->stream(path), nullptr) << path;
  }
}

TEST_F(LoopbackTest, DroppedSoundsAndChannelsPlayOnAndTheDeviceMayGoFirst) {
  // The sound and the channel are temporaries, gone at the end of this statement, so the device
  // has to hold on to what it plays.
  device_->play(device_->load(tones().tone(1)), {});
  EXPECT_GT(rms(listen(200)), 0.3);
  const auto kept = device_->play(device_->stream(tones().tone(1)), {});
  // From here the channel outlives its device, and its methods must still work. Nothing was
  // rendered since play(), hence the position of 0.
  device_.reset();
  kept->setVolume(0.5);
  kept->stop();
  EXPECT_NEAR(kept->positionMs(), 0, 1);
}

// Sounds and channels are non-null even for missing files, so callers need no special case.
// Through ten polls the position stays at start_ms and no callback fires, looped or not.
TEST(SilentSoundDevice, DoesNothingAndReadsNoFile) {
  SilentSoundDevice device;
  const auto sound = device.load("no/such/file.mp3");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(device.stream("no/such/song.mp3"), nullptr);
  bool asked = false;
  const auto generated = device.generate([&](std::span<float> samples) {
    asked = true;
    return samples.size() / 2;
  });
  const auto channel = device.play(sound, {.volume = 0.5, .start_ms = 250, .loop = true});
  const auto other = device.play(generated, {});
  ASSERT_NE(channel, nullptr);
  bool completed = false;
  channel->on_complete = [&] { completed = true; };
  other->on_complete = [&] { completed = true; };
  channel->setVolume(1);
  for (int frame = 0; frame < 10; ++frame) device.poll();
  EXPECT_EQ(channel->positionMs(), 250);
  channel->stop();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(asked);
  std::vector<float> samples;
  EXPECT_EQ(sound->extract(32'768, samples), 0U);
  EXPECT_TRUE(samples.empty());
}

TEST(OpenSoundDevice, WithoutADeviceTheGameGoesOnSilently) {
  struct Lines : Trace {
    void write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
  } trace;
  // A name that matches no device makes the opening fail; the caller still gets a working object,
  // and the trace gets exactly one line.
  const auto device = openSoundDevice(trace, "No Such Sound Card");
  EXPECT_NE(dynamic_cast<SilentSoundDevice*>(device.get()), nullptr);
  EXPECT_EQ(trace.lines.size(), 1U);
}

}  // namespace
}  // namespace platform::desktop
