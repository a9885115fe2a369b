#pragma once

#include <memory>
#include <optional>
#include <span>

#include "display/geometry.hpp"
#include "paint/bitmap.hpp"

namespace display {

struct GpuTexture;

/// A rectangle of a GPU texture: a whole texture, a sub-texture of it or a render target.
/// Copies share the GPU texture, which lives while any copy does; every call needs the GL context
/// that made it to be current, and the last copy must die while that context is.
class Texture {
 public:
  /// No texture: images of it draw nothing.
  Texture() = default;

  /// A texture of a bitmap with every mip level made from it; nothing for an empty bitmap.
  [[nodiscard]] static std::optional<Texture> fromBitmap(const paint::Bitmap& bitmap);
  /// A texture whose mip levels are the given bitmaps, largest first, each half the one before
  /// (rounded down, at least 1); nothing when the list is empty or a size is wrong.
  [[nodiscard]] static std::optional<Texture> fromMipLevels(std::span<const paint::Bitmap> levels);
  /// A transparent texture that the renderer can draw into, with a stencil for masks.
  [[nodiscard]] static std::optional<Texture> renderTarget(int width_px, int height_px);

  /// The part of this texture within `region` (in this texture's pixels, cut to its edges).
  [[nodiscard]] Texture sub(const Rect& region) const;
  /// Replaces the whole GPU texture's level 0 (and its made mip levels) by a bitmap of the same
  /// size; false for a size that differs or a texture that has none.
  bool upload(const paint::Bitmap& bitmap) const;

  /// Holds a GPU texture.
  [[nodiscard]] explicit operator bool() const { return gpu_ != nullptr; }
  [[nodiscard]] double width() const { return region_.width; }    ///< Region width, pixels.
  [[nodiscard]] double height() const { return region_.height; }  ///< Region height, pixels.
  [[nodiscard]] const Rect& region() const { return region_; }    ///< In the GPU texture, px.
  /// The renderer can draw into it.
  [[nodiscard]] bool isRenderTarget() const;
  /// Texture coordinates of the region's left, top, right and bottom edges, 0 to 1.
  [[nodiscard]] float u0() const { return u0_; }
  [[nodiscard]] float v0() const { return v0_; }
  [[nodiscard]] float u1() const { return u1_; }
  [[nodiscard]] float v1() const { return v1_; }
  /// The GPU texture, for the renderer and mesh batches.
  [[nodiscard]] const std::shared_ptr<GpuTexture>& gpu() const { return gpu_; }

  /// Two handles of the same region of the same GPU texture.
  [[nodiscard]] bool operator==(const Texture& other) const;

 private:
  Texture(std::shared_ptr<GpuTexture> gpu, const Rect& region);

  std::shared_ptr<GpuTexture> gpu_;
  Rect region_;
  float u0_ = 0;
  float v0_ = 0;
  float u1_ = 0;
  float v1_ = 0;
};

}  // namespace display
