/*
 * Checks the display tree without drawing: who holds whom and in which order, what a visitor may
 * change during a walk, and the geometry of bounds and shapes. Containers share ownership of their
 * children, and a child's `parent` must read null once it has left or its container is gone. Tests
 * that watch for freed nodes keep weak pointers, so that the tree remains the lasting owner.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "display/factories.hpp"
#include "display/image.hpp"
#include "display/shape.hpp"

namespace display {
namespace {

std::shared_ptr<Quad> quad(double width = 10, double height = 10) {
  return std::make_shared<Quad>(width, height, 0xFFFFFF);
}

// Lists the children from bottom to top, so that one expectation can compare a whole order. The
// pointers keep nothing alive.
std::vector<Node*> childrenOf(const Container& container) {
  std::vector<Node*> children;
  for (std::size_t i = 0; i < container.childCount(); ++i) children.push_back(container.childAt(i));
  return children;
}

TEST(DisplayTree, RemovingEveryChildLeavesNoneAndFreesEachOne) {
  auto layer = newSprite();
  // Holds its own share of each quad, so that the quads can still be asked for their parent after
  // the layer lets go.
  std::vector<std::shared_ptr<Quad>> quads;
  for (int i = 0; i < 5; ++i) {
    quads.push_back(quad());
    layer->addChild(quads.back());
  }
  layer->removeChildren();
  EXPECT_EQ(layer->childCount(), 0u);
  for (const auto& q : quads) EXPECT_EQ(q->parent(), nullptr);
}

TEST(DisplayTree, KeepsChildOrderAndMovesAChildBetweenParents) {
  auto layer = newSprite();
  auto other = newSprite();
  auto a = quad(), b = quad(), c = quad();
  layer->addChild(a);
  layer->addChild(b);
  layer->addChildAt(c, 0);
  EXPECT_EQ(childrenOf(*layer), (std::vector<Node*>{c.get(), a.get(), b.get()}));

  other->addChild(a);  // Leaves its first parent.
  EXPECT_EQ(a->parent(), other.get());
  EXPECT_EQ(childrenOf(*layer), (std::vector<Node*>{c.get(), b.get()}));
  layer->addChild(c);  // Already a child: goes to the top.
  EXPECT_EQ(childrenOf(*layer), (std::vector<Node*>{b.get(), c.get()}));

  EXPECT_TRUE(layer->removeChild(*b));
  EXPECT_FALSE(layer->removeChild(*b));
  EXPECT_EQ(b->parent(), nullptr);
  c->removeFromParent();
  EXPECT_EQ(layer->childCount(), 0U);
}

// A cycle would give a walk down the tree no end and keep its nodes from ever being freed. `top`
// is refused because `middle` already hangs below it, and a refused call adds nothing.
TEST(DisplayTree, RefusesToHoldItselfOrAnAncestor) {
  auto top = newSprite();
  auto middle = newSprite();
  top->addChild(middle);
  EXPECT_FALSE(middle->addChild(middle));
  EXPECT_FALSE(middle->addChild(top));
  EXPECT_FALSE(middle->addChild(nullptr));
  EXPECT_EQ(middle->childCount(), 0U);
}

TEST(DisplayTree, AChildOutlivesItsParentWithoutADanglingLink) {
  auto child = quad();
  {
    auto parent = newSprite();
    parent->addChild(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTree, AWalkSurvivesRemovalsAndAdditionsMadeByTheVisitor) {
  auto layer = newSprite();
  // Weak, so an empty `lock` later means that the layer's share was the last one.
  std::vector<std::weak_ptr<Node>> nodes;
  for (int i = 0; i < 5; ++i) {
    auto node = quad();
    nodes.push_back(node);
    layer->addChild(node);
  }
  std::vector<Node*> visited;
  auto late = quad();
  layer->forEachChild([&](Node& node) {
    visited.push_back(&node);
    if (&node == nodes[1].lock().get()) {
      node.removeFromParent();  // Itself: stays alive until it returns.
      EXPECT_NE(nodes[1].lock(), nullptr);
      layer->removeChild(*nodes[3].lock());  // A later sibling: skipped.
      layer->addChildAt(late, 0);            // Seen on the next walk, in its place.
      EXPECT_EQ(node.parent(), nullptr);
    }
  });
  // Nodes 0, 1, 2 and 4: node 3 was removed before its turn, and `late` joined after the walk had
  // begun.
  EXPECT_EQ(visited.size(), 4U);
  EXPECT_EQ(nodes[1].lock(), nullptr) << "freed once the walk ended";
  EXPECT_EQ(nodes[3].lock(), nullptr);
  EXPECT_EQ(childrenOf(*layer), (std::vector<Node*>{late.get(), nodes[0].lock().get(),
                                                    nodes[2].lock().get(), nodes[4].lock().get()}));
}

TEST(DisplayTree, AContainerThatDropsItselfDuringItsWalkLivesToTheEnd) {
  auto top = newSprite();
  std::weak_ptr<Container> watched;
  {
    auto layer = newSprite();
    watched = layer;
    top->addChild(layer);
    layer->addChild(quad());
    layer->addChild(quad());
  }
  int visits = 0;
  watched.lock()->forEachChild([&](Node&) {
    ++visits;
    top->removeChildren();  // Drops the last owner of the container being walked.
  });
  // Taking the layer out of `top` leaves the layer's own two children in place, so the walk
  // reaches both. The second `removeChildren` finds `top` already empty.
  EXPECT_EQ(visits, 2);
  EXPECT_TRUE(watched.expired());
}

TEST(DisplayTree, BoundsFollowPivotScaleAndTurnIntoAnAncestorsSpace) {
  auto top = newSprite();
  auto layer = newSprite();
  layer->x = 100;
  layer->y = 50;
  layer->scale_x = layer->scale_y = 2;
  top->addChild(layer);
  auto box = quad(20, 10);
  box->pivot_x = 10;
  box->pivot_y = 5;
  box->rotation = std::numbers::pi / 2;  // Clockwise on screen: 10 wide, 20 high.
  box->x = 5;
  layer->addChild(box);

  const Rect local = *box->localBounds();
  EXPECT_DOUBLE_EQ(local.width, 20);
  EXPECT_DOUBLE_EQ(local.height, 10);
  // The pivot is the box's centre and lands on (5, 0). Turned, the box reaches 5 to each side and
  // 10 up and down: x 0 to 10, y -10 to 10. The layer doubles and moves this for `top`: y is 50 +
  // 2 × -10 = 30 and the size 20 × 40.
  const Rect in_layer = *box->boundsIn(layer.get());
  EXPECT_NEAR(in_layer.x, 0, 1e-9);
  EXPECT_NEAR(in_layer.y, -10, 1e-9);
  EXPECT_NEAR(in_layer.width, 10, 1e-9);
  EXPECT_NEAR(in_layer.height, 20, 1e-9);
  const Rect in_top = *box->boundsIn(top.get());
  EXPECT_NEAR(in_top.x, 100, 1e-9);
  EXPECT_NEAR(in_top.y, 30, 1e-9);
  EXPECT_NEAR(in_top.width, 20, 1e-9);
  EXPECT_NEAR(in_top.height, 40, 1e-9);

  // A container's box covers its visible children, in its own space.
  auto hidden = quad(500, 500);
  hidden->visible = false;
  layer->addChild(hidden);
  const Rect whole = *layer->localBounds();
  EXPECT_NEAR(whole.y, -10, 1e-9);
  EXPECT_NEAR(whole.height, 20, 1e-9);
  EXPECT_FALSE(newSprite()->localBounds().has_value());
}

TEST(DisplayTree, AShapeFillsAConcaveOutlineAndCurves) {
  Shape shape;
  shape.beginFill(0xFF0000);
  // An L: the square (10..20, 0..10) is left out.
  shape.moveTo(0, 0);
  shape.lineTo(10, 0);
  shape.lineTo(10, 10);
  shape.lineTo(20, 10);
  shape.lineTo(20, 20);
  shape.lineTo(0, 20);
  shape.endFill();
  double area = 0;
  const auto triangles = shape.triangles();
  ASSERT_EQ(triangles.size() % 3, 0U);
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    const auto& a = triangles[i];
    const auto& b = triangles[i + 1];
    const auto& c = triangles[i + 2];
    // Half the cross product of two sides, with `abs` so that the winding does not matter. The L
    // has 20 × 20 - 10 × 10 = 300, and triangles that overlap or cross the notch would add up to
    // more.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  EXPECT_NEAR(area, 300, 1e-6);
  EXPECT_EQ(triangles.size(), 12U);  // Six corners make four triangles.

  // Without this the L would stay and the bounds would start at y 0. The curves alone peak
  // halfway, at 32/4 + 0/2 + 32/4 = 16, and mirror that at 48.
  shape.clear();
  shape.beginFill(0);
  shape.moveTo(0, 32);
  shape.curveTo(32, 0, 64, 32);
  shape.curveTo(32, 64, 0, 32);
  shape.endFill();
  const Rect lens = *shape.localBounds();
  EXPECT_NEAR(lens.y, 16, 0.05);  // Laid as 3 px edges.
  EXPECT_NEAR(lens.bottom(), 48, 0.05);
  EXPECT_NEAR(lens.width, 64, 1e-9);
}

}  // namespace
}  // namespace display
