#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

/// Sounds are played and extracted as this many frames a second, each frame two floats (left,
/// right) from -1 to 1.
inline constexpr int kSoundRate = 44'100;
/// A generated sound is asked for this many frames at a time.
inline constexpr std::size_t kGeneratedFrames = 4'096;

/// Something that channels play: decoded whole, streamed from its file, or generated on request.
/// Channels keep their sound alive, so a sound may be dropped while it plays.
class Sound {
 public:
  virtual ~Sound() = default;
  /// The length in ms; 0 for a generated sound, whose length is not known beforehand.
  [[nodiscard]] virtual double lengthMs() const = 0;
  /// Appends up to `frames` frames to `samples` (two floats each), continuing where the last call
  /// ended, apart from any playing; the number appended, 0 once the sound is used up.
  virtual std::size_t extract(std::size_t frames, std::vector<float>& samples) = 0;
};

/// One playing of a sound. It ends by itself at the sound's end, or by stop().
class Channel {
 public:
  virtual ~Channel() = default;
  /// Called from SoundDevice::poll once the sound has played to its end; never after stop().
  std::function<void()> on_complete = [] {};
  /// 0 silent to 1 full, at once.
  virtual void setVolume(double volume) = 0;
  /// Where in the sound it plays, ms; once ended or stopped, where it ended.
  [[nodiscard]] virtual double positionMs() const = 0;
  /// Silences the channel for good; no completion follows. Stopping again does nothing.
  virtual void stop() = 0;
};

struct PlayOptions {
  double volume = 1;    ///< 0 silent to 1 full.
  double start_ms = 0;  ///< Where in the sound to begin.
  bool loop = false;    ///< At its end the sound starts over from its beginning, until stopped.
};

/// Writes frames into `samples` (two floats each) and returns how many it wrote; fewer than
/// asked ends the sound once they have played.
using SampleSource = std::function<std::size_t(std::span<float> samples)>;

/// The sound output. Everything happens on the main thread: samples are asked for and
/// completions reported only inside poll().
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  /// Decodes a short mp3 whole; nullptr when it cannot be read.
  virtual std::shared_ptr<Sound> load(const std::filesystem::path& path) = 0;
  /// Opens a long mp3 that each of its channels decodes a little ahead of what it plays; nullptr
  /// when it cannot be read.
  virtual std::shared_ptr<Sound> stream(const std::filesystem::path& path) = 0;
  /// A sound whose samples `source` writes, kGeneratedFrames at a time, as its channel needs them.
  virtual std::shared_ptr<Sound> generate(SampleSource source) = 0;
  /// Starts `sound` on a new channel; nullptr when no channel can be had.
  virtual std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound,
                                        const PlayOptions& options) = 0;
  /// Keeps every channel fed and reports the ones that ended; call it once a frame.
  virtual void poll() = 0;
};

}  // namespace platform
