/*
 * Moves pictures between PNG data and bitmaps of premultiplied ARGB32. Files are read and written
 * through Cairo, while bytes in memory are decoded by SDL_image and premultiplied here by hand.
 * Surfaces of either library are released before each function returns.
 */
#include "paint/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "paint/canvas.hpp"

namespace paint {

std::optional<Bitmap> loadPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  // Cairo hands back a surface object even on failure, so the status decides, and the error
  // surface is destroyed too.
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
      // Replaces the pixels, alpha included, instead of blending over what the bitmap held.
      cairo_set_operator(canvas.context(), CAIRO_OPERATOR_SOURCE);
      cairo_paint(canvas.context());
    }
  }
  cairo_surface_destroy(surface);
  return bitmap;
}

std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes) {
  // SDL takes the length as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  // Only PNG is taken: the bytes come from outside, and no other decoder need see them.
  SDL_Surface* decoded = IMG_isPNG(stream) != 0 ? IMG_LoadPNG_RW(stream) : nullptr;
  // The decoded surface has its own pixels, so the stream can go whether or not decoding worked.
  SDL_RWclose(stream);
  if (decoded == nullptr) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (surface == nullptr) return std::nullopt;
  Bitmap bitmap(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by the pitch, in bytes, since a row may be padded beyond its pixels.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      // Files hold straight colour; a bitmap holds it premultiplied, rounded as Cairo does.
      const std::uint32_t straight = row[x];
      const std::uint32_t alpha = straight >> 24;
      auto channel = [&](int shift) {
        // Divides by 255 with rounding, using shifts: 200 at alpha 128 gives 25600 + 128 = 25728,
        // and (25728 + 100) >> 8 = 100.
        const std::uint32_t product = ((straight >> shift) & 0xFF) * alpha + 0x80;
        return ((product + (product >> 8)) >> 8) << shift;
      };
      bitmap.at(x, y) = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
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
