/*
 * Advances angles, positions and fades by the frame's ticks and empties the correction rings. The
 * fractional vfr drives movement and fades, while the whole ticks in vfrb step the rings and the
 * eye easing, so a frame without a whole tick still moves things but consumes nothing. Objects are
 * removed while their list is being walked, and callbacks may change the world in the middle of a
 * walk, which is why the loops adjust or recheck their indices.
 */
#include "core/motion.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "zembo/mod.hpp"

namespace core {
namespace {

constexpr double kPi = Tables::pi1;
constexpr double kShownSpeedUp = 0.6;
constexpr double kShownSpeedDown = 0.3;
constexpr double kShimmerRate = 0.021;
constexpr double kTailFadeRate = 0.0015;
constexpr int kDyingPointsKept = 3;
constexpr double kPupilRate = 1.0 / 6;
constexpr double kDeathFadeRate = 0.02;
constexpr double kAppearRate = 0.015;
constexpr double kFadeInTicks = 150;
constexpr double kEatenGlideTicks = 41;
constexpr double kEatenPreyFadeLimit = 1.5;
// How far ahead moveFoods asks for a food's record, and for its wiggle's table entry (by then
// the record it is computed from has come), in foods.
constexpr int kFoodRecordAhead = 8;
constexpr int kFoodWiggleAhead = 4;
constexpr std::size_t kCacheLine = 64;  // Bytes.

using zembo::Mod;

// Moves value towards target without passing it: from 0.9 towards 1 with a step of 0.6 it stops at
// 1.
void approach(double& value, double target, double step) {
  if (value < target) {
    value = std::min(target, value + step);
  } else if (value > target) {
    value = std::max(target, value - step);
  }
}

}  // namespace

// Turns ang towards wang by mang, downwards for dir 1 and upwards for dir 2. Overshoot shows in
// the sign of what is left: with ang 1.0, wang 0.9, dir 1 and mang 0.3, ang becomes 0.7, the rest
// is +0.2, so ang snaps to 0.9 and dir returns to 0. With dir 0, ang takes wang at once.
void Motion::turn(double& ang, double wang, int& dir, double mang) const {
  if (dir == 1) {
    ang = Mod::wrapTurn(ang - mang);
    if (Mod::wrapHalf(wang - ang) > 0) {
      ang = wang;
      dir = 0;
    }
  } else if (dir == 2) {
    ang = Mod::wrapTurn(ang + mang);
    if (Mod::wrapHalf(wang - ang) < 0) {
      ang = wang;
      dir = 0;
    }
  } else {
    ang = wang;
  }
}

void Motion::moveSnakes() {
  auto& snakes = links_.world.snakes;
  int last = static_cast<int>(snakes.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // A copy of the shared handle, so the snake outlives a callback or the erase below that takes
    // it off the list.
    const SnakePtr handle = snakes[i];
    gaim::Snake& s = *handle;
    moveSnake(s, handle);
    // A callback that reset the world has ended this walk.
    if (i >= static_cast<int>(snakes.size()) || snakes[i] != handle) break;
    if (s.dead) {
      s.dead_amt += kDeathFadeRate * links_.clock.vfr;
      if (s.dead_amt >= 1) {
        // The erase moves the later snakes down one place, so i and last both step back; otherwise
        // the next snake would miss its move.
        snakes.erase(snakes.begin() + i);
        --i;
        --last;
        // The own snake is kept out of the pool because world.snake still refers to it.
        if (handle != links_.world.snake) links_.world.addSnakeToDeadpool(handle);
      }
    } else {
      s.alive_amt = std::min(1.0, s.alive_amt + kAppearRate * links_.clock.vfr);
    }
  }
}

void Motion::moveSnake(gaim::Snake& s, const SnakePtr& handle) {
  const double vfr = links_.clock.vfr;
  const int vfrb = links_.clock.vfrb;
  const Tables& t = links_.tables;
  const double mang = links_.world.mamu * vfr * s.scang * s.spang;
  // Capped at one segment length, so a long frame cannot carry the head past more than one point
  // spacing.
  const double csp = std::min(s.sp * vfr / 4, s.msl);

  if (!s.dead) {
    if (s.iiv) {
      if (s.tsp < s.sp) {
        s.tsp = std::min(s.sp, s.tsp + kShownSpeedUp * vfr);
      } else if (s.tsp > s.sp) {
        s.tsp = std::max(s.sp, s.tsp - kShownSpeedDown * vfr);
      }
      if (s.tsp > s.fsp) s.sfr += (s.tsp - s.fsp) * vfr * kShimmerRate;
      s.length_ring.consume(vfrb);
      s.cfl = s.tl + s.fl() - 0.6;
    } else {
      s.cfl = s.tl - 0.6;
    }
  }

  turn(s.ang, s.wang, s.dir, mang);

  if (!s.dead && s.ehang != s.wehang) {
    const double v = Mod::wrapHalf(s.wehang - s.ehang);
    if (v < 0) s.edir = 1;
    if (v > 0) s.edir = 2;
  }
  if (s.edir == 1 || s.edir == 2) {
    const double v = Mod::wrapHalf(s.wehang - s.ehang);
    // vfrb is the table index here, so this lookup relies on the clock keeping it within 0..120.
    s.ehang = Mod::wrapTurn(s.ehang + v * t.p12[vfrb]);
    const double left = Mod::wrapHalf(s.wehang - s.ehang);
    if ((s.edir == 1 && left > 0) || (s.edir == 2 && left < 0)) {
      s.ehang = s.wehang;
      s.edir = 0;
    }
  }

  // Read before the head callback, which may append a point: a point born in this frame is not
  // aged in it. The min further down covers a list that the callback has shortened.
  const int newest = static_cast<int>(s.pts.size()) - 1;
  if (!s.dead) {
    const int index = Tables::angleIndex(s.ang);
    s.xx += t.angx[index] * csp;
    s.yy += t.angy[index] * csp;
    on_head_advanced(handle);
  }

  if (vfrb > 0) ageBody(s, std::min(newest, static_cast<int>(s.pts.size()) - 1));

  const int look = Tables::angleIndex(s.eang);
  approach(s.rex, t.angx[look] * s.pma, vfr * kPupilRate);
  approach(s.rey, t.angy[look] * s.pma, vfr * kPupilRate);

  if (vfrb > 0) {
    s.head_ring.consume(vfrb);
    s.heading_ring.consume(vfrb);
  }
}

void Motion::ageBody(gaim::Snake& s, int newest) const {
  const double vfr = links_.clock.vfr;
  const int vfrb = links_.clock.vfrb;
  int dying_seen = 0;
  // Walks from the head end to the tail, so dying_seen counts the dying points nearer the head,
  // and an erase at j leaves the indices still to come unchanged.
  for (int j = newest; j >= 0; --j) {
    if (j >= gaim::SnakePoint::kFetchAhead) s.pts[j - gaim::SnakePoint::kFetchAhead]->fetch();
    gaim::SnakePoint& point = *s.pts[j];
    if (point.dying) {
      ++dying_seen;
      point.da = std::min(1.0, point.da + kTailFadeRate * vfr);
      // A fully faded point stays while it is among the first three dying ones; from the fourth on
      // it goes to the pool.
      if (point.da >= 1 && dying_seen > kDyingPointsKept) {
        point.dying = false;
        links_.world.points_dp.add(std::move(s.pts[j]));
        s.pts.erase(s.pts.begin() + j);
        continue;
      }
    }
    point.rings.consume(vfrb);
  }
}

void Motion::fadeIn(double& fr, double& rad, double rate) const {
  fr += rate * links_.clock.vfr / kFadeInTicks;
  if (fr >= 1) {
    fr = 1;
    rad = 1;
  } else {
    // A cosine ease, then 66 percent of the way to the same ease applied again: fr 0.25 gives
    // 0.146, eased again 0.052, so rad becomes about 0.084.
    rad = 0.5 * (1 - std::cos(kPi * fr));
    rad += (0.5 * (1 - std::cos(kPi * rad)) - rad) * 0.66;
  }
}

void Motion::movePreys() {
  const double vfr = links_.clock.vfr;
  const int vfrb = links_.clock.vfrb;
  const Tables& t = links_.tables;
  auto& preys = links_.world.preys;
  for (int i = static_cast<int>(preys.size()) - 1; i >= 0; --i) {
    gaim::Prey& p = *preys[i];
    const double mang = links_.world.mamu2 * vfr;
    const double csp = p.sp * vfr / 4;
    if (vfrb > 0) p.ring.consume(vfrb);
    turn(p.ang, p.wang, p.dir, mang);
    const int index = Tables::angleIndex(p.ang);
    p.xx += t.angx[index] * csp;
    p.yy += t.angy[index] * csp;
    if (p.eaten) {
      p.fr = std::min(kEatenPreyFadeLimit, p.fr + vfr / kFadeInTicks);
      p.eaten_fr += vfr / kEatenGlideTicks;
      // With the eater gone there is nothing left to glide to, so the prey leaves at once.
      if (p.eaten_fr >= 1 || p.eaten_by.expired()) {
        links_.world.removePrey(i);
        continue;
      }
      p.rad = 1 - p.eaten_fr * p.eaten_fr * p.eaten_fr;
    } else if (p.fr != 1) {
      fadeIn(p.fr, p.rad, 1);
    }
  }
}

void Motion::wiggle(gaim::Food& f, double weight) const {
  if (!links_.prefs.wiggling_food) return;
  const std::array<double, 2>& step = links_.tables.angxy7[Tables::angleIndex(f.wsp * f.gfr)];
  // Adds to rx and ry, so the caller must first set them from the food's place; adding to last
  // frame's values would make the food drift.
  f.rx += step[0] * weight;
  f.ry += step[1] * weight;
}

void Motion::fetchFoodAhead(int i) const {
  const auto& foods = links_.world.foods;
  if (i >= kFoodRecordAhead) {
    const auto* record = reinterpret_cast<const char*>(foods[i - kFoodRecordAhead].get());
    for (std::size_t at = 0; at < sizeof(gaim::Food); at += kCacheLine) {
      __builtin_prefetch(record + at);
    }
  }
  if (i >= kFoodWiggleAhead && links_.prefs.wiggling_food) {
    const gaim::Food& f = *foods[i - kFoodWiggleAhead];
    const double gfr = f.gfr + links_.clock.vfr * f.gr;  // Its phase once moveFoods moved it.
    __builtin_prefetch(&links_.tables.angxy7[Tables::angleIndex(f.wsp * gfr)]);
  }
}

void Motion::moveFoods() {
  const double vfr = links_.clock.vfr;
  const Tables& t = links_.tables;
  World& world = links_.world;
  for (int i = world.foodsCm1(); i >= 0; --i) {
    if (i > world.foodsCm1()) continue;  // A callback emptied the list.
    fetchFoodAhead(i);
    gaim::Food& f = *world.foods[i];
    f.gfr += vfr * f.gr;
    if (f.eaten) {
      f.eaten_fr += vfr / kEatenGlideTicks;
      const SnakePtr eater = f.eaten_by.lock();
      if (f.eaten_fr >= 1 || !eater) {
        const bool own = eater && eater == world.snake;
        // Copied first, because f must not be read once removeFood has taken the food out.
        const double size = f.sz;
        world.removeFood(i);
        if (own) on_own_food_eaten(size);
        continue;
      }
      const double e = f.eaten_fr;
      const double e2 = e * e;
      // Shrinks from lrrad, the radius last set while the food was uneaten: halfway through the
      // glide 7/8 of it is left.
      f.rad = f.lrrad * (1 - e2 * e);
      const int index = Tables::angleIndex(eater->ang + eater->fa());
      // The point aimed at draws in from 43 units ahead of the eater to 0. Halfway, e2 is 0.25,
      // the reach is (43 - 6) * 0.75 = 27.75, and the food has covered a quarter of the way.
      const double reach = (43 - 24 * e2) * (1 - e2);
      const double mouth_x = eater->xx + eater->fx() + t.angx[index] * reach;
      const double mouth_y = eater->yy + eater->fy() + t.angy[index] * reach;
      f.rx = f.xx + (mouth_x - f.xx) * e2;
      f.ry = f.yy + (mouth_y - f.yy) * e2;
      wiggle(f, 1 - e);
      on_food_placed(f);
    } else {
      if (f.fr != 1) fadeIn(f.fr, f.rad, f.rsp);
      f.rx = f.xx;
      f.ry = f.yy;
      wiggle(f, 1);
      on_food_placed(f);
      f.lrrad = f.rad;
    }
  }
}

}  // namespace core
