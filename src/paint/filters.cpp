/*
 * Blurs, shadows, bevels, shrinks, crops and recolours bitmaps. The soft effects share one path:
 * the area of non-zero alpha is copied into a Plane with a margin for the blur to spread into, box
 * passes run over its rows and, after a transpose, its columns, and the result is written back or
 * coloured into a layer that drawBitmap blends with the picture. A Plane carries its own origin in
 * bitmap pixels, so it may start at negative coordinates. The remaining functions work straight on
 * the packed pixels or combine the others.
 */
#include "paint/filters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "paint/colour.hpp"
#include "paint/draw.hpp"

namespace paint {

namespace {

// Added on both sides, so a picture 100 wide gets a plate 180 wide.
constexpr int kPlateMargin = 40;
constexpr Blur kPlateBlur{30, 30, 3};
constexpr double kThirdScale = 0.3333;
constexpr double kSnap = 1e-9;            // Offsets this close to a whole pixel are whole.
constexpr std::int32_t kFullLevel = 255;  // Full alpha.
constexpr double kFull = kFullLevel;

/// One channel, in whole levels 0..255, over a rectangle that may reach beyond the bitmap.
struct Plane {
  int x0 = 0;  ///< Left edge in bitmap pixels.
  int y0 = 0;  ///< Top edge in bitmap pixels.
  int width = 0;
  int height = 0;
  std::vector<std::int32_t> values;

  // Neither size may be negative: the cast to size_t would turn it into a huge count.
  Plane(int x, int y, int w, int h, std::int32_t value)
      : x0(x),
        y0(y),
        width(w),
        height(h),
        values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), value) {}
  // Takes plane coordinates, so callers holding bitmap coordinates subtract x0 and y0 first.
  // Nothing is checked here, unlike in valueAt.
  std::int32_t& at(int x, int y) {
    return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  [[nodiscard]] double valueAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  /// Bilinear sample at plane coordinates; 0 outside.
  [[nodiscard]] double sample(double x, double y) const {
    // Rounds down rather than toward zero, so the weights stay right left of the edge: x = -0.25
    // gives cell -1 and tx 0.75, which is a quarter of the zero outside and three quarters of
    // column 0.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double tx = x - fx;
    const double ty = y - fy;
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double top = valueAt(ix, iy) * (1 - tx) + valueAt(ix + 1, iy) * tx;
    const double bottom = valueAt(ix, iy + 1) * (1 - tx) + valueAt(ix + 1, iy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
  }
  /// Rows become columns, so that vertical passes run along memory too.
  void transpose() {
    std::vector<std::int32_t> turned(values.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        turned[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(y)] = at(x, y);
      }
    }
    values.swap(turned);
    std::swap(width, height);
    // The origin turns with the data, so a second transpose restores the plane exactly.
    std::swap(x0, y0);
  }
};

/// How far `passes` boxes `size` wide can carry a value.
int reach(double size, int passes) {
  // Must agree with blurRows, which leaves the line alone in the same cases. Otherwise a box of 30
  // in 3 passes reaches 45 pixels, and one of 5 in 2 passes is given 6, since half a box is
  // rounded up.
  if (size <= 1 || passes <= 0) return 0;
  return passes * static_cast<int>(std::ceil(size / 2));
}

// Removes the trace that cosine and sine leave at right angles. A distance of 4 at 90 degrees
// gives a dx near 2e-16, which would otherwise count as a fraction and switch on smoothing in
// drawPlaneLayer.
double snapped(double offset) {
  const double whole = std::round(offset);
  return std::abs(offset - whole) < kSnap ? whole : offset;
}

// One box pass over a line of n levels into `out`, with zero beyond both ends. The box over
// value i covers [i + 0.5 - size/2, i + 0.5 + size/2], so an even box stays centred with half
// of each end pixel in it. Each result is cut down to a whole level, as an 8-bit blur keeps it;
// the sums are exact, so the cut is too.

/// A box a whole number of pixels wide: running integer sums over the line, which `padded`
/// holds with zeros on both sides.
void wholeBoxPass(const std::int32_t* line, int n, int size, std::int32_t* out,
                  std::vector<std::int32_t>& padded) {
  // An even box has two half-covered end pixels, so its sums are kept in halves. Width 4 has half
  // 1 and pad 2: three inner pixels count twice, the two ends once, and the divisor is 8. Width 5
  // has half 2, five pixels counted once, and divisor 5.
  const bool even = size % 2 == 0;
  const int half = even ? size / 2 - 1 : (size - 1) / 2;  // Of the pixels wholly inside.
  const int pad = half + 1;
  padded.assign(static_cast<std::size_t>(n) + 2 * static_cast<std::size_t>(pad), 0);
  std::copy(line, line + n, padded.begin() + pad);
  const std::int32_t* value = padded.data() + pad;  // value[k] for -pad <= k < n + pad.
  std::int64_t inside = 0;
  // Sets up the window for pixel 0; the loops below then slide it along, so the cost per pixel
  // does not grow with the box.
  for (int k = -half; k <= half; ++k) inside += value[k];
  const std::int64_t divisor = even ? 2 * static_cast<std::int64_t>(size) : size;
  const double reciprocal = 1.0 / static_cast<double>(divisor);
  // Division by a constant is the cost of a blur: a real estimate, made exact by one step.
  auto quotient = [&](std::int64_t sum) {
    // The product may land just beside a whole number. If 15 over 5 came out a hair under 3, the
    // estimate would be 2, and since 3 × 5 <= 15 it would be stepped up to 3.
    auto q = static_cast<std::int64_t>(static_cast<double>(sum) * reciprocal);
    if (q * divisor > sum) --q;
    else if ((q + 1) * divisor <= sum) ++q;
    return static_cast<std::int32_t>(q);
  };
  if (even) {
    for (int i = 0; i < n; ++i) {
      // With width 2, a single level of 100 spreads as 25, 50, 25: the middle is 2 × 100 / 4 and
      // each neighbour 100 / 4.
      out[i] = quotient(2 * inside + value[i - pad] + value[i + pad]);
      // Moves the window one pixel on: the pixel just past its right end enters and its leftmost
      // leaves. At the last pixel this reads the final padding cell, which is why pad is half + 1
      // for odd widths too.
      inside += value[i + pad] - value[i - half];
    }
  } else {
    for (int i = 0; i < n; ++i) {
      out[i] = quotient(inside);
      inside += value[i + pad] - value[i - half];
    }
  }
}

/// A box of any width: the integral of the line over the box.
void realBoxPass(const std::int32_t* line, int n, double size, std::int32_t* out,
                 std::vector<double>& prefix) {
  // prefix[k] holds the sum of the first k levels, so the integral over a box takes two lookups
  // however wide the box is.
  prefix.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + line[i];
  auto integral = [&](double t) {  // From 0 to t.
    // Holding t to the line makes everything beyond its ends count as zero.
    if (t <= 0) return 0.0;
    if (t >= n) return prefix[n];
    const double whole = std::floor(t);
    const int k = static_cast<int>(whole);
    // Within a pixel the integral grows evenly: t = 2.25 gives the first two levels plus a quarter
    // of the third.
    return prefix[k] + (t - whole) * (prefix[k + 1] - prefix[k]);
  };
  const double half = size / 2;
  for (int i = 0; i < n; ++i) {
    const double centre = i + 0.5;
    // Divides by the full width even where the box hangs over an end, so levels fade there. Width
    // 2.5 over a lone 200 gives 80 on that pixel and 0.75 × 200 / 2.5 = 60 on each neighbour.
    out[i] = static_cast<std::int32_t>(
        std::floor((integral(centre + half) - integral(centre - half)) / size));
  }
}

/// `passes` boxes `size` wide along every row.
void blurRows(Plane& plane, double size, int passes) {
  if (size <= 1 || passes <= 0) return;
  std::vector<std::int32_t> out(static_cast<std::size_t>(plane.width));
  std::vector<double> prefix;
  std::vector<std::int32_t> padded;
  // Whole widths take the integer route, whose sums are exact; other widths need the integral.
  const bool whole = size == std::floor(size);
  for (int y = 0; y < plane.height; ++y) {
    std::int32_t* row = &plane.at(0, y);
    for (int pass = 0; pass < passes; ++pass) {
      if (whole) wholeBoxPass(row, plane.width, static_cast<int>(size), out.data(), padded);
      else realBoxPass(row, plane.width, size, out.data(), prefix);
      // A pass cannot write in place, as it still needs the old levels, so its result is copied
      // back for the next pass to read.
      std::copy(out.begin(), out.end(), row);
    }
  }
}

// A box blur splits into rows and columns, so all horizontal passes run first, then all vertical
// ones on the transposed plane. Each pass cuts to whole levels, so changing this order could shift
// results slightly.
void blurPlane(Plane& plane, const Blur& blur) {
  // blurRows takes the address of the first cell of each row, which needs at least one column.
  if (plane.width <= 0 || plane.height <= 0) return;
  blurRows(plane, blur.x, blur.passes);
  // Saves two transposes when the vertical blur would change nothing.
  if (blur.y <= 1 || blur.passes <= 0) return;
  plane.transpose();
  blurRows(plane, blur.y, blur.passes);
  plane.transpose();
}

/// The rectangle of non-zero alpha, or none.
std::optional<Rect> contentBounds(const Bitmap& bitmap) {
  // The limits start crossed over, so the first pixel found sets all four; if none is found, right
  // stays -1 and marks the empty result.
  int left = bitmap.width;
  int top = bitmap.height;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (alphaOf(bitmap.at(x, y)) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

/// The alpha of `bounds` widened by `margin_x`, `margin_y`, as a plane.
Plane alphaPlane(const Bitmap& bitmap, const Rect& bounds, int margin_x, int margin_y) {
  // The origin may fall outside the bitmap: bounds starting at 0 with a margin of 6 give x0 = -6.
  // Only the bounds are read from the bitmap, so they must lie within it.
  Plane plane(bounds.x - margin_x, bounds.y - margin_y, bounds.width + 2 * margin_x,
              bounds.height + 2 * margin_y, 0);
  for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
    for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
      plane.at(x - plane.x0, y - plane.y0) = alphaOf(bitmap.at(x, y));
    }
  }
  return plane;
}

/// A bitmap of `colour` whose alpha is the plane's level times `strength`, held to full, times
/// `alpha`, cut down to a whole level.
Bitmap colouredPlane(const Plane& plane, std::uint32_t colour, double alpha, double strength) {
  Bitmap layer(plane.width, plane.height);
  for (std::size_t i = 0; i < layer.pixels.size(); ++i) {
    // Strength acts before the limit and alpha after it: level 100 at strength 4 is held to 1, so
    // alpha 0.5 then gives 127. At strength 1, level 101 would give 50.5, cut to 50.
    const double amount = std::clamp(plane.values[i] * strength / kFull, 0.0, 1.0);
    layer.pixels[i] = premultiplied(colour, std::floor(amount * alpha * kFull) / kFull);
  }
  return layer;
}

void drawPlaneLayer(Bitmap& bitmap, const Bitmap& layer, const Plane& plane, double dx, double dy,
                    BlendMode blend) {
  // At whole offsets the layer lands pixel on pixel and needs no filter; a fraction in either
  // direction calls for bilinear filtering.
  const bool whole = dx == std::round(dx) && dy == std::round(dy);
  drawBitmap(bitmap, layer,
             {.transform = Matrix::translation(plane.x0 + dx, plane.y0 + dy),
              .smoothed = !whole,
              .blend = blend});
}

int channelOf(std::uint32_t pixel, Channel channel) {
  switch (channel) {
    case Channel::kAlpha: return alphaOf(pixel);
    case Channel::kRed: return redOf(pixel);
    case Channel::kGreen: return greenOf(pixel);
    case Channel::kBlue: return blueOf(pixel);
  }
  return 0;
}

// Bit position of a channel in 0xAARRGGBB, used to replace that byte alone.
int shiftOf(Channel channel) {
  switch (channel) {
    case Channel::kAlpha: return 24;
    case Channel::kRed: return 16;
    case Channel::kGreen: return 8;
    case Channel::kBlue: return 0;
  }
  return 0;
}

}  // namespace

// Blurs the four premultiplied channels in separate planes and packs them again. Pixels beyond the
// planes are not touched, since no blurred value can reach them.
void blur(Bitmap& bitmap, const Blur& blur) {
  const std::optional<Rect> bounds = contentBounds(bitmap);
  if (!bounds) return;
  const int margin_x = reach(blur.x, blur.passes);
  const int margin_y = reach(blur.y, blur.passes);
  // With no reach in either direction, both blur directions would leave the levels as they are.
  if (margin_x == 0 && margin_y == 0) return;
  // Premultiplied channels blur apart; a value that leaves the bitmap may come back in a
  // later pass, so the planes reach beyond it.
  std::vector<Plane> planes;
  // Fixes the order of the planes: 0 is blue, 1 green, 2 red, 3 alpha. The indices used below
  // depend on it.
  for (int shift = 0; shift < 32; shift += 8) {
    Plane plane(bounds->x - margin_x, bounds->y - margin_y, bounds->width + 2 * margin_x,
                bounds->height + 2 * margin_y, 0);
    for (int y = bounds->y; y < bounds->y + bounds->height; ++y) {
      for (int x = bounds->x; x < bounds->x + bounds->width; ++x) {
        plane.at(x - plane.x0, y - plane.y0) =
            static_cast<std::int32_t>((bitmap.at(x, y) >> shift) & 0xFF);
      }
    }
    blurPlane(plane, blur);
    planes.push_back(std::move(plane));
  }
  const Plane& alpha = planes[3];
  for (int py = 0; py < alpha.height; ++py) {
    const int y = alpha.y0 + py;
    // What spread past the bitmap's edge was needed during the passes and is dropped now.
    if (y < 0 || y >= bitmap.height) continue;
    for (int px = 0; px < alpha.width; ++px) {
      const int x = alpha.x0 + px;
      if (x < 0 || x >= bitmap.width) continue;
      const std::size_t i = static_cast<std::size_t>(py) * static_cast<std::size_t>(alpha.width) +
                            static_cast<std::size_t>(px);
      const int a = toChannel(alpha.values[i]);
      // Holds colour to alpha, as a premultiplied pixel requires.
      auto channel = [&](int plane) { return std::min(a, toChannel(planes[plane].values[i])); };
      bitmap.at(x, y) =
          static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(channel(2)) << 16 |
          static_cast<std::uint32_t>(channel(1)) << 8 | static_cast<std::uint32_t>(channel(0));
    }
  }
}

// Both kinds blur a plane, colour it and draw it shifted. The outer one starts from the picture's
// alpha and goes beneath it; the inner one starts from the inverted alpha and goes on top, only
// where the picture has alpha.
void dropShadow(Bitmap& bitmap, const DropShadow& shadow) {
  const double radians = shadow.angle * std::numbers::pi / 180;
  const double dx = snapped(shadow.distance * std::cos(radians));
  const double dy = snapped(shadow.distance * std::sin(radians));
  const Blur spread{shadow.blur_x, shadow.blur_y, shadow.passes};
  const int margin_x = reach(shadow.blur_x, shadow.passes);
  const int margin_y = reach(shadow.blur_y, shadow.passes);
  if (!shadow.inner) {
    const std::optional<Rect> bounds = contentBounds(bitmap);
    if (!bounds) return;
    // The margin leaves out dx and dy, because the finished layer is moved as a whole and there is
    // nothing beyond it to show.
    Plane plane = alphaPlane(bitmap, *bounds, margin_x, margin_y);
    blurPlane(plane, spread);
    const Bitmap layer = colouredPlane(plane, shadow.colour, shadow.alpha, shadow.strength);
    drawPlaneLayer(bitmap, layer, plane, dx, dy, BlendMode::kBeneath);
    return;
  }
  // The inner shadow is the outside's: everything beyond the bitmap counts as outside.
  const int outer_x = margin_x + static_cast<int>(std::ceil(std::abs(dx))) + 1;
  const int outer_y = margin_y + static_cast<int>(std::ceil(std::abs(dy))) + 1;
  // Starts full, so the border around the bitmap casts a shadow inward even where the picture
  // touches its edge.
  Plane plane(-outer_x, -outer_y, bitmap.width + 2 * outer_x, bitmap.height + 2 * outer_y,
              kFullLevel);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      plane.at(x + outer_x, y + outer_y) = kFullLevel - alphaOf(bitmap.at(x, y));
    }
  }
  blurPlane(plane, spread);
  const Bitmap layer = colouredPlane(plane, shadow.colour, shadow.alpha, shadow.strength);
  drawPlaneLayer(bitmap, layer, plane, dx, dy, BlendMode::kAtop);
}

// Compares two copies of the blurred alpha shifted opposite ways and colours the difference, which
// vanishes where the blurred alpha is level. The result is gathered in a separate layer, so the
// picture's own alpha can be read unchanged throughout.
void bevel(Bitmap& bitmap, const Bevel& bevel) {
  const std::optional<Rect> bounds = contentBounds(bitmap);
  if (!bounds) return;
  const double radians = bevel.angle * std::numbers::pi / 180;
  const double dx = snapped(bevel.distance * std::cos(radians));
  const double dy = snapped(bevel.distance * std::sin(radians));
  // Unlike the outer shadow, the shift happens while sampling, so the plane itself must have room
  // for both moved copies.
  const int margin_x =
      reach(bevel.blur_x, bevel.passes) + static_cast<int>(std::ceil(std::abs(dx))) + 1;
  const int margin_y =
      reach(bevel.blur_y, bevel.passes) + static_cast<int>(std::ceil(std::abs(dy))) + 1;
  Plane plane = alphaPlane(bitmap, *bounds, margin_x, margin_y);
  blurPlane(plane, {bevel.blur_x, bevel.blur_y, bevel.passes});
  Bitmap layer(plane.width, plane.height);
  for (int py = 0; py < plane.height; ++py) {
    for (int px = 0; px < plane.width; ++px) {
      // Adding dx reads further along the angle, which moves the copy backwards. At 45 degrees a
      // top left edge thus sees dense alpha in lit and little in shaded, and gets the highlight.
      const double lit = plane.sample(px + dx, py + dy) / kFull;     // Moved against the light.
      const double shaded = plane.sample(px - dx, py - dy) / kFull;  // Moved with it.
      const int x = plane.x0 + px;
      const int y = plane.y0 + py;
      const bool inside = x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height;
      const double own = inside ? alphaOf(bitmap.at(x, y)) / kFull : 0;
      // Weighs by the pixel's coverage, so a soft edge is shared: at alpha 0.25 the inner bevel
      // has a quarter of its strength there and the outer three quarters.
      const double edge = bevel.edges == BevelEdges::kInner   ? own
                          : bevel.edges == BevelEdges::kOuter ? 1 - own
                                                              : 1;
      // The sign chooses the colour and the size its opacity. With lit 0.8, shaded 0.2 and
      // strength 2 the 1.2 is held to 1, and an edge weight of 0.5 then makes it 0.5.
      const double amount = std::clamp(bevel.strength * (lit - shaded), -1.0, 1.0) * edge;
      std::uint32_t& pixel = layer.at(px, py);
      if (amount > 0) pixel = premultiplied(bevel.highlight_colour, amount * bevel.highlight_alpha);
      else if (amount < 0) pixel = premultiplied(bevel.shadow_colour, -amount * bevel.shadow_alpha);
    }
  }
  drawBitmap(bitmap, layer, {.transform = Matrix::translation(plane.x0, plane.y0)});
}

Bitmap blackSilhouette(const Bitmap& picture) {
  Bitmap silhouette = picture;
  // Black has zero colour channels at any alpha, so masking them out keeps the pixel validly
  // premultiplied.
  for (std::uint32_t& pixel : silhouette.pixels) pixel &= 0xFF000000;
  return silhouette;
}

Bitmap whiteSilhouette(const Bitmap& picture) {
  Bitmap silhouette = picture;
  // Premultiplied white has every channel equal to alpha, and the product copies the alpha byte
  // into all four: 0x80 becomes 0x80808080.
  for (std::uint32_t& pixel : silhouette.pixels) pixel = (pixel >> 24) * 0x01010101u;
  return silhouette;
}

Bitmap halved(const Bitmap& from) {
  Bitmap half(std::max(1, from.width / 2), std::max(1, from.height / 2));
  // An empty source has no pixels to point at, so the 1 × 1 result is returned as created.
  if (from.width <= 0 || from.height <= 0) return half;
  constexpr std::uint32_t kEvenChannels = 0x00FF00FF;  // Blue and red; shifted, green and alpha.
  constexpr std::uint32_t kRounding = 0x00020002;
  for (int y = 0; y < half.height; ++y) {
    const std::uint32_t* upper =
        &from.pixels[static_cast<std::size_t>(2 * y) * static_cast<std::size_t>(from.width)];
    // The limit matters only for a source one row high, whose single row is then read twice; the
    // same holds for columns below.
    const std::uint32_t* lower =
        &from.pixels[static_cast<std::size_t>(std::min(2 * y + 1, from.height - 1)) *
                     static_cast<std::size_t>(from.width)];
    std::uint32_t* out =
        &half.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(half.width)];
    for (int x = 0; x < half.width; ++x) {
      const int left = 2 * x;
      const int right = std::min(left + 1, from.width - 1);
      const std::uint32_t four[] = {upper[left], upper[right], lower[left], lower[right]};
      // Two channels at a time, each in 16 bits, where a sum of four cannot overflow.
      std::uint32_t even = kRounding;
      std::uint32_t odd = kRounding;
      for (const std::uint32_t pixel : four) {
        even += pixel & kEvenChannels;
        odd += (pixel >> 8) & kEvenChannels;
      }
      // The shift pushes low bits of the upper half into the lower one; the mask clears them
      // before the pairs are joined.
      out[x] = ((even >> 2) & kEvenChannels) | ((odd >> 2) & kEvenChannels) << 8;
    }
  }
  return half;
}

// Falling back to 1 × 1 means alphaCrop never yields a bitmap without pixels.
Rect alphaBounds(const Bitmap& bitmap) { return contentBounds(bitmap).value_or(Rect{0, 0, 1, 1}); }

Bitmap cropped(const Bitmap& bitmap, const Rect& rect) {
  // A negative size becomes 0, giving an empty result.
  Bitmap part(std::max(0, rect.width), std::max(0, rect.height));
  for (int y = 0; y < part.height; ++y) {
    const int sy = rect.y + y;
    if (sy < 0 || sy >= bitmap.height) continue;
    for (int x = 0; x < part.width; ++x) {
      const int sx = rect.x + x;
      if (sx >= 0 && sx < bitmap.width) part.at(x, y) = bitmap.at(sx, sy);
    }
  }
  return part;
}

Crop alphaCrop(const Bitmap& bitmap) {
  const Rect rect = alphaBounds(bitmap);
  return {cropped(bitmap, rect), rect};
}

// The given size only sets the plate: the picture is neither scaled to it nor cut to it, except by
// the plate's own edges. 100 × 60 gives 180 × 140.
Bitmap shadowPlate(const Bitmap& picture, int width, int height) {
  Bitmap plate(width + 2 * kPlateMargin, height + 2 * kPlateMargin);
  drawBitmap(plate, blackSilhouette(picture),
             {.transform = Matrix::translation(kPlateMargin, kPlateMargin)});
  // The blur comes after the silhouette is placed, so it can spread into the margin.
  blur(plate, kPlateBlur);
  return plate;
}

Bitmap shadowPlate(const Bitmap& picture) {
  return shadowPlate(picture, picture.width, picture.height);
}

Bitmap thirdSizeShadowPlate(const Bitmap& picture, int width, int height) {
  const Bitmap plate = shadowPlate(picture, width, height);
  // Integer division drops the remainder: a plate of 180 × 140 becomes 60 × 46.
  Bitmap third(plate.width / 3, plate.height / 3);
  drawBitmap(third, plate, {.transform = Matrix::scaling(kThirdScale), .smoothed = true});
  return third;
}

Bitmap thirdSizeShadowPlate(const Bitmap& picture) {
  return thirdSizeShadowPlate(picture, picture.width, picture.height);
}

// Each pixel is read before it is written, so source and target may be the same bitmap.
void copyChannel(Bitmap& target, const Bitmap& source, Channel from, Channel to) {
  const int width = std::min(target.width, source.width);
  const int height = std::min(target.height, source.height);
  const int shift = shiftOf(to);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value =
          static_cast<std::uint32_t>(channelOf(straight(source.at(x, y)), from));
      std::uint32_t colour = straight(target.at(x, y));
      // Clears the one byte and puts the new level there: red 0x80 into 0xFF102030 gives
      // 0xFF802030. Premultiplying afterwards fits the colours to a changed alpha.
      colour = (colour & ~(0xFFu << shift)) | value << shift;
      target.at(x, y) =
          premultiplied(redOf(colour), greenOf(colour), blueOf(colour), alphaOf(colour));
    }
  }
}

}  // namespace paint
