#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "standin/wire.hpp"

namespace standin {

/// One game server as the server list describes it.
struct ListedServer {
  std::array<std::uint8_t, 4> ipv4{127, 0, 0, 1};
  std::array<std::uint16_t, 8> ipv6{};  ///< All zero: none.
  int port = 0;
  int players = 0;
  int cluster = 1;
  int id = 1;
  bool active = true;
};

/// The constants that the files share with the client through the service file.
struct FileKeys {
  int list_letter_step = 11;
  int list_port_offset = 300;
  std::vector<int> menu_key{82, 7, 68, 63, 34, 31, 65, 13, 35, 41, 62, 41, 56, 43, 62};
  int menu_modulus = 89;
};

/// The server list: a flag letter, then one letter per half byte of the 28-byte records.
/// Throws std::invalid_argument for a port below the port offset.
[[nodiscard]] std::string serverListText(std::span<const ListedServer> servers,
                                         const FileKeys& keys);

/// The initial data: its fields for either platform, the server list, the twin option and, with
/// `team_server`, the two-team option for that server id.
[[nodiscard]] std::string initialData(const std::string& server_list,
                                      std::optional<int> team_server);

/// Main-menu data in the clear: mascot lines and menu texts in English (for every language),
/// German, Spanish, French and Portuguese; with `learn_link`, the learn button too.
[[nodiscard]] std::string mainMenuRecords(const std::optional<std::string>& learn_link);
/// The main-menu data as served: CRC-32 in front, then scrambled with the menu key.
[[nodiscard]] std::string scrambleMainMenu(const std::string& records, const FileKeys& keys);

[[nodiscard]] std::string wordFilters();
/// The extra button data: picture address and link.
[[nodiscard]] std::string extraButtons(const std::string& picture, const std::string& link);
/// The extra button's picture: a small round button as a PNG file.
[[nodiscard]] std::string extraButtonPicture();
[[nodiscard]] std::string privacyPage();

}  // namespace standin
