#include "paint/font.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "paint/colour.hpp"
#include "paint/filters.hpp"

namespace paint {
namespace {

const std::string kFontDir = NUNITO_DIR;

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::optional<Font> loaded = Font::load(kFontDir + "/Nunito_700Bold.ttf");
    ASSERT_TRUE(loaded.has_value()) << "no Nunito Bold in " << kFontDir;
    bold_ = std::move(*loaded);
  }
  std::optional<Font> bold_;
};

TEST(FontLoad, FailsForAMissingFileAndForAFileThatIsNoFont) {
  EXPECT_FALSE(Font::load(kFontDir + "/no such font.ttf").has_value());
  const std::filesystem::path not_a_font =
      std::filesystem::temp_directory_path() / "paint-test-not-a-font.ttf";
  std::ofstream(not_a_font) << "plain words";
  EXPECT_FALSE(Font::load(not_a_font.string()).has_value());
  std::filesystem::remove(not_a_font);
  EXPECT_TRUE(Font::load(kFontDir + "/Nunito_900Black.ttf").has_value());
}

TEST_F(FontTest, MeasuresGrowWithSizeAndText) {
  const TextSize small = bold_->measure("server 12", 18);
  const TextSize large = bold_->measure("server 12", 36);
  EXPECT_GT(small.width, 40);
  EXPECT_GT(small.height, 18);
  EXPECT_NEAR(large.width, 2 * small.width, 1e-9);  // Unhinted: it scales exactly.
  EXPECT_NEAR(large.height, 2 * small.height, 1e-9);
  EXPECT_GT(bold_->measure("server 123", 18).width, small.width);
  EXPECT_EQ(bold_->measure("", 18).width, 0);
  EXPECT_EQ(bold_->measure("x", 18).height, small.height);  // One line, whatever it holds.
  // UTF-8: "é" is one letter, narrower than the two that its bytes would be in Latin-1.
  EXPECT_GT(bold_->measure("\u00e9", 18).width, 0);
  EXPECT_LT(bold_->measure("\u00e9", 18).width, bold_->measure("\u00c3\u00a9", 18).width);
  // The advance of a letter between two bars, as a glyph set measures it.
  const double advance = bold_->measure("|W|", 52).width - bold_->measure("||", 52).width;
  EXPECT_GT(advance, bold_->measure("|i|", 52).width - bold_->measure("||", 52).width);
}

TEST_F(FontTest, DrawsInsideItsMeasuredBox) {
  const TextSize size = bold_->measure("Hello", 40);
  Bitmap bitmap(300, 120);
  bold_->draw(
      bitmap, "Hello",
      {.size = 40, .colour = 0xFF0000, .alpha = 1, .transform = Matrix::translation(50, 30)});
  const Rect ink = alphaBounds(bitmap);
  EXPECT_GE(ink.x, 50);
  EXPECT_LE(ink.x + ink.width, 50 + size.width + 1);
  EXPECT_GE(ink.y, 30);
  EXPECT_LE(ink.y + ink.height, 30 + size.height);
  EXPECT_GT(ink.width, size.width * 0.8);
  EXPECT_GT(ink.height, 20);  // The capital H stands ~0.7 em high.
  int full = 0;
  for (const std::uint32_t pixel : bitmap.pixels) full += pixel == 0xFFFF0000 ? 1 : 0;
  EXPECT_GT(full, 100);
  // The letters stand on the baseline: no ink below it but for antialiasing.
  const int baseline = 30 + static_cast<int>(bold_->ascent(40));
  for (int x = 0; x < bitmap.width; ++x) EXPECT_LT(alphaOf(bitmap.at(x, baseline + 2)), 1) << x;
}

TEST_F(FontTest, DrawsScaledByItsTransform) {
  Bitmap plain(200, 200);
  bold_->draw(plain, "7", {.size = 30, .colour = 0xFFFFFF});
  Bitmap doubled(200, 200);
  bold_->draw(doubled, "7", {.size = 30, .colour = 0xFFFFFF, .transform = Matrix::scaling(2)});
  const Rect one = alphaBounds(plain);
  const Rect two = alphaBounds(doubled);
  EXPECT_NEAR(two.width, 2 * one.width, 2);
  EXPECT_NEAR(two.height, 2 * one.height, 2);
}

}  // namespace
}  // namespace paint
