/*
 * Encodes made-up bitmaps and expects the decoder to return the same pixels, or nothing at all
 * once the bytes are damaged. The tests work first on bytes in memory and then through a file in a
 * temporary folder. Failure shows as a value: empty bytes, an empty optional or false.
 */
#include "atlas/sheet_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using atlas::decodeSheetFile;
using atlas::encodeSheetFile;
using Bytes = std::vector<std::uint8_t>;

/// A picture with a different premultiplied pixel at every place, transparent ones among them.
paint::Bitmap picture(int width, int height) {
  paint::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each colour is a fraction of alpha, so none exceeds it, as premultiplied pixels require.
      // At x = 3, y = 0 alpha is 111, red 111 × 3 / 4 = 83, green 55 and blue 37.
      const auto alpha = static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
      const std::uint32_t red = alpha * static_cast<std::uint32_t>(x % 5) / 4;
      bitmap.at(x, y) = alpha << 24 | red << 16 | (alpha / 2) << 8 | alpha / 3;
    }
  }
  return bitmap;
}

TEST(SheetFile, HoldsEveryPixelAndIsSmallerThanThePixels) {
  const paint::Bitmap sheet = picture(96, 40);
  const Bytes bytes = encodeSheetFile(sheet);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LT(bytes.size(), sheet.pixels.size() * 4);
  const std::optional<paint::Bitmap> decoded = decodeSheetFile(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 96);
  EXPECT_EQ(decoded->height, 40);
  EXPECT_EQ(decoded->pixels, sheet.pixels);

  // Empty bytes are the encoder's refusal, here for a bitmap without pixels and for one a single
  // pixel too wide.
  EXPECT_TRUE(encodeSheetFile(paint::Bitmap()).empty());
  EXPECT_TRUE(encodeSheetFile(paint::Bitmap(atlas::kLargestSheetFileSide + 1, 1)).empty());
}

TEST(SheetFile, RefusesEveryDamage) {
  const Bytes good = encodeSheetFile(picture(64, 64));
  // The table below cuts and changes bytes at fixed offsets from both ends, which a shorter file
  // would not have.
  ASSERT_GT(good.size(), 40u);
  // Works on a copy, so each entry carries one damage and `good` stays whole for the next.
  const auto changed = [&good](const std::function<void(Bytes&)>& change) {
    Bytes bytes = good;
    change(bytes);
    return bytes;
  };
  // The offsets follow the layout: 4 bytes of signature, the width in bytes 4 to 7 with the
  // highest first, the height from byte 8, and the frame from byte 12. Setting byte 7 to 65
  // therefore turns the width of 64 into 65.
  const std::vector<std::pair<const char*, Bytes>> damaged = {
      {"nothing", {}},
      {"the signature alone", Bytes(good.begin(), good.begin() + 4)},
      {"another signature", changed([](Bytes& b) { b[0] = 'P'; })},
      {"no pixels", Bytes(good.begin(), good.begin() + 12)},
      {"a width of 0", changed([](Bytes& b) { b[4] = b[5] = b[6] = b[7] = 0; })},
      {"a larger width", changed([](Bytes& b) { b[7] = 65; })},
      {"a huge height", changed([](Bytes& b) { b[8] = 0x7F; })},
      {"a cut frame", Bytes(good.begin(), good.end() - 9)},
      {"a byte more", changed([](Bytes& b) { b.push_back(0); })},
      {"a second frame",
       changed([&good](Bytes& b) { b.insert(b.end(), good.begin() + 12, good.end()); })},
      {"a changed pixel", changed([](Bytes& b) { b[b.size() - 6] ^= 0x40; })},
  };
  for (const auto& [what, bytes] : damaged) {
    EXPECT_FALSE(decodeSheetFile(bytes)) << what;
  }
  // Every cut short of the whole file.
  for (std::size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(decodeSheetFile({good.data(), size})) << size << " bytes";
  }
}

TEST(SheetFile, IsWrittenAndReadBackAsAFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("sheet-file-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "sheet0_a.pixels").string();
  const paint::Bitmap sheet = picture(16, 8);
  ASSERT_TRUE(atlas::saveSheetFile(sheet, path));
  const std::optional<paint::Bitmap> loaded = atlas::loadSheetFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels, sheet.pixels);

  EXPECT_FALSE(atlas::loadSheetFile((folder / "missing.pixels").string()));
  // Opening and closing the stream leaves a file of 0 bytes, which has to fail just as the missing
  // one does.
  std::ofstream(folder / "empty.pixels").close();
  EXPECT_FALSE(atlas::loadSheetFile((folder / "empty.pixels").string()));
  // The parent folder does not exist, so the save has to report false.
  EXPECT_FALSE(atlas::saveSheetFile(sheet, (folder / "no folder" / "x.pixels").string()));
  std::filesystem::remove_all(folder);
}

}  // namespace
