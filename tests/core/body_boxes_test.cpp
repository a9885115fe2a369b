#include "core/body_boxes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/rig.hpp"

namespace {

class BodyBoxesTest : public ::testing::Test {
 protected:
  // A snake of `points` points along a bend, tail first, the oldest `dying` of them dying.
  core::SnakePtr bentSnake(int points, int dying) {
    std::vector<core::PointPtr> pts;
    for (int i = 0; i < points; ++i) {
      const double along = points - i;
      pts.push_back(r.world.newPoint(500 + 40 * along, 500 + 0.5 * along * along));
      pts.back()->dying = i < dying;
    }
    return r.world.newSnake(30, 500, 500, 2, 0, std::move(pts));
  }

  // Every live point lies in its stretch, and so does the point before a stretch's first.
  static void expectStretchesHold(const core::BodyBoxes& boxes, const gaim::Snake& s) {
    const int count = static_cast<int>(s.pts.size());
    const core::BodyBoxes::Boxed* boxed = boxes.find(s);
    ASSERT_NE(boxed, nullptr);
    int passes = 0;
    auto pass = [&](const core::BodyBoxes::Rect& stretch, int place, const gaim::SnakePoint& last) {
      ++passes;
      const int first = place == 0 ? 0 : place - 1;
      for (int p = first; p < place + core::BodyBoxes::kStretchPoints && p < boxed->live; ++p) {
        const gaim::SnakePoint& point = *s.pts[static_cast<std::size_t>(count - 1 - p)];
        EXPECT_EQ(stretch.apart(point.xx, point.yy), 0) << "place " << p;
      }
      const int end = std::min(place + core::BodyBoxes::kStretchPoints, boxed->live);
      EXPECT_EQ(&last, s.pts[static_cast<std::size_t>(count - end)].get());
      return false;
    };
    int visited = 0;
    boxes.walkLive(s, boxed, pass, [&](const gaim::SnakePoint& point, int place) {
      EXPECT_EQ(place, visited++);
      EXPECT_FALSE(point.dying);
      return false;
    });
    EXPECT_EQ(visited, boxed->live);
    EXPECT_EQ(passes, (boxed->live + core::BodyBoxes::kStretchPoints - 1) /
                          core::BodyBoxes::kStretchPoints);
  }

  rig::CoreRig r{3};
  core::BodyBoxes boxes;
};

TEST_F(BodyBoxesTest, StretchesHoldTheLivePointsAndTheirPieces) {
  const core::SnakePtr s = bentSnake(21, 2);
  boxes.build(r.world.snakes);
  ASSERT_EQ(boxes.find(*s)->live, 19);
  expectStretchesHold(boxes, *s);

  // A new point and the tightening move every point; boxed again, the stretches follow.
  s->pts.push_back(r.world.newPoint(480, 495));
  r.world.tighten(*s);
  boxes.rebox(*s);
  EXPECT_EQ(boxes.find(*s)->live, 20);
  expectStretchesHold(boxes, *s);
  EXPECT_TRUE(boxes.mayReach(*s, s->pts.front()->xx, s->pts.front()->yy, 1));
}

TEST_F(BodyBoxesTest, APassedStretchIsNotVisitedAndTheWalkGoesOnAfterIt) {
  const core::SnakePtr s = bentSnake(21, 2);
  boxes.build(r.world.snakes);
  std::vector<int> places;
  auto pass_second = [](const core::BodyBoxes::Rect&, int place, const gaim::SnakePoint&) {
    return place == core::BodyBoxes::kStretchPoints;
  };
  auto visit = [&places](const gaim::SnakePoint&, int place) {
    places.push_back(place);
    return place == 17;  // Stops the walk.
  };
  boxes.walkLive(*s, boxes.find(*s), pass_second, visit);
  const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 16, 17};
  EXPECT_EQ(places, expected);

  // Without boxes the walk reads each point and stops at the first dying one.
  places.clear();
  s->pts[10]->dying = true;
  boxes.walkLive(*s, nullptr, pass_second, [&places](const gaim::SnakePoint&, int place) {
    places.push_back(place);
    return false;
  });
  EXPECT_EQ(places.size(), 10U);
}

}  // namespace
