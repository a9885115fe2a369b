#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/sound.hpp"

namespace audio {

/// The old-style song's death: its samples are captured while it plays, and at the death they
/// play on from where the song was through a generated sound that slows like a tape that stops,
/// holds its last value and fades out.
class TapeStop {
 public:
  /// Frames taken from the song in one frame of the loop.
  static constexpr std::size_t kTakeFrames = 32'768;
  /// Bytes of a captured frame: two 32-bit floats.
  static constexpr std::size_t kFrameBytes = 8;

  explicit TapeStop(platform::SoundDevice& device) : device_(device) {}
  TapeStop(const TapeStop&) = delete;
  TapeStop& operator=(const TapeStop&) = delete;
  ~TapeStop() { destroy(); }

  /// A new, empty capture begins.
  void startCapture();
  /// The capture is dropped and off.
  void dropCapture();
  /// Appends the song's next take to the capture; a take that yields nothing ends it.
  void captureFrom(platform::Sound& song);
  /// How much has been captured, bytes of 8 a frame.
  [[nodiscard]] std::size_t capturedBytes() const;
  /// Plays the capture on from the song channel's position at `volume`, slowing from normal
  /// speed; without a channel it only resets the rate and volume.
  void start(const platform::Channel* song, double volume);
  /// destroyMusicSlowdown: silences the slowdown and lets its sound and channel go.
  void destroy();

  /// gs_e_ba: the captured samples, two floats a frame (left, right); none when dropped.
  std::shared_ptr<std::vector<float>> gs_e_ba;
  bool gs_b_ba = false;                     ///< The capture is still running.
  std::shared_ptr<platform::Sound> gs_e_s;  ///< The generated sound of the slowdown.
  std::shared_ptr<platform::Channel> gs_e_ch;
  double gs_e_pos = 0;       ///< Read position in the capture, frames (fractional).
  double gs_e_left = 0;      ///< Left sample of the frame at the position.
  double gs_e_nextleft = 0;  ///< Left sample of the following frame.
  double playback_rate = 1;  ///< playbackRate: capture frames per output frame.
  double playback_vol = 1;   ///< playbackVol: scale of the output, falling once the tape stands.

 private:
  /// slowdownMusicSamples: one request of the generated sound.
  std::size_t samples(std::span<float> out);
  /// The two samples at the read position, which goes to 0 at the capture's end.
  void readSamples();

  platform::SoundDevice& device_;
  /// The capture being played: it stays when a new capture begins under it.
  std::shared_ptr<const std::vector<float>> playing_;
};

}  // namespace audio
