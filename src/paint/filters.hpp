#pragma once

#include <cstdint>

#include "paint/bitmap.hpp"
#include "paint/geometry.hpp"

namespace paint {

/// Box blur: each pass averages over a box `x` pixels wide and `y` pixels high centred on the
/// pixel (a fractional width weighs its two end pixels by the fraction left); outside the bitmap
/// is transparent. Passes of one box in turn approach a Gaussian.
struct Blur {
  double x = 4;    ///< bx: box width, pixels.
  double y = 4;    ///< by: box height, pixels.
  int passes = 1;  ///< q: number of passes.
};

/// The bitmap's alpha, blurred, times `strength` held to 1, coloured, times `alpha`, moved
/// `distance` pixels toward `angle` and laid beneath the bitmap. With distance 0 it is a glow.
/// An inner shadow is cast by the outside of the shape onto its inside, over the bitmap.
struct DropShadow {
  double distance = 4;       ///< d: pixels.
  double angle = 45;         ///< Degrees from +x toward +y: 90 is straight down.
  std::uint32_t colour = 0;  ///< 0xRRGGBB.
  double alpha = 1;          ///< 0..1.
  double blur_x = 4;         ///< bx: pixels.
  double blur_y = 4;         ///< by: pixels.
  double strength = 1;       ///< Multiplies the blurred alpha before it is held to 1.
  int passes = 1;            ///< q: blur passes.
  bool inner = false;
};

/// Which edges of a shape a bevel lights.
enum class BevelEdges { kInner, kOuter, kBoth };

/// Raised edges: the blurred alpha moved `distance` toward `angle` and away from it; where the
/// copy moved away from the light is denser, the shadow colour shows, on the other side the
/// highlight, each times `strength` held to 1.
struct Bevel {
  double distance = 4;  ///< Pixels.
  double angle = 45;    ///< Degrees from +x toward +y, the way the shadow falls.
  std::uint32_t highlight_colour = 0xFFFFFF;
  double highlight_alpha = 1;  ///< 0..1.
  std::uint32_t shadow_colour = 0;
  double shadow_alpha = 1;  ///< 0..1.
  double blur_x = 4;        ///< Pixels.
  double blur_y = 4;        ///< Pixels.
  double strength = 1;
  int passes = 1;  ///< Blur passes.
  BevelEdges edges = BevelEdges::kInner;
};

void blur(Bitmap& bitmap, const Blur& blur);
void dropShadow(Bitmap& bitmap, const DropShadow& shadow);
void bevel(Bitmap& bitmap, const Bevel& bevel);

/// A copy that keeps each pixel's alpha and makes its colour black.
[[nodiscard]] Bitmap blackSilhouette(const Bitmap& picture);
/// A copy that keeps each pixel's alpha and makes its colour white.
[[nodiscard]] Bitmap whiteSilhouette(const Bitmap& picture);

/// The next mip level: half the size on each side (rounded down, at least 1), each pixel the
/// mean of the two by two it covers, rounded to nearest; a last odd row or column is left out.
[[nodiscard]] Bitmap halved(const Bitmap& from);

/// The smallest rectangle holding every pixel of non-zero alpha; 1 × 1 at the origin when
/// there is none.
[[nodiscard]] Rect alphaBounds(const Bitmap& bitmap);
/// The pixels of `rect`; those outside `bitmap` are transparent.
[[nodiscard]] Bitmap cropped(const Bitmap& bitmap, const Rect& rect);

/// An alpha-cropped picture and where it lay in the original.
struct Crop {
  Bitmap bitmap;
  Rect rect;
};
[[nodiscard]] Crop alphaCrop(const Bitmap& bitmap);

/// The picture's black silhouette at (40, 40) on a transparent (w + 80) × (h + 80) bitmap,
/// blurred (30, 30, 3); w × h is the size the picture is taken as.
[[nodiscard]] Bitmap shadowPlate(const Bitmap& picture, int width, int height);
[[nodiscard]] Bitmap shadowPlate(const Bitmap& picture);
/// The shadow plate drawn smoothed at scale 0.3333 onto (w + 80)/3 × (h + 80)/3, fractions cut.
[[nodiscard]] Bitmap thirdSizeShadowPlate(const Bitmap& picture, int width, int height);
[[nodiscard]] Bitmap thirdSizeShadowPlate(const Bitmap& picture);

enum class Channel { kAlpha, kRed, kGreen, kBlue };

/// Sets channel `to` of each straight pixel of `target` to channel `from` of `source`, where
/// the two overlap from their origins.
void copyChannel(Bitmap& target, const Bitmap& source, Channel from, Channel to);

}  // namespace paint
