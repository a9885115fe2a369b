#include "core/body_boxes.hpp"

#include <algorithm>

namespace core {

void BodyBoxes::build(const std::vector<SnakePtr>& snakes) {
  boxes_.clear();
  for (const SnakePtr& snake : snakes) {
    Box box{snake.get(), snake->xx, snake->yy, snake->xx, snake->yy};
    for (const PointPtr& p : snake->pts) {
      box.x1 = std::min(box.x1, p->xx);
      box.y1 = std::min(box.y1, p->yy);
      box.x2 = std::max(box.x2, p->xx);
      box.y2 = std::max(box.y2, p->yy);
    }
    // Tightening only pulls points toward newer ones, so the box plus one head step holds them.
    box.x1 -= snake->msl;
    box.y1 -= snake->msl;
    box.x2 += snake->msl;
    box.y2 += snake->msl;
    boxes_.push_back(box);
  }
}

bool BodyBoxes::mayReach(const gaim::Snake& snake, double x, double y, double reach,
                         int hint) const {
  // Each snake has one box, so the first one found is the one. Snakes removed from the list
  // since the build move the later ones down: a snake's box lies at or after its index now.
  const auto mine = [&snake](const Box& box) { return box.snake == &snake; };
  const auto from = boxes_.begin() + std::clamp<std::ptrdiff_t>(hint, 0, std::ssize(boxes_));
  auto found = std::find_if(from, boxes_.end(), mine);
  if (found == boxes_.end()) {
    const auto before = std::find_if(boxes_.begin(), from, mine);
    if (before != from) found = before;
  }
  if (found == boxes_.end()) return true;
  const Box& b = *found;
  return x > b.x1 - reach && x < b.x2 + reach && y > b.y1 - reach && y < b.y2 + reach;
}

}  // namespace core
