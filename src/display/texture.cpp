/*
 * Creates and refills OpenGL ES textures and hands them out as regions that share one GPU object.
 * Each factory checks sizes first, then makeStorage allocates the texture and leaves it bound, and
 * the swizzle and upload helpers act on that binding, so they must follow it directly. Bitmap
 * textures get swizzled channels and mip levels; render targets get a single level, a framebuffer
 * and a stencil instead. The GPU objects are deleted with the last handle that shares them.
 */
#include "display/texture.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "display/gpu_texture.hpp"
#include "paint/filters.hpp"

namespace display {

// A bitmap's 0xAARRGGBB words lie in memory as B, G, R, A bytes; uploaded as RGBA and read
// through a red-blue swizzle they sample as RGBA with no copy.
static_assert(std::endian::native == std::endian::little);

namespace {

// Counts the levels down to 1 × 1 by halving the longer side, rounding down: 5 × 3 goes 5, 2, 1
// and gives 3.
int mipLevelsFor(int width, int height) {
  int levels = 1;
  for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
  return levels;
}

bool fitsTheDevice(int width, int height) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  return width > 0 && height > 0 && width <= largest && height <= largest;
}

// An upload reads width × height pixels straight from the vector, so a shorter one would be read
// past its end. The sides are widened before multiplying so that the product cannot overflow int.
bool holdsItsPixels(const paint::Bitmap& bitmap) {
  return bitmap.width > 0 && bitmap.height > 0 &&
         bitmap.pixels.size() ==
             static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
}

// Allocates immutable storage with exactly this many levels, so a chain that stops short of 1 × 1
// still samples as complete. The contents are undefined until uploaded or cleared.
std::shared_ptr<GpuTexture> makeStorage(int width, int height, int levels, bool mipmapped) {
  auto gpu = std::make_shared<GpuTexture>();
  gpu->width = width;
  gpu->height = height;
  gpu->levels = levels;
  glGenTextures(1, &gpu->name);
  glBindTexture(GL_TEXTURE_2D, gpu->name);
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return gpu;
}

// Opaque red, 0xFFFF0000, lies in memory as 00 00 FF FF and lands in the blue channel; reading red
// from blue brings it back. The setting belongs to the texture, so later uploads need not repeat
// it.
void swizzleFromBitmaps(GpuTexture& gpu) {
  gpu.swizzled = true;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
}

void uploadLevel(int level, const paint::Bitmap& bitmap) {
  // Unpack settings belong to the context, not the texture, so they are set before each upload:
  // rows are packed tightly, at 4 bytes a pixel.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, bitmap.width, bitmap.height, GL_RGBA,
                  GL_UNSIGNED_BYTE, bitmap.pixels.data());
}

// Uploads level 0 and makes and uploads every level below it. The levels are made here, not by
// glGenerateMipmap: a software rasteriser draws each level as a frame of its own, whose shaders
// it compiles first, which takes it tens of milliseconds for even a small picture.
void uploadWithMadeLevels(const paint::Bitmap& bitmap, int levels) {
  uploadLevel(0, bitmap);
  paint::Bitmap level;
  for (int index = 1; index < levels; ++index) {
    // Each level is made from the one just uploaded, and its size must match the storage allocated
    // for that level.
    level = paint::halved(index == 1 ? bitmap : level);
    uploadLevel(index, level);
  }
}

}  // namespace

GpuTexture::~GpuTexture() {
  // Zero marks an object that was not made, as with the framebuffer and stencil of a bitmap
  // texture.
  if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
  if (stencil != 0) glDeleteRenderbuffers(1, &stencil);
  if (name != 0) glDeleteTextures(1, &name);
}

Texture::Texture(std::shared_ptr<GpuTexture> gpu, const Rect& region)
    : gpu_(std::move(gpu)), region_(region) {
  // Reads the member, as the parameter has been moved from by now. A region from x 64 to 96 in a
  // texture 256 wide gives u from 0.25 to 0.375.
  const auto width = static_cast<double>(gpu_->width);
  const auto height = static_cast<double>(gpu_->height);
  u0_ = static_cast<float>(region.x / width);
  v0_ = static_cast<float>(region.y / height);
  u1_ = static_cast<float>(region.right() / width);
  v1_ = static_cast<float>(region.bottom() / height);
}

std::optional<Texture> Texture::fromBitmap(const paint::Bitmap& bitmap) {
  if (!holdsItsPixels(bitmap) || !fitsTheDevice(bitmap.width, bitmap.height)) return std::nullopt;
  auto gpu =
      makeStorage(bitmap.width, bitmap.height, mipLevelsFor(bitmap.width, bitmap.height), true);
  // Tells upload to remake the lower levels whenever level 0 is replaced.
  gpu->generated_mips = true;
  swizzleFromBitmaps(*gpu);
  uploadWithMadeLevels(bitmap, gpu->levels);
  const Rect whole{0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
  return Texture(std::move(gpu), whole);
}

std::optional<Texture> Texture::fromMipLevels(std::span<const paint::Bitmap> levels) {
  if (levels.empty()) return std::nullopt;
  const paint::Bitmap& top = levels.front();
  if (!holdsItsPixels(top) || !fitsTheDevice(top.width, top.height)) return std::nullopt;
  // The list may stop early but not run past 1 × 1: an 8 × 2 top allows at most 4 levels, 8 × 2, 4
  // × 1, 2 × 1 and 1 × 1.
  if (levels.size() > static_cast<std::size_t>(mipLevelsFor(top.width, top.height))) {
    return std::nullopt;
  }
  int width = top.width;
  int height = top.height;
  for (const paint::Bitmap& level : levels) {
    if (!holdsItsPixels(level) || level.width != width || level.height != height) {
      return std::nullopt;
    }
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  auto gpu = makeStorage(top.width, top.height, static_cast<int>(levels.size()), true);
  swizzleFromBitmaps(*gpu);
  for (std::size_t level = 0; level < levels.size(); ++level) {
    uploadLevel(static_cast<int>(level), levels[level]);
  }
  const Rect whole{0, 0, static_cast<double>(top.width), static_cast<double>(top.height)};
  return Texture(std::move(gpu), whole);
}

std::optional<Texture> Texture::renderTarget(int width_px, int height_px) {
  if (!fitsTheDevice(width_px, height_px)) return std::nullopt;
  auto gpu = makeStorage(width_px, height_px, 1, false);
  glGenRenderbuffers(1, &gpu->stencil);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu->stencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_px, height_px);
  // The framebuffer bound by the caller is remembered and bound again below, on failure too, so
  // drawing under way keeps its target.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &gpu->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->name, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            gpu->stencil);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // New storage holds undefined contents, so colour and stencil are cleared before first use.
    // These clear values stay set in the context.
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // Returning here drops the only owner, whose destructor deletes the framebuffer, stencil and
  // texture.
  if (!complete) return std::nullopt;
  const Rect whole{0, 0, static_cast<double>(width_px), static_cast<double>(height_px)};
  return Texture(std::move(gpu), whole);
}

Texture Texture::sub(const Rect& region) const {
  if (!gpu_) return {};
  const double left = std::clamp(region_.x + region.x, region_.x, region_.right());
  const double top = std::clamp(region_.y + region.y, region_.y, region_.bottom());
  // Clamping from the left edge up keeps the width from going negative. In a region from x 100 to
  // 150, asking for x 40 and width 20 gives 140 to 150, 10 wide; a request wholly outside gives
  // zero width.
  const double right = std::clamp(region_.x + region.right(), left, region_.right());
  const double bottom = std::clamp(region_.y + region.bottom(), top, region_.bottom());
  return Texture(gpu_, {left, top, right - left, bottom - top});
}

bool Texture::upload(const paint::Bitmap& bitmap) const {
  // The size is compared with the whole GPU texture, not this handle's region, so a sub-texture
  // replaces the pixels of every handle that shares it. Render targets are refused.
  if (!gpu_ || gpu_->framebuffer != 0 || !holdsItsPixels(bitmap) || bitmap.width != gpu_->width ||
      bitmap.height != gpu_->height) {
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, gpu_->name);
  if (gpu_->generated_mips) {
    uploadWithMadeLevels(bitmap, gpu_->levels);
  } else {
    uploadLevel(0, bitmap);
  }
  return true;
}

bool Texture::isRenderTarget() const { return gpu_ && gpu_->framebuffer != 0; }

// Texture coordinates are left out, as they follow from the region and the GPU texture's size.
bool Texture::operator==(const Texture& other) const {
  return gpu_ == other.gpu_ && region_.x == other.region_.x && region_.y == other.region_.y &&
         region_.width == other.region_.width && region_.height == other.region_.height;
}

}  // namespace display
