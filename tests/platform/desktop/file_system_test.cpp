/*
 * Checks where the desktop build keeps its files and how it reads and writes them. The path
 * functions take their variables from an Environment function, so the tests pass in a made-up one
 * and leave the real environment alone. Files are written in a folder that the fixture creates for
 * the running test and deletes afterwards. The asset test is different: it depends on where the
 * test program itself lies.
 */
#include "platform/desktop/file_system.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

// The returned function owns the map, so it stays usable after the caller's argument is gone. An
// absent name gives nullopt and a variable set to "" gives an empty string, so tests can tell
// unset from empty.
Environment environmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("file_system_test_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that ended early may have left a folder of this name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Opening the stream truncates the file, so a second call replaces the earlier text instead of
  // adding to it.
  void writeUserDirs(const std::string& text) {
    fs::create_directories(folder_ / ".config");
    std::ofstream(folder_ / ".config" / "user-dirs.dirs") << text;
  }
  fs::path folder_;
};

TEST_F(FileSystemTest, TheStoreLivesUnderXdgDataHomeOrElseTheHomesShareFolder) {
  const fs::path home = folder_;
  EXPECT_EQ(storePath(environmentOf({{"HOME", home}, {"XDG_DATA_HOME", "/data"}})),
            fs::path("/data/noodleboop/game.json"));
  EXPECT_EQ(storePath(environmentOf({{"HOME", home}})), home / ".local/share/noodleboop/game.json");
  // The base directory rules ignore a relative or empty value.
  EXPECT_EQ(storePath(environmentOf({{"HOME", home}, {"XDG_DATA_HOME", "data"}})),
            home / ".local/share/noodleboop/game.json");
  EXPECT_EQ(storePath(environmentOf({{"HOME", home}, {"XDG_DATA_HOME", ""}})),
            home / ".local/share/noodleboop/game.json");
}

TEST_F(FileSystemTest, TheDesktopIsTheUsersXdgDesktopElseDesktopInTheHome) {
  const auto environment = environmentOf({{"HOME", folder_}});
  // No user-dirs.dirs exists yet, so this is the plain fallback.
  EXPECT_EQ(desktopPath(environment), folder_ / "Desktop");

  // The comment and the download line must be passed over, and $HOME replaced by the value from
  // the environment given.
  writeUserDirs(
      "# written by the desktop\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(desktopPath(environment), folder_ / "Schreibtisch");

  writeUserDirs("XDG_DESKTOP_DIR=\"/srv/shared desk\"\n");
  EXPECT_EQ(desktopPath(environment), fs::path("/srv/shared desk"));

  // Neither absolute nor under $HOME, so the setting is ignored and the fallback returns.
  writeUserDirs("XDG_DESKTOP_DIR=relative/not/allowed\n");
  EXPECT_EQ(desktopPath(environment), folder_ / "Desktop");

  // The file in .config still holds the relative line, which leads to "Desktop", so "Bureau" can
  // come only from XDG_CONFIG_HOME.
  fs::create_directories(folder_ / "elsewhere");
  std::ofstream(folder_ / "elsewhere" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  EXPECT_EQ(
      desktopPath(environmentOf({{"HOME", folder_}, {"XDG_CONFIG_HOME", folder_ / "elsewhere"}})),
      folder_ / "Bureau");
}

TEST_F(FileSystemTest, ReplacingMakesMissingFoldersAndReadingGivesTheBytesBack) {
  const fs::path path = folder_ / "qelto" / "ss1.png";
  // The zero byte would end the data early if it were handled as a C string.
  const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0, 255};
  FileWrite written = replaceFileAtomically(path, bytes);
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(readWholeFile(path), bytes);
  // Shorter than the first content, so bytes left over from the old file would show.
  const std::vector<std::uint8_t> second{1, 2};
  ASSERT_TRUE(replaceFileAtomically(path, second).ok);
  EXPECT_EQ(readWholeFile(path), second);
  EXPECT_FALSE(readWholeFile(folder_ / "missing").has_value());
}

TEST_F(FileSystemTest, AWriteThatCannotHappenSaysWhyAndLeavesNothingBehind) {
  // A plain file stands where the parent folder is needed, so that folder cannot be made.
  std::ofstream(folder_ / "plain") << "a file, not a folder";
  FileWrite written =
      replaceFileAtomically(folder_ / "plain" / "ss.png", std::vector<std::uint8_t>{1});
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find("plain"), std::string::npos) << written.error;

  fs::create_directories(folder_ / "taken");
  written = replaceFileAtomically(folder_ / "taken", std::vector<std::uint8_t>{1});
  EXPECT_FALSE(written.ok);  // A folder is never replaced by a file.
  EXPECT_TRUE(fs::is_directory(folder_ / "taken"));
  // Just "plain" and "taken" may remain. A temporary file made beside the target "taken" would be
  // a third entry.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 2u) << "no temporary file is left";
}

TEST_F(FileSystemTest, TheAssetsAreInTheFolderBesideTheProgram) {
  DesktopFiles files(environmentOf({{"HOME", folder_}}));
  EXPECT_EQ(files.assetDirectory().filename(), "assets");
  // Compares the folders on disk and not their spelling, so links or ".." in the path do no harm.
  // On Linux /proc/self/exe leads to the running program.
  EXPECT_TRUE(fs::equivalent(files.assetDirectory().parent_path(),
                             fs::canonical("/proc/self/exe").parent_path()));
  EXPECT_EQ(files.desktopDirectory(), folder_ / "Desktop");
}

}  // namespace
}  // namespace platform::desktop
