#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zembo {

/// The standard CRC-32 (IEEE 802.3, as in zlib and PNG) that guards downloaded data files.
struct CRC32 {
  /// The byte-wise table of the reflected polynomial 0xEDB88320.
  static constexpr std::array<std::uint32_t, 256> CRC32_Lookup = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < table.size(); ++index) {
      std::uint32_t value = index;
      for (int bit = 0; bit < 8; ++bit)
        value = (value & 1) != 0 ? 0xEDB88320 ^ (value >> 1) : value >> 1;
      table[index] = value;
    }
    return table;
  }();

  /// The checksum of `bytes` from `start` on, as a signed number: a set top bit comes back
  /// negative, the form the callers compare with. A `start` at or past the end gives 0.
  [[nodiscard]] static std::int32_t calculate(std::span<const std::uint8_t> bytes,
                                              std::size_t start = 0);
};

}  // namespace zembo
