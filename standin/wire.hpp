#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace standin {

using Bytes = std::vector<std::uint8_t>;

/// Builds one message body: big-endian numbers, raw bytes and one-byte-per-character texts.
class Builder {
 public:
  Builder& u8(std::uint32_t value) { return put(value, 1); }
  Builder& u16(std::uint32_t value) { return put(value, 2); }
  Builder& u24(std::uint32_t value) { return put(value, 3); }
  Builder& u32(std::uint32_t value) { return put(value, 4); }
  Builder& bytes(std::span<const std::uint8_t> more) {
    body_.insert(body_.end(), more.begin(), more.end());
    return *this;
  }
  Builder& text(std::string_view more) {
    body_.insert(body_.end(), more.begin(), more.end());
    return *this;
  }
  [[nodiscard]] const Bytes& body() const { return body_; }
  [[nodiscard]] Bytes take() { return std::move(body_); }

 private:
  Builder& put(std::uint32_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
      body_.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  Bytes body_;
};

/// Appends `body` to `out` behind a big-endian length header `width` bytes wide (4 or 2).
void frame(Bytes& out, std::span<const std::uint8_t> body, int width);

/// Cuts whole messages out of a TCP stream whose length headers are `width` bytes wide. The
/// width may change between two messages; it applies from the next header on.
class Deframer {
 public:
  /// Longest body accepted, bytes; a longer announced body fails the stream.
  static constexpr std::size_t kLongestBody = 65'535;

  int width = 4;

  void append(std::span<const std::uint8_t> more) {
    held_.insert(held_.end(), more.begin(), more.end());
  }
  /// The next whole message, or none while it is still incomplete (or the stream failed).
  std::optional<Bytes> next();
  [[nodiscard]] bool failed() const { return failed_; }

 private:
  Bytes held_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace standin
