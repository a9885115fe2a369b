/*
 * Checks a key-value store that keeps its values in memory and writes them to one JSON file on
 * flush or when it is closed. Most tests follow one path: open a store on path_, set values,
 * flush, then read the file as text or open a second store on it. Others put a broken, foreign or
 * unreadable file in place first and check that its content is not lost. The fixture owns the
 * folder and the trace that the stores report to.
 */
#include "platform/desktop/json_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/platform/recording_trace.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class JsonStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("json_store_test_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The noodleboop folder is not created here, so a first flush has to make it.
    path_ = folder_ / "noodleboop" / "game.json";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::unique_ptr<JsonStore> open() { return JsonStore::open(path_, trace_); }
  static void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string readText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  fs::path folder_;
  fs::path path_;
  fakes::RecordingTrace trace_;
};

TEST_F(JsonStoreTest, EveryValueFormComesBackAsItWasStored) {
  // "42" beside the real numbers shows that text stays text. The two extreme doubles are the
  // largest finite one and the smallest above zero. The unicode literal is split because the "e"
  // would otherwise be read as one more hex digit of \x9F.
  const std::vector<std::pair<std::string, StoreValue>> values{
      {"flag_on", true},
      {"flag_off", false},
      {"zero", 0.0},
      {"force_orv", -1.0},
      {"fraction", 0.1},
      {"huge", 1.7976931348623157e308},
      {"tiny", 5e-324},
      {"empty_text", std::string()},
      {"text", std::string("yes")},
      {"number_as_text", std::string("42")},
      {"unicode", std::string("Gr\xC3\xBC\xC3\x9F"
                              "e \xF0\x9F\x90\x8D")},
      {"empty_bytes", Bytes{}},
      {"bytes", Bytes{0, 1, 127, 128, 255}},
      {"nothing", std::monostate{}},
  };
  {
    // The store lives only in this block, so the reopened one below can have its values from
    // nowhere but the file.
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : values) ASSERT_TRUE(store->set(key, value)) << key;
    EXPECT_TRUE(store->flush());
  }
  auto reopened = open();
  ASSERT_NE(reopened, nullptr);
  for (const auto& [key, value] : values) {
    auto read = reopened->get(key);
    ASSERT_TRUE(read.has_value()) << key;
    // Compares which alternative of the variant is held, so a changed type is reported apart from
    // a changed value.
    EXPECT_EQ(read->index(), value.index()) << key;
    EXPECT_TRUE(*read == value) << key;
  }
  // A key stored as "nothing" is present and holds monostate; a key that was never set gives no
  // value at all.
  EXPECT_FALSE(reopened->get("never_set").has_value());
}

TEST_F(JsonStoreTest, NumbersThatJsonCannotHoldReplaceTheOldValueWithNothing) {
  for (const double number :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    auto store = open();
    ASSERT_TRUE(store->set("force_orv", 2.0));
    // The set counts as a success although the number itself is not kept; the 2.0 before it must
    // not survive.
    EXPECT_TRUE(store->set("force_orv", number));
    EXPECT_TRUE(*store->get("force_orv") == StoreValue{});
    ASSERT_TRUE(store->flush());
    // A second store reads the file, which shows that the empty value was written and not just
    // held in memory.
    EXPECT_TRUE(*open()->get("force_orv") == StoreValue{});
  }
}

TEST_F(JsonStoreTest, WritesReachTheFileOnFlushOrWhenTheStoreCloses) {
  auto store = open();
  store->set("nick", std::string("noodle"));
  EXPECT_FALSE(fs::exists(path_)) << "each write is not made durable by itself";
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(readText(path_), "{\"nick\":\"noodle\"}\n");

  store->set("nick", std::string("boop"));
  // There is no flush before this, so the destructor must do the writing.
  store.reset();  // Closing the app right after a write.
  EXPECT_EQ(readText(path_), "{\"nick\":\"boop\"}\n");
}

TEST_F(JsonStoreTest, FlushReplacesTheFileInOneStepAndLeavesNoTemporaryFile) {
  auto store = open();
  store->set("best_score", std::string("10"));
  ASSERT_TRUE(store->flush());
  // A second name for the old file shows whether it was rewritten in place or replaced.
  const fs::path old_link = folder_ / "old";
  // Both names lead to the same file on disk. Writing in place would show 20 through each of them,
  // while a rename over path_ leaves the old link at 10.
  fs::create_hard_link(path_, old_link);
  store->set("best_score", std::string("20"));
  ASSERT_TRUE(store->flush());

  EXPECT_EQ(readText(old_link), "{\"best_score\":\"10\"}\n");
  EXPECT_EQ(readText(path_), "{\"best_score\":\"20\"}\n");
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(path_.parent_path()))
    names.push_back(entry.path());
  // A temporary file left beside the store would appear here as a second name.
  EXPECT_EQ(names, std::vector<fs::path>{path_});
  struct stat status {};
  ASSERT_EQ(::stat(path_.c_str(), &status), 0);
  // The mask keeps the permission bits alone: the owner may read and write, and nobody else may do
  // either.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(JsonStoreTest, AFailedFlushKeepsTheWritesForTheNextOne) {
  // Opening still works, since there is no store file to read; it is the flush that needs the
  // folder and fails.
  writeText(folder_ / "noodleboop", "a file where the folder should be");
  auto store = open();
  ASSERT_NE(store, nullptr);
  store->set("nick", std::string("noodle"));
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(trace_.lines.empty());

  fs::remove(folder_ / "noodleboop");
  // Nothing was set again since the failure, so the value must have stayed pending.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(readText(path_), "{\"nick\":\"noodle\"}\n");
}

TEST_F(JsonStoreTest, ABrokenFileIsSetAsideNeverOverwrittenAndTheStoreStartsEmpty) {
  writeText(path_, "{\"nick\": \"cut off");
  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->get("nick").has_value());
  EXPECT_EQ(readText(path_.string() + ".broken"), "{\"nick\": \"cut off");
  // The broken file was moved and not copied, which leaves the path free for the next flush.
  EXPECT_FALSE(fs::exists(path_));
  store->set("nick", std::string("fresh"));
  ASSERT_TRUE(store->flush());

  // A second broken file goes beside the first, which stays.
  store.reset();
  writeText(path_, "[1, 2, 3]");  // JSON, but not one object.
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(readText(path_.string() + ".broken"), "{\"nick\": \"cut off");
  EXPECT_EQ(readText(path_.string() + ".broken-2"), "[1, 2, 3]");
}

TEST_F(JsonStoreTest, AFileThatCannotBeReadIsLeftAloneAndNoStoreOpens) {
  fs::create_directories(path_);  // A folder where the file should be.
  // Unlike broken JSON, which is set aside and gives an empty store, a path that cannot be read
  // gives null, so callers must check for it.
  EXPECT_EQ(open(), nullptr);
  EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(JsonStoreTest, KeysAndValuesOfOtherFormsAreKeptThroughAFlush) {
  writeText(path_, R"({"future": {"nested": [1, "x", null]}, "mixed": [1, 300], "words": ["a"],)"
                   R"( "nick": "old", "force_orv": 3})");
  auto store = open();
  ASSERT_NE(store, nullptr);
  // These keys look absent to get because no StoreValue form fits them, yet the flush below must
  // still write them back.
  EXPECT_FALSE(store->get("future").has_value());
  EXPECT_FALSE(store->get("mixed").has_value()) << "300 is no byte";
  EXPECT_FALSE(store->get("words").has_value());
  EXPECT_TRUE(*store->get("force_orv") == StoreValue{3.0}) << "a whole number reads as a number";
  store->set("nick", std::string("new"));
  ASSERT_TRUE(store->flush());

  // Parsed values are compared and not text, so spacing and key order do not matter, and 3 would
  // equal 3.0.
  auto written = nlohmann::json::parse(readText(path_));
  EXPECT_EQ(written, nlohmann::json::parse(R"({"future": {"nested": [1, "x", null]},)"
                                           R"( "mixed": [1, 300], "words": ["a"],)"
                                           R"( "nick": "new", "force_orv": 3})"));
}

TEST_F(JsonStoreTest, AsideNamesSkipEveryNameInUse) {
  // Empty files count too: a name is taken once it exists, whatever it holds. The first name has
  // no number and the second ends in -2, so -3 is next.
  writeText(path_.string() + ".broken", "");
  writeText(path_.string() + ".broken-2", "");
  EXPECT_EQ(JsonStore::asideName(path_), fs::path(path_.string() + ".broken-3"));
}

}  // namespace
}  // namespace platform::desktop
