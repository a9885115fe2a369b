/*
 * Checks that bitmaps survive being saved as PNG and read back, from a path or from bytes in
 * memory. Input that is no complete PNG must give an empty optional, and a failed save must give
 * false. The fixture makes a folder before a test body runs and removes it with its contents
 * afterwards, so a body only has to name files inside it.
 */
#include "paint/png.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace paint {
namespace {

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("paint-png-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string file(const char* name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

TEST_F(PngTest, RoundTripsPixels) {
  Bitmap bitmap(3, 2);
  bitmap.at(0, 0) = 0xFF123456;
  // PNG stores colour that is not premultiplied, so this red goes out as 128 * 255 / 128 = 255 and
  // must come back as 255 * 128 / 255 = 128.
  bitmap.at(1, 0) = 0x80800000;  // Half-transparent red, premultiplied.
  bitmap.at(2, 1) = 0xFFFFFFFF;
  ASSERT_TRUE(savePng(bitmap, file("round.png")));
  const std::optional<Bitmap> loaded = loadPng(file("round.png"));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->pixels, bitmap.pixels);
}

TEST_F(PngTest, DecodesAPngFilesBytesIntoPremultipliedPixels) {
  Bitmap bitmap(3, 2);
  bitmap.at(0, 0) = 0xFF123456;
  bitmap.at(1, 0) = 0x80800000;  // Half-transparent red, premultiplied.
  bitmap.at(2, 1) = 0xFFFFFFFF;
  ASSERT_TRUE(savePng(bitmap, file("picture.png")));
  std::ifstream in(file("picture.png"), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::optional<Bitmap> decoded = decodePng(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, bitmap.pixels);

  // Eight bytes of signature, eight of chunk length and type, then the width: the cut falls inside
  // the header chunk.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 20);
  EXPECT_FALSE(decodePng(cut).has_value());
  EXPECT_FALSE(decodePng({}).has_value());
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>";
  EXPECT_FALSE(decodePng({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()}));
}

TEST_F(PngTest, ReportsWhatCannotBeReadOrWritten) {
  EXPECT_FALSE(loadPng(file("missing.png")).has_value());
  // The signature is right, so a check of the first bytes alone would let this file through.
  std::ofstream(file("broken.png")) << "\x89PNG\r\n\x1a\n not really";
  EXPECT_FALSE(loadPng(file("broken.png")).has_value());
  EXPECT_FALSE(savePng(Bitmap(2, 2), file("no folder/x.png")));
  // The folder exists here, so it is the bitmap that makes the save fail.
  EXPECT_FALSE(savePng(Bitmap(), file("empty.png")));
}

}  // namespace
}  // namespace paint
