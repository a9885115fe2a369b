/*
 * Wraps bitmap pixels in Cairo surfaces and turns the paint types into Cairo calls. Canvas and
 * surfaceOf() both borrow the bitmap's memory, so the bitmap must outlive the surface and its
 * pixel vector must not be resized meanwhile. The other functions set the matrix, operator or
 * source of a context or extend its path; none of them draws by itself.
 */
#include "paint/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

constexpr double kStopSpan = 255;  // Stop positions run 0..255.

void setSourceColour(cairo_t* context, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(context, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

void addStops(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops) {
  for (const GradientStop& stop : stops) {
    // Positions are scaled to Cairo's 0..1, so 51 becomes 0.2, and held to that range.
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.position / kStopSpan, 0.0, 1.0),
                                      ((stop.colour >> 16) & 0xFF) / 255.0,
                                      ((stop.colour >> 8) & 0xFF) / 255.0,
                                      (stop.colour & 0xFF) / 255.0, stop.alpha);
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);  // Held beyond the end stops.
}

// Takes over the caller's reference: the context keeps its own, so the pattern must not be used
// after this call.
void setPattern(cairo_t* context, cairo_pattern_t* pattern) {
  cairo_set_source(context, pattern);
  cairo_pattern_destroy(pattern);
}

}  // namespace

Canvas::Canvas(Bitmap& bitmap) {
  // Both pointers stay null, which usable() reports and the destructor allows for.
  if (bitmap.width <= 0 || bitmap.height <= 0) return;
  surface_ = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32, bitmap.width,
      bitmap.height, bitmap.width * 4);
  context_ = cairo_create(surface_);
}

// The context goes first, since it holds a reference to the surface. Flushing completes pending
// drawing into the pixels, and finishing cuts the surface off from them even if another reference
// to it remains.
Canvas::~Canvas() {
  if (context_ != nullptr) cairo_destroy(context_);
  if (surface_ != nullptr) {
    cairo_surface_flush(surface_);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* surfaceOf(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  // Cairo reads a source surface only; the cast does not lead to writes.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height,
                                             bitmap.width * 4);
}

void applyMatrix(cairo_t* context, const Matrix& matrix) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
  // Combines with the current matrix instead of replacing it; the new one applies to coordinates
  // first.
  cairo_transform(context, &m);
}

void applyBlend(cairo_t* context, BlendMode blend) {
  cairo_operator_t op = CAIRO_OPERATOR_OVER;
  switch (blend) {
    case BlendMode::kNormal: op = CAIRO_OPERATOR_OVER; break;
    case BlendMode::kAdd: op = CAIRO_OPERATOR_ADD; break;
    case BlendMode::kMultiply: op = CAIRO_OPERATOR_MULTIPLY; break;
    case BlendMode::kScreen: op = CAIRO_OPERATOR_SCREEN; break;
    case BlendMode::kErase: op = CAIRO_OPERATOR_DEST_OUT; break;
    case BlendMode::kBeneath: op = CAIRO_OPERATOR_DEST_OVER; break;
    case BlendMode::kAtop: op = CAIRO_OPERATOR_ATOP; break;
    // DEST_IN is not bounded by the drawn shape: it also clears everything outside it, up to the
    // clip.
    case BlendMode::kMask: op = CAIRO_OPERATOR_DEST_IN; break;
    case BlendMode::kCopy: op = CAIRO_OPERATOR_SOURCE; break;
  }
  cairo_set_operator(context, op);
}

// Cairo fixes a pattern to the user space in force when it is set, so the matrix must be applied
// before this; later transforms do not move the gradient.
void applySource(cairo_t* context, const Paint& paint) {
  if (const auto* solid = std::get_if<Solid>(&paint)) {
    setSourceColour(context, solid->colour, solid->alpha);
  } else if (const auto* linear = std::get_if<LinearGradient>(&paint)) {
    const Box& box = linear->box;
    const double dx = std::cos(linear->angle);
    const double dy = std::sin(linear->angle);
    // Half the box's extent along the gradient's direction, so that the end stops fall on its
    // outermost edges or corners. A 100 by 50 box gives 50 at angle 0 and 25 at a right angle.
    const double half = (std::abs(box.width * dx) + std::abs(box.height * dy)) / 2;
    const double cx = box.x + box.width / 2;
    const double cy = box.y + box.height / 2;
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(cx - half * dx, cy - half * dy, cx + half * dx, cy + half * dy);
    addStops(pattern, linear->stops);
    setPattern(context, pattern);
  } else if (const auto* radial = std::get_if<RadialGradient>(&paint)) {
    const Box& box = radial->box;
    const double cx = box.x + box.width / 2;
    const double cy = box.y + box.height / 2;
    // The radius is half the width; the height only affects the centre.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, box.width / 2);
    addStops(pattern, radial->stops);
    setPattern(context, pattern);
  }
}

// Adds to whatever path the context already holds, so a caller who wants a fresh one must clear it
// first.
void appendPath(cairo_t* context, const Path& path) {
  for (const Path::Step& step : path.steps()) {
    const double* v = step.values;
    switch (step.kind) {
      case Path::Kind::kMove: cairo_move_to(context, v[0], v[1]); break;
      case Path::Kind::kLine: cairo_line_to(context, v[0], v[1]); break;
      case Path::Kind::kQuadratic: {
        double x0 = v[0];
        double y0 = v[1];
        // Without a current point the curve starts at its own control point. From x = 0 with the
        // control at 30 and the end at 60, the cubic's controls are 20 and 40.
        if (cairo_has_current_point(context)) cairo_get_current_point(context, &x0, &y0);
        // The same curve as a cubic: controls two thirds of the way to the quadratic's.
        cairo_curve_to(context, x0 + 2.0 / 3 * (v[0] - x0), y0 + 2.0 / 3 * (v[1] - y0),
                       v[2] + 2.0 / 3 * (v[0] - v[2]), v[3] + 2.0 / 3 * (v[1] - v[3]), v[2], v[3]);
        break;
      }
      case Path::Kind::kCubic: cairo_curve_to(context, v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case Path::Kind::kArc:
        // cairo_arc() raises an end angle below the start by full turns, so a backward sweep such
        // as π to 0 would run on to 2π; the negative variant keeps its direction.
        if (v[4] >= v[3]) cairo_arc(context, v[0], v[1], v[2], v[3], v[4]);
        else cairo_arc_negative(context, v[0], v[1], v[2], v[3], v[4]);
        break;
      case Path::Kind::kClose: cairo_close_path(context); break;
    }
  }
}

}  // namespace paint
