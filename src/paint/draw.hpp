#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "paint/bitmap.hpp"
#include "paint/geometry.hpp"
#include "paint/path.hpp"

namespace paint {

/// How drawn pixels combine with those beneath.
enum class BlendMode {
  kNormal,    ///< Over what is there.
  kAdd,       ///< Channels added, held at full.
  kMultiply,  ///< Channels multiplied.
  kScreen,    ///< Inverted, multiplied, inverted.
  kErase,     ///< What is there loses the drawn alpha.
  kBeneath,   ///< Under what is there.
  kAtop,      ///< Over what is there, only where it is.
  kMask,      ///< What is there keeps only the drawn alpha's share of itself.
  kCopy,      ///< Replaces what is there, within the shape.
};

/// A plain colour.
struct Solid {
  std::uint32_t colour = 0;  ///< 0xRRGGBB.
  double alpha = 1;          ///< 0..1.
};

/// One stop of a gradient.
struct GradientStop {
  std::uint32_t colour = 0;  ///< 0xRRGGBB.
  double alpha = 1;          ///< 0..1.
  double position = 0;       ///< 0..255 along the gradient.
};

/// Runs across `box` in the direction `angle` (radians from +x toward +y): along x from the
/// box's left edge (0) to its right edge (255) at angle 0, along y from top to bottom at π/2; in
/// between over the box's extent in that direction, through its centre. Colours and alphas are
/// interpolated apart and held beyond the end stops.
struct LinearGradient {
  Box box;
  double angle = 0;
  std::vector<GradientStop> stops;
};

/// Runs from the centre of `box` (0) out to half the box width (255), held beyond the end stops.
struct RadialGradient {
  Box box;
  std::vector<GradientStop> stops;
};

using Paint = std::variant<Solid, LinearGradient, RadialGradient>;

/// Which parts of an outline that crosses itself are inside.
enum class FillRule { kNonZero, kEvenOdd };

/// Where and how a shape is filled.
struct FillOptions {
  Matrix transform;  ///< Maps the path and its gradient box onto the bitmap.
  BlendMode blend = BlendMode::kNormal;
  FillRule rule = FillRule::kNonZero;
};

enum class LineJoin { kRound, kMiter, kBevel };
enum class LineCap { kRound, kButt, kSquare };

/// The look of a stroked outline.
struct Stroke {
  double width = 1;  ///< Pixels, before the transform.
  std::uint32_t colour = 0;
  double alpha = 1;
  LineJoin join = LineJoin::kRound;
  double miter_limit = 3;  ///< Longest mitre, in line widths.
  LineCap cap = LineCap::kRound;
  Matrix transform;
};

/// A change of every straight channel (0..255): value × multiplier + offset, held to 0..255.
struct ColourTransform {
  double red_multiplier = 1;
  double green_multiplier = 1;
  double blue_multiplier = 1;
  double alpha_multiplier = 1;
  double red_offset = 0;
  double green_offset = 0;
  double blue_offset = 0;
  double alpha_offset = 0;

  [[nodiscard]] bool isIdentity() const {
    return red_multiplier == 1 && green_multiplier == 1 && blue_multiplier == 1 &&
           alpha_multiplier == 1 && red_offset == 0 && green_offset == 0 && blue_offset == 0 &&
           alpha_offset == 0;
  }
};

/// How one bitmap is drawn onto another.
struct DrawOptions {
  Matrix transform;       ///< Maps source pixels onto the target.
  bool smoothed = false;  ///< Bilinear filtering when scaled, turned or moved by fractions.
  double alpha = 1;       ///< 0..1, times the colour transform's alpha.
  ColourTransform colour;
  BlendMode blend = BlendMode::kNormal;
};

/// Sets every pixel to the straight colour `argb` (0xAARRGGBB).
void fill(Bitmap& bitmap, std::uint32_t argb);

void fillPath(Bitmap& bitmap, const Path& path, const Paint& paint,
              const FillOptions& options = {});
void strokePath(Bitmap& bitmap, const Path& path, const Stroke& stroke);

/// A filled circle with an anti-aliased edge.
void fillDisc(Bitmap& bitmap, double cx, double cy, double radius, const Paint& paint,
              const FillOptions& options = {});

/// Draws `source` onto `target`; `source` may be `target` itself.
void drawBitmap(Bitmap& target, const Bitmap& source, const DrawOptions& options = {});

/// Applies `transform` to every pixel of `bitmap`.
void transformColours(Bitmap& bitmap, const ColourTransform& transform);

}  // namespace paint
