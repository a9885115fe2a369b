#pragma once

#include <cstdint>

namespace display {

/// One OpenGL texture object and, for a render target, its framebuffer and stencil buffer.
/// Internal to the display library: users hold a Texture.
struct GpuTexture {
  std::uint32_t name = 0;         ///< The GL texture name.
  std::uint32_t framebuffer = 0;  ///< The GL framebuffer drawing into it; 0 unless a render target.
  std::uint32_t stencil = 0;      ///< Its GL depth-stencil renderbuffer; 0 unless a render target.
  int width = 0;                  ///< Level 0, pixels.
  int height = 0;                 ///< Level 0, pixels.
  int levels = 1;                 ///< Mip levels held.
  bool generated_mips = false;    ///< Lower levels are made from level 0 at each upload.
  bool swizzled = false;          ///< Holds 0xAARRGGBB words, read back into RGBA by swizzle.

  GpuTexture() = default;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;
  ~GpuTexture();
};

}  // namespace display
