/*
 * Lays out snakes along hand-built body points and checks the drawn segments that come out:
 * spacing, angle, count and visibility. A helper builds a straight snake along the x axis, and the
 * walk turns its points into segments from the head towards the tail, returning how many are
 * valid. On a straight line the right answers can be worked out by hand: a full step is 42 * 6.5 /
 * 36, about 7.58 units. Many tests bend one input, such as the length, the density or the gaps,
 * and leave the rest alone. Zero and huge distances must still end in finite positions.
 */
#include "render/segment_walk.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using gaim::Snake;

// Built on first use and then shared, read-only, by all walks of the test program.
const core::Tables& tables() {
  static const core::Tables built = [] {
    core::Tables t;
    t.buildSmallOffsetTables();
    return t;
  }();
  return built;
}

/// A plain snake of `points` body points along the x axis, spaced `gap`, head `neck` ahead of
/// the newest point, with a pattern of one palette colour.
std::shared_ptr<Snake> lineSnake(int points, double gap, double neck, double cfl) {
  auto snake = std::make_shared<Snake>();
  snake->msl = 42;
  snake->sep = snake->wsep = 6.5;
  snake->cfl = cfl;
  // The oldest point comes first and the newest last, so the head lies beyond the back of the
  // list.
  for (int i = 0; i < points; ++i) {
    auto point = std::make_shared<gaim::SnakePoint>();
    point->xx = i * gap;
    // The gap is stored as a fraction of the usual spacing: 42 / 42 = 1 for a normal body, 0 for
    // points on one spot.
    point->ltn = gap / snake->msl;
    snake->pts.push_back(point);
  }
  snake->xx = (points - 1) * gap + neck;
  snake->ang = 0;
  snake->ssds = std::make_shared<gaim::SkinPattern>();
  snake->ssds->push_back(std::make_shared<gaim::SkinSegmentData>());
  // Has to match the number of entries in the pattern; a test that adds an entry raises it too.
  snake->rbl = 1;
  return snake;
}

const core::WorldRect kEverywhere{-1e9, -1e9, 1e9, 1e9};

int walk(Snake& snake, const core::WorldRect& rect = kEverywhere) {
  const render::SegmentWalk walker(tables());
  return walker.layOut(snake, {rect, false, 1});
}

TEST(SegmentWalk, SpacesSegmentsEvenlyAlongAStraightBody) {
  auto snake = lineSnake(12, 42, 42, 10.4);
  const int count = walk(*snake);
  const double step = 42 * 6.5 / 36;  // msl / mct.
  // A length of 10.4 parts at 36 / 6.5 segments a part is 57.6 segments. The allowance of 3 covers
  // the rounding at both ends.
  EXPECT_NEAR(count, 10.4 * 36 / 6.5, 3);
  EXPECT_EQ(snake->lmsgp, count - 1);
  EXPECT_EQ(snake->sgc, static_cast<int>(snake->segs.size()));
  EXPECT_DOUBLE_EQ(snake->segs[0].x, snake->xx);
  // Stops before the last segment, since 57.6 is no whole number and the body's end need not fall
  // on a full step.
  for (int i = 1; i < count - 1; ++i) {
    const double gap = snake->segs[i - 1].x - snake->segs[i].x;
    EXPECT_NEAR(gap, step, 0.05) << "segment " << i;
    EXPECT_NEAR(snake->segs[i].y, 0, 1e-9);
    // The tail lies towards negative x, an angle of pi that may come out with either sign, hence
    // the absolute value.
    EXPECT_NEAR(std::abs(snake->segs[i].ang), core::Tables::pi1, 1e-6) << "points to the tail";
  }
}

TEST(SegmentWalk, EndsWithFinitePositionsWhateverThePoints) {
  struct Case {
    std::string name;
    std::shared_ptr<Snake> snake;
  };
  std::vector<Case> cases;
  cases.push_back({"equal points", lineSnake(8, 0, 0, 7.4)});
  cases.push_back({"head on its newest point", lineSnake(8, 42, 0, 7.4)});
  auto zero_gap = lineSnake(8, 42, 42, 7.4);
  for (auto& point : zero_gap->pts) point->ltn = 0;
  cases.push_back({"gaps of nothing", zero_gap});
  cases.push_back({"gaps of the whole world", lineSnake(4, 32768, 42, 3.4)});
  cases.push_back({"head the world away", lineSnake(4, 42, 32768, 3.4)});
  cases.push_back({"one point", lineSnake(1, 42, 20, 5)});
  cases.push_back({"one point under the head", lineSnake(1, 42, 0, 5)});
  auto no_spacing = lineSnake(6, 42, 42, 5.4);
  // Taken as it is, a factor of 0 would give a step of 42 * 0 / 36 = 0, and a walk with that step
  // would never advance. The limit on the count below catches a runaway walk.
  no_spacing->sep = no_spacing->wsep = 0;
  cases.push_back({"no spacing factor", no_spacing});
  auto no_density = lineSnake(6, 42, 42, 5.4);
  for (auto& point : no_density->pts) point->smu = 0;
  // Only the newest point keeps its density, so the walk goes from a normal stretch into one with
  // none.
  no_density->pts.back()->smu = 1;
  cases.push_back({"no density", no_density});
  for (const Case& c : cases) {
    const int count = walk(*c.snake);
    ASSERT_GE(count, 1) << c.name;
    ASSERT_LT(count, 100000) << c.name;
    for (int i = 0; i < count; ++i) {
      const gaim::Segment& segment = c.snake->segs[static_cast<std::size_t>(i)];
      ASSERT_TRUE(std::isfinite(segment.x) && std::isfinite(segment.y) &&
                  std::isfinite(segment.ang))
          << c.name << ", segment " << i;
    }
  }
}

TEST(SegmentWalk, ALengthUsedUpOnTheNeckGivesThreeSegmentsAndANegativeOneTheHeadAlone) {
  // The head 300 units ahead: the straight neck is far longer than the drawing length.
  auto used_up = lineSnake(4, 42, 300, 0.1);
  // 0.1 parts are worth only about half a segment, yet three come out; code that reads the count
  // must not expect it to shrink to the exact length.
  EXPECT_EQ(walk(*used_up), 3);
  // Only the neck's counter takes the shortened last step: the last segment lies a full step on.
  const double step = 42 * 6.5 / 36;
  for (int i = 1; i < 3; ++i) {
    EXPECT_NEAR(used_up->segs[i - 1].x - used_up->segs[i].x, step, 1e-9) << "segment " << i;
    EXPECT_DOUBLE_EQ(used_up->segs[i].d, step) << "segment " << i;
  }
  auto negative = lineSnake(4, 42, 3, -0.5);
  // Even a negative length leaves the head, so a caller can rely on segment 0.
  EXPECT_EQ(walk(*negative), 1);
}

TEST(SegmentWalk, OnePointGetsNoTailExtension) {
  auto snake = lineSnake(1, 42, 20, 50);
  const int count = walk(*snake);
  // The body ends within 21 units, half the usual spacing, past its only point at x = 0. A length
  // of 50 would otherwise be about 277 segments, reaching far beyond it.
  for (int i = 0; i < count; ++i) EXPECT_GE(snake->segs[i].x, -21.0) << "segment " << i;
  EXPECT_LT(count, 50 * 36 / 6.5);
}

TEST(SegmentWalk, DoubledDensityDrawsTwiceTheSegmentsAndOddOnesWithoutShadow) {
  auto plain = lineSnake(12, 42, 42, 10.4);
  auto doubled = lineSnake(12, 42, 42, 10.4);
  doubled->drez = true;
  const int plain_count = walk(*plain);
  const int doubled_count = walk(*doubled);
  EXPECT_NEAR(doubled_count, 2 * plain_count, 3);
  // iiv is 2 for a segment drawn with its shadow, 1 for one without and 0 for a hidden one.
  for (int i = 0; i < doubled_count - 1; ++i) EXPECT_EQ(doubled->segs[i].iiv, i % 2 ? 1 : 2);
}

TEST(SegmentWalk, ALengthMultiplierTakesEffectOneSegmentLate) {
  auto snake = lineSnake(12, 42, 42, 10.4);
  auto wide = std::make_shared<gaim::SkinSegmentData>();
  wide->lm = 2;
  snake->ssds->push_back(wide);  // Entries 0 (lm 1), 1 (lm 2), 0, 1 ...
  snake->rbl = 2;
  // 400 units hold some 52 plain steps, so the first five segments all lie on the straight neck.
  snake->xx = 11 * 42 + 400;  // A long straight neck, with no re-spacing of its own.
  const render::SegmentWalk walker(tables());
  // The second value selects the skin screen's layout, which leaves the neck's gaps as walked. The
  // re-spacing of a normal layout would blur the doubled gap.
  walker.layOut(*snake, {kEverywhere, true, 1});
  const double full = 42 * 6.5 / 36;
  // The gap after segment k is set by segment k-1's multiplier; segment 0's for the first two.
  EXPECT_NEAR(snake->segs[0].x - snake->segs[1].x, full, 1e-9);
  EXPECT_NEAR(snake->segs[1].x - snake->segs[2].x, full, 1e-9);
  EXPECT_NEAR(snake->segs[2].x - snake->segs[3].x, 2 * full, 1e-9);
  EXPECT_NEAR(snake->segs[3].x - snake->segs[4].x, full, 1e-9);
}

TEST(SegmentWalk, CullsByTheSegmentRectangleAndHidesBunchedSegments) {
  auto snake = lineSnake(12, 42, 42, 10.4);
  const core::WorldRect right_half{200, -50, 1000, 50};
  const int count = walk(*snake, right_half);
  for (int i = 0; i < count; ++i) {
    const auto& segment = snake->segs[i];
    EXPECT_EQ(segment.iiv != 0, right_half.contains(segment.x, segment.y)) << "segment " << i;
  }

  auto bunched = lineSnake(8, 0, 0, 3);  // Every segment on one spot.
  const int bunched_count = walk(*bunched);
  ASSERT_GE(bunched_count, 3);
  EXPECT_EQ(bunched->segs[0].iiv, 2);
  // A segment too close to the last shown one is hidden, as it would only paint over the same
  // spot. The first and last are exempt, so the body keeps both ends.
  for (int i = 1; i < bunched_count - 1; ++i) EXPECT_EQ(bunched->segs[i].iiv, 0) << i;
  EXPECT_EQ(bunched->segs[bunched_count - 1].iiv, 2) << "the last is kept";
}

TEST(SegmentWalk, ComingIntoViewLooksAhead) {
  auto snake = lineSnake(4, 42, 42, 3);
  snake->ang = 1.2;
  snake->ehang = snake->wehang = -2;
  EXPECT_FALSE(render::SegmentWalk::updateInView(*snake, {1000, 1000, 2000, 2000}));
  EXPECT_DOUBLE_EQ(snake->ehang, -2);
  // A rectangle without width at x = 42 touches just the second body point. The head is at 168, so
  // a body point alone is enough to bring the snake into view.
  EXPECT_TRUE(render::SegmentWalk::updateInView(*snake, {42, -1, 42, 1}));  // Bounds count.
  // Both angles take the current heading when the snake appears, rather than turning there from
  // the stale -2 while in sight.
  EXPECT_DOUBLE_EQ(snake->ehang, 1.2);
  EXPECT_DOUBLE_EQ(snake->wehang, 1.2);
}

}  // namespace
