#include "atlas/glyph_set.hpp"

#include <stdexcept>
#include <string>

#include "display/factories.hpp"
#include "paint/filters.hpp"

namespace atlas {
namespace {

constexpr double kDesignSize = 52;  // px per em of the faces when the glyphs are drawn.
constexpr int kScratchSize = 700;   // The bitmap one glyph is drawn on, px.
constexpr double kPenX = 150;       // Where the line box of a glyph is drawn on it, px.
constexpr double kPenY = 130;
constexpr double kDigitScale = 0.5;  // Digits are drawn at twice the size and shown at half.
// Room kept around a glyph's ink for its outline and shadow to spread into, px: more than the
// farthest their blurs and offsets reach, even at the digits' doubled distances.
constexpr int kShadowRoom = 64;
constexpr int kStylesPerCode = 3;
constexpr int kNumbersPerRecord = 5;

constexpr std::array kWeights = {true, false};  // Heavy first, then regular.
constexpr std::array kStyles = {GlyphStyle::kPlain, GlyphStyle::kOutline, GlyphStyle::kShadow};

/// The outline's glow, the outline's own shadow and the shadow style's shadow, at scale 1.
paint::DropShadow outlineGlow(double sc) { return {0, 90, 0x000000, 1, 7 / sc, 7 / sc, 24, 3}; }
paint::DropShadow outlineShadow(double sc) {
  return {3 / sc, 90, 0x000000, 0.75, 8 / sc, 8 / sc, 1, 3};
}
paint::DropShadow shadowStyle(double sc) {
  return {3 / sc, 90, 0x000000, 1, 6 / sc, 6 / sc, 1.25, 3};
}

bool isDigit(int code) { return code >= '0' && code <= '9'; }

bool hasInk(const paint::Crop& crop) {
  return crop.rect.width > 1 || crop.rect.height > 1 || (crop.bitmap.pixels[0] >> 24) != 0;
}

/// One drawn glyph texture with its record.
struct DrawnGlyph {
  paint::Bitmap bitmap;
  Char record;
};

/// Draws the outlined or shadowed style of a glyph whose plain ink lies at `ink` on `scratch`:
/// the shadows spread over a copy with room around the ink, which crops as the whole scratch
/// would, since nothing reaches that far.
DrawnGlyph drawStyle(const paint::Bitmap& scratch, const paint::Rect& ink, const Char& plain,
                     GlyphStyle style) {
  const paint::Rect room{ink.x - kShadowRoom, ink.y - kShadowRoom, ink.width + 2 * kShadowRoom,
                         ink.height + 2 * kShadowRoom};
  paint::Bitmap work = paint::cropped(scratch, room);
  if (style == GlyphStyle::kOutline) {
    paint::dropShadow(work, outlineGlow(plain.sc));
    paint::dropShadow(work, outlineShadow(plain.sc));
  } else {
    paint::dropShadow(work, shadowStyle(plain.sc));
  }
  paint::Crop crop = paint::alphaCrop(work);
  paint::Rect rect{0, 0, 1, 1};
  if (hasInk(crop)) {
    rect = {crop.rect.x + room.x, crop.rect.y + room.y, crop.rect.width, crop.rect.height};
  }
  DrawnGlyph drawn{std::move(crop.bitmap), plain};
  drawn.record.pivot_x = plain.pivot_x + ink.x - rect.x;
  drawn.record.pivot_y = plain.pivot_y + ink.y - rect.y;
  if (style == GlyphStyle::kOutline) drawn.record.rw = plain.w;
  return drawn;
}

/// Draws and measures the three styles of one character.
std::array<DrawnGlyph, kStylesPerCode> drawCharacter(const paint::Font& face, int code) {
  const std::string text(1, static_cast<char>(code));
  const double advance =
      face.measure("|" + text + "|", kDesignSize).width - face.measure("||", kDesignSize).width;
  Char plain;
  plain.sz = kDesignSize;
  plain.sc = isDigit(code) ? kDigitScale : 1;

  paint::Bitmap scratch(kScratchSize, kScratchSize);
  paint::TextStyle style;
  style.size = kDesignSize;
  style.colour = 0xFFFFFF;
  style.transform = paint::Matrix::scaling(1 / plain.sc)
                        .then(paint::Matrix::translation(kPenX / plain.sc, kPenY / plain.sc));
  face.draw(scratch, text, style);

  paint::Crop crop = paint::alphaCrop(scratch);
  const paint::Rect ink = crop.rect;
  plain.pivot_x = kPenX / plain.sc - ink.x;
  plain.pivot_y = kPenY / plain.sc - ink.y;
  plain.w = advance;
  plain.rw = ink.width * plain.sc;
  if (code == ' ') {
    plain.w = advance + 1;
    plain.rw = plain.w;
    plain.pivot_x = 0;
    plain.pivot_y = 0;
  }
  DrawnGlyph outline = drawStyle(scratch, ink, plain, GlyphStyle::kOutline);
  DrawnGlyph shadow = drawStyle(scratch, ink, plain, GlyphStyle::kShadow);
  return {DrawnGlyph{std::move(crop.bitmap), plain}, std::move(outline), std::move(shadow)};
}

}  // namespace

const GlyphTable& GlyphSet::table(bool bold, GlyphStyle style) const {
  switch (style) {
    case GlyphStyle::kPlain: return bold ? chars_b : chars;
    case GlyphStyle::kOutline: return bold ? ochars_b : ochars;
    case GlyphStyle::kShadow: break;
  }
  return bold ? shchars_b : shchars;
}

GlyphTable& GlyphSet::table(bool bold, GlyphStyle style) {
  return const_cast<GlyphTable&>(std::as_const(*this).table(bold, style));
}

void GlyphSet::prepare(TextureSheets& sheets, const GlyphFaces* faces,
                       std::span<const double> stored_metrics) {
  chsz = kDesignSize;
  metrics_.clear();
  if (sheets.drawing()) {
    if (faces == nullptr)
      throw std::runtime_error("the glyph set needs its font faces to be drawn");
    prepareDrawn(sheets, *faces);
  } else {
    prepareStored(sheets, stored_metrics);
  }
}

void GlyphSet::prepareDrawn(TextureSheets& sheets, const GlyphFaces& faces) {
  std::string all;
  for (int code = kFirstCode; code <= kLastCode; ++code) all += static_cast<char>(code);
  chars_lh = faces.heavy.measure(all, kDesignSize).height;
  metrics_ = {chsz, chars_lh};
  for (const bool bold : kWeights) {
    const paint::Font& face = bold ? faces.heavy : faces.regular;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
      std::array<DrawnGlyph, kStylesPerCode> drawn = drawCharacter(face, code);
      for (std::size_t i = 0; i < kStyles.size(); ++i) {
        Char record = drawn[i].record;
        record.t = &sheets.prepareTexture([&drawn, i] { return std::move(drawn[i].bitmap); },
                                          TextureSheets::kTextSheet);
        metrics_.insert(metrics_.end(),
                        {record.pivot_x, record.pivot_y, record.sc, record.rw, record.w});
        table(bold, kStyles[i])[static_cast<std::size_t>(code)] = record;
      }
    }
  }
}

void GlyphSet::prepareStored(TextureSheets& sheets, std::span<const double> stored_metrics) {
  if (stored_metrics.size() != static_cast<std::size_t>(kMetricsLength)) {
    throw std::runtime_error("the glyph metrics list holds " +
                             std::to_string(stored_metrics.size()) + " numbers, not " +
                             std::to_string(kMetricsLength));
  }
  chsz = stored_metrics[0];
  chars_lh = stored_metrics[1];
  std::size_t position = 2;
  for (const bool bold : kWeights) {
    for (int code = kFirstCode; code <= kLastCode; ++code) {
      for (const GlyphStyle style : kStyles) {
        Char record;
        record.sz = chsz;
        record.pivot_x = stored_metrics[position];
        record.pivot_y = stored_metrics[position + 1];
        record.sc = stored_metrics[position + 2];
        record.rw = stored_metrics[position + 3];
        record.w = stored_metrics[position + 4];
        position += kNumbersPerRecord;
        record.t =
            &sheets.prepareTexture([] { return paint::Bitmap(); }, TextureSheets::kTextSheet);
        table(bold, style)[static_cast<std::size_t>(code)] = record;
      }
    }
  }
  metrics_.assign(stored_metrics.begin(), stored_metrics.end());
}

void GlyphSet::makeImages() {
  for (const bool bold : kWeights) {
    for (const GlyphStyle style : kStyles) {
      for (std::optional<Char>& slot : table(bold, style)) {
        if (!slot || slot->t == nullptr) continue;
        slot->ii = display::newImage(slot->t->texture);
        slot->ii->pivot_x = slot->pivot_x;
        slot->ii->pivot_y = slot->pivot_y;
      }
    }
  }
}

}  // namespace atlas
