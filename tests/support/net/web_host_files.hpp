#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/service.hpp"
#include "zembo/crc.hpp"

namespace net_testing {

/// The web host's encodings, written as its producer writes them, so that a test or a fuzzer
/// gets past the checksums to the records behind them.
inline std::string crcHex(std::string_view text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  return fmt::format("{:08X}", static_cast<std::uint32_t>(zembo::CRC32::calculate(bytes)));
}

/// The main-menu data file of `records`: checksum and records, scrambled.
inline std::string menuFile(std::string_view records, const net::ServiceSettings& service) {
  std::vector<int> key = service.menu_key;
  std::string text = crcHex(records) + std::string(records);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t j = i % key.size();
    // Bytes outside the printable range are scrambled as the producer's arithmetic takes them.
    const int c = static_cast<unsigned char>(text[i]);
    text[i] = static_cast<char>(((c - 32 + key[j]) % 95 + 95) % 95 + 32);
    key[j] = static_cast<int>((key[j] + i + j) % static_cast<std::size_t>(service.menu_modulus));
  }
  return text;
}

/// One record of the main-menu data.
inline std::string menuRecord(int type, std::string_view text) {
  return fmt::format("{:02X}{:04X}{}", type, text.size(), text);
}

/// An advert list field: checksum of the list, then the list scrambled from its end.
inline std::string advertField(std::string_view list, const net::ServiceSettings& service) {
  std::string text(list);
  long long shift = service.advert_shift_start;
  for (std::size_t i = text.size(); i-- > 0;) {
    const int c = static_cast<unsigned char>(text[i]);
    text[i] = static_cast<char>(((c - 32 + shift) % 95 + 95) % 95 + 32);
    shift = (shift + service.advert_shift_step) % 95;
  }
  return crcHex(list) + text;
}

/// One field of the initial data: its length, a bar, the field.
inline std::string initialField(std::string_view text) {
  return fmt::format("{}|{}", text.size(), text);
}

}  // namespace net_testing
