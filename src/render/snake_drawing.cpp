/*
 * Turns the laid-out segments of a snake into pictures added to the batches in `links_`: shadows,
 * body, antenna and face go to the snake batch, glows to the additive one, the accessory to a
 * third. `draw` first works out size, alpha, drawn head and eye angle once, and the steps it runs
 * share them. The segments must already have their positions, angles and `iiv` for this frame, as
 * these are read and not computed here. The antenna is the one part that changes the snake, since
 * its points move on from where the last call left them. `drawSecondEyes` is a separate pass over
 * a list of snakes.
 */
#include "render/snake_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/tables.hpp"
#include "zembo/reversed.hpp"
#include "zembo/to_int.hpp"

namespace render {
namespace {

using core::Tables;

constexpr double kBodyWidth = 29;       // World units across a body of size factor 1.
constexpr double kSegmentPicture = 64;  // px across a segment picture.
constexpr int kHeadShadows = 8;         // Segments 0..8 get a second shadow fading from the head.
constexpr double kShadowRamp = 9;       // Shadows near the head grow over nine segments.
constexpr int kTailShadows = 4;
constexpr double kBunchedGap = 6;       // |dx| + |dy| under which like images fade.
constexpr double kOwnShadowDrop = 2.3;  // A style's own shadow lies this many z below the head.
constexpr int kShadeBands = 5;          // Bands of grey on single-frame colours.
// The five bands thus have the grey levels 255, 239, 223, 207 and 191.
constexpr int kShadeStep = 16;
constexpr double kFadeSwell = 0.075;
constexpr double kAntennaBack = 8;  // The antenna's base lies 8 s behind the head.
constexpr double kAntennaLink = 4;  // Its points lie 4 s apart.
constexpr double kAntennaPull = 0.1;
constexpr double kAntennaDamping = 0.88;
constexpr double kAntennaThickness = 0.3;
constexpr double kWindX = 0.3;
constexpr double kWindY = 0.14;
constexpr double kWindPeriod = 23;
constexpr double kWindWave = 7;
constexpr double kEmblemTurn = 0.15;
constexpr double kGlowScale = 1.5;

void put(const display::Image& image, display::MeshBatch& batch, double x, double y, double scale,
         double rotation, std::uint32_t tint, double alpha) {
  batch.add(image,
            {.x = x, .y = y, .scale = scale, .rotation = rotation, .tint = tint, .alpha = alpha});
}

// Repeats one level in the three colour channels: 239 gives 0xEFEFEF. The level must lie in
// 0..255, or its bits spill into the neighbouring channel.
std::uint32_t grey(int level) {
  const auto channel = static_cast<std::uint32_t>(level);
  return channel << 16 | channel << 8 | channel;
}

/// The spacing factor of like images: bunched ones in a tight bend fade.
class Spacing {
 public:
  // Measures from the image placed just before, so the result depends on call order, and each run
  // of like images needs its own object. The first image gets 1. After one at (100, 100), an image
  // at (102, 101) has a spread of 3 and gets 3 / 6 = 0.5.
  double next(double x, double y) {
    double factor = 1;
    // Spread at least the gap apart is 1 without the division, which is slow.
    const double spread = std::abs(x - x_) + std::abs(y - y_);
    // The negated test also lets a NaN spread in, and `std::min` with 1.0 as its first argument
    // then returns 1.
    if (placed_ && !(spread >= kBunchedGap)) factor = std::min(1.0, spread / kBunchedGap);
    placed_ = true;
    x_ = x;
    y_ = y;
    return factor;
  }

 private:
  bool placed_ = false;
  double x_ = 0, y_ = 0;
};

}  // namespace

// Indexed by the accessory number, as are the pictures in `links_.images.accessories`, so both
// must keep the same order. A missing last entry would be 0 and shrink its picture to nothing.
const std::array<double, atlas::AccessoryTextures::kCount> SnakeDrawing::kAccessoryScales = {
    0.205, 0.2,  0.205, 0.25,  0.25,  0.25,  0.25, 0.32,  0.18,  0.3,   0.3,
    0.3,   0.25, 0.25,  0.165, 0.19,  0.19,  0.25, 0.225, 0.225, 0.215, 0.215,
    0.19,  0.19, 0.19,  0.17,  0.153, 0.175, 0.19, 0.21,  0.19,  0.16};

// Values that hold for one call of `draw`; they are not refreshed if the snake changes during it.
struct SnakeDrawing::Snapshot {
  int count = 0;
  double s = 1;           // Size factor.
  double z = 0;           // Scale of a segment picture.
  double a = 0;           // The snake's alpha.
  double hx = 0, hy = 0;  // Drawn head.
  double angle = 0;       // Eye angle.

  /// z with the swell of the four segments nearest the head.
  [[nodiscard]] double scaleAt(const gaim::Snake& snake, int index) const {
    // With a swell of 0.05, segments 0 to 3 are scaled by 1.2, 1.15, 1.1 and 1.05, and those from
    // 4 on by 1.
    return index < 4 ? z * (1 + (4 - index) * snake.swell) : z;
  }
};

// Call it once per frame for a snake: each call moves a visible antenna on by one step.
void SnakeDrawing::draw(gaim::Snake& snake, int count, const SnakeFrame& frame) {
  if (count <= 0) return;
  Snapshot look;
  // The steps below index `segs` without a check of their own, so the count may not exceed its
  // size.
  look.count = std::min(count, static_cast<int>(snake.segs.size()));
  look.s = snake.sc;
  look.z = kBodyWidth * snake.sc / kSegmentPicture;
  // Squared, so the snake is faint for longer at both ends of its life: half-way through appearing
  // or dying its alpha is 0.25, not 0.5.
  const double life = snake.alive_amt * (1 - snake.dead_amt);
  look.a = life * life;
  look.hx = snake.xx + snake.fx();
  look.hy = snake.yy + snake.fy();
  look.angle = snake.ehang;

  // The order of adding decides what covers what within the snake batch: the face comes after the
  // body and the antenna.
  drawShadows(snake, look);
  if (snake.antenna) drawAntenna(snake, look.count, frame, look);
  drawGlows(snake, look);
  drawFace(snake, look);
  drawAccessory(snake, look);
}

// Goes from the tail to the head, so that segments nearer the head overlap those behind them. A
// shadow is put in four bodies ahead of its own, which lets it fall on the body further back but
// not on its close neighbours.
void SnakeDrawing::drawShadows(const gaim::Snake& snake, const Snapshot& look) {
  const int n = look.count;
  const auto& segs = snake.segs;
  // The lower bound serves snakes shorter than `kTailShadows`, for which n - k goes below zero.
  // The upper bound is left to the callers.
  auto shadowed = [&](int i) { return i >= 0 && segs[static_cast<std::size_t>(i)].iiv == 2; };
  if (snake.has_shadow) {
    for (int i = std::min(kHeadShadows, n - 1); i >= 0; --i) {
      // Full strength at segment 0, down to 1/9 at segment 8.
      if (shadowed(i)) drawShadow(snake, i, look.a * (1 - i / kShadowRamp), true, look);
    }
  }
  // The tail-end shadows and those drawn under the body are one sequence of like images.
  Spacing spacing;
  // The counterpart of the head shadows' fade: segment 3 gets 6/9 there and 3/9 here, together the
  // full alpha when nothing is bunched. Segment 0 gets nothing from this sequence.
  auto ramp = [](int i) { return i < kShadowRamp ? i / kShadowRamp : 1.0; };
  auto shadowInSequence = [&](int i) {
    const auto& segment = segs[static_cast<std::size_t>(i)];
    const double f = spacing.next(segment.x, segment.y);
    drawShadow(snake, i, f * look.a * ramp(i), false, look);
  };
  // The last four segments have no body four places behind them to be paired with, so their
  // shadows go first. With ten segments the order is shadows 9, 8, 7, 6, then shadow 5, body 9,
  // shadow 4, body 8, down to shadow 0, body 4, and then bodies 3 to 0.
  if (snake.has_shadow) {
    for (int k = 1; k <= kTailShadows; ++k) {
      if (shadowed(n - k)) shadowInSequence(n - k);
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    if (i >= kTailShadows && snake.has_shadow && shadowed(i - kTailShadows)) {
      shadowInSequence(i - kTailShadows);
    }
    if (segs[static_cast<std::size_t>(i)].iiv >= 1) drawBody(snake, i, look);
  }
}

// A style with its own shadow picture has it turned with the segment and shifted down. Without an
// entry, without `csh` or with a `v` outside the pictures, the common shadow is used, neither
// turned nor shifted.
void SnakeDrawing::drawShadow(const gaim::Snake& snake, int index, double alpha, bool below_head,
                              const Snapshot& look) {
  const gaim::Segment& segment = snake.segs[static_cast<std::size_t>(index)];
  const double scale = look.scaleAt(snake, index);
  WorldImages& images = links_.images;
  const auto* entry = segment.ssd.get();
  if (entry != nullptr && entry->csh && entry->v >= 0 &&
      static_cast<std::size_t>(entry->v) < images.nsk_sh_iis.size()) {
    const double drop = below_head ? look.z * kOwnShadowDrop : 1;
    put(*images.nsk_sh_iis[static_cast<std::size_t>(entry->v)], links_.snake_batch, segment.x,
        segment.y + drop, scale, segment.ang, 0xFFFFFF, alpha);
  } else {
    put(*images.ksmc_ii, links_.snake_batch, segment.x, segment.y, scale, 0, 0xFFFFFF, alpha);
  }
}

// Draws the segment's own picture first and the head and tail fades over it. A segment without an
// entry draws nothing.
void SnakeDrawing::drawBody(const gaim::Snake& snake, int index, const Snapshot& look) {
  const gaim::Segment& segment = snake.segs[static_cast<std::size_t>(index)];
  const auto* entry = segment.ssd.get();
  if (entry == nullptr) return;
  WorldImages& images = links_.images;
  display::MeshBatch& batch = links_.snake_batch;
  const double scale = look.scaleAt(snake, index);
  // A negative number would become a huge index when cast, so it counts as 0.
  const auto v = static_cast<std::size_t>(std::max(entry->v, 0));
  if (entry->t == 1) {
    if (v >= images.kmc_iis.size() || images.kmc_iis[v].empty()) return;
    const int frames = v < images.kls.size() ? images.kls[v] : 1;
    const bool forth_and_back = v < images.klps.size() && images.klps[v];
    int frame = 0;
    std::uint32_t tint = 0xFFFFFF;
    if (frames > 1 && !snake.cusk) {
      if (forth_and_back) {
        // Runs through the frames and back, showing both end frames twice: three frames give 0, 1,
        // 2, 2, 1, 0. Index 3 gives 6 - (3 + 1) = 2.
        frame = index % (2 * frames);
        if (frame >= frames) frame = 2 * frames - (frame + 1);
      } else {
        frame = index % frames;
      }
    } else if (frames <= 1) {
      int band = 0;
      if (forth_and_back) {
        // Bands run 0 to 4 and back from 4 to 0, while the plain case below jumps from 4 to 0.
        band = index % (2 * kShadeBands);
        if (band >= kShadeBands) band = 2 * kShadeBands - (band + 1);
      } else {
        band = index % kShadeBands;
      }
      tint = grey(255 - kShadeStep * band);
    }
    const auto& frame_images = images.kmc_iis[v];
    // The count in `kls` may exceed the pictures at hand. The list is known not to be empty, so
    // the last index is at least 0.
    frame = std::min(frame, static_cast<int>(frame_images.size()) - 1);
    put(*frame_images[static_cast<std::size_t>(frame)], batch, segment.x, segment.y, scale,
        segment.ang, tint, look.a);
  } else if (entry->t == 2 && v < images.nsk_iis.size()) {
    put(*images.nsk_iis[v], batch, segment.x, segment.y, scale, segment.ang, entry->c, look.a);
    if (entry->shine_a > 0 && v < images.nsk_shine_iis.size()) {
      put(*images.nsk_shine_iis[v], batch, segment.x, segment.y, scale, segment.ang, entry->shine_c,
          look.a * entry->shine_a);
    }
  }
  // Lays the first picture of another colour over the segment, with `m` as its strength. At full
  // strength it is 7.5% larger, so it covers the edge of the picture beneath.
  auto fade = [&](int colour, double m) {
    if (colour < 0 || static_cast<std::size_t>(colour) >= images.kmc_iis.size() ||
        images.kmc_iis[static_cast<std::size_t>(colour)].empty()) {
      return;
    }
    put(*images.kmc_iis[static_cast<std::size_t>(colour)][0], batch, segment.x, segment.y,
        (1 + kFadeSwell * m) * scale, segment.ang, 0xFFFFFF, look.a * m);
  };
  if (snake.fdl > 0) {
    // With `fdl` 4 the head fade has strengths 1, 0.75, 0.5 and 0.25 on segments 0 to 3. With ten
    // segments the tail fade has 0.25, 0.5 and 0.75 on segments 7 to 9. On a short snake both may
    // fall on one segment.
    if (snake.fdhc >= 0 && index < snake.fdl) fade(snake.fdhc, 1 - index / double(snake.fdl));
    if (snake.fdtc >= 0 && index > look.count - snake.fdl) {
      fade(snake.fdtc, 1 - (look.count - index) / double(snake.fdl));
    }
  }
}

// Moves the antenna as a chain of points hanging from the base, then draws the links and the
// emblem at its tip. Point 0 is set afresh from the head; the others keep position and speed
// between calls.
void SnakeDrawing::drawAntenna(gaim::Snake& snake, int count, const SnakeFrame& frame,
                               const Snapshot& look) {
  const double s = look.s;
  const double base_x = look.hx - std::cos(snake.ang) * kAntennaBack * s;
  const double base_y = look.hy - std::sin(snake.ang) * kAntennaBack * s;
  // Clearing the flag makes the antenna start as a straight line when it is next shown in the
  // game, instead of being dragged over from its old place.
  if (count < 2 || !frame.antenna_rect.contains(base_x, base_y)) {
    snake.antenna_shown = false;
    return;
  }
  // At least two points, so that p - 1 can be a divisor and the tip has a point before it; at most
  // as many as there are slots.
  const int p = std::clamp(snake.atpc, 2, gaim::Snake::kAntennaSlots);
  auto& ax = snake.atx;
  auto& ay = snake.aty;
  ax[0] = base_x;
  ay[0] = base_y;
  // Here wind drives the points: a steady push to the left and a vertical wave whose phase shifts
  // from point to point.
  if (frame.skin_screen) {
    for (int k = 1; k < p; ++k) {
      snake.atvx[k] -= kWindX;
      snake.atvy[k] += kWindY * std::cos(frame.fr / kWindPeriod - kWindWave * k / (p - 1));
    }
  } else if (!snake.antenna_shown) {
    snake.antenna_shown = true;
    for (int k = 1; k < p; ++k) {
      ax[k] = base_x - std::cos(snake.ang) * kAntennaLink * s * k;
      ay[k] = base_y - std::sin(snake.ang) * kAntennaLink * s * k;
    }
  }
  const double link = kAntennaLink * s;
  // Runs from the base outward, because each point follows the new position of the one before it.
  for (int k = 1; k < p; ++k) {
    const double jx = ax[k - 1] + links_.random.next() * 2 - 1;
    const double jy = ay[k - 1] + links_.random.next() * 2 - 1;
    // The target lies one link away from the jittered neighbour, in the direction the point
    // already has. A tenth of the way there is added to the speed: 10 units off adds 1, and after
    // the move 0.88 of the speed remains.
    const double toward = std::atan2(ay[k] - jy, ax[k] - jx);
    const double target_x = jx + std::cos(toward) * link;
    const double target_y = jy + std::sin(toward) * link;
    snake.atvx[k] += (target_x - ax[k]) * kAntennaPull;
    snake.atvy[k] += (target_y - ay[k]) * kAntennaPull;
    ax[k] += snake.atvx[k];
    ay[k] += snake.atvy[k];
    snake.atvx[k] *= kAntennaDamping;
    snake.atvy[k] *= kAntennaDamping;
    const double dx = ax[k] - ax[k - 1];
    const double dy = ay[k] - ay[k - 1];
    const double gap = std::hypot(dx, dy);
    // A link may be shorter than its length but not longer. With link 4, an offset of (3, 4) has
    // gap 5 and is cut to (2.4, 3.2).
    if (gap > link) {
      ax[k] = ax[k - 1] + dx / gap * link;
      ay[k] = ay[k - 1] + dy / gap * link;
    }
  }

  WorldImages& images = links_.images;
  const double alpha = look.a * snake.blba;
  if (images.antenna_width > 0) {
    // Works from the tip back to the base. A point less than 1 unit from the reference is passed
    // over and the reference stays, so the next piece spans both gaps.
    int reference = p - 1;
    for (int k = p - 2; k >= 0; --k) {
      const double dx = ax[reference] - ax[k];
      const double dy = ay[reference] - ay[k];
      if (std::abs(dx) + std::abs(dy) < 1) continue;
      display::Image& piece = *images.antenna_segment_ii;
      piece.x = ax[k];
      piece.y = ay[k];
      piece.scale_x = std::hypot(dx, dy) / images.antenna_width;
      piece.scale_y = kAntennaThickness * s;
      piece.rotation = std::atan2(dy, dx);
      piece.tint = snake.atc2;
      piece.alpha = alpha;
      links_.snake_batch.add(piece);
      reference = k;
    }
  }
  if (display::Image* emblem = images.emblem(snake.bulb)) {
    display::Image& image = *emblem;
    double rotation = 0;
    if (snake.abrot) {
      const double toward = std::atan2(ay[p - 1] - ay[p - 2], ax[p - 1] - ax[p - 2]);
      // `std::remainder` picks the shorter way round: from 6.2 towards 0.1 the difference is -6.1,
      // which becomes about 0.18, and 15% of that is turned now. The `fmod` keeps the stored angle
      // from growing without end.
      snake.atba += std::remainder(toward - snake.atba, Tables::pi2) * kEmblemTurn;
      snake.atba = std::fmod(snake.atba, Tables::pi2);
      rotation = snake.atba;
    }
    put(image, links_.snake_batch, ax[p - 1], ay[p - 1], snake.bsc * s, rotation, 0xFFFFFF, alpha);
  }
}

// Two independent glows, for speed and for death, each with its own spacing because each is its
// own sequence of images.
void SnakeDrawing::drawGlows(const gaim::Snake& snake, const Snapshot& look) {
  WorldImages& images = links_.images;
  const auto& segs = snake.segs;
  const bool custom_style = snake.skin_type >= 2 && snake.skin_type <= 5;
  if (snake.tsp > snake.fsp) {
    const double span = snake.msp - snake.ssp;
    // How far the speed has come from `ssp` to `msp`: 10 between 5 and 15 gives 0.5. An empty or
    // negative span counts as full push, which avoids dividing by it.
    const double push = span > 0 ? std::clamp((snake.tsp - snake.ssp) / span, 0.0, 1.0) : 1.0;
    const double b = snake.alive_amt * (1 - snake.dead_amt) * push;
    const int every = custom_style ? 2 : 3;
    const double divisor = custom_style ? 3 : (snake.drez ? 12 : 6);
    const double amount = custom_style ? 0.75 : 0.5;
    Spacing spacing;
    for (int i = look.count - 1; i >= 0; --i) {
      const auto& segment = segs[static_cast<std::size_t>(i)];
      // Picked by index from the head, so the same segments glow when the snake grows or shrinks
      // at the tail.
      if (i % every != 0 || segment.iiv < 1) continue;
      std::uint32_t tint = 0xFFFFFF;
      if (const auto* entry = segment.ssd.get()) {
        if (entry->t == 2) {
          tint = entry->bc;
        } else if (entry->v >= 0 && static_cast<std::size_t>(entry->v) < images.kmc_cs.size()) {
          tint = images.kmc_cs[static_cast<std::size_t>(entry->v)];
        }
      }
      const double f = spacing.next(segment.x, segment.y);
      // A wave along the body that moves towards the tail as `sfr` grows. With a divisor of 6 one
      // wave covers about 38 segments.
      put(*images.kmc_add_ii, links_.snake_add_batch, segment.x, segment.y,
          kGlowScale * look.scaleAt(snake, i), 0, tint,
          amount * f * look.a * b * (0.5 + 0.5 * std::cos(i / divisor - snake.sfr)));
    }
  }
  if (snake.dead) {
    const double d = snake.dead_amt;
    const bool strong = snake.skin_type >= 2 && snake.skin_type <= 4;
    const double base = strong ? 0.4 : 0.3;
    // Five pulses under one arch: nothing at `dead_amt` 0 and 1, and twice the base half-way. The
    // alpha of the snake is left out, so the glow does not fade along with the body.
    const double strength =
        (base + base * std::abs(std::sin(5 * Tables::pi1 * d))) * std::sin(Tables::pi1 * d);
    const int every = strong ? 2 : 3;
    Spacing spacing;
    for (int i = look.count - 1; i >= 0; --i) {
      const auto& segment = segs[static_cast<std::size_t>(i)];
      if (i % every != 0 || segment.iiv < 1) continue;
      const double f = spacing.next(segment.x, segment.y);
      put(*images.kmc_add_ii, links_.snake_add_batch, segment.x, segment.y, look.scaleAt(snake, i),
          0, snake.cs, f * strength * (0.6 + 0.4 * std::cos(i / 4.0 - 15 * d)));
    }
  }
}

// `one_eye` replaces the usual eyes altogether. Otherwise `eac` leaves out the open eyes and `jyt`
// adds closed ones with a mouth; neither flag looks at the other.
void SnakeDrawing::drawFace(const gaim::Snake& snake, const Snapshot& look) {
  WorldImages& images = links_.images;
  display::MeshBatch& batch = links_.snake_batch;
  const double s = look.s;
  const double angle = look.angle;
  const double fx = std::cos(angle), fy = std::sin(angle);
  const double lx = fy, ly = -fx;  // To the left of the heading.
  const double rx = -fy, ry = fx;  // To the right.
  const double px = snake.rex * s, py = snake.rey * s;
  if (snake.one_eye) {
    put(*images.jsebi_ii, batch, look.hx + fx * 3 * s, look.hy + fy * 3 * s, s * snake.ebisz / 64,
        0, 0xFFFFFF, look.a);
    put(*images.jsepi_ii, batch, look.hx + fx * (3 * s + 0.15) + px,
        look.hy + fy * (3 * s + 0.15) + py, s * snake.episz / 48, 0, 0xFFFFFF, look.a);
  } else {
    if (!snake.eac) drawEyes(snake, angle, s, look.a, 1, 1);
    if (snake.jyt) {
      const double cx = look.hx + fx * (-3 * s + 0.5) + px;
      const double cy = look.hy + fy * (-3 * s + 0.5) + py;
      put(*images.closed_eye_ii, batch, cx + lx * 7 * s, cy + ly * 7 * s, 0.25 * s, angle, 0xFFFFFF,
          look.a);
      put(*images.closed_eye_ii, batch, cx + rx * 7 * s, cy + ry * 7 * s, 0.25 * s, angle, 0xFFFFFF,
          look.a);
      put(*images.jmouth_ii, batch, look.hx + fx * (5 * s + 0.5) + px,
          look.hy + fy * (5 * s + 0.5) + py, 0.16 * s, angle, 0xFFFFFF, look.a);
    }
  }
  if (snake.slg) {
    const double ax = look.hx + fx * 13 * s, ay = look.hy + fy * 13 * s;
    const double side = 6 * s + 0.5;
    put(*images.sest_ii, batch, ax + lx * side, ay + ly * side, 0.25 * s, angle - 0.4, 0xFFFFFF,
        look.a);
    put(*images.sest_ii, batch, ax + rx * side, ay + ry * side, 0.25 * s, angle + 0.4, 0xFFFFFF,
        look.a);
  }
}

// Finds the drawn head itself, because the second pass has no snapshot to hand over. Rims come
// first, then whites, then pupils, so that each lies on the one before.
void SnakeDrawing::drawEyes(const gaim::Snake& snake, double angle, double scale, double alpha,
                            double eye_factor, double pupil_factor) {
  const display::Image& eye = *links_.images.eye_ii;
  display::MeshBatch& batch = links_.snake_batch;
  const double hx = snake.xx + snake.fx(), hy = snake.yy + snake.fy();
  const double fx = std::cos(angle), fy = std::sin(angle);
  const double lx = fy, ly = -fx;
  const double d = snake.ed * scale, w = snake.esp * scale;
  const double life = std::sqrt(std::max(0.0, 1 - snake.dead_amt));
  // Disc sizes are in world units, so dividing by the picture's width gives the scale; a width of
  // 0 is replaced by 1.
  const double across = eye.texture.width() > 0 ? eye.texture.width() : 1;
  auto disc = [&](double x, double y, double size, std::uint32_t tint, double disc_alpha) {
    put(eye, batch, x, y, size / across, 0, tint, disc_alpha);
  };
  const double ex = hx + fx * d, ey = hy + fy * d;
  const double side = w + 0.5;
  if (snake.eo > 0) {
    // `eo` is added to the diameter, so a black ring of half that width shows around the white.
    const double size = snake.er * 2 * scale + snake.eo;
    const double rim = alpha * eye_factor * life;
    disc(ex + lx * side, ey + ly * side, size, 0x000000, rim);
    disc(ex - lx * side, ey - ly * side, size, 0x000000, rim);
  }
  const double white = snake.eca * alpha * eye_factor * life;
  disc(ex + lx * side, ey + ly * side, snake.er * 2 * scale, snake.ec, white);
  disc(ex - lx * side, ey - ly * side, snake.er * 2 * scale, snake.ec, white);
  const double pupil = snake.ppa * alpha * pupil_factor;
  const double px = hx + fx * (d + 0.5) + snake.rex * scale;
  const double py = hy + fy * (d + 0.5) + snake.rey * scale;
  disc(px + lx * w, py + ly * w, snake.pr * 2 * scale, snake.ppc, pupil);
  disc(px - lx * w, py - ly * w, snake.pr * 2 * scale, snake.ppc, pupil);
}

// Adds the eyes again, fainter, with the same exclusions `drawFace` has for open eyes. The alpha
// is not squared here: half-way through appearing, the factors apply to 0.5 instead of 0.25. The
// list must hold no null entries.
void SnakeDrawing::drawSecondEyes(const std::vector<std::shared_ptr<gaim::Snake>>& snakes) {
  for (const auto& entry : zembo::reversed(snakes)) {
    const gaim::Snake& snake = *entry;
    if (!snake.iiv || snake.eac || snake.one_eye) continue;
    drawEyes(snake, snake.ehang, snake.sc, snake.alive_amt * (1 - snake.dead_amt), 0.4, 0.75);
  }
}

void SnakeDrawing::drawAccessory(const gaim::Snake& snake, const Snapshot& look) {
  // Negated as a whole, so that a NaN, which fails both comparisons, also leaves before it is
  // turned into an index.
  if (!(snake.accessory >= 0 && snake.accessory < atlas::AccessoryTextures::kCount)) return;
  const auto number = static_cast<std::size_t>(zembo::toInt(snake.accessory));
  display::Image* image = links_.images.accessories[number].get();
  if (image == nullptr) return;
  // The accessory sits as far ahead of the head as the eyes do and turns with the eye angle, not
  // with the body.
  const double ahead = snake.ed * look.s;
  put(*image, links_.accessories_batch, look.hx + std::cos(look.angle) * ahead,
      look.hy + std::sin(look.angle) * ahead, look.s * kAccessoryScales[number], look.angle,
      0xFFFFFF, look.a);
}

}  // namespace render
