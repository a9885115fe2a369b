#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paint/bitmap.hpp"

namespace atlas {

/// The sheet images, placement list and glyph metrics that the sheet generator made at build
/// time; the normal start takes its texture regions and glyph measures from them.
class PrebuiltSheets {
 public:
  virtual ~PrebuiltSheets() = default;
  /// Mip level `level` (0 full size, each next one half) of sheet `sheet`, or nothing.
  [[nodiscard]] virtual std::optional<paint::Bitmap> sheetImage(int sheet, int level) const = 0;
  /// The placement list: seven numbers per texture, grouped by sheet; nothing when unreadable.
  [[nodiscard]] virtual std::optional<std::vector<double>> placementList() const = 0;
  /// The glyph metrics list; nothing when unreadable.
  [[nodiscard]] virtual std::optional<std::vector<double>> glyphMetrics() const = 0;
};

/// Mip levels of a prebuilt sheet image, "_a" at full size to "_g" at a 64th.
inline constexpr int kSheetLevels = 7;

/// The name that generator mode 2 exports level `level` of sheet `sheet` by, as a PNG to look
/// at: "sheet0_a.png" to "sheet0_g.png".
[[nodiscard]] std::string sheetImageName(int sheet, int level);
/// The name of the prebuilt sheet file of level `level` of sheet `sheet`, which the generator
/// writes and the normal start reads: "sheet0_a.pixels" to "sheet0_g.pixels" (see sheet_file).
[[nodiscard]] std::string sheetFileName(int sheet, int level);

/// The numbers of a list written as one line of comma-separated decimals; nothing when a part
/// is not a number.
[[nodiscard]] std::optional<std::vector<double>> parseNumberList(std::string_view text);
/// Writes numbers as one line of comma-separated decimals, each rounded to 4 places.
[[nodiscard]] std::string formatNumberList(const std::vector<double>& numbers);

}  // namespace atlas
