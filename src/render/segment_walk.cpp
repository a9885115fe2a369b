#include "render/segment_walk.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace render {
namespace {

constexpr double kSepEase = 0.0035;          // Spacing factor eased per frame.
constexpr double kLeastSpacing = 0.05;       // Floor of lm × sep, so that a step is never 0.
constexpr double kLeastDensity = 0.01;       // Floor of a curve's density factor.
constexpr double kMostPerPoint = 4096;       // Ceiling of mct, so that a step always uses R up.
constexpr double kRemainderSlack = 0.00001;  // A remainder this far below 0 counts as 0.
constexpr double kNeckPull = 0.5;            // Share of the way the neck's control point moves.
constexpr double kTurnLimit = 1.04;  // The tail segment turns no further from its neighbour.
constexpr int kEasedSegments = 24;   // Segments 1..24 ease their angles.
constexpr int kTurnBlock = 8;        // Segments whose angle cells are asked for at once.
constexpr double kHiddenGap = 0.5;   // |dx| + |dy| below which a segment adds nothing.
constexpr double kMeasured = -1;     // A segment's gap that is measured from its place.

double wrapAngle(double angle) {
  return angle - core::Tables::pi2 * std::floor((angle + core::Tables::pi1) / core::Tables::pi2);
}

double easeAngle(double from, double to, double weight) {
  return wrapAngle(from + wrapAngle(to - from) * weight);
}

double atLeast(double value, double least) { return value > least ? value : least; }

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

struct Point {
  double x = 0, y = 0;
};

Point mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Point bezier(Point a, Point control, Point b, double t) {
  const double u = 1 - t;
  return {u * u * a.x + 2 * u * t * control.x + t * t * b.x,
          u * u * a.y + 2 * u * t * control.y + t * t * b.y};
}

Point drawn(const gaim::SnakePoint& point) {
  return {point.xx + point.fx(), point.yy + point.fy()};
}

double densityOf(const gaim::SnakePoint& point) {
  return atLeast(point.smu + point.fsmu(), kLeastDensity);
}

}  // namespace

/// One walk: the running count, the remaining drawing length R and the step in force.
class SegmentWalk::Walker {
 public:
  Walker(gaim::Snake& snake, const core::Tables& tables)
      : remaining(snake.cfl), snake_(snake), tables_(tables), previous_last_(snake.lmsgp) {}

  /// Rules 1 and 2, then for every segment but the head rules 3 to 5. `gap`, where the caller
  /// knows it, is the distance from the segment before; otherwise it is measured. Inlined into
  /// each stage of the walk: as a call, its point went through the stack in halves and was read
  /// back whole, which stalls the store of every segment.
  [[gnu::always_inline]] void place(Point at, bool keeps_distance, double gap = kMeasured) {
    gaim::Segment& segment = record(count);
    segment.x = at.x;
    segment.y = at.y;
    if (count == 0) {
      segment.d = 0;
      with_distance = 1;
      lm_in_force_ = segment.lm;
      recompute();
      next_step = step_;
      last_ = at;
      count = 1;
      return;
    }
    if (keeps_distance || with_distance < kMostDistances) {
      segment.d = gap != kMeasured
                      ? gap
                      : tables_.smallDistance(std::abs(at.x - last_.x), std::abs(at.y - last_.y));
      ++with_distance;
    }
    last_ = at;
    const double previous_lm = snake_.segs[count - 1].lm;
    if (previous_lm != lm_in_force_) {
      lm_in_force_ = previous_lm;
      recompute();
    }
    ++count;
    if (last_pending) {
      ended = true;
      return;
    }
    remaining -= step_;
    if (remaining <= 0) {
      next_step = step_ + remaining;
      last_pending = true;
    } else {
      next_step = step_;
    }
  }

  /// The full step in force, in body points.
  [[nodiscard]] double step() const { return step_; }
  /// The density factor of the curve being walked, for later recomputations.
  void setDensity(double factor) { density_ = factor; }
  /// The step from the multiplier in force and the density factor.
  void recompute() {
    const double per_point = kSpacingPerPoint / atLeast(lm_in_force_ * snake_.sep, kLeastSpacing);
    mct_ = std::min(per_point * (snake_.drez ? 2 : 1) * density_, kMostPerPoint);
    step_ = 1 / mct_;
  }

  /// A stage runs while the walk goes on and length is left or the last segment is owed.
  [[nodiscard]] bool going() const { return !ended && (remaining >= 0 || last_pending); }
  /// At a stage boundary a remainder of rounding counts as none.
  void settle() {
    if (remaining < 0 && remaining > -kRemainderSlack) remaining = 0;
  }

  int count = 0;          // Segments placed.
  int with_distance = 0;  // Segments that have their gap `d`, the head included.
  double remaining;       // R, in body points.
  double next_step = 0;   // The coming step, in body points: 1/mct, or shortened at the end.
  bool last_pending = false;
  bool ended = false;

 private:
  gaim::Segment& record(int index) {
    auto& segs = snake_.segs;
    if (static_cast<std::size_t>(index) >= segs.size()) segs.emplace_back();
    gaim::Segment& segment = segs[static_cast<std::size_t>(index)];
    if (index > previous_last_) {
      const auto& pattern = snake_.ssds;
      if (pattern && snake_.rbl > 0 && !pattern->empty()) {
        const auto size = static_cast<int>(pattern->size());
        segment.ssd = (*pattern)[static_cast<std::size_t>(index % std::min(snake_.rbl, size))];
        segment.lm = segment.ssd ? segment.ssd->lm : 1;
      } else {
        segment.ssd.reset();
        segment.lm = 1;
      }
    }
    return segment;
  }

  gaim::Snake& snake_;
  const core::Tables& tables_;
  int previous_last_;
  double lm_in_force_ = 1;
  double density_ = 1;
  double mct_ = 1;   // Segments per body point in force.
  double step_ = 1;  // 1 / mct_: one step, in body points.
  Point last_;
};

bool SegmentWalk::updateInView(gaim::Snake& snake, const core::WorldRect& segment_rect) {
  bool seen = false;
  for (auto it = snake.pts.rbegin(); it != snake.pts.rend() && !seen; ++it) {
    const Point at = drawn(**it);
    seen = segment_rect.contains(at.x, at.y);
  }
  if (seen && !snake.iiv) snake.ehang = snake.wehang = snake.ang;
  snake.iiv = seen;
  return seen;
}

int SegmentWalk::layOut(gaim::Snake& snake, const WalkFrame& frame) const {
  const int previous_last = snake.lmsgp;
  if (snake.sep < snake.wsep) {
    snake.sep = std::min(snake.sep + kSepEase, snake.wsep);
  } else if (snake.sep > snake.wsep) {
    snake.sep = std::max(snake.sep - kSepEase, snake.wsep);
  }

  Walker walk(snake, tables_);
  const Point head{snake.xx + snake.fx(), snake.yy + snake.fy()};
  walk.place(head, true);
  const double msl = snake.msl;
  const auto& pts = snake.pts;
  if (!pts.empty() && msl > 0) {
    const Point p1 = drawn(*pts.back());
    const Point p2 = pts.size() > 1 ? drawn(*pts[pts.size() - 2]) : p1;
    const double neck = std::hypot(head.x - p1.x, head.y - p1.y);
    const double n = neck / msl;
    // A head on its newest point has no neck direction; the heading stands in.
    const Point u = neck > 0 ? Point{(head.x - p1.x) / neck, (head.y - p1.y) / neck}
                             : Point{std::cos(snake.ang), std::sin(snake.ang)};
    const Point curve_head = neck > msl ? Point{p1.x + u.x * msl, p1.y + u.y * msl} : head;
    Point a1 = mid(curve_head, p1);
    if (n < 1) {
      a1.x += (curve_head.x - a1.x) * (1 - n);
      a1.y += (curve_head.y - a1.y) * (1 - n);
    }
    const Point a2 = mid(p2, p1);
    const double s0 = std::hypot(head.x - a1.x, head.y - a1.y);

    // The straight neck: every segment lies a full step beyond the one before, while the
    // counter that measures the neck off takes the shortened last step.
    double counter = msl * walk.next_step;
    Point at = head;
    while (walk.going() && counter < s0) {
      const double s = msl * walk.step();
      at = {at.x - u.x * s, at.y - u.y * s};
      walk.place(at, true, s);
      counter += msl * walk.next_step;
    }
    double c = (counter - s0) / msl;

    // The neck curve.
    walk.settle();
    Point control = p1;
    if (n < 1) {
      control.x += (a2.x - p1.x) * kNeckPull * (1 - n);
      control.y += (a2.y - p1.y) * kNeckPull * (1 - n);
    }
    const double neck_length = finiteOr(0.5 + n - s0 / msl, 0);
    while (walk.going() && c >= 0 && c < neck_length) {
      walk.place(bezier(a1, control, a2, c / neck_length), true);
      const bool shortened = walk.last_pending;
      c += walk.next_step;
      if (shortened) walk.remaining = 0;
    }
    c -= neck_length;

    // The body curves, newest first.
    double previous_density = 1;
    constexpr auto kFetchAhead = static_cast<std::size_t>(gaim::SnakePoint::kFetchAhead);
    for (std::size_t i = pts.size() - 1; i >= 2 && walk.going(); --i) {
      if (i >= 2 + kFetchAhead) pts[i - 2 - kFetchAhead]->fetch();
      const gaim::SnakePoint& p = *pts[i];
      const double density = densityOf(p);
      walk.setDensity(density);
      if (i != pts.size() - 1) {
        const gaim::SnakePoint& before = *pts[i + 1];
        if (p.smu != before.smu || p.fsmu() != before.fsmu()) {
          const double carried = c;
          c *= previous_density / density;
          walk.recompute();
          walk.remaining += carried - c;
        }
      }
      previous_density = density;
      walk.settle();
      const Point from = mid(drawn(p), drawn(*pts[i - 1]));
      const Point by = drawn(*pts[i - 1]);
      const Point to = mid(by, drawn(*pts[i - 2]));
      const double length = finiteOr(p.ltn + p.fltn(), 0);
      while (walk.going() && c < length) {
        walk.place(bezier(from, by, to, c / length), false);
        c += walk.next_step;
      }
      c -= length;
    }

    // The tail extension, beyond the last point; a snake of one point has none.
    walk.settle();
    walk.setDensity(1);
    if (pts.size() >= 2) {
      const Point p = drawn(*pts[1]);
      const Point q = drawn(*pts[0]);
      while (walk.going()) {
        walk.place({q.x + (q.x - p.x) * (c - 0.5), q.y + (q.y - p.y) * (c - 0.5)}, false);
        c += walk.next_step;
      }
    }
  }

  const int count = walk.count;
  snake.sgc = static_cast<int>(snake.segs.size());
  snake.lmsgp = count - 1;
  if (!frame.skin_screen) respaceHead(snake, count, walk.with_distance);
  cull(snake, count, frame.segment_rect);
  turn(snake, count, previous_last, frame.vfrb);
  return count;
}

void SegmentWalk::respaceHead(gaim::Snake& snake, int count, int with_distance) const {
  const int m = std::min(with_distance - 1, count);
  if (m < 3) return;
  auto& segs = snake.segs;
  double path = 0;
  for (int j = 0; j <= m - 2; ++j) path += segs[static_cast<std::size_t>(j)].d;
  const double gap = path / (m - 2);
  for (int j = 0; j < m; ++j) {
    auto& segment = segs[static_cast<std::size_t>(j)];
    segment.ox = segment.x;
    segment.oy = segment.y;
  }
  int j = 1;          // The polyline's piece from saved segment j−1 to j.
  double before = 0;  // Path length up to saved segment j−1.
  for (int k = 1; k < m; ++k) {
    const double target = k * gap;
    while (j < m && before + segs[static_cast<std::size_t>(j)].d < target) {
      before += segs[static_cast<std::size_t>(j)].d;
      ++j;
    }
    if (j >= m) break;  // Past the polyline's end: the rest stay where the walk put them.
    const auto& from = segs[static_cast<std::size_t>(j - 1)];
    const auto& to = segs[static_cast<std::size_t>(j)];
    const double piece = to.d;
    const double share = piece > 0 ? (target - before) / piece : 0;
    const double px = from.ox + (to.ox - from.ox) * share;
    const double py = from.oy + (to.oy - from.oy) * share;
    auto& segment = segs[static_cast<std::size_t>(k)];
    const double weight = static_cast<double>(k) * k / (static_cast<double>(m) * m);
    segment.x = px + (segment.ox - px) * weight;
    segment.y = py + (segment.oy - py) * weight;
  }
}

void SegmentWalk::cull(gaim::Snake& snake, int count, const core::WorldRect& rect) {
  bool has_reference = false;
  double rx = 0, ry = 0;
  for (int i = 0; i < count; ++i) {
    auto& segment = snake.segs[static_cast<std::size_t>(i)];
    if (!rect.contains(segment.x, segment.y)) {
      segment.iiv = 0;
      continue;
    }
    segment.iiv = snake.drez && i % 2 == 1 ? 1 : 2;
    const bool bunched =
        has_reference && std::abs(segment.x - rx) + std::abs(segment.y - ry) < kHiddenGap;
    if (bunched && i != count - 1) {
      segment.iiv = 0;
    } else {
      has_reference = true;
      rx = segment.x;
      ry = segment.y;
    }
  }
}

void SegmentWalk::turn(gaim::Snake& snake, int count, int previous_last, int vfrb) const {
  const double ease = tables_.p12[static_cast<std::size_t>(
      std::clamp(vfrb, 0, static_cast<int>(tables_.p12.size()) - 1))];
  auto& segs = snake.segs;
  auto turns = [&](int i) { return segs[static_cast<std::size_t>(i)].iiv != 0 || i == 1; };
  // The angle table is large, and each segment reads it somewhere else: a block of segments
  // works out its cells and asks for them all before it reads the first.
  std::array<int, kTurnBlock> cells{};
  for (int i = 1; i < count; ++i) {
    const int in_block = (i - 1) % kTurnBlock;
    if (in_block == 0) {
      for (int j = i; j < std::min(count, i + kTurnBlock); ++j) {
        if (!turns(j)) continue;
        const auto& segment = segs[static_cast<std::size_t>(j)];
        const auto& previous = segs[static_cast<std::size_t>(j - 1)];
        const int cell = tables_.smallAtan2Cell(segment.y - previous.y, segment.x - previous.x);
        cells[static_cast<std::size_t>(j - i)] = cell;
        if (cell >= 0) __builtin_prefetch(&tables_.at2lt[static_cast<std::size_t>(cell)]);
      }
    }
    if (!turns(i)) continue;
    auto& segment = segs[static_cast<std::size_t>(i)];
    const auto& previous = segs[static_cast<std::size_t>(i - 1)];
    const double direction = tables_.smallAtan2(cells[static_cast<std::size_t>(in_block)],
                                                segment.y - previous.y, segment.x - previous.x);
    const bool is_new = i > previous_last;
    if (i == count - 1) {
      if (is_new) {
        segment.ang =
            std::abs(wrapAngle(direction - previous.ang)) > kTurnLimit ? previous.ang : direction;
      } else {
        segment.ang = std::abs(wrapAngle(segment.ang - previous.ang)) > kTurnLimit
                          ? previous.ang
                          : easeAngle(segment.ang, previous.ang, ease);
      }
    } else if (is_new || i > kEasedSegments) {
      segment.ang = direction;
    } else {
      segment.ang = easeAngle(segment.ang, direction,
                              ease + (1 - ease) * i / static_cast<double>(kEasedSegments));
    }
  }
  auto& head = segs.front();
  head.ang = easeAngle(head.ang, snake.ang + core::Tables::pi1, ease);
  snake.wehang = head.ang + core::Tables::pi1;
}

}  // namespace render
