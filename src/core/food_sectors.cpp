#include "core/food_sectors.hpp"

#include <algorithm>
#include <cmath>

#include "zembo/to_int.hpp"

namespace core {
namespace {

// About one mouth's reach a side: a test looks at a few sectors of a few foods each.
constexpr double kSectorEdge = 96;
// At most this many sectors a side, however far apart the foods lie.
constexpr int kMostSectors = 128;
// Rounding room of the reach test, world units: a food this much beyond the reach is looked at.
constexpr double kSlack = 1;

bool finite(double v) { return v - v == 0; }

}  // namespace

void FoodSectors::build(const std::vector<FoodPtr>& foods) {
  built_ = static_cast<int>(foods.size());
  always_.clear();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  for (const FoodPtr& food : foods) {
    if (!finite(food->xx) || !finite(food->yy)) continue;
    if (!any) {
      x1 = x2 = food->xx;
      y1 = y2 = food->yy;
      any = true;
    }
    x1 = std::min(x1, food->xx);
    y1 = std::min(y1, food->yy);
    x2 = std::max(x2, food->xx);
    y2 = std::max(y2, food->yy);
  }
  x0_ = x1;
  y0_ = y1;
  const double span = std::max(x2 - x1, y2 - y1);
  edge_ = std::max(kSectorEdge, span / kMostSectors);
  columns_ = std::min(kMostSectors, zembo::toInt((x2 - x1) / edge_) + 1);
  rows_ = std::min(kMostSectors, zembo::toInt((y2 - y1) / edge_) + 1);

  const int sectors = columns_ * rows_;  // At most kMostSectors squared.
  starts_.assign(static_cast<std::size_t>(sectors) + 1, 0);
  cells_.resize(static_cast<std::size_t>(built_));
  for (int i = 0; i < built_; ++i) {
    const gaim::Food& food = *foods[static_cast<std::size_t>(i)];
    int cell = -1;
    if (finite(food.xx) && finite(food.yy)) {
      cell = row(food.yy) * columns_ + column(food.xx);
      ++starts_[static_cast<std::size_t>(cell) + 1];
    } else {
      always_.push_back(i);
    }
    cells_[static_cast<std::size_t>(i)] = cell;
  }
  for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  entries_.resize(static_cast<std::size_t>(starts_.back()));
  // Filled from each sector's end, the highest index first, so each sector reads falling.
  std::vector<int>& fill = found_;
  fill.assign(starts_.begin() + 1, starts_.end());
  for (int i = 0; i < built_; ++i) {
    const int cell = cells_[static_cast<std::size_t>(i)];
    if (cell >= 0) entries_[static_cast<std::size_t>(--fill[static_cast<std::size_t>(cell)])] = i;
  }
}

int FoodSectors::column(double x) const {
  return zembo::toInt(std::clamp((x - x0_) / edge_, 0.0, columns_ - 1.0));
}

int FoodSectors::row(double y) const {
  return zembo::toInt(std::clamp((y - y0_) / edge_, 0.0, rows_ - 1.0));
}

const std::vector<int>& FoodSectors::near(const std::vector<FoodPtr>& foods, double x, double y,
                                          double reach) {
  found_.clear();
  const int count = static_cast<int>(foods.size());
  for (int i = count - 1; i >= built_; --i) found_.push_back(i);
  const double far = reach + kSlack;
  if (!finite(x) || !finite(y) || !finite(far) || built_ > count) {
    // No box to look in: every food, as the whole scan has it.
    for (int i = std::min(built_, count) - 1; i >= 0; --i) found_.push_back(i);
    return found_;
  }
  if (built_ == 0) return found_;
  const int c1 = column(x - far), c2 = column(x + far);
  const int r1 = row(y - far), r2 = row(y + far);
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      const int sector = r * columns_ + c;
      const auto cell = static_cast<std::size_t>(sector);
      found_.insert(found_.end(), entries_.begin() + starts_[cell],
                    entries_.begin() + starts_[cell + 1]);
    }
  }
  found_.insert(found_.end(), always_.begin(), always_.end());
  return found_;
}

}  // namespace core
