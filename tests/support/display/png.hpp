#pragma once

#include <cairo.h>

#include <string>

#include "paint/bitmap.hpp"

namespace display_testing {

/// Writes a bitmap as a PNG file for a person to look at; false when it cannot.
/// Cairo's ARGB32 is the bitmap's own layout, so the pixels go out as they are.
inline bool writePng(const paint::Bitmap& bitmap, const std::string& path) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
  if (stride != bitmap.width * 4) return false;
  // Cairo only reads the pixels to encode them.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      data, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, stride);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace display_testing
