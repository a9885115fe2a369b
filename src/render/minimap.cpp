/*
 * Builds the minimap's bitmaps on the CPU, wraps them in images under one container, and then
 * animates only alphas and positions from frame to frame. Sizing comes first: it creates the
 * images that the fades, the dot and the uploads use, and until then those steps skip what is
 * still null. The layer bitmaps outlive their images, so they can be painted at any time and sent
 * to the textures afterwards. The radius, the padding and the top-left offset are shared by the
 * backdrop, the layers and the dot, which keeps them aligned.
 */
#include "render/minimap.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "display/factories.hpp"
#include "display/texture.hpp"
#include "paint/draw.hpp"
#include "paint/filters.hpp"
#include "zembo/to_int.hpp"

namespace render {
namespace {

constexpr int kLowQualitySize = 94;
constexpr double kCaptionRoom = 30;  // The backdrop is this much higher than wide, px.
constexpr double kPictureSide = 512;
constexpr double kBlur = 64;
constexpr int kBlurPasses = 3;
constexpr std::uint32_t kQuarterLight = 0x20;
constexpr double kCaptionSize = 18;
constexpr double kCaptionHeight = 24;
constexpr double kCaptionAlpha = 0.75;
constexpr double kCaptionInset = 6;
constexpr double kBackdropAlpha = 0.7;
constexpr double kDotRadius = 3;
constexpr double kDotOutlineAlpha = 0.66;
constexpr double kFadeInPerFrame = 0.025;
constexpr double kCrossFadeTicks = 230;
constexpr double kDotInterval = 250;  // ms.

display::Texture textureOf(const paint::Bitmap& bitmap) {
  // If no texture can be made, an empty one stands in, so callers need no failure path.
  return display::Texture::fromBitmap(bitmap).value_or(display::Texture());
}

std::uint32_t scaleChannel(std::uint32_t pixel, int shift, double multiplier, double offset) {
  // Clamping keeps a channel from spilling into its neighbour's bits: 0xF0 plus 0x20 is 272 and
  // becomes 255. The result is already shifted into place, ready to be combined with the others.
  const double straight = ((pixel >> shift) & 0xFF) * multiplier + offset;
  return static_cast<std::uint32_t>(std::clamp(straight, 0.0, 255.0)) << shift;
}

/// Every colour channel of the opaque parts times `multiplier` plus `offset`.
void tone(paint::Bitmap& bitmap, double multiplier, double offset) {
  paint::ColourTransform change;
  change.red_multiplier = change.green_multiplier = change.blue_multiplier = multiplier;
  change.red_offset = change.green_offset = change.blue_offset = offset;
  paint::transformColours(bitmap, change);
}

}  // namespace

Minimap::Minimap(const Links& links) : links_(links) {
  minimap_mc = display::newSprite();
  minimap_mc->visible = false;
}

void Minimap::setMinimapSize(int size, bool force) {
  // The override comes before the comparison with the current radius, so in low quality a request
  // for another size ends up as 94 and, unless forced, changes nothing.
  if (!two_teams && !links_.prefs.high_quality) size = kLowQualitySize;
  const double r = size / 2.0;
  if (r == mmrad && !force) return;
  const bool resized = size != mmsz;
  mmrad = r;
  mmsz = size;
  mmdata.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  const double diameter = 2 * r + 2 * kPad;
  // The layers are replaced only when the size changes, so a forced repaint at the same size keeps
  // what has been painted on them.
  if (resized || mm1_bm.width == 0) {
    mm1_bm = paint::Bitmap(size, size);
    mm2_bm = paint::Bitmap(size, size);
  }
  drawBackdrop(diameter);

  minimap_mc->removeChildren();
  minimap_bg_bt = display::newImage(textureOf(mmbg_bm));
  minimap_bg_bt->alpha = kBackdropAlpha;
  minimap1_bt = display::newImage(textureOf(mm1_bm));
  minimap1_bt->alpha = 0;
  minimap2_bt = display::newImage(textureOf(mm2_bm));
  minimap2_bt->alpha = mmsta;
  for (auto* layer : {minimap1_bt.get(), minimap2_bt.get()}) {
    layer->x = kPad;
    layer->y = kPad + mtl_offset;
    layer->visible = links_.prefs.high_quality || two_teams;
  }
  paint::Bitmap dot(kDotSize, kDotSize);
  const double middle = kDotSize / 2.0;
  paint::fillDisc(dot, middle, middle, kDotRadius + 1, paint::Solid{0x000000, kDotOutlineAlpha});
  paint::fillDisc(dot, middle, middle, kDotRadius, paint::Solid{0xFFFFFF, 1});
  myloc_bt = display::newImage(textureOf(dot));
  // The order of adding is the drawing order: the backdrop lies at the bottom and the dot on top.
  for (const auto& image : {minimap_bg_bt, minimap1_bt, minimap2_bt, myloc_bt}) {
    minimap_mc->addChild(image);
  }
  // A finished cross-fade matches the alphas set above, 0 for layer 1 and mmsta for layer 2, so
  // stepFades leaves the new images alone until mmbfr is lowered.
  mmbfr = 1;
  on_sized();
}

void Minimap::drawBackdrop(double diameter) {
  const int width = zembo::toInt(std::ceil(diameter));
  // At size 94 the diameter with padding is 118, so the bitmap is 118 × 148. The extra 30 px hold
  // the caption, below the disc or, when mtl_offset pushes the disc down, above it.
  const int height = zembo::toInt(std::ceil(diameter + kCaptionRoom));
  const double half = diameter / 2;
  mmbg_bm = paint::Bitmap(width, height);
  paint::Bitmap mask(width, height);
  paint::fillDisc(mask, half, half + mtl_offset, mmrad, paint::Solid{0xFFFFFF, 1});

  const Backgrounds& backgrounds = links_.backgrounds;
  if (backgrounds.bgei && backgrounds.bgei->width > 0 && backgrounds.bgei->height > 0) {
    // The blurred picture does not depend on the size, and the blur is most of the backdrop's
    // cost: it is kept for as long as the background stays.
    if (blurred_of_ != backgrounds.bgn || blurred_.width == 0) {
      const paint::Bitmap& picture = *backgrounds.bgei;
      // The shorter side comes out at 256 px or more: a 256 px picture gets k = 1 and stays 256, a
      // 1024 px one gets k = 0.5 and becomes 512.
      const double k = std::max(1.0, kPictureSide / std::min(picture.width, picture.height)) * 0.5;
      blurred_ = paint::Bitmap(zembo::toInt(std::ceil(picture.width * k)),
                               zembo::toInt(std::ceil(picture.height * k)));
      paint::DrawOptions shrink;
      shrink.transform = paint::Matrix::scaling(k);
      shrink.smoothed = true;
      paint::drawBitmap(blurred_, picture, shrink);
      paint::blur(blurred_, {kBlur, kBlur, kBlurPasses});
      blurred_of_ = backgrounds.bgn;
    }
    const paint::Bitmap& scaled = blurred_;
    paint::DrawOptions place;
    place.transform = paint::Matrix::translation((width - scaled.width) / 2.0,
                                                 (height - scaled.height) / 2.0 + mtl_offset);
    paint::drawBitmap(mmbg_bm, scaled, place);
    // The tones add up in this order: a channel of 100 becomes 64 on a classic background, and
    // then 48 with bgl set.
    if (backgrounds.classic_bg) tone(mmbg_bm, 0.6, 4);
    if (backgrounds.bgl) {
      tone(mmbg_bm, 0.75, 0);
    } else {
      tone(mmbg_bm, 1.35, 12);
    }
  }
  // A lighter top-left and bottom-right quarter, added.
  const int h = zembo::toInt(half);
  auto lighten = [&](int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        std::uint32_t& pixel = mmbg_bm.at(x, y);
        pixel = 0xFF000000 | scaleChannel(pixel, 16, 1, kQuarterLight) |
                scaleChannel(pixel, 8, 1, kQuarterLight) | scaleChannel(pixel, 0, 1, kQuarterLight);
      }
    }
  };
  const int shift = zembo::toInt(mtl_offset);
  lighten(0, shift, h, h + shift);
  lighten(h, h + shift, width, width + shift);
  // Only the disc shows: the mask's alpha replaces the backdrop's.
  for (std::size_t i = 0; i < mmbg_bm.pixels.size(); ++i) {
    const std::uint32_t pixel = mmbg_bm.pixels[i];
    const std::uint32_t old_alpha = pixel >> 24;
    const std::uint32_t new_alpha = mask.pixels[i] >> 24;
    // A fully transparent pixel has no colour to rescale, and its alpha of 0 would be the divisor
    // below.
    if (old_alpha == 0) {
      mmbg_bm.pixels[i] = 0;
      continue;
    }
    // Colour shrinks in step with alpha, which keeps the disc's soft edge from turning too bright:
    // an opaque pixel with a channel of 200 under a mask alpha of 128 ends at 100.
    const double share = static_cast<double>(new_alpha) / old_alpha;
    mmbg_bm.pixels[i] = new_alpha << 24 | scaleChannel(pixel, 16, share, 0) |
                        scaleChannel(pixel, 8, share, 0) | scaleChannel(pixel, 0, share, 0);
  }
  // The caption has to come after the masking, which would erase it since it lies outside the
  // disc. The shadow comes last so that it falls from both the disc and the caption.
  if (real_sid > 0 && !two_teams && links_.caption_font != nullptr) {
    const std::string caption = "server " + std::to_string(real_sid);
    const paint::Font& font = *links_.caption_font;
    const paint::TextSize measured = font.measure(caption, kCaptionSize);
    const double top = mtl_offset > 0 ? kCaptionInset : diameter - kCaptionInset;
    paint::TextStyle style;
    style.size = kCaptionSize;
    style.colour = 0xFFFFFF;
    style.alpha = kCaptionAlpha;
    style.transform = paint::Matrix::translation((diameter - measured.width) / 2,
                                                 top + (kCaptionHeight - measured.height) / 2);
    font.draw(mmbg_bm, caption, style);
  }
  paint::dropShadow(mmbg_bm, {.distance = 3,
                              .angle = 90,
                              .colour = 0x000000,
                              .alpha = 0.5,
                              .blur_x = 12,
                              .blur_y = 12,
                              .strength = 1});
}

void Minimap::stepFades(double jcfr) {
  if (mmal < 1) {
    // This fade advances by a fixed amount per call, about 40 calls in all, while the cross-fade
    // below is scaled by vfr. The container's alpha is written only while the fade runs.
    mmal = std::min(1.0, mmal + kFadeInPerFrame);
    minimap_mc->alpha = jcfr * mmal;
  }
  if (mmbfr < 1 && minimap1_bt && minimap2_bt) {
    mmbfr = std::min(1.0, mmbfr + links_.clock.vfr / kCrossFadeTicks);
    minimap1_bt->alpha = mmsta * (1 - mmbfr);
    // Layer 2's alpha is solved so that the two stacked layers keep a joint opacity of mmsta
    // throughout. With mmsta 0.475 and mmbfr 0.5, layer 1 has 0.2375 and layer 2 about 0.31, and 1
    // - 0.7625 × 0.6885 is again 0.475.
    minimap2_bt->alpha = 1 - (1 - mmsta) / (1 - mmsta * (1 - mmbfr));
  }
}

void Minimap::stepDot(double ctm) {
  const auto& own = links_.world.snake;
  const double border = links_.world.fluxGrd();
  // The border is a divisor below, so it must be above 0. A call that returns here leaves locu_mtm
  // as it was, so the dot moves as soon as the conditions hold.
  if (!own || !(border > 0) || !myloc_bt || ctm - locu_mtm <= kDotInterval) return;
  const double grd = links_.world.grd;
  const double centre = mmrad + kPad;
  // The snake's offset from grd, as a share of the border, is scaled to the disc's radius. With
  // radius 47, a snake halfway to the right border gives 59 + 23.5 - 5 = 77.5, the image's left
  // edge.
  myloc_bt->x = centre + mmrad * (own->xx - grd) / border - kDotSize / 2.0;
  myloc_bt->y = centre + mmrad * (own->yy - grd) / border + mtl_offset - kDotSize / 2.0;
  locu_mtm = ctm;
}

void Minimap::uploadLayers() {
  if (minimap1_bt) minimap1_bt->texture.upload(mm1_bm);
  if (minimap2_bt) minimap2_bt->texture.upload(mm2_bm);
}

void Minimap::resetGame() {
  // Starting again from 0 makes stepFades fade the minimap in anew. The bitmaps are emptied before
  // the upload, so the textures lose the last game's picture too.
  mmal = 0;
  std::fill(mm1_bm.pixels.begin(), mm1_bm.pixels.end(), 0);
  std::fill(mm2_bm.pixels.begin(), mm2_bm.pixels.end(), 0);
  uploadLayers();
}

}  // namespace render
