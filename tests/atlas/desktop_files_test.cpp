/*
 * Runs the desktop-file code against a temporary home, so that the results don't depend on the
 * settings of the user who runs the tests. The fixture swaps the environment variables before each
 * test and puts them back after it. One test adds a stronger source for the desktop folder at each
 * step and expects it to win; the other writes through the class and checks both the disk and the
 * trace.
 */
#include "atlas/desktop_files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "atlas/fakes.hpp"

namespace {

/// A home of its own for each test, and the desktop variables cleared; put back afterwards.
class DesktopFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that overlap from sharing a folder.
    home_ = std::filesystem::temp_directory_path() /
            ("atlas-home-" + std::to_string(getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(home_);
    for (const char* name : {"HOME", "XDG_DESKTOP_DIR", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, not as an empty string, so that TearDown can unset
      // it again.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::filesystem::remove_all(home_);
  }

  std::filesystem::path home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopFilesTest, DesktopIsTheUsersXdgFolderElseDesktopInHome) {
  EXPECT_EQ(atlas::desktopDirectory(), home_ / "Desktop");
  std::filesystem::create_directories(home_ / ".config");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the next lookup reads it.
  std::ofstream(home_ / ".config" / "user-dirs.dirs")
      << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
  EXPECT_EQ(atlas::desktopDirectory(), home_ / "Schreibtisch");
  setenv("XDG_DESKTOP_DIR", "/somewhere/else", 1);
  EXPECT_EQ(atlas::desktopDirectory(), std::filesystem::path("/somewhere/else"));
}

TEST_F(DesktopFilesTest, WritesUnderTheDesktopAndTracesHowItWent) {
  atlas_testing::RecordingTrace trace;
  atlas::DesktopFiles files(trace);
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  ASSERT_TRUE(files.overwriteFileFromDesktopDirectory("qelto/a.bin", bytes));
  EXPECT_EQ(std::filesystem::file_size(home_ / "Desktop" / "qelto" / "a.bin"), 3u);
  EXPECT_TRUE(trace.has((home_ / "Desktop" / "qelto" / "a.bin").string()));
  EXPECT_TRUE(trace.has("File overwritten successfully."));

  // A file where a folder should be: the error goes to the trace and nothing else happens.
  std::ofstream(home_ / "Desktop" / "blocked") << "x";
  // Drops the lines of the successful write, so that the last line can only come from the failing
  // one.
  trace.lines.clear();
  EXPECT_FALSE(files.overwriteFileFromDesktopDirectory("blocked/b.bin", bytes));
  ASSERT_FALSE(trace.lines.empty());
  // Searching backwards from position 0 matches only a prefix; the error text after it is left
  // open.
  EXPECT_EQ(trace.lines.back().rfind("Error writing to file: ", 0), 0u) << trace.lines.back();
}

}  // namespace
