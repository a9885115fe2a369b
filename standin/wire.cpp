/*
 * Puts a length header before each message and takes it off again, across reads that may split or
 * join messages.
 */
#include "standin/wire.hpp"

namespace standin {

void frame(Bytes& out, std::span<const std::uint8_t> body, int width) {
  const auto length = static_cast<std::uint32_t>(body.size());
  // Highest byte first: a length of 300 at width 2 gives 1, 44.
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(length >> shift));
  out.insert(out.end(), body.begin(), body.end());
}

std::optional<Bytes> Deframer::next() {
  if (failed_) return std::nullopt;
  const auto width_bytes = static_cast<std::size_t>(width);
  if (held_.size() - used_ < width_bytes) return std::nullopt;
  std::size_t length = 0;
  for (std::size_t i = 0; i < width_bytes; ++i) length = length << 8 | held_[used_ + i];
  if (length > kLongestBody) {
    failed_ = true;
    return std::nullopt;
  }
  // Nothing is consumed yet, so the next call reads the same header again.
  if (held_.size() - used_ - width_bytes < length) return std::nullopt;
  const auto start = held_.begin() + static_cast<std::ptrdiff_t>(used_ + width_bytes);
  Bytes body(start, start + static_cast<std::ptrdiff_t>(length));
  used_ += width_bytes + length;
  // The buffer starts over only once every held byte is used.
  if (used_ == held_.size()) {
    held_.clear();
    used_ = 0;
  }
  return body;
}

}  // namespace standin
