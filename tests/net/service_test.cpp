/*
 * Checks the loading of the TOML service file: defaults, explicit values, and errors that tell
 * which key is at fault. Each test writes its text to a file in a temporary folder of its own,
 * loads it and looks at the settings or the exception. The folder is made while the fixture is
 * constructed and removed in TearDown, so a test may write as often as it likes in between.
 */
#include "net/service.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

class ServiceFileTest : public testing::Test {
 protected:
  std::filesystem::path write(const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller loads it. Opening it truncates, so a second write replaces the first
    // text.
    std::ofstream(file_) << text;
    return file_;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The test's name is part of the folder's name, so that different tests do not remove each
  // other's files.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("service-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  // The comma operator creates the folder first and then yields the file's path. This relies on
  // folder_ being declared above file_.
  std::filesystem::path file_ = (std::filesystem::create_directories(folder_), folder_ / "s.toml");
};

TEST_F(ServiceFileTest, OnlyTheWebHostIsNeededAndEveryOtherKeyHasItsDefault) {
  const auto settings = net::loadServiceFile(write("web_host = \"https://localhost:8443\"\n"));
  EXPECT_EQ(settings.web_host, "https://localhost:8443");
  EXPECT_TRUE(settings.ca_file.empty());
  EXPECT_EQ(settings.ping_port, 81);
  EXPECT_EQ(settings.login_block[0], 0x05);
  EXPECT_EQ(settings.login_block[19], 0xf5);
  EXPECT_EQ(settings.menu_key.size(), 15u);
  EXPECT_EQ(settings.menu_modulus, 89);
}

TEST_F(ServiceFileTest, ReadsEveryKeyAndResolvesTheCertificateBesideTheFile) {
  const auto settings = net::loadServiceFile(
      write("web_host = \"https://[::1]:9000\"\nca_file = \"ca.pem\"\nping_port = 9081\n"
            "login_block = \"00112233445566778899aabbccddeeff00112233\"\nlist_letter_step = 3\n"
            "list_port_offset = 0\nadvert_shift_start = 1\nadvert_shift_step = 2\n"
            "menu_key = [1, 2, 3]\nmenu_modulus = 7\n"));
  // A relative certificate path is taken from the service file's folder, not from the working
  // directory.
  EXPECT_EQ(settings.ca_file, folder_ / "ca.pem");
  EXPECT_EQ(settings.ping_port, 9081);
  EXPECT_EQ(settings.login_block[1], 0x11);
  // Forty hex digits make twenty bytes, so index 19 is the last pair, "33".
  EXPECT_EQ(settings.login_block[19], 0x33);
  EXPECT_EQ(settings.list_letter_step, 3);
  // An explicit 0 must be kept as a value and not be mistaken for an absent key, whose default is
  // 300.
  EXPECT_EQ(settings.list_port_offset, 0);
  EXPECT_EQ(settings.advert_shift_start, 1);
  EXPECT_EQ(settings.advert_shift_step, 2);
  EXPECT_EQ(settings.menu_key, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(settings.menu_modulus, 7);
}

TEST_F(ServiceFileTest, AnErrorNamesTheKey) {
  struct Case {
    const char* text;
    const char* key;
  };
  // In order: a missing host, a wrong scheme, a host with a path, a string for a number, a port
  // above 65535, two bytes where twenty belong, a wrong element type, a zero modulus and an
  // unknown key. The unknown key must be reported in its own spelling, "web_hots".
  const Case cases[] = {
      {"ping_port = 81\n", "web_host"},
      {"web_host = \"http://localhost\"\n", "web_host"},
      {"web_host = \"https://host/path\"\n", "web_host"},
      {"web_host = \"https://h\"\nping_port = \"81\"\n", "ping_port"},
      {"web_host = \"https://h\"\nping_port = 70000\n", "ping_port"},
      {"web_host = \"https://h\"\nlogin_block = \"05ef\"\n", "login_block"},
      {"web_host = \"https://h\"\nmenu_key = [1, \"x\"]\n", "menu_key"},
      {"web_host = \"https://h\"\nmenu_modulus = 0\n", "menu_modulus"},
      {"web_host = \"https://h\"\nweb_hots = 1\n", "web_hots"},
  };
  for (const auto& c : cases) {
    try {
      (void)net::loadServiceFile(write(c.text));
      // Reached only when loading did not throw. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
    }
  }
}

TEST_F(ServiceFileTest, AFileThatIsNotTomlFails) {
  EXPECT_THROW((void)net::loadServiceFile(write("web_host = \n")), std::runtime_error);
  // The folder exists but the file does not; an unreadable file raises the same exception type as
  // a syntax error.
  EXPECT_THROW((void)net::loadServiceFile(folder_ / "missing.toml"), std::runtime_error);
}

}  // namespace
