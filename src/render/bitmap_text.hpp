#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "atlas/glyph_set.hpp"
#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "display/node.hpp"

namespace render {

/// Where a text lies about its x.
enum class TextAlign {
  kLeft,    ///< Starts at x.
  kCentre,  ///< Centred on x.
  kRight,   ///< Ends at x.
};

/// How drawText draws a text; fill by name.
struct TextOptions {
  double x = 0;                     ///< Left end of the first line in the target, px.
  double y = 0;                     ///< Top of the first line in the target, px.
  double size = 12;                 ///< Text size, px; glyphs scale by size / the design size.
  bool bold = false;                ///< The heavy glyphs.
  std::uint32_t colour = 0x000000;  ///< Tint of every glyph, 0xRRGGBB.
  double alpha = 1;                 ///< Alpha of the plain glyphs.
  /// Above 0 an outline pass at that alpha, below 0 a shadow pass at its negation, 0 none.
  double outline = 1;
  TextAlign align = TextAlign::kLeft;
  /// Without wrap, where drawing stops; with wrap, where lines break; px.
  double max_width = 2147483647;
  bool wrap = false;    ///< Breaks the text into lines at spaces.
  double line_mul = 1;  ///< Factor on the line height.
};

/// What drawText drew.
struct TextLayout {
  double w = 0;  ///< Width, px.
  double h = 0;  ///< Height: the line breaks plus one, times the line height, px.
  /// Sprite texts: the plain glyphs' images, entry k for the k-th drawable character (none
  /// where a glyph was cut).
  std::vector<std::shared_ptr<display::Image>> iis1;
  /// Sprite texts with an outline or shadow pass: that pass's images, entries as in iis1.
  std::optional<std::vector<std::shared_ptr<display::Image>>> iis2;
};

/// Every text of the game and the menus, drawn from the glyph set. In a text, character 1
/// returns to the caller's colour and character 2 followed by three characters sets the colour
/// whose channels are twice their codes; only the codes 32 to 126 draw.
class BitmapText {
 public:
  explicit BitmapText(const atlas::GlyphSet& glyphs) : glyphs_(glyphs) {}

  /// Adds the shared glyph images to a mesh batch, placed and tinted; allocates nothing once
  /// warm.
  TextLayout drawText(std::string_view text, display::MeshBatch& target,
                      const TextOptions& options = {});
  /// Adds new glyph images to a sprite and hands them back to be moved or faded.
  TextLayout drawText(std::string_view text, display::Container& target,
                      const TextOptions& options = {});

 private:
  struct Line {
    std::size_t start = 0;  // Index of its first character in the text.
    std::size_t end = 0;    // Index past its last.
    double width = 0;       // px.
  };
  struct Pass {
    const atlas::GlyphTable* table = nullptr;
    double alpha = 1;
    std::vector<std::shared_ptr<display::Image>>* images = nullptr;
  };

  TextLayout draw(std::string_view text, display::MeshBatch* batch, display::Container* sprite,
                  const TextOptions& options);
  void measureLines(std::string_view text, const atlas::GlyphTable& plain, double scale,
                    double max_width);
  double drawPass(std::string_view text, const Pass& pass, double start, double width_start,
                  bool measures, display::MeshBatch* batch, display::Container* sprite,
                  const TextOptions& options, double scale);
  void drawWrappedPass(std::string_view text, const Pass& pass, double width, double line_step,
                       display::MeshBatch* batch, display::Container* sprite,
                       const TextOptions& options, double scale);

  const atlas::GlyphSet& glyphs_;
  std::vector<Line> lines_;  // The wrapped lines of the text being drawn; kept for its memory.
};

}  // namespace render
