#pragma once

// Cairo stays inside paint/: only its sources include this header.

#include <cairo.h>

#include "paint/bitmap.hpp"
#include "paint/draw.hpp"

namespace paint {

/// A Cairo context drawing straight into a bitmap's pixels for as long as it lives.
class Canvas {
 public:
  explicit Canvas(Bitmap& bitmap);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  /// False for a bitmap without pixels, which nothing is drawn on.
  [[nodiscard]] bool usable() const { return context_ != nullptr; }
  [[nodiscard]] cairo_t* context() const { return context_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
};

/// A Cairo image surface over a bitmap's pixels, for use as a source; null when it has none.
[[nodiscard]] cairo_surface_t* surfaceOf(const Bitmap& bitmap);

void applyMatrix(cairo_t* context, const Matrix& matrix);
void applyBlend(cairo_t* context, BlendMode blend);
/// Makes `paint` the source, its gradient box in the current user space.
void applySource(cairo_t* context, const Paint& paint);
void appendPath(cairo_t* context, const Path& path);

}  // namespace paint
