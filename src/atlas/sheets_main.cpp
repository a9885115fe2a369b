// noodleboop-sheets: draws every start-up texture, packs the texture sheets and writes their
// images with their mip levels, the placement list and the glyph metrics, which the game's
// normal start reads back. Run by the build; a texture that does not fit or a missing library
// picture ends it with a message and a non-zero status.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "atlas/asset_folder.hpp"
#include "atlas/startup_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "paint/font.hpp"
#include "paint/png.hpp"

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
    const std::vector<paint::Bitmap> levels = sheets.sheetLevels(sheet);
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const std::filesystem::path path =
          out / atlas::sheetImageName(sheet, static_cast<int>(level));
      if (!paint::savePng(levels[level], path.string())) {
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
