#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zembo {

/// Reads big-endian numbers from outside bytes. A read past the end fails, gives 0, and every
/// read after it fails too, so a message can be read whole and checked once at the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::uint32_t u24() { return static_cast<std::uint32_t>(take(3)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
  /// `count` bytes as they are; fails whole when fewer remain.
  std::span<const std::uint8_t> bytes(std::size_t count) {
    if (!has(count)) return {};
    auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
  }
  /// `count` bytes as a text of the same bytes.
  std::string text(std::size_t count) {
    auto part = bytes(count);
    return {part.begin(), part.end()};
  }
  void skip(std::size_t count) { bytes(count); }

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] std::size_t position() const { return position_; }
  [[nodiscard]] std::size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
  [[nodiscard]] bool has(std::size_t count) {
    if (ok_ && count <= bytes_.size() - position_) return true;
    ok_ = false;
    return false;
  }

 private:
  std::uint64_t take(std::size_t count) {
    if (!has(count)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes_[position_ + i];
    position_ += count;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace zembo
