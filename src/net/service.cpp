/*
 * Loads the service settings from a TOML file and checks each value's type and range.
 * loadServiceFile matches every key by name and hands its node to a reader for that kind of value;
 * a failed check ends in an exception that names the file, the key and the reason. The caller
 * therefore gets either complete settings or an exception, never a partly filled result.
 */
#include "net/service.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <stdexcept>
#include <string_view>

namespace net {
namespace {

constexpr std::string_view kHttpsPrefix = "https://";

[[noreturn]] void fail(const std::filesystem::path& file, std::string_view key,
                       std::string_view why) {
  throw std::runtime_error(fmt::format("{}: {}: {}", file.string(), key, why));
}

/// A web host is an https origin: a host name, perhaps a port, nothing after it.
bool isHttpsOrigin(std::string_view text) {
  if (!text.starts_with(kHttpsPrefix)) return false;
  const std::string_view rest = text.substr(kHttpsPrefix.size());
  if (rest.empty()) return false;
  for (const char c : rest) {
    // Leaving out '/', '?', '#' and '@' rules out a path, a query and a user name; the brackets
    // let an IPv6 address through.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                         c == ']';
    if (!allowed) return false;
  }
  return true;
}

int readInt(const toml::node& node, const std::filesystem::path& file, std::string_view key,
            int low, int high) {
  const auto value = node.value<std::int64_t>();
  // The is_integer test is needed because value can also convert a float without loss, such as
  // 5.0. The range is tested on 64 bits, before the cast narrows the number.
  if (!node.is_integer() || !value || *value < low || *value > high) {
    fail(file, key, fmt::format("must be a whole number from {} to {}", low, high));
  }
  return static_cast<int>(*value);
}

std::string readText(const toml::node& node, const std::filesystem::path& file,
                     std::string_view key) {
  if (!node.is_string()) fail(file, key, "must be a text");
  // As fail does not return, the node is known to hold a string here.
  return *node.value<std::string>();
}

std::array<std::uint8_t, 20> readLoginBlock(const toml::node& node,
                                            const std::filesystem::path& file) {
  const std::string text = readText(node, file, "login_block");
  std::array<std::uint8_t, 20> block{};
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Tested first so that the loop's indexes stay inside the text. The first digit of a pair is the
  // high half: "3f" gives 3 * 16 + 15 = 63.
  if (text.size() != block.size() * 2) fail(file, "login_block", "must be 40 hexadecimal digits");
  for (std::size_t i = 0; i < block.size(); ++i) {
    const int high = nibble(text[2 * i]);
    const int low = nibble(text[2 * i + 1]);
    if (high < 0 || low < 0) fail(file, "login_block", "must be 40 hexadecimal digits");
    block[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return block;
}

std::vector<int> readKeyTable(const toml::node& node, const std::filesystem::path& file) {
  const toml::array* entries = node.as_array();
  if (entries == nullptr || entries->empty()) fail(file, "menu_key", "must be a list of numbers");
  std::vector<int> table;
  for (const toml::node& entry : *entries)
    table.push_back(readInt(entry, file, "menu_key", 0, 255));
  return table;
}

}  // namespace

ServiceSettings loadServiceFile(const std::filesystem::path& file) {
  toml::table table;
  try {
    table = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.description()));
  }

  // Keys the file leaves out keep the defaults of ServiceSettings.
  ServiceSettings settings;
  bool has_web_host = false;
  for (const auto& [key_node, value] : table) {
    const std::string_view key = key_node.str();
    if (key == "web_host") {
      settings.web_host = readText(value, file, key);
      if (!isHttpsOrigin(settings.web_host)) {
        fail(file, key, "must be https://host or https://host:port");
      }
      has_web_host = true;
    } else if (key == "ca_file") {
      const std::string path = readText(value, file, key);
      // A relative path counts from the service file's folder, and an absolute one replaces it. An
      // empty text leaves ca_file at its default.
      if (!path.empty()) settings.ca_file = file.parent_path() / path;
    } else if (key == "ping_port") {
      settings.ping_port = readInt(value, file, key, 1, 65535);
    } else if (key == "login_block") {
      settings.login_block = readLoginBlock(value, file);
    } else if (key == "list_letter_step") {
      settings.list_letter_step = readInt(value, file, key, 0, 255);
    } else if (key == "list_port_offset") {
      settings.list_port_offset = readInt(value, file, key, 0, 65535);
    } else if (key == "advert_shift_start") {
      settings.advert_shift_start = readInt(value, file, key, 0, 255);
    } else if (key == "advert_shift_step") {
      settings.advert_shift_step = readInt(value, file, key, 0, 255);
    } else if (key == "menu_key") {
      settings.menu_key = readKeyTable(value, file);
    } else if (key == "menu_modulus") {
      settings.menu_modulus = readInt(value, file, key, 1, 255);
    } else {
      // An unknown key is an error, so a misspelt one cannot silently leave its default in place.
      fail(file, key, "is not a key of the service file");
    }
  }
  // Tested after the loop, since web_host may come anywhere among the keys; it is the only one
  // required.
  if (!has_web_host) fail(file, "web_host", "is missing");
  return settings;
}

}  // namespace net
