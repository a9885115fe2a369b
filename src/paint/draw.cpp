/*
 * Paints solid colours, filled and stroked paths and whole bitmaps onto a bitmap of premultiplied
 * pixels. Paths and bitmaps go through Cairo: a Canvas is opened on the target, the matrix is set,
 * then the source and the path, and the fill or stroke comes last. Plain fills and colour changes
 * skip Cairo and rewrite the pixel words directly. Bitmap drawing joins the two ways, changing
 * colours on a private copy before Cairo reads it.
 */
#include "paint/draw.hpp"

#include "paint/canvas.hpp"
#include "paint/colour.hpp"

namespace paint {

namespace {

// Works on one straight channel: 100 with multiplier 1.5 and offset 20 gives 170.
int transformed(int value, double multiplier, double offset) {
  return toChannel(value * multiplier + offset);
}

}  // namespace

void fill(Bitmap& bitmap, std::uint32_t argb) {
  const std::uint32_t pixel =
      premultiplied(redOf(argb), greenOf(argb), blueOf(argb), alphaOf(argb));
  std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), pixel);
}

void fillPath(Bitmap& bitmap, const Path& path, const Paint& paint, const FillOptions& options) {
  Canvas canvas(bitmap);
  if (!canvas.usable()) return;
  cairo_t* context = canvas.context();
  // The matrix must come before the source and the path, because Cairo ties both to the
  // coordinates in force when they are set.
  applyMatrix(context, options.transform);
  applyBlend(context, options.blend);
  cairo_set_fill_rule(context, options.rule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                  : CAIRO_FILL_RULE_WINDING);
  applySource(context, paint);
  appendPath(context, path);
  cairo_fill(context);
}

void strokePath(Bitmap& bitmap, const Path& path, const Stroke& stroke) {
  Canvas canvas(bitmap);
  if (!canvas.usable()) return;
  cairo_t* context = canvas.context();
  applyMatrix(context, stroke.transform);
  applySource(context, Solid{stroke.colour, stroke.alpha});
  // Cairo measures the pen in the coordinates in force at the stroke, so a width of 2 under a
  // scaling by 3 comes out 6 pixels wide.
  cairo_set_line_width(context, stroke.width);
  switch (stroke.join) {
    case LineJoin::kRound: cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND); break;
    case LineJoin::kMiter: cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER); break;
    case LineJoin::kBevel: cairo_set_line_join(context, CAIRO_LINE_JOIN_BEVEL); break;
  }
  cairo_set_miter_limit(context, stroke.miter_limit);
  switch (stroke.cap) {
    case LineCap::kRound: cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND); break;
    case LineCap::kButt: cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT); break;
    case LineCap::kSquare: cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE); break;
  }
  appendPath(context, path);
  cairo_stroke(context);
}

void fillDisc(Bitmap& bitmap, double cx, double cy, double radius, const Paint& paint,
              const FillOptions& options) {
  fillPath(bitmap, Path().circle(cx, cy, radius), paint, options);
}

void drawBitmap(Bitmap& target, const Bitmap& source, const DrawOptions& options) {
  if (source.width <= 0 || source.height <= 0) return;
  ColourTransform colour = options.colour;
  // Only the multiplier is scaled; the offset is still added in full. With alpha 0.5 and an alpha
  // offset of 20, a level of 200 becomes 120.
  colour.alpha_multiplier *= options.alpha;
  const Bitmap* drawn = &source;
  Bitmap copy;
  // Drawing a bitmap onto itself needs a copy, or pixels would be read after being overwritten. A
  // colour change needs one because the source is const. The copy is declared before the canvas,
  // so it is destroyed after it.
  if (&source == &target || !colour.isIdentity()) {
    copy = source;
    transformColours(copy, colour);
    drawn = &copy;
  }
  Canvas canvas(target);
  if (!canvas.usable()) return;
  cairo_t* context = canvas.context();
  applyMatrix(context, options.transform);
  applyBlend(context, options.blend);
  cairo_surface_t* surface = surfaceOf(*drawn);
  cairo_set_source_surface(context, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context),
                           options.smoothed ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_rectangle(context, 0, 0, drawn->width, drawn->height);
  cairo_fill(context);
  // Gives up only this function's reference; the context keeps its own while the surface is its
  // source.
  cairo_surface_destroy(surface);
}

void transformColours(Bitmap& bitmap, const ColourTransform& transform) {
  if (transform.isIdentity()) return;
  for (std::uint32_t& pixel : bitmap.pixels) {
    // Offsets apply to straight colour, so the pixel is unpacked first and premultiplied again
    // with the new alpha.
    const std::uint32_t colour = straight(pixel);
    pixel = premultiplied(
        transformed(redOf(colour), transform.red_multiplier, transform.red_offset),
        transformed(greenOf(colour), transform.green_multiplier, transform.green_offset),
        transformed(blueOf(colour), transform.blue_multiplier, transform.blue_offset),
        transformed(alphaOf(colour), transform.alpha_multiplier, transform.alpha_offset));
  }
}

}  // namespace paint
