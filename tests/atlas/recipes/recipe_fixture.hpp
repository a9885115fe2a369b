#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/texture_sheets.hpp"
#include "paint/png.hpp"
#include "platform/trace.hpp"

namespace atlas::testing {

/// Keeps every trace line.
class RecordingTrace : public platform::Trace {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

/// The folder of the built assets, or empty when the build names none.
inline std::string assetDir() {
#if defined(ASSET_DIR)
  return ASSET_DIR;
#elif defined(NOODLEBOOP_ASSET_DIR)
  return NOODLEBOOP_ASSET_DIR;
#else
  return {};
#endif
}

/// The built asset library, counting what is asked of it. A picture that is not built yet is
/// stood in for by a grey block, so that every recipe can run; `has` tells the real ones.
class FileLibrary : public Library {
 public:
  [[nodiscard]] std::optional<paint::Bitmap> picture(std::string_view symbol) const override {
    ++lookups;
    if (std::optional<paint::Bitmap> built = load(symbol)) return built;
    paint::Bitmap stand_in(kStandInWidth, kStandInHeight);
    stand_in.pixels.assign(stand_in.pixels.size(), 0xFF808080);
    return stand_in;
  }
  [[nodiscard]] bool has(std::string_view symbol) const { return load(symbol).has_value(); }
  mutable int lookups = 0;

 private:
  static constexpr int kStandInWidth = 48;
  static constexpr int kStandInHeight = 40;

  static std::optional<paint::Bitmap> load(std::string_view symbol) {
    const std::string file = "/" + std::string(symbol) + ".png";
    if (const char* dir = std::getenv("NOODLEBOOP_LIBRARY_DIR")) {  // Pictures still to land.
      if (std::optional<paint::Bitmap> picture = paint::loadPng(dir + file)) return picture;
    }
    if (assetDir().empty()) return std::nullopt;
    return paint::loadPng(assetDir() + "/library" + file);
  }
};

/// How many textures each sheet had before a block and how many it has after.
struct SheetCounts {
  int world = 0;
  int gui = 0;
  int text = 0;
  friend bool operator==(const SheetCounts&, const SheetCounts&) = default;
};

inline SheetCounts countBySheet(const TextureSheets& sheets, std::size_t from = 0) {
  SheetCounts counts;
  const auto& textures = sheets.textures();
  for (std::size_t i = from; i < textures.size(); ++i) {
    switch (textures[i]->sheet) {
      case TextureSheets::kWorldSheet: ++counts.world; break;
      case TextureSheets::kGuiSheet: ++counts.gui; break;
      case TextureSheets::kTextSheet: ++counts.text; break;
      default: break;
    }
  }
  return counts;
}

/// The place of `container` among the registrations of its sheet, counted from 0.
inline int placeOnSheet(const TextureSheets& sheets, const GameTextureContainer* container) {
  int place = 0;
  for (const auto& texture : sheets.textures()) {
    if (texture.get() == container) return place;
    if (texture->sheet == container->sheet) ++place;
  }
  return -1;
}

/// Writes every drawn picture from `from` on to $NOODLEBOOP_CONTACT_DIR/<block>_NNN.png, when
/// that is set, for a look at the whole block.
inline void writeForContactSheet(const TextureSheets& sheets, std::size_t from,
                                 const std::string& block) {
  const char* dir = std::getenv("NOODLEBOOP_CONTACT_DIR");
  if (dir == nullptr) return;
  const auto& textures = sheets.textures();
  for (std::size_t i = from; i < textures.size(); ++i) {
    if (!textures[i]->bm || textures[i]->bm->width == 0) continue;
    char name[32];
    std::snprintf(name, sizeof name, "_%03zu.png", i - from);
    (void)paint::savePng(*textures[i]->bm, std::string(dir) + "/" + block + name);
  }
}

}  // namespace atlas::testing
