#include "core/body_boxes.hpp"

#include <algorithm>
#include <limits>

namespace core {
namespace {

void include(BodyBoxes::Rect& rect, double x, double y) {
  rect.x1 = std::min(rect.x1, x);
  rect.y1 = std::min(rect.y1, y);
  rect.x2 = std::max(rect.x2, x);
  rect.y2 = std::max(rect.y2, y);
}

void unite(BodyBoxes::Rect& rect, const BodyBoxes::Rect& other) {
  rect.x1 = std::min(rect.x1, other.x1);
  rect.y1 = std::min(rect.y1, other.y1);
  rect.x2 = std::max(rect.x2, other.x2);
  rect.y2 = std::max(rect.y2, other.y2);
}

}  // namespace

double BodyBoxes::Rect::apart(double x, double y) const {
  // Rounding keeps order, so a held point's own distance, the same subtraction from a point at
  // least as far out, is never the smaller one.
  double dx = 0;
  if (x < x1) {
    dx = x1 - x;
  } else if (x > x2) {
    dx = x - x2;
  }
  double dy = 0;
  if (y < y1) {
    dy = y1 - y;
  } else if (y > y2) {
    dy = y - y2;
  }
  return std::max(dx, dy);
}

bool BodyBoxes::Rect::meets(const Rect& other) const {
  return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
}

void BodyBoxes::build(const std::vector<SnakePtr>& snakes) {
  boxes_.clear();
  stretches_.clear();
  for (const SnakePtr& snake : snakes) {
    Boxed boxed{snake.get(), {snake->xx, snake->yy, snake->xx, snake->yy}};
    boxStretches(boxed);
    for (const Rect& stretch : stretches(boxed)) unite(boxed.box, stretch);
    const int dying = static_cast<int>(snake->pts.size()) - boxed.live;
    for (int i = 0; i < dying; ++i) include(boxed.box, snake->pts[i]->xx, snake->pts[i]->yy);
    // Tightening only pulls points toward newer ones, so the box plus one head step holds them.
    boxed.box.x1 -= snake->msl;
    boxed.box.y1 -= snake->msl;
    boxed.box.x2 += snake->msl;
    boxed.box.y2 += snake->msl;
    boxes_.push_back(boxed);
  }
}

void BodyBoxes::boxStretches(Boxed& boxed) {
  // A stretch starts empty rather than at its first point, so that a point at no number (which
  // no test can meet) leaves the others held.
  constexpr double kFar = std::numeric_limits<double>::infinity();
  constexpr Rect kEmpty{kFar, kFar, -kFar, -kFar};
  const auto& pts = boxed.snake->pts;
  const int count = static_cast<int>(pts.size());
  boxed.first = static_cast<int>(stretches_.size());
  boxed.live = 0;
  Rect rect = kEmpty;
  for (; boxed.live < count; ++boxed.live) {
    if (boxed.live + gaim::SnakePoint::kFetchAhead < count)
      pts[count - 1 - boxed.live - gaim::SnakePoint::kFetchAhead]->fetch();
    const gaim::SnakePoint& point = *pts[count - 1 - boxed.live];
    if (point.dying) break;
    if (boxed.live > 0 && boxed.live % kStretchPoints == 0) {
      stretches_.push_back(rect);
      rect = kEmpty;
      const gaim::SnakePoint& before = *pts[count - boxed.live];
      include(rect, before.xx, before.yy);
    }
    include(rect, point.xx, point.yy);
  }
  if (boxed.live > 0) stretches_.push_back(rect);
  boxed.count = static_cast<int>(stretches_.size()) - boxed.first;
}

void BodyBoxes::rebox(const gaim::Snake& snake, int hint) {
  const std::ptrdiff_t index = indexOf(snake, hint);
  if (index < 0) return;
  Boxed& boxed = boxes_[static_cast<std::size_t>(index)];
  boxStretches(boxed);
  // The box still holds the body: the new point lies where the head is, and the tightening
  // pulls points toward newer ones. The stretches are taken in all the same.
  for (const Rect& stretch : stretches(boxed)) unite(boxed.box, stretch);
}

std::ptrdiff_t BodyBoxes::indexOf(const gaim::Snake& snake, int hint) const {
  // Each snake has one box, so the first one found is the one. Snakes removed from the list
  // since the build move the later ones down: a snake's box lies at or after its index now.
  const auto mine = [&snake](const Boxed& boxed) { return boxed.snake == &snake; };
  const auto from = boxes_.begin() + std::clamp<std::ptrdiff_t>(hint, 0, std::ssize(boxes_));
  auto found = std::find_if(from, boxes_.end(), mine);
  if (found == boxes_.end()) {
    found = std::find_if(boxes_.begin(), from, mine);
    if (found == from) return -1;
  }
  return found - boxes_.begin();
}

const BodyBoxes::Boxed* BodyBoxes::find(const gaim::Snake& snake, int hint) const {
  const std::ptrdiff_t index = indexOf(snake, hint);
  return index < 0 ? nullptr : &boxes_[static_cast<std::size_t>(index)];
}

bool BodyBoxes::Boxed::mayReach(double x, double y, double reach) const {
  return x > box.x1 - reach && x < box.x2 + reach && y > box.y1 - reach && y < box.y2 + reach;
}

bool BodyBoxes::mayReach(const gaim::Snake& snake, double x, double y, double reach,
                         int hint) const {
  const Boxed* boxed = find(snake, hint);
  return boxed == nullptr || boxed->mayReach(x, y, reach);
}

std::span<const BodyBoxes::Rect> BodyBoxes::stretches(const Boxed& boxed) const {
  return {stretches_.data() + boxed.first, static_cast<std::size_t>(boxed.count)};
}

}  // namespace core
