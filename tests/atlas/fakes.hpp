/*
 * Replaces the trace, the picture library and the prebuilt sheets with versions held in memory, so
 * that tests can set their input and look at the outcome directly. A drawing run can be turned
 * into prebuilt sheets and fed to a second run without touching the disk. The helpers at the end
 * make plain pictures and cut rectangles out of sheets for comparing pixels.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/prebuilt_sheets.hpp"
#include "atlas/texture_sheets.hpp"
#include "paint/bitmap.hpp"
#include "platform/trace.hpp"

namespace atlas_testing {

/// Keeps every line written.
class RecordingTrace : public platform::Trace {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  // Matches a whole line, not a part of one; a test that knows only the start of a line has to
  // look through lines itself.
  [[nodiscard]] bool has(std::string_view line) const {
    for (const std::string& written : lines) {
      if (written == line) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

/// A library of pictures held in memory.
class MemoryLibrary : public atlas::Library {
 public:
  [[nodiscard]] std::optional<paint::Bitmap> picture(std::string_view symbol) const override {
    // Counts lookups that find nothing as well; the counter is mutable because the lookup itself
    // is const.
    ++lookups;
    const auto found = pictures.find(std::string(symbol));
    if (found == pictures.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, paint::Bitmap> pictures;
  mutable int lookups = 0;
};

/// Prebuilt sheets held in memory, as a drawing run leaves them.
class MemoryPrebuilt : public atlas::PrebuiltSheets {
 public:
  MemoryPrebuilt() = default;
  /// What `drawn` packed: its list and every level of its sheets.
  explicit MemoryPrebuilt(const atlas::TextureSheets& drawn) : placement(drawn.placementList()) {
    for (int sheet = 0; sheet < atlas::TextureSheets::kSheetCount; ++sheet) {
      // A sheet without textures gets no entry, so sheetImage answers nullopt for it.
      if (drawn.sheetTextures(sheet).empty()) continue;
      levels[sheet] = drawn.sheetLevels(sheet);
    }
  }
  [[nodiscard]] std::optional<paint::Bitmap> sheetImage(int sheet, int level) const override {
    const auto found = levels.find(sheet);
    // A negative level turns into a huge unsigned number in the cast and is refused like one past
    // the end.
    if (found == levels.end() || static_cast<std::size_t>(level) >= found->second.size()) {
      return std::nullopt;
    }
    return found->second[static_cast<std::size_t>(level)];
  }
  [[nodiscard]] std::optional<std::vector<double>> placementList() const override {
    return placement;
  }
  [[nodiscard]] std::optional<std::vector<double>> glyphMetrics() const override { return metrics; }
  std::map<int, std::vector<paint::Bitmap>> levels;
  // Unset means that there is no list at all, which is not the same as a list that is present but
  // empty.
  std::optional<std::vector<double>> placement;
  std::optional<std::vector<double>> metrics;
};

/// An opaque picture of one colour.
inline paint::Bitmap solid(int width, int height, std::uint32_t argb = 0xFF336699) {
  paint::Bitmap bitmap(width, height);
  for (std::uint32_t& pixel : bitmap.pixels) pixel = argb;
  return bitmap;
}

/// The same picture cut out of a sheet.
inline paint::Bitmap cut(const paint::Bitmap& sheet, int x, int y, int width, int height) {
  // Nothing here clips the rectangle, so it must lie wholly inside the sheet.
  paint::Bitmap part(width, height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column)
      part.at(column, row) = sheet.at(x + column, y + row);
  }
  return part;
}

}  // namespace atlas_testing
