/*
 * Draws text glyph by glyph from prepared glyph tables, either into a mesh batch or as child
 * images of a container, and reports the size it took. Control characters inside the text change
 * the colour, and one shared walk interprets them for counting, measuring and drawing, so glyph
 * indexes agree between passes. An outline or shadow is a separate pass drawn before the plain
 * one, so it lies underneath. Unwrapped text is placed in one line and cut at the greatest width;
 * wrapped text is first split into `lines_`, which the drawing passes then read.
 */
#include "render/bitmap_text.hpp"

#include <algorithm>
#include <cmath>

#include "display/factories.hpp"

namespace render {
namespace {

constexpr char kResetColour = 1;  // Back to the caller's colour.
constexpr char kSetColour = 2;    // The next three characters give red, green and blue.
constexpr std::size_t kColourCodeLength = 3;
constexpr unsigned char kFirstDrawable = 32;
constexpr unsigned char kLastDrawable = 126;

// The cast matters where `char` is signed: bytes from 128 up would otherwise be negative. Such
// bytes, which include every byte of a non-ASCII UTF-8 character, are passed over, and the tables
// are indexed only with codes 32 to 126.
bool isDrawable(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= kFirstDrawable && code <= kLastDrawable;
}

/// The colour that character 2 at `index` sets: each channel twice the code that gives it.
std::uint32_t codedColour(std::string_view text, std::size_t index) {
  // The caller must make sure that three characters follow `index`. Codes 127, 64 and 0 give 254,
  // 128 and 0, so 0xFE8000; codes from 128 up are held at 255.
  std::uint32_t colour = 0;
  for (std::size_t i = 1; i <= kColourCodeLength; ++i) {
    const auto code = static_cast<unsigned char>(text[index + i]);
    colour = colour << 8 | static_cast<std::uint32_t>(std::min(255, 2 * code));
  }
  return colour;
}

/// Walks a text's characters as drawing reads them: colour codes are followed, and their
/// three characters passed over (as many as are left when the text ends inside one).
template <typename Visit>
void walk(std::string_view text, std::uint32_t colour, Visit&& visit) {
  std::uint32_t current = colour;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kResetColour) {
      current = colour;
    } else if (c == kSetColour) {
      // A code cut short by the end of the text leaves the colour as it was. The three characters
      // are skipped either way, since they may have drawable codes and would otherwise show up as
      // letters.
      if (i + kColourCodeLength < text.size()) current = codedColour(text, i);
      i += kColourCodeLength;
    } else if (isDrawable(c)) {
      visit(i, c, current);
    }
  }
}

}  // namespace

TextLayout BitmapText::drawText(std::string_view text, display::MeshBatch& target,
                                const TextOptions& options) {
  return draw(text, &target, nullptr, options);
}

TextLayout BitmapText::drawText(std::string_view text, display::Container& target,
                                const TextOptions& options) {
  return draw(text, nullptr, &target, options);
}

TextLayout BitmapText::draw(std::string_view text, display::MeshBatch* batch,
                            display::Container* sprite, const TextOptions& options) {
  TextLayout layout;
  if (text.empty()) return layout;
  const double scale = options.size / glyphs_.chsz;
  const double line_step = glyphs_.chars_lh * options.line_mul * scale;
  const atlas::GlyphTable& plain = glyphs_.table(options.bold, atlas::GlyphStyle::kPlain);

  // This walk finds the count and both ends in advance: the image lists are sized by the count,
  // the start needs the first glyph, and the width treats the last one differently. Both ends stay
  // at the text's size if nothing is drawable.
  std::size_t drawable = 0;
  std::size_t last = text.size();  // The last drawable character.
  std::size_t first = text.size();
  walk(text, options.colour, [&](std::size_t i, char, std::uint32_t) {
    if (first == text.size()) first = i;
    last = i;
    ++drawable;
  });
  if (sprite != nullptr) {
    // The lists get their full size now because glyphs are stored by index. Where the greatest
    // width cuts the text, the entries of the glyphs left out stay null.
    layout.iis1.resize(drawable);
    if (options.outline != 0) layout.iis2.emplace(drawable);
  }

  Pass passes[2];
  int pass_count = 0;
  if (options.outline != 0) {
    // The sign picks the look and the magnitude is the alpha: -0.5 draws a shadow at alpha 0.5.
    const atlas::GlyphStyle style =
        options.outline > 0 ? atlas::GlyphStyle::kOutline : atlas::GlyphStyle::kShadow;
    passes[pass_count++] = {&glyphs_.table(options.bold, style), std::abs(options.outline),
                            layout.iis2 ? &*layout.iis2 : nullptr};
  }
  passes[pass_count++] = {&plain, options.alpha, sprite != nullptr ? &layout.iis1 : nullptr};

  if (!options.wrap) {
    // The start: moved left by all or half of the text's width for the alignments, then by the
    // first glyph's pivot, so that its ink, not its pivot, begins at the start.
    double start = 0;
    double first_pivot = 0;
    if (options.align != TextAlign::kLeft && drawable > 0) {
      double total = 0;
      walk(text, options.colour, [&](std::size_t i, char c, std::uint32_t) {
        const atlas::Char& glyph = *plain[static_cast<unsigned char>(c)];
        // The last glyph counts with `rw` instead of its advance `w`, here and in the pass that
        // measures, so alignment and reported width follow the same rule.
        total += (i == last ? glyph.rw : glyph.w) * scale;
      });
      start -= options.align == TextAlign::kCentre ? total / 2 : total;
    }
    if (drawable > 0) {
      const atlas::Char& glyph = *plain[static_cast<unsigned char>(text[first])];
      first_pivot = glyph.pivot_x * scale * glyph.sc;
      start += first_pivot;
    }
    for (int p = 0; p < pass_count; ++p) {
      const double width =
          drawPass(text, passes[p], start, first_pivot, p == 0, batch, sprite, options, scale);
      // The first pass alone measures; the second would only repeat the same sum.
      if (p == 0) layout.w = width;
    }
    layout.h = line_step;
    return layout;
  }

  // Advances are alike in the three tables of a weight: the lines serve both passes.
  measureLines(text, plain, scale, options.max_width);
  double widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  for (int p = 0; p < pass_count; ++p) {
    drawWrappedPass(text, passes[p], widest, line_step, batch, sprite, options, scale);
  }
  layout.w = widest;
  // Measuring always leaves at least one line, so the unsigned subtraction cannot wrap below zero.
  // Three lines give three line steps.
  layout.h = static_cast<double>(lines_.size() - 1) * line_step + line_step;
  return layout;
}

namespace {

/// Puts one glyph into the target at (x, y) and, for a sprite, into `images` at `index`.
void placeGlyph(const atlas::Char& glyph, double x, double y, std::uint32_t colour, double alpha,
                double scale, display::MeshBatch* batch, display::Container* sprite,
                std::vector<std::shared_ptr<display::Image>>* images, std::size_t index) {
  // A batch can reuse the table's own image for each occurrence of a letter, setting place and
  // colour anew before every add. A container keeps its children, so each glyph there needs an
  // image of its own, or repeated letters would share one position.
  std::shared_ptr<display::Image> image = glyph.ii;
  if (sprite != nullptr || !image) {
    image = display::newImage(glyph.t != nullptr ? glyph.t->texture : display::Texture());
    image->pivot_x = glyph.pivot_x;
    image->pivot_y = glyph.pivot_y;
  }
  image->x = x;
  image->y = y;
  image->tint = colour;
  image->alpha = alpha;
  image->scale_x = image->scale_y = glyph.sc != 1 ? scale * glyph.sc : scale;
  if (batch != nullptr) {
    batch->add(*image);
  } else {
    sprite->addChild(image);
    if (images != nullptr) (*images)[index] = image;
  }
}

}  // namespace

double BitmapText::drawPass(std::string_view text, const Pass& pass, double start,
                            double width_start, bool measures, display::MeshBatch* batch,
                            display::Container* sprite, const TextOptions& options, double scale) {
  std::size_t last = 0;
  walk(text, options.colour, [&last](std::size_t i, char, std::uint32_t) { last = i; });
  double pen = start;
  double width = width_start;
  std::size_t index = 0;
  bool cut = false;
  walk(text, options.colour, [&](std::size_t i, char c, std::uint32_t colour) {
    // The walk cannot be stopped from inside, so once a glyph is cut the flag makes it pass over
    // the rest, even narrower glyphs that would still fit.
    if (cut) return;
    const atlas::Char& glyph = *(*pass.table)[static_cast<unsigned char>(c)];
    const double at = pen;
    pen += glyph.w * scale;
    // A glyph is dropped if its advance reaches the limit, not only if it passes it. With a limit
    // of 100, a start of 0 and advances of 30, glyphs ending at 30, 60 and 90 are drawn and the
    // one ending at 120 is not.
    if (pen >= options.max_width) {
      cut = true;
      return;
    }
    if (measures) width += (i == last ? glyph.rw : glyph.w) * scale;
    placeGlyph(glyph, options.x + at, options.y, colour, pass.alpha, scale, batch, sprite,
               pass.images, index++);
  });
  return width;
}

// Breaks the text greedily into `lines_`, each with its start, its end (not included) and its
// width. With a limit of 50 and advances of 10, "aaa bbb" passes the limit at the second b with a
// width of 60. The break goes after the space: the first line is 0 to 4 with width 30, and the
// next goes on from 60 - 40 = 20.
void BitmapText::measureLines(std::string_view text, const atlas::GlyphTable& plain, double scale,
                              double max_width) {
  lines_.clear();
  std::size_t line_start = 0;
  double line_width = 0;
  double before_spaces = 0;             // The line's width where the last run of spaces began.
  double after_spaces = 0;              // Its width where that run ended.
  std::size_t candidate = text.size();  // Where the line may break: after the last space.
  bool in_spaces = false;
  bool seen_ink = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kSetColour) {
      // Skipping the code's characters just as the walk does keeps them out of the widths and from
      // being taken for spaces to break at.
      i += kColourCodeLength;
      continue;
    }
    if (!isDrawable(c)) continue;
    const double advance = plain[static_cast<unsigned char>(c)]->w * scale;
    if (c == ' ') {
      // Only the first space of a run records this width, so a line broken there is measured
      // without its trailing spaces.
      if (!in_spaces) before_spaces = line_width;
      in_spaces = true;
      if (seen_ink) line_width += advance;
      after_spaces = line_width;
      candidate = i + 1;
      continue;
    }
    in_spaces = false;
    seen_ink = true;
    line_width += advance;
    if (line_width <= max_width) continue;
    if (candidate != text.size()) {
      // The word being written moves to the next line whole.
      lines_.push_back({line_start, candidate, before_spaces});
      line_start = candidate;
      line_width -= after_spaces;
      candidate = text.size();
    } else {
      // No space to break at: the word is split before this character, which opens the next line
      // with its own advance.
      lines_.push_back({line_start, i, line_width - advance});
      line_start = i;
      line_width = advance;
    }
  }
  // What remains becomes the final line, so even a text with nothing drawable yields one.
  lines_.push_back({line_start, text.size(), line_width});
}

void BitmapText::drawWrappedPass(std::string_view text, const Pass& pass, double width,
                                 double line_step, display::MeshBatch* batch,
                                 display::Container* sprite, const TextOptions& options,
                                 double scale) {
  std::size_t line = 0;
  // Text that is not left-aligned has each line centred within the widest: a line of 60 under a
  // widest of 100 starts at 20.
  auto line_pen = [&](std::size_t at_line) {
    return options.align == TextAlign::kLeft ? 0.0 : (width - lines_[at_line].width) / 2;
  };
  double pen = line_pen(0);
  // The index runs on across lines, matching the order in which the drawable characters were
  // counted.
  std::size_t index = 0;
  walk(text, options.colour, [&](std::size_t i, char c, std::uint32_t colour) {
    while (line + 1 < lines_.size() && i >= lines_[line].end) pen = line_pen(++line);
    const atlas::Char& glyph = *(*pass.table)[static_cast<unsigned char>(c)];
    placeGlyph(glyph, options.x + pen, options.y + static_cast<double>(line) * line_step, colour,
               pass.alpha, scale, batch, sprite, pass.images, index++);
    pen += glyph.w * scale;
  });
}

}  // namespace render
