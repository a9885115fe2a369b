#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace net {

/// The values that the client and whatever serves it must agree on, read from the service file.
struct ServiceSettings {
  std::string web_host;           ///< "https://host[:port]", with no path.
  std::filesystem::path ca_file;  ///< A certificate file to trust; empty: the system's.
  int ping_port = 81;             ///< TCP port of the cluster pings.

  std::array<std::uint8_t, 20> login_block{
      0x05, 0xef, 0xa8, 0x75, 0xeb, 0xdf, 0xce, 0xf4, 0x58, 0xac,
      0xe6, 0xb2, 0xbc, 0x4e, 0xf5, 0xc1, 0xfc, 0xb6, 0x6e, 0xf5};  ///< Fixed bytes of the login.

  int list_letter_step = 11;   ///< Server list: growth of the running offset per letter.
  int list_port_offset = 300;  ///< Server list: added to every stored port.

  int advert_shift_start = 23;  ///< Advert list: shift of the last character.
  int advert_shift_step = 17;   ///< Advert list: its growth per character toward the front.

  std::vector<int> menu_key{82, 7,  68, 63, 34, 31, 65, 13,
                            35, 41, 62, 41, 56, 43, 62};  ///< Main-menu data: key table.
  int menu_modulus = 89;  ///< Main-menu data: modulus of its entries.
};

/// Reads a service file. Throws std::runtime_error with one line that names the file and the
/// offending key when the file cannot be read, a key is unknown or a value has the wrong form.
[[nodiscard]] ServiceSettings loadServiceFile(const std::filesystem::path& file);

}  // namespace net
