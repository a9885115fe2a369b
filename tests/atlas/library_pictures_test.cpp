// Every picture of the built asset library: drawn, inside its canvas, and the background tiles
// without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "paint/colour.hpp"
#include "paint/png.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> libraryPictures() {
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(fs::path(ASSET_DIR) / "library")) {
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  }
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

/// Tiles and their overlays fill their square; so do the panel backdrop and the app icon.
bool fillsItsCanvas(const std::string& name) {
  return name.starts_with("bg") || name.starts_with("fg_") || name == "svbg_png" ||
         name == "app_icon";
}

/// The interface's pictures keep a clear margin; the world's are drawn flush with their canvas,
/// which the sheets give a margin when they register them.
bool isInterfacePicture(const std::string& name) {
  return fs::exists(fs::path(PICTURE_SOURCES) / "menu" / (name + ".svg"));
}

/// The largest share of one side's pixels that are more opaque than not: a drawing that only
/// touches its edge gives a small share, one cut off by it a long opaque run.
double opaqueEdgeShare(const paint::Bitmap& picture) {
  const auto share = [](int count, auto pixel) {
    int opaque = 0;
    for (int i = 0; i < count; ++i) opaque += paint::alphaOf(pixel(i)) > 128 ? 1 : 0;
    return static_cast<double>(opaque) / count;
  };
  const int w = picture.width;
  const int h = picture.height;
  return std::max({share(w, [&](int x) { return picture.at(x, 0); }),
                   share(w, [&](int x) { return picture.at(x, h - 1); }),
                   share(h, [&](int y) { return picture.at(0, y); }),
                   share(h, [&](int y) { return picture.at(w - 1, y); })});
}

/// The mean difference of the colour channels of two pixels, 0..255.
double difference(std::uint32_t a, std::uint32_t b) {
  const auto channel = [](std::uint32_t p, int shift) {
    return static_cast<int>(p >> shift & 255);
  };
  double sum = 0;
  for (const int shift : {0, 8, 16}) sum += std::abs(channel(a, shift) - channel(b, shift));
  return sum / 3;
}

/// How much a tile changes across its wrap (last column to first, last row to first), over the
/// most it changes between any two neighbouring columns or rows inside it: a pattern with hard
/// stripes may change sharply at its wrap, but no more than it does within itself.
double seamRatio(const paint::Bitmap& tile) {
  const auto columns = [&](int a, int b) {
    double sum = 0;
    for (int y = 0; y < tile.height; ++y) sum += difference(tile.at(a, y), tile.at(b, y));
    return sum / tile.height;
  };
  const auto rows = [&](int a, int b) {
    double sum = 0;
    for (int x = 0; x < tile.width; ++x) sum += difference(tile.at(x, a), tile.at(x, b));
    return sum / tile.width;
  };
  double inside = 1;  // A flat tile may still differ by a level at its wrap.
  for (int x = 1; x < tile.width; ++x) inside = std::max(inside, columns(x - 1, x));
  for (int y = 1; y < tile.height; ++y) inside = std::max(inside, rows(y - 1, y));
  return std::max(columns(tile.width - 1, 0), rows(tile.height - 1, 0)) / inside;
}

TEST(LibraryPictures, EveryPictureIsDrawnAndStaysInsideItsCanvas) {
  const std::vector<fs::path> pictures = libraryPictures();
  ASSERT_GT(pictures.size(), 140u);
  for (const fs::path& path : pictures) {
    const std::string name = path.stem().string();
    const auto picture = paint::loadPng(path.string());
    ASSERT_TRUE(picture) << name;
    const auto drawn = std::count_if(picture->pixels.begin(), picture->pixels.end(),
                                     [](std::uint32_t p) { return paint::alphaOf(p) > 32; });
    EXPECT_GT(drawn, picture->pixels.size() / 50) << name << " is all but empty";
    if (fillsItsCanvas(name)) continue;
    // A flush drawing touches its edges here and there; one cut off runs along a whole side.
    const double most_opaque_side = isInterfacePicture(name) ? 0.02 : 0.9;
    EXPECT_LE(opaqueEdgeShare(*picture), most_opaque_side) << name << " is cut off";
  }
}

TEST(LibraryPictures, EveryBackgroundTilesWithoutASeam) {
  int tiles = 0;
  for (const fs::path& path : libraryPictures()) {
    const std::string name = path.stem().string();
    if (!name.starts_with("bg")) continue;
    const auto tile = paint::loadPng(path.string());
    ASSERT_TRUE(tile) << name;
    EXPECT_LT(seamRatio(*tile), 1.25) << name << " shows a seam where it repeats";
    ++tiles;
  }
  EXPECT_EQ(tiles, 20);
}

}  // namespace
