/*
 * Loads a scalable font through FreeType and measures and draws UTF-8 text with it through Cairo.
 * Measuring and drawing share one layout routine, so the reported width matches where the glyphs
 * are placed. The FreeType handles are owned by the Cairo font face, which frees them when its
 * last reference goes.
 */
#include "paint/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <cairo-ft.h>

#include <vector>

#include "paint/canvas.hpp"

namespace paint {

namespace {

/// Decodes UTF-8; a malformed byte stands for itself, so no text is lost without a trace.
std::vector<char32_t> codePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // A sequence cut off by the end of the text is invalid, and this check also keeps the loop
    // below from reading past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    // The shift leaves just the lead byte's payload bits: two bytes keep 5, three keep 4, four
    // keep 3. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    if (!valid) {
      points.push_back(lead);
      // Skips only the lead byte, so the bytes after it get their own chance to start a character.
      ++i;
    } else {
      points.push_back(point);
      i += static_cast<std::size_t>(length);
    }
  }
  return points;
}

/// What Cairo holds on to: freed when Cairo lets go of the face, which may be after the Font.
struct FreeTypeHold {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

// The face must go first: closing the library also frees its faces, and the face would then be
// freed twice.
void releaseHold(void* data) {
  auto* hold = static_cast<FreeTypeHold*>(data);
  FT_Done_Face(hold->face);
  FT_Done_FreeType(hold->library);
  delete hold;
}

// Cairo tells user data apart by the key's address, so its content does not matter.
const cairo_user_data_key_t kHoldKey{};

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;  ///< Owned through `cairo_face`.
  cairo_font_face_t* cairo_face = nullptr;

  ~Face() {
    // Gives up one reference; releaseHold runs only once Cairo has dropped the last.
    if (cairo_face != nullptr) cairo_font_face_destroy(cairo_face);
  }

  /// Glyph positions along the baseline for `text` at `size`, and the pen's end.
  double layout(std::string_view text, double size, std::vector<cairo_glyph_t>* glyphs) const {
    // Turns font units into pixels: at size 20 with 1000 units per em, an advance of 500 is 10
    // pixels.
    const double scale = size / face->units_per_EM;
    const bool kerned = FT_HAS_KERNING(face);
    double pen = 0;
    FT_UInt previous = 0;
    for (const char32_t point : codePoints(text)) {
      const FT_UInt index = FT_Get_Char_Index(face, point);
      // Index 0 means the font has no such glyph, so it is not kerned with its neighbours.
      if (kerned && previous != 0 && index != 0) {
        FT_Vector kerning{};
        if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kerning) == 0) {
          pen += static_cast<double>(kerning.x) * scale;
        }
      }
      // The position is taken after the kerning and before the advance. A null list only measures.
      if (glyphs != nullptr) glyphs->push_back({index, pen, 0});
      FT_Fixed advance = 0;
      if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) == 0) {
        pen += static_cast<double>(advance) * scale;
      }
      previous = index;
    }
    return pen;
  }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
// Defined here, where Face is complete, as unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::optional<Font> Font::load(const std::string& path) {
  auto* hold = new FreeTypeHold;
  if (FT_Init_FreeType(&hold->library) != 0) {
    delete hold;
    return std::nullopt;
  }
  // Fonts with only fixed-size bitmaps are refused, because the layout relies on units per em.
  if (FT_New_Face(hold->library, path.c_str(), 0, &hold->face) != 0 ||
      !FT_IS_SCALABLE(hold->face)) {
    if (hold->face != nullptr) FT_Done_Face(hold->face);
    FT_Done_FreeType(hold->library);
    delete hold;
    return std::nullopt;
  }
  auto face = std::make_unique<Face>();
  face->face = hold->face;
  face->cairo_face = cairo_ft_font_face_create_for_ft_face(hold->face, FT_LOAD_NO_HINTING);
  // On success Cairo takes over the hold. On failure it is released by hand, after the Cairo face
  // that uses it, and the pointer is cleared so that ~Face does not destroy it again.
  if (cairo_font_face_set_user_data(face->cairo_face, &kHoldKey, hold, releaseHold) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face->cairo_face);
    face->cairo_face = nullptr;
    releaseHold(hold);
    return std::nullopt;
  }
  return Font(std::move(face));
}

TextSize Font::measure(std::string_view text, double size) const {
  const FT_Face face = face_->face;
  // The descender is normally negative, so subtracting adds the depth: 800 and -200 of 1000 units
  // give 20 pixels at size 20.
  return {face_->layout(text, size, nullptr),
          static_cast<double>(face->ascender - face->descender) * size / face->units_per_EM};
}

double Font::ascent(double size) const {
  return static_cast<double>(face_->face->ascender) * size / face_->face->units_per_EM;
}

void Font::draw(Bitmap& bitmap, std::string_view text, const TextStyle& style) const {
  Canvas canvas(bitmap);
  if (!canvas.usable()) return;
  std::vector<cairo_glyph_t> glyphs;
  face_->layout(text, style.size, &glyphs);
  const double baseline = ascent(style.size);
  // Moves the glyphs down by the ascent, so y = 0 is the top of the line rather than the baseline.
  for (cairo_glyph_t& glyph : glyphs) glyph.y = baseline;
  cairo_t* context = canvas.context();
  applyMatrix(context, style.transform);
  applySource(context, Solid{style.colour, style.alpha});
  cairo_set_font_face(context, face_->cairo_face);
  cairo_set_font_size(context, style.size);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting stays off so that the drawn shapes agree with the unhinted advances used in the
  // layout.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(context, options);
  // The context keeps its own copy of the options, so they can be freed before drawing.
  cairo_font_options_destroy(options);
  cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));
}

}  // namespace paint
