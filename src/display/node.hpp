#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "display/blend_mode.hpp"
#include "display/geometry.hpp"

namespace display {

class Container;

/// What a node draws; the renderer dispatches on it.
enum class NodeKind { kContainer, kImage, kQuad, kShape, kMeshBatch };

/// One node of the display tree: its place, turn, scale and colour relative to its parent.
/// Nodes are shared: a container holds its children, and a node lives while anyone holds it.
class Node : public std::enable_shared_from_this<Node> {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  double x = 0;                        ///< Where the pivot lies in the parent's space, px.
  double y = 0;                        ///< Where the pivot lies in the parent's space, px (down).
  double pivot_x = 0;                  ///< The own point placed at (x, y), own px.
  double pivot_y = 0;                  ///< The own point placed at (x, y), own px.
  double scale_x = 1;                  ///< Horizontal scale about the pivot.
  double scale_y = 1;                  ///< Vertical scale about the pivot.
  double rotation = 0;                 ///< Turn about the pivot, radians, clockwise on screen.
  std::uint32_t tint = 0xFFFFFF;       ///< Multiplies the colour of this node and its children.
  double alpha = 1;                    ///< Opacity of this node and its children, 0 to 1.
  bool visible = true;                 ///< An invisible node and its children are not drawn.
  BlendMode blend = BlendMode::kAuto;  ///< For this node and children that keep kAuto.

  [[nodiscard]] NodeKind kind() const { return kind_; }
  /// The container that holds this node, or nothing.
  [[nodiscard]] Container* parent() const { return parent_; }
  /// Takes this node out of its container; the node lives on while someone holds it.
  void removeFromParent();

  /// Clips this node and its children to the shape of `mask` (pass nothing to stop). A mask is
  /// never drawn itself; its alpha is ignored. A mask in the tree clips where it is drawn there;
  /// a mask outside the tree lies in this node's own space.
  void setMask(std::shared_ptr<Node> mask);
  [[nodiscard]] const std::shared_ptr<Node>& mask() const { return mask_; }
  /// Serves as the mask of some node, so is not drawn as content.
  [[nodiscard]] bool isMask() const { return masking_count_ > 0; }

  /// From this node's own space to its parent's.
  [[nodiscard]] Matrix localMatrix() const;
  /// From this node's own space to the space of `ancestor` (the top of its tree when nothing, or
  /// when `ancestor` is not above it).
  [[nodiscard]] Matrix matrixTo(const Node* ancestor) const;
  /// The box around what this node and its visible children draw, in its own space; nothing
  /// when they draw nothing.
  [[nodiscard]] std::optional<Rect> localBounds() const;
  /// The same box in the space of `ancestor` (as for matrixTo).
  [[nodiscard]] std::optional<Rect> boundsIn(const Node* ancestor) const;

  /// Adds the corners of what this node draws, in its own space carried by `to_space`.
  virtual void addBounds(const Matrix& to_space, BoundsBuilder& bounds) const = 0;

 protected:
  explicit Node(NodeKind kind) : kind_(kind) {}

 private:
  friend class Container;

  NodeKind kind_;
  Container* parent_ = nullptr;
  std::shared_ptr<Node> mask_;
  int masking_count_ = 0;
};

/// A node that draws its children in order, later ones over earlier ones: a layer or a sprite.
class Container : public Node {
 public:
  Container() : Node(NodeKind::kContainer) {}
  ~Container() override;

  /// Puts `child` on top, taking it from any former parent; false for nothing, for this
  /// container or for one of its ancestors.
  bool addChild(std::shared_ptr<Node> child);
  /// Puts `child` at `index` of the children (at most the count), as addChild does.
  bool addChildAt(std::shared_ptr<Node> child, std::size_t index);
  /// Takes `child` out; false when it is not a child of this container.
  bool removeChild(const Node& child);
  /// Takes every child out.
  void removeChildren();
  /// The number of children.
  [[nodiscard]] std::size_t childCount() const { return live_children_; }
  /// The child at `index` in drawing order, or nothing past the end.
  [[nodiscard]] Node* childAt(std::size_t index) const;

  /// Calls `visit(Node&)` for each child in order. `visit` may add and remove nodes anywhere,
  /// this container's children included: a child removed before its turn is skipped, one added
  /// now waits for the next walk, and nothing is destroyed before `visit` returns.
  template <typename Visit>
  void forEachChild(Visit&& visit) {
    const std::shared_ptr<Node> self = weak_from_this().lock();  // Outlives its own removal.
    ++walks_;
    const std::size_t count = children_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!children_[i]) continue;
      const std::shared_ptr<Node> held = children_[i];
      visit(*held);
    }
    if (--walks_ == 0) endWalk();
  }

  /// The child slots in drawing order; empty slots appear only while a walk is under way.
  [[nodiscard]] const std::vector<std::shared_ptr<Node>>& slots() const { return children_; }

  void addBounds(const Matrix& to_space, BoundsBuilder& bounds) const override;

 private:
  void release(std::size_t slot);
  void endWalk();

  std::vector<std::shared_ptr<Node>> children_;
  struct Waiting {
    std::shared_ptr<Node> node;
    std::size_t index;
  };
  std::vector<std::shared_ptr<Node>> removed_in_walk_;  // Destroyed when the walk ends.
  std::vector<Waiting> pending_;  // Inserted mid-list during a walk; placed when it ends.
  std::size_t live_children_ = 0;
  int walks_ = 0;
  bool holes_ = false;
};

}  // namespace display
