#include "paint/png.hpp"

#include <cstring>

#include "paint/canvas.hpp"

namespace paint {

std::optional<Bitmap> loadPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  {
    // Whatever format Cairo chose for the file, painting it gives premultiplied ARGB32.
    Canvas canvas(bitmap);
    if (canvas.usable()) {
      cairo_set_source_surface(canvas.context(), surface, 0, 0);
      cairo_set_operator(canvas.context(), CAIRO_OPERATOR_SOURCE);
      cairo_paint(canvas.context());
    }
  }
  cairo_surface_destroy(surface);
  return bitmap;
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
  cairo_surface_t* surface = surfaceOf(bitmap);
  if (surface == nullptr) return false;
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace paint
