/*
 * Records a song's samples and later plays them back through a generated sound that slows down.
 * captureFrom fills gs_e_ba, start hands that buffer to playing_, and from then on each request to
 * samples moves gs_e_pos, lowers the rate and, once the rate is 0, the volume, until destroy ends
 * it.
 */
#include "audio/tape_stop.hpp"

#include <algorithm>
#include <cmath>

#include "zembo/to_int.hpp"

namespace audio {
namespace {

constexpr double kFramesPerMs = platform::kSoundRate / 1000.0;
constexpr double kRateFall = 0.03;      // Per request: from normal speed to a stop in 34 requests.
constexpr double kVolumeFall = 0.0125;  // Per request once stopped: silent after 80 more.
constexpr double kSilent = 0.001;

}  // namespace

void TapeStop::startCapture() {
  gs_e_ba = std::make_shared<std::vector<float>>();
  gs_b_ba = true;
}

void TapeStop::dropCapture() {
  gs_e_ba.reset();
  gs_b_ba = false;
}

void TapeStop::captureFrom(platform::Sound& song) {
  if (!gs_e_ba) gs_e_ba = std::make_shared<std::vector<float>>();
  // An empty take only ends the capturing; the samples gathered so far stay for start.
  if (song.extract(kTakeFrames, *gs_e_ba) == 0) gs_b_ba = false;
}

std::size_t TapeStop::capturedBytes() const {
  return gs_e_ba ? gs_e_ba->size() / 2 * kFrameBytes : 0;
}

void TapeStop::start(const platform::Channel* song, double volume) {
  playback_rate = 1;
  playback_vol = 1;
  if (song == nullptr) return;
  // A slowdown still fading from the last game gives way: two channels on one source would
  // each take its requests.
  if (gs_e_ch) gs_e_ch->stop();
  if (!gs_e_s) {
    gs_e_s = device_.generate([this](std::span<float> out) { return samples(out); });
    if (!gs_e_s) return;
  }
  // Buffer and position must be set before readSamples, and the first pair read before play, so
  // that the first request has values to blend.
  playing_ = gs_e_ba;
  gs_e_pos = song->positionMs() * kFramesPerMs;
  readSamples();
  gs_e_ch = device_.play(gs_e_s, {.volume = volume});
}

void TapeStop::destroy() {
  if (!gs_e_s) return;
  if (gs_e_ch) gs_e_ch->stop();
  gs_e_ch.reset();
  gs_e_s.reset();
  playing_.reset();
}

std::size_t TapeStop::samples(std::span<float> out) {
  if (playback_rate == 0) playback_vol = std::max(0.0, playback_vol - kVolumeFall);
  const std::size_t frames = out.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    const double whole = std::floor(gs_e_pos);
    const double f = std::clamp(gs_e_pos - whole, 0.0, 1.0);
    // Blends two neighbouring left samples: position 10.25 takes 0.75 of frame 10 and 0.25 of
    // frame 11. Both output channels get the result.
    const auto sample =
        static_cast<float>((gs_e_left * (1 - f) + gs_e_nextleft * f) * playback_vol);
    out[2 * i] = sample;
    out[2 * i + 1] = sample;
    gs_e_pos += playback_rate;
    // Below normal speed several output frames can fall within one capture frame, and they share
    // the pair already read.
    if (std::floor(gs_e_pos) != whole) readSamples();
  }
  playback_rate = std::max(0.0, playback_rate - kRateFall);
  if (playback_vol < kSilent) destroy();
  return frames;
}

void TapeStop::readSamples() {
  const std::size_t length = playing_ ? playing_->size() / 2 * kFrameBytes : 0;
  if (length < 2 * kFrameBytes) {  // Nothing to play: a capture dropped under the slowdown.
    gs_e_pos = 0;
    gs_e_left = gs_e_nextleft = 0;
    return;
  }
  const auto offsetOf = [](double frame) {
    return static_cast<std::size_t>(std::max(0, zembo::toInt(frame))) * kFrameBytes;
  };
  // The last frame counts as the end. With 100 frames (800 bytes), position 99 gives 792 + 8 >=
  // 800 and goes to 0, and frame 98 blends toward frame 0 to match.
  if (offsetOf(gs_e_pos) + kFrameBytes >= length) gs_e_pos = 0;
  const std::size_t frame = offsetOf(gs_e_pos) / kFrameBytes;
  const std::size_t next = (frame + 1) * kFrameBytes + kFrameBytes >= length ? 0 : frame + 1;
  gs_e_left = (*playing_)[2 * frame];
  gs_e_nextleft = (*playing_)[2 * next];
}

}  // namespace audio
