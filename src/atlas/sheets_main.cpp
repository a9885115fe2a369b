// noodleboop-sheets: draws every start-up texture, packs the texture sheets and writes their
// images (cut to what their textures use) with their mip levels, the placement list and the glyph
// metrics, which the game's normal start reads back. Run by the build; a texture that does not fit
// or a missing library picture ends it with a message and a non-zero status.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "atlas/asset_folder.hpp"
#include "atlas/sheet_file.hpp"
#include "atlas/startup_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "paint/filters.hpp"
#include "paint/font.hpp"

namespace {

/// Keeps the generator's trace quiet unless asked.
class StderrTrace : public platform::Trace {
 public:
  explicit StderrTrace(bool on) : on_(on) {}
  void write(std::string_view line) override {
    if (on_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }

 private:
  bool on_;
};

paint::Font loadFace(const std::filesystem::path& path) {
  std::optional<paint::Font> font = paint::Font::load(path.string());
  if (!font) throw std::runtime_error("cannot load the font " + path.string());
  return std::move(*font);
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text << '\n';
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

/// The sheet's picture cut to the columns and rows its textures use, each side rounded up to a
/// multiple of 64 so that every level halves it exactly, then its levels. Beyond that the sheet
/// is transparent: the game need not read, hold or upload it.
std::vector<paint::Bitmap> usedSheetLevels(const atlas::TextureSheets& sheets, int sheet) {
  constexpr int kLastLevelScale = 1 << (atlas::kSheetLevels - 1);
  const paint::Bitmap& whole = *sheets.sheetBitmap(sheet);
  int width = 0;
  int height = 0;
  for (const atlas::GameTextureContainer* container : sheets.sheetTextures(sheet)) {
    width = std::max(width, container->x + container->width);
    height = std::max(height, container->y + container->height);
  }
  const auto rounded_up = [](int size, int whole_size) {
    return std::min(whole_size,
                    std::max(1, (size + kLastLevelScale - 1) / kLastLevelScale) * kLastLevelScale);
  };
  std::vector<paint::Bitmap> levels;
  levels.push_back(paint::cropped(
      whole, {0, 0, rounded_up(width, whole.width), rounded_up(height, whole.height)}));
  for (int level = 1; level < atlas::kSheetLevels; ++level) {
    levels.push_back(paint::halved(levels.back()));
  }
  return levels;
}

void generate(const std::filesystem::path& asset_folder, const std::filesystem::path& out,
              bool trace_on) {
  StderrTrace trace(trace_on);
  const atlas::AssetFolder assets(asset_folder);
  const paint::Font heavy = loadFace(asset_folder / "fonts" / "Nunito_900Black.ttf");
  const paint::Font regular = loadFace(asset_folder / "fonts" / "Nunito_700Bold.ttf");
  const atlas::GlyphFaces faces{heavy, regular};

  atlas::TextureSheets sheets(1, assets, trace);
  sheets.startTextures();
  atlas::StartupTextures startup;
  // A fixed seed: the same sources always give the same sheets.
  std::mt19937 engine(1);
  std::uniform_real_distribution<double> uniform(0, 1);
  startup.registerAll(sheets, {&faces, {}, [&] { return uniform(engine); }});
  sheets.placeTextures(assets);

  std::filesystem::create_directories(out);
  for (int sheet = 0; sheet < atlas::TextureSheets::kSheetCount; ++sheet) {
    if (sheets.sheetTextures(sheet).empty()) continue;
    const std::vector<paint::Bitmap> levels = usedSheetLevels(sheets, sheet);
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const std::filesystem::path path = out / atlas::sheetFileName(sheet, static_cast<int>(level));
      if (!atlas::saveSheetFile(levels[level], path.string())) {
        throw std::runtime_error("cannot write " + path.string());
      }
    }
  }
  writeText(out / atlas::AssetFolder::kGlyphFile,
            atlas::formatNumberList(startup.glyphs.metrics()));
  // Written last: the build takes its presence as the sign of a finished run.
  writeText(out / atlas::AssetFolder::kPlacementFile,
            atlas::formatNumberList(sheets.placementList()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view usage = "usage: noodleboop-sheets ASSET_FOLDER OUT_FOLDER [--trace]\n";
  if (argc < 3 || argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--trace")) {
    std::fprintf(stderr, "%.*s", static_cast<int>(usage.size()), usage.data());
    return 2;
  }
  try {
    generate(argv[1], argv[2], argc == 4);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "noodleboop-sheets: %s\n", error.what());
    return 1;
  }
  return 0;
}
