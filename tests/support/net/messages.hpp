#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/service.hpp"

namespace net_testing {

using Bytes = std::vector<std::uint8_t>;

/// Big-endian bytes of `value`, `width` bytes wide.
inline void put(Bytes& out, std::uint32_t value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

/// A setup message of protocol `version` (none written when negative), then `more`.
inline Bytes setupMessage(int version, const Bytes& more = {}) {
  Bytes m{'a'};
  put(m, 21600, 3);  // grd
  put(m, 411, 2);    // body parts
  put(m, 300, 2);    // sector size
  put(m, 0, 2);      // minimap size
  put(m, 48, 1);     // spangdv 4.8
  put(m, 540, 2);    // nsp1 5.4
  put(m, 40, 2);     // nsp2 0.4
  put(m, 1400, 2);   // nsp3 14
  put(m, 33, 2);     // mamu 0.033
  put(m, 28, 2);     // mamu2 0.028
  put(m, 430, 2);    // cst 0.43
  if (version >= 0) m.push_back(static_cast<std::uint8_t>(version));
  m.insert(m.end(), more.begin(), more.end());
  return m;
}

/// A snake add of protocol `version`: skin 3, the given name and custom skin bytes, and two
/// points ending at the head (`x`, `y`), the tail 42 units behind it along -x.
inline Bytes addSnakeMessage(int id, int x, int y, int version = 22, const std::string& name = "x",
                             const Bytes& custom = {}) {
  Bytes m{'s'};
  put(m, static_cast<std::uint32_t>(id), 2);
  if (version >= 22) {
    m.insert(m.end(), {0, '0', 0, 36});
    put(m, 0, 3);
    m.push_back(3);  // skin
    put(m, static_cast<std::uint32_t>(x), 2);
    put(m, static_cast<std::uint32_t>(y), 2);
  } else {
    put(m, 0, 3);
    m.push_back('0');
    put(m, 0, 3);
    put(m, 2000, 2);
    put(m, 0, 3);
    m.push_back(3);
    put(m, static_cast<std::uint32_t>(x * 5), 3);
    put(m, static_cast<std::uint32_t>(y * 5), 3);
  }
  m.push_back(static_cast<std::uint8_t>(name.size()));
  m.insert(m.end(), name.begin(), name.end());
  m.push_back(static_cast<std::uint8_t>(custom.size()));
  m.insert(m.end(), custom.begin(), custom.end());
  m.push_back(255);
  if (version >= 22) {
    put(m, static_cast<std::uint32_t>(x - 42), 2);
    put(m, static_cast<std::uint32_t>(y), 2);
    m.push_back(0);  // One angle point, 42 along +x.
  } else {
    put(m, static_cast<std::uint32_t>((x - 42) * 5), 3);
    put(m, static_cast<std::uint32_t>(y * 5), 3);
    put(m, 0, 2);
  }
  return m;
}

/// Bytes written as the server list's producer writes them: `flag`, then a letter a nibble, the
/// letters' offset growing by the service's letter step.
inline std::string scrambledList(char flag, const Bytes& bytes,
                                 const net::ServiceSettings& service) {
  std::string text(1, flag);
  int offset = 0;
  for (const auto b : bytes) {
    for (const int nibble : {b >> 4, b & 15}) {
      text.push_back(static_cast<char>('a' + (nibble + offset) % 26));
      offset += service.list_letter_step;
    }
  }
  return text;
}

/// A server list of one server on the IPv4 address `ip`, stored port 100, in cluster 1.
inline std::string oneServerList(const net::ServiceSettings& service,
                                 const std::array<std::uint8_t, 4>& ip) {
  Bytes record{0};
  record.insert(record.end(), ip.begin(), ip.end());
  record.insert(record.end(), 16, 0);
  record.insert(record.end(), {0, 100, 0, 30, 1, 0, 9});
  return scrambledList('b', record, service);
}

}  // namespace net_testing
