/*
 * Links nodes into a tree, places them through chained matrices and keeps child lists steady while
 * they are being walked. A parent owns its children by shared pointer and they point back plainly,
 * so parent_ is updated wherever ownership changes. During a walk removals leave empty slots and
 * insertions before the end wait in pending_, until endWalk settles both.
 */
#include "display/node.hpp"

#include <algorithm>
#include <cmath>

namespace display {

Node::~Node() {
  if (mask_) --mask_->masking_count_;
}

// If the parent held the last reference, the node may be destroyed before this returns.
void Node::removeFromParent() {
  if (parent_ != nullptr) parent_->removeChild(*this);
}

// One mask can serve several nodes, so its uses are counted; the old mask is released before the
// new one is taken.
void Node::setMask(std::shared_ptr<Node> mask) {
  if (mask_) --mask_->masking_count_;
  mask_ = std::move(mask);
  if (mask_) ++mask_->masking_count_;
}

Matrix Node::localMatrix() const {
  const double cosine = rotation == 0 ? 1.0 : std::cos(rotation);
  const double sine = rotation == 0 ? 0.0 : std::sin(rotation);
  Matrix m{cosine * scale_x, sine * scale_x, -sine * scale_y, cosine * scale_y, 0, 0};
  // The shift makes the pivot land on (x, y): pivot 10, scale 2 and x 100 give tx 80, and 80 + 2 *
  // 10 is 100.
  m.tx = x - (m.a * pivot_x + m.c * pivot_y);
  m.ty = y - (m.b * pivot_x + m.d * pivot_y);
  return m;
}

// The ancestor's own matrix is left out; with null, the root's matrix is included.
Matrix Node::matrixTo(const Node* ancestor) const {
  Matrix m = localMatrix();
  for (const Node* above = parent_; above != nullptr && above != ancestor; above = above->parent_) {
    m = m.then(above->localMatrix());
  }
  return m;
}

std::optional<Rect> Node::localBounds() const {
  BoundsBuilder bounds;
  addBounds(Matrix{}, bounds);
  if (bounds.empty) return std::nullopt;
  return bounds.rect();
}

std::optional<Rect> Node::boundsIn(const Node* ancestor) const {
  BoundsBuilder bounds;
  addBounds(matrixTo(ancestor), bounds);
  if (bounds.empty) return std::nullopt;
  return bounds.rect();
}

// A child held elsewhere can outlive its container and must not keep a pointer to it.
Container::~Container() {
  for (const auto& child : children_) {
    if (child) child->parent_ = nullptr;
  }
}

bool Container::addChild(std::shared_ptr<Node> child) {
  return addChildAt(std::move(child), live_children_);
}

bool Container::addChildAt(std::shared_ptr<Node> child, std::size_t index) {
  if (!child) return false;
  // A node placed under itself or its own descendant would make upward walks endless.
  for (const Node* above = this; above != nullptr; above = above->parent()) {
    if (above == child.get()) return false;
  }
  // Detaching first means `index` counts without the child: moving A to 1 in A, B, C gives B, A,
  // C.
  child->removeFromParent();
  child->parent_ = this;
  ++live_children_;
  // Count live slots to find the place: empty slots lie about only during a walk.
  std::size_t slot = 0;
  for (std::size_t live = 0; slot < children_.size() && live < index; ++slot) {
    if (children_[slot]) ++live;
  }
  if (walks_ > 0 && slot < children_.size()) {
    // An insertion would shift the slots that a walk is stepping through; a walk sees new
    // children only next time anyway, so append and put it in place when the walk ends.
    pending_.push_back({std::move(child), index});
    return true;
  }
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(child));
  return true;
}

bool Container::removeChild(const Node& child) {
  if (child.parent_ != this) return false;
  for (std::size_t slot = 0; slot < children_.size(); ++slot) {
    if (children_[slot].get() == &child) {
      release(slot);
      return true;
    }
  }
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->node.get() == &child) {
      it->node->parent_ = nullptr;
      --live_children_;
      removed_in_walk_.push_back(std::move(it->node));
      pending_.erase(it);
      return true;
    }
  }
  return false;
}

void Container::removeChildren() {
  // From the last: outside a walk a release erases its slot, which moves the later ones down.
  for (std::size_t slot = children_.size(); slot-- > 0;) {
    if (children_[slot]) release(slot);
  }
  while (!pending_.empty()) removeChild(*pending_.back().node);
}

Node* Container::childAt(std::size_t index) const {
  if (index >= live_children_) return nullptr;
  if (!holes_) return children_[index].get();
  std::size_t live = 0;
  for (const auto& child : children_) {
    if (child && live++ == index) return child.get();
  }
  return nullptr;  // Only a child still waiting for a walk to end.
}

void Container::release(std::size_t slot) {
  children_[slot]->parent_ = nullptr;
  --live_children_;
  if (walks_ == 0) {
    // Held until the slot is erased, so the child's destructor runs when the list is whole again.
    const std::shared_ptr<Node> removed = std::move(children_[slot]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(slot));
    return;
  }
  // The node stays alive until endWalk, as the walk may still be using it.
  removed_in_walk_.push_back(std::move(children_[slot]));
  holes_ = true;
}

void Container::endWalk() {
  if (holes_) {
    // Empty slots go first, so that the waiting indexes count real children; an index past the end
    // is cut to the end.
    std::erase(children_, nullptr);
    holes_ = false;
  }
  for (auto& waiting : pending_) {
    const std::size_t place = std::min(waiting.index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(place),
                     std::move(waiting.node));
  }
  pending_.clear();
  removed_in_walk_.clear();
}

// Hidden children and masks add nothing, but the container's own visibility is not consulted.
void Container::addBounds(const Matrix& to_space, BoundsBuilder& bounds) const {
  for (const auto& child : children_) {
    if (child && child->visible && !child->isMask()) {
      child->addBounds(child->localMatrix().then(to_space), bounds);
    }
  }
}

}  // namespace display
