#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "net/service.hpp"
#include "standin/standin.hpp"
#include "zembo/byte_reader.hpp"
#include "zembo/crc.hpp"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  // The process id separates test programs that run at the same time, and the counter separates
  // directories within one program.
  fs::path path = fs::temp_directory_path() /
                  ("standin-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  static inline int count = 0;
};

/// Fields of the initial data: a decimal length, "|", that many characters.
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t bar = text.find('|', at);
    const std::size_t length = std::stoul(text.substr(at, bar - at));
    out.push_back(text.substr(bar + 1, length));
    // Moves past the text just taken to the next length. For "3|abc0|2|de" the fields are "abc",
    // an empty one and "de"; since lengths decide, a field may itself contain a bar.
    at = bar + 1 + length;
  }
  return out;
}

struct Listed {
  bool active;
  int port;
  int id;
};

std::vector<Listed> decodeServerList(const std::string& text, const net::ServiceSettings& keys) {
  std::vector<std::uint8_t> bytes;
  int offset = 0;
  int high = -1;
  // Starts at 1 because the first character carries no data.
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Each letter is shifted by an offset that grows with every step. The second remainder is
    // needed because C++ keeps the sign: with offset 20, 'd' gives 3 - 20 = -17, which wraps to 9.
    const int nibble = ((text[i] - 'a' - offset) % 26 + 26) % 26;
    offset += keys.list_letter_step;
    // Two letters make one byte, the high half first. A value of -1 means that no half is waiting.
    if (high < 0) high = nibble;
    else bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble)), high = -1;
  }
  std::vector<Listed> out;
  zembo::ByteReader reader(bytes);
  // A record is 28 bytes: 1 for the state, 4 for the address, 16 skipped, 2 for the port, 3
  // skipped and 2 for the id. A shorter rest is left unread.
  while (reader.remaining() >= 28) {
    const bool active = reader.u8() <= 26;
    // EXPECT is used since ASSERT can't be used in a function that returns a value. The number is
    // the loopback address.
    EXPECT_EQ(reader.u32(), 0x7F000001u);
    reader.skip(16);
    const int port = reader.u16() + keys.list_port_offset;
    reader.skip(3);
    out.push_back({active, port, reader.u16()});
  }
  return out;
}

/// The main-menu data unscrambled, or none when its checksum fails.
std::optional<std::string> unscramble(const std::string& text, const net::ServiceSettings& keys) {
  // Copied because the loop changes the key as it goes; the settings must stay usable for the next
  // call.
  std::vector<int> key = keys.menu_key;
  std::string plain = text;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::size_t j = i % key.size();
    // Works within the 95 printable characters that start at the space, code 32. With key 10, '%'
    // (37) gives 37 - 10 - 32 = -5, which wraps to 90 and becomes 'z' (122).
    plain[i] = static_cast<char>(((plain[i] - key[j] - 32) % 95 + 95) % 95 + 32);
    // The key depends on the position and not on the text. With three key numbers, character 4
    // uses number 1 and then raises it by 4 + 1 = 5.
    key[j] = (key[j] + static_cast<int>(i + j)) % keys.menu_modulus;
  }
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
  const auto crc = static_cast<std::uint32_t>(zembo::CRC32::calculate(bytes, 8));
  // Eight hexadecimal digits and the closing zero. They are compared with the first eight
  // characters, and the checksum covers the text after those.
  char expected[9];
  std::snprintf(expected, sizeof expected, "%08X", crc);
  if (plain.substr(0, 8) != expected) return std::nullopt;
  return plain.substr(8);
}

class StandinFiles : public testing::Test {
 protected:
  void start(bool buttons, bool teams) {
    standin::StandinOptions options{
        .service_out = dir.path / "service.toml", .teams = teams, .buttons = buttons};
    options.world.bots = 1;
    running = std::make_unique<standin::Standin>(options);
    // The settings come from the file and not from the running object, so each test also covers
    // writing and parsing it. The server must be up before this line.
    settings = net::loadServiceFile(dir.path / "service.toml");
  }

  /// GET over https, trusting only the written certificate, by the name `host`.
  httplib::Result get(const std::string& path, const std::string& host = "127.0.0.1") {
    // Only the port is taken from web_host. The name is the caller's choice, so the certificate
    // can be checked against more than one host name.
    const int port = std::stoi(settings.web_host.substr(settings.web_host.rfind(':') + 1));
    client = std::make_unique<httplib::SSLClient>(host, port);
    client->set_ca_cert_path(settings.ca_file.string().c_str());
    client->enable_server_certificate_verification(true);
    return client->Get(path.c_str());
  }

  // Declared before the server so that it is destroyed after it, when the server has finished with
  // its files.
  TempDir dir;
  std::unique_ptr<standin::Standin> running;
  net::ServiceSettings settings;
  std::unique_ptr<httplib::SSLClient> client;
};

TEST_F(StandinFiles, WritesAWholeServiceFileThatTheClientReadsAndRemovesItAtTheEnd) {
  start(false, false);
  EXPECT_EQ(settings.web_host, running->webHost());
  EXPECT_EQ(settings.ping_port, running->pingPort());
  EXPECT_EQ(settings.ca_file, dir.path / "service-ca.pem");
  std::ifstream pem(settings.ca_file);
  std::stringstream text;
  text << pem.rdbuf();
  EXPECT_EQ(text.str(), running->certificatePem());
  EXPECT_FALSE(fs::exists(dir.path / "service.toml.partial"));
  // Stops the server while the directory still exists, so a missing file shows the server's own
  // clean-up and not that of TempDir.
  running.reset();
  EXPECT_FALSE(fs::exists(dir.path / "service.toml"));
  EXPECT_FALSE(fs::exists(settings.ca_file));
}

TEST_F(StandinFiles, ServesTheFourFilesOverHttpsWithTheMadeCertificate) {
  start(false, false);
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const auto initial = get("/i80124m.txt", host);
    ASSERT_TRUE(initial) << host << ": " << httplib::to_string(initial.error());
    EXPECT_EQ(initial->status, 200);
  }
  const auto initial = get("/i80124m.txt");
  const auto listed = decodeServerList(fields(initial->body).at(2), settings);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].port, running->gamePorts()[0]);
  EXPECT_EQ(listed[1].port, running->gamePorts()[1]);
  EXPECT_TRUE(listed[0].active && listed[1].active);
  // Counting from 0, field 2 of the initial data is the scrambled server list and field 5 holds
  // these settings.
  EXPECT_EQ(fields(initial->body).at(5), "00031");  // Twins allowed.

  const auto filters = get("/filters.txt");
  ASSERT_TRUE(filters);
  EXPECT_NE(filters->body.find("flt_w:"), std::string::npos);

  const auto menu = get("/i78704.txt");
  ASSERT_TRUE(menu);
  const auto records = unscramble(menu->body, settings);
  ASSERT_TRUE(records) << "checksum";
  // Records: type (2 hex digits), length (4 hex digits), text.
  std::map<int, int> types;
  std::vector<std::string> sections;
  // Six characters of header must remain for a record to be read. The length counts characters of
  // text, so the next record starts 6 + length further on.
  for (std::size_t at = 0; at + 6 <= records->size();) {
    const int type = std::stoi(records->substr(at, 2), nullptr, 16);
    const auto length = std::stoul(records->substr(at + 2, 4), nullptr, 16);
    ++types[type];
    if (type == 3) sections.push_back(records->substr(at + 6, length));
    at += 6 + length;
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"de", "es", "fr", "pt"}));
  // One more than the four sections above.
  EXPECT_EQ(types[4], 5);  // A greeting per language.
  EXPECT_EQ(types[5], 0);  // No learn button without --buttons.
  EXPECT_EQ(get("/getbuttons.php?v=2&o=a")->status, 404);
  EXPECT_EQ(get("/privacyapp/")->status, 200);
}

TEST_F(StandinFiles, ButtonsAndTeamsAddTheirRecords) {
  start(true, true);
  const auto initial = get("/i80124m.txt");
  const auto listed = decodeServerList(fields(initial->body).at(2), settings);
  ASSERT_EQ(listed.size(), 3u);
  // With teams on, a third server is listed, but its state byte marks it as not active.
  EXPECT_FALSE(listed[2].active);  // Only the team buttons lead there.
  EXPECT_EQ(fields(initial->body).at(6), "0002" + std::to_string(listed[2].id));

  const auto buttons = get("/getbuttons.php?v=2&o=k");
  ASSERT_TRUE(buttons);
  ASSERT_EQ(buttons->status, 200);
  const std::string picture = buttons->body.substr(0, buttons->body.find('$'));
  ASSERT_TRUE(picture.starts_with(settings.web_host));
  // The picture's address starts with the web host, which is cut off here because get() takes only
  // the path.
  const auto png = get(picture.substr(settings.web_host.size()));
  ASSERT_TRUE(png);
  // A PNG file starts with a byte that is not a letter, followed by these three, so the comparison
  // starts at 1.
  EXPECT_EQ(png->body.substr(1, 3), "PNG");
  EXPECT_EQ(get("/getbuttons.php?v=1&o=k")->status, 404);

  const auto records = unscramble(get("/i78704.txt")->body, settings);
  ASSERT_TRUE(records);
  // Type 05, length 0002, then the two characters 01. The literal is split to show where the
  // header ends.
  EXPECT_TRUE(
      records->starts_with("050002"
                           "01"));  // The learn button comes first.
}

}  // namespace
