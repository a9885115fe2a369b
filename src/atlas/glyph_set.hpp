#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "atlas/texture_sheets.hpp"
#include "display/image.hpp"
#include "paint/font.hpp"

namespace atlas {

/// One glyph of the bitmap font.
struct Char {
  double w = 0;   ///< Advance of the pen after the glyph, px at the design size.
  double rw = 0;  ///< Width counted when the glyph ends a text, px at the design size.
  double sz = 0;  ///< The design size, px.
  double sc = 1;  ///< The texture's own scale: 0.5 for the digits, stored at twice the size.
  GameTextureContainer* t = nullptr;  ///< The glyph's texture on the text sheet.
  double pivot_x = 0;  ///< Pen origin in the texture, texture px: the line box's left edge.
  double pivot_y = 0;  ///< Pen origin in the texture, texture px: the line box's top edge.
  std::shared_ptr<display::Image> ii;  ///< The shared image of `t` about the pivot.
};

/// One glyph table, by character code; only the codes 32 to 126 hold a glyph.
using GlyphTable = std::array<std::optional<Char>, 256>;

/// How a glyph is drawn.
enum class GlyphStyle {
  kPlain,
  kOutline,  ///< With a thick dark outline and a soft shadow under it.
  kShadow,   ///< With a dark shadow below it.
};

/// The two faces the glyphs are drawn from while the sheets are being drawn.
struct GlyphFaces {
  const paint::Font& heavy;    ///< "Nunito Black": bold text.
  const paint::Font& regular;  ///< "Nunito Bold": regular text.
};

/// The bitmap font that every text of the GPU display is drawn with: the codes 32 to 126 in a
/// heavy and a regular weight, each plain, outlined and shadowed, 570 textures on the text sheet.
class GlyphSet {
 public:
  static constexpr int kFirstCode = 32;
  static constexpr int kLastCode = 126;
  static constexpr int kTextureCount = 570;    ///< 2 weights × 95 codes × 3 styles.
  static constexpr int kMetricsLength = 2852;  ///< chsz, chars_lh, then 5 per texture.

  double chsz = 52;      ///< The design size the glyphs are made at, px.
  double chars_lh = 0;   ///< The line height at the design size, px.
  GlyphTable chars_b;    ///< Heavy, plain.
  GlyphTable ochars_b;   ///< Heavy, outline.
  GlyphTable shchars_b;  ///< Heavy, shadow.
  GlyphTable chars;      ///< Regular, plain.
  GlyphTable ochars;     ///< Regular, outline.
  GlyphTable shchars;    ///< Regular, shadow.

  /// The table of one weight and style.
  [[nodiscard]] const GlyphTable& table(bool bold, GlyphStyle style) const;
  [[nodiscard]] GlyphTable& table(bool bold, GlyphStyle style);

  /// Registers the 570 glyph textures on the text sheet and fills the tables: while the sheets
  /// are drawing, by drawing and measuring each glyph with `faces` (which must then be given);
  /// otherwise from `stored_metrics`, the list that the drawing run made. Throws
  /// std::runtime_error for faces or a list that are missing or of the wrong length.
  void prepare(TextureSheets& sheets, const GlyphFaces* faces,
               std::span<const double> stored_metrics);

  /// The metrics list of the glyphs: chsz, chars_lh, then pivot x, pivot y, sc, rw and w of
  /// each texture in registration order.
  [[nodiscard]] const std::vector<double>& metrics() const { return metrics_; }

  /// Gives every glyph its shared image, once the textures are placed.
  void makeImages();

 private:
  void prepareDrawn(TextureSheets& sheets, const GlyphFaces& faces);
  void prepareStored(TextureSheets& sheets, std::span<const double> stored_metrics);

  std::vector<double> metrics_;
};

}  // namespace atlas
