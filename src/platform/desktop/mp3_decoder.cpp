#include "platform/desktop/mp3_decoder.hpp"

#include <mpg123.h>

#include <utility>

namespace platform::desktop {

namespace {

constexpr long kRate = 44'100;
constexpr std::size_t kSamplesPerFrame = 2;
/// How many frames decodeMp3 asks for at a time.
constexpr std::size_t kChunkFrames = 16'384;

}  // namespace

void Mp3Decoder::Close::operator()(mpg123_handle_struct* handle) const {
  mpg123_close(handle);
  mpg123_delete(handle);
}

Mp3Decoder::Mp3Decoder(std::unique_ptr<mpg123_handle_struct, Close> handle)
    : handle_(std::move(handle)) {
  const off_t length = mpg123_length(handle_.get());
  if (length > 0) length_frames_ = static_cast<std::size_t>(length);
}

std::optional<Mp3Decoder> Mp3Decoder::open(const std::filesystem::path& path) {
  // Only needed by libmpg123 before 1.27; harmless after.
  if (mpg123_init() != MPG123_OK) return std::nullopt;
  int error = MPG123_OK;
  std::unique_ptr<mpg123_handle_struct, Close> handle(mpg123_new(nullptr, &error));
  if (!handle) return std::nullopt;
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // A fixed output format: every sound mixes and extracts the same way.
  if (mpg123_format_none(handle.get()) != MPG123_OK ||
      mpg123_format(handle.get(), kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK ||
      mpg123_open(handle.get(), path.c_str()) != MPG123_OK) {
    // mpg123_close on a handle that never opened is allowed.
    return std::nullopt;
  }
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate != kRate ||
      channels != MPG123_STEREO || encoding != MPG123_ENC_FLOAT_32) {
    return std::nullopt;
  }
  return Mp3Decoder(std::move(handle));
}

std::size_t Mp3Decoder::read(std::span<float> samples) {
  const std::size_t wanted_bytes = samples.size_bytes();
  auto* bytes = reinterpret_cast<unsigned char*>(samples.data());
  std::size_t filled = 0;
  while (filled < wanted_bytes) {
    std::size_t done = 0;
    const int result = mpg123_read(handle_.get(), bytes + filled, wanted_bytes - filled, &done);
    filled += done;
    if (result == MPG123_NEW_FORMAT) continue;  // The format is fixed; only the news comes.
    if (result != MPG123_OK) break;             // The end, or a file too damaged to go on.
    if (done == 0) break;
  }
  return filled / (sizeof(float) * kSamplesPerFrame);
}

bool Mp3Decoder::seek(std::size_t frame) {
  return mpg123_seek(handle_.get(), static_cast<off_t>(frame), SEEK_SET) >= 0;
}

std::optional<std::vector<float>> decodeMp3(const std::filesystem::path& path) {
  auto decoder = Mp3Decoder::open(path);
  if (!decoder) return std::nullopt;
  std::vector<float> samples;
  samples.reserve(decoder->lengthFrames() * kSamplesPerFrame);
  std::vector<float> chunk(kChunkFrames * kSamplesPerFrame);
  while (const std::size_t frames = decoder->read(chunk)) {
    samples.insert(samples.end(), chunk.begin(),
                   chunk.begin() + static_cast<std::ptrdiff_t>(frames * kSamplesPerFrame));
  }
  return samples;
}

}  // namespace platform::desktop
