#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "atlas/prebuilt_sheets.hpp"
#include "atlas/texture_sheets.hpp"

namespace atlas {

/// The built assets on disk: the library pictures in library/<symbol>.png and what the sheet
/// generator made in sheets/ (the sheet images, placement.txt and glyphs.txt).
class AssetFolder : public Library, public PrebuiltSheets {
 public:
  explicit AssetFolder(std::filesystem::path root);

  /// The folder "assets" beside the running program.
  [[nodiscard]] static std::filesystem::path besideExecutable();

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

  [[nodiscard]] std::optional<paint::Bitmap> picture(std::string_view symbol) const override;
  [[nodiscard]] std::optional<paint::Bitmap> sheetImage(int sheet, int level) const override;
  [[nodiscard]] std::optional<std::vector<double>> placementList() const override;
  [[nodiscard]] std::optional<std::vector<double>> glyphMetrics() const override;

  /// Where the generator writes, and the normal start reads, the sheets.
  static constexpr std::string_view kSheetFolder = "sheets";
  static constexpr std::string_view kPlacementFile = "placement.txt";
  static constexpr std::string_view kGlyphFile = "glyphs.txt";

 private:
  std::filesystem::path root_;
};

/// Reads a whole text file; nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& path);

}  // namespace atlas
