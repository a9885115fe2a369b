#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "paint/bitmap.hpp"
#include "paint/geometry.hpp"

namespace paint {

/// The size of one line of text.
struct TextSize {
  double width = 0;   ///< The pen's advance over the whole text, kerning included, pixels.
  double height = 0;  ///< Ascent plus descent of the face, pixels.
};

/// How a line of text is drawn.
struct TextStyle {
  double size = 12;          ///< Pixels per em.
  std::uint32_t colour = 0;  ///< 0xRRGGBB.
  double alpha = 1;          ///< 0..1.
  Matrix transform;  ///< Maps the line, its box's top-left corner at (0, 0), onto the bitmap.
};

/// A font face loaded from a TrueType file, drawing single lines of UTF-8 text without hinting,
/// so that its measures scale with the size.
class Font {
 public:
  /// None when the file cannot be read as a font.
  [[nodiscard]] static std::optional<Font> load(const std::string& path);

  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  [[nodiscard]] TextSize measure(std::string_view text, double size) const;
  /// Pixels from the top of a line to its baseline.
  [[nodiscard]] double ascent(double size) const;
  /// Draws `text` as one line whose box starts at the style's (0, 0), baseline at the ascent.
  void draw(Bitmap& bitmap, std::string_view text, const TextStyle& style) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  std::unique_ptr<Face> face_;
};

}  // namespace paint
