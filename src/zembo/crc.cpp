/*
 * Folds the bytes into the checksum one table lookup at a time, with all bits inverted before and
 * after.
 */
#include "zembo/crc.hpp"

namespace zembo {

std::int32_t CRC32::calculate(std::span<const std::uint8_t> bytes, std::size_t start) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t at = start; at < bytes.size(); ++at) {
    crc = (crc >> 8) ^ CRC32_Lookup[(crc ^ bytes[at]) & 0xFF];
  }
  return static_cast<std::int32_t>(crc ^ 0xFFFFFFFF);
}

}  // namespace zembo
