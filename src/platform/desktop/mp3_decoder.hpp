#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct mpg123_handle_struct;

namespace platform::desktop {

/// Decodes an mp3 file, a piece at a time, to 44,100 frames a second of two floats (left, right).
/// Mono files come out on both sides; the coder's padding at either end is left out.
class Mp3Decoder {
 public:
  /// Opens `path`; nothing when it is missing or holds no mp3 of 44,100 Hz.
  static std::optional<Mp3Decoder> open(const std::filesystem::path& path);

  /// Decodes into `samples` (two per frame) until it is full or the file ends; the frames made.
  std::size_t read(std::span<float> samples);
  /// Moves to `frame`; false when the file cannot go there.
  bool seek(std::size_t frame);
  /// The file's length in frames, 0 when its header does not tell.
  [[nodiscard]] std::size_t lengthFrames() const { return length_frames_; }

 private:
  struct Close {
    void operator()(mpg123_handle_struct* handle) const;
  };
  explicit Mp3Decoder(std::unique_ptr<mpg123_handle_struct, Close> handle);

  std::unique_ptr<mpg123_handle_struct, Close> handle_;
  std::size_t length_frames_ = 0;
};

/// Decodes the whole of `path`; nothing when it cannot be decoded.
std::optional<std::vector<float>> decodeMp3(const std::filesystem::path& path);

}  // namespace platform::desktop
