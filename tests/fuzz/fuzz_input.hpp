#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "zembo/byte_reader.hpp"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

/// Reads a fuzzer's input as commands and length-prefixed parts; past the end every read gives
/// 0 or nothing, so any input is a valid, finite script.
class Input {
 public:
  explicit Input(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  [[nodiscard]] bool done() const { return in_.remaining() == 0; }
  std::uint8_t u8() { return in_.u8(); }
  std::uint16_t u16() { return in_.u16(); }
  /// A part behind its 2-byte length; the rest of the input when the length runs past it.
  std::span<const std::uint8_t> part() {
    const std::size_t length = in_.u16();
    const std::size_t count = std::min(length, in_.remaining());
    return in_.bytes(count);
  }
  std::string textPart() {
    const auto bytes = part();
    return {bytes.begin(), bytes.end()};
  }

 private:
  zembo::ByteReader in_;
};

/// Writes what `Input` reads, for the seed corpora.
struct Script {
  void u8(int value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
  void u16(int value) {
    u8(value >> 8);
    u8(value);
  }
  void part(std::span<const std::uint8_t> part) {
    u16(static_cast<int>(part.size()));
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  void part(const std::string& text) {
    part(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                       text.size()));
  }
  Bytes bytes;
};

}  // namespace fuzz
