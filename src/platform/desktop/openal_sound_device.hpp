#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.hpp"
#include "platform/trace.hpp"

namespace platform::desktop {

class Voice;

/// Plays through OpenAL Soft. Short sounds are decoded whole into one buffer each; streamed and
/// generated sounds keep a few buffers queued and refill them in poll().
class OpenAlSoundDevice final : public SoundDevice {
 public:
  /// Buffers queued ahead on a streamed or generated channel.
  static constexpr std::size_t kQueuedBuffers = 4;
  /// Frames in one buffer of a streamed channel: 4 of them hold 0.74 s, enough for a long frame.
  static constexpr std::size_t kStreamBufferFrames = 8'192;

  /// Opens the named output, or the system's default when the name is empty; nullptr when it
  /// cannot be opened.
  static std::unique_ptr<OpenAlSoundDevice> open(const std::string& device_name = {});
  /// Opens an output that plays into memory, as render() asks; nullptr without ALC_SOFT_loopback.
  static std::unique_ptr<OpenAlSoundDevice> openLoopback();

  OpenAlSoundDevice(const OpenAlSoundDevice&) = delete;
  OpenAlSoundDevice& operator=(const OpenAlSoundDevice&) = delete;
  /// Stops every channel; channels and sounds still held elsewhere go quiet and stay harmless.
  ~OpenAlSoundDevice() override;

  std::shared_ptr<Sound> load(const std::filesystem::path& path) override;
  std::shared_ptr<Sound> stream(const std::filesystem::path& path) override;
  std::shared_ptr<Sound> generate(SampleSource source) override;
  std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound,
                                const PlayOptions& options) override;
  void poll() override;

  /// Only for a loopback output: mixes the next `frames` frames of everything that plays, two
  /// floats a frame.
  std::vector<float> render(std::size_t frames);
  /// How many frames have been decoded or generated for a channel of this device so far.
  [[nodiscard]] static std::size_t framesFed(const Channel& channel);

 private:
  struct Output;
  explicit OpenAlSoundDevice(std::unique_ptr<Output> output);

  std::unique_ptr<Output> output_;
  std::vector<std::shared_ptr<Voice>> voices_;  ///< Every channel that has not ended.
  std::vector<std::shared_ptr<Voice>> polled_;  ///< poll()'s copy, which callbacks cannot change.
  std::vector<std::shared_ptr<Voice>> ended_;   ///< poll()'s channels to report.
};

/// The system's sound output or, when there is none, a silent one, which the trace is told of.
std::unique_ptr<SoundDevice> openSoundDevice(Trace& trace, const std::string& device_name = {});

}  // namespace platform::desktop
