/*
 * Runs a complete game on the device against bots. Each frame step steers the own snake, may add a
 * food and ramps boost speeds, while a slower world step handles eating, boost costs and the bots'
 * decisions. Head movement itself happens in Motion; afterHeadAdvance follows it and decides
 * whether the snake dies or grows. The two halves share the body boxes, which step builds and
 * stamps with the tick clock, and the collision tests use them only while that stamp still
 * matches.
 */
#include "core/offline_game.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/words.hpp"
#include "zembo/mod.hpp"
#include "zembo/to_int.hpp"

namespace core {
namespace {

constexpr double kPi2 = Tables::pi2;
constexpr double kOfflineGrd = 21600;
constexpr double kBorderShare = 0.98;
constexpr int kOfflineMscps = 411;
constexpr int kOwnId = 1;
constexpr double kStartRank = 500;
constexpr int kFirstFoodTries = 100;
constexpr double kFirstFoodSpread = 1600;
constexpr int kMostFoods = 150;
constexpr int kFewFoods = 25;
constexpr double kFarFood = 1600;
constexpr double kWorldStepMs = 25;
constexpr double kBoostCostMs = 150;
constexpr double kDeathFoodRadius = 16;

bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Whether the pieces a-b and c-d cross (both bounds included).
bool crosses(double ax, double ay, double bx, double by, double cx, double cy, double dx,
             double dy) {
  const double a1 = by - ay;
  const double b1 = ax - bx;
  const double c1 = a1 * ax + b1 * ay;
  const double a2 = dy - cy;
  const double b2 = cx - dx;
  const double c2 = a2 * cx + b2 * cy;
  const double det = a1 * b2 - a2 * b1;
  // Both pieces are held as lines a*x + b*y = c and solved by determinants: (0,0)-(2,2) and
  // (0,2)-(2,0) give det -8 and the point (1,1). Parallel or zero-length pieces give det 0 and
  // count as not crossing.
  if (det == 0) return false;
  const double x = (b2 * c1 - b1 * c2) / det;
  const double y = (a1 * c2 - a2 * c1) / det;
  return within(x, ax, bx) && within(y, ay, by) && within(x, cx, dx) && within(y, cy, dy);
}

}  // namespace

void OfflineGame::start(const OfflineStart& start) {
  // Comes first because it empties the world and clears single_player; that flag can therefore be
  // set only further down.
  links_.lifecycle.resetGame();
  setUpWorld();
  on_world_set_up();
  links_.lifecycle.setPlaying(true, true);
  links_.state.single_player = true;

  World& world = links_.world;
  world.rank = kStartRank;
  world.snake_count = 500 + zembo::toInt(std::floor(random_.next() * 32 - 16));

  const PlayerNick nick = playerNick(start.nick_txs, start.is_android);
  if (nick.hidden_skin_code) links_.settings.setSo("snakercv", std::string("42"), links_.clock.ctm);
  if (nick.hides_leaderboard) on_hide_leaderboard();
  links_.bots.my_nick = nick.my_nick;

  const auto stored_skin = links_.settings.skinNumber();
  const int skin = stored_skin ? *stored_skin : zembo::toInt(random_.next() * 9);
  std::optional<std::vector<std::uint8_t>> custom;
  if (links_.settings.isSet("want_custom_skin")) custom = links_.settings.bytes("custom_skin2");
  const auto accessory = links_.settings.cosmeticNumber();
  makeOwnSnake(skin, custom, accessory ? *accessory : -1);
  laySomeFood();
  links_.bots.setPlayer(links_.bots.my_nick, skin % 9);
  on_started(*world.snake);
}

void OfflineGame::setUpWorld() {
  World& w = links_.world;
  w.grd = kOfflineGrd;
  // 0.98 * 21600 = 21168 units, while positions are measured from the centre at (grd, grd).
  w.setBorder(kBorderShare * w.grd);
  w.sector_size = 450;
  w.ssd256 = 450.0 / 256;
  w.minimap_size_multval = 102;
  w.spangdv = 4.8;
  w.nsp1 = 5.39;
  w.nsp2 = 0.4;
  w.nsp3 = 14;
  w.mamu = 0.033;
  w.mamu2 = 0.028;
  w.cst = 0.43;
  w.recalcSepMults();
  w.setMscps(kOfflineMscps);
}

void OfflineGame::makeOwnSnake(int skin, const std::optional<std::vector<std::uint8_t>>& custom,
                               double accessory) {
  World& world = links_.world;
  const double heading = random_.next() * kPi2;
  const double x = world.grd;
  const double y = world.grd;
  const double back_x = -std::cos(heading) * world.default_msl;
  const double back_y = -std::sin(heading) * world.default_msl;
  std::vector<PointPtr> points;
  // Points run from tail to head, so the one two segments behind the head goes in first. The head
  // itself is xx, yy and not a point of the list.
  points.push_back(world.newPoint(x + 2 * back_x, y + 2 * back_y));
  points.push_back(world.newPoint(x + back_x, y + back_y));
  points[0]->smu = world.smus[1];
  points[1]->smu = world.smus[0];
  const std::vector<std::uint8_t> bytes = custom.value_or(std::vector<std::uint8_t>{});
  SnakePtr own = world.newSnake(kOwnId, x, y, skin, heading, std::move(points), bytes);
  links_.view.view_xx = links_.view.lvx = x;
  links_.view.view_yy = links_.view.lvy = y;
  world.snake = own;
  own->nick = links_.bots.my_nick;
  own->accessory = accessory;
  own->eang = own->wang = heading;
  own->sp = world.nsp1;
  own->spang = std::min(1.0, own->sp / world.spangdv);
  own->fam = 0;
  world.sizeRefresh(*own);
  own->sep = own->wsep;
  world.snl(*own);
}

double OfflineGame::distanceFromCentre(double x, double y) const {
  const double grd = links_.world.grd;
  return std::sqrt((x - grd) * (x - grd) + (y - grd) * (y - grd));
}

bool OfflineGame::insideBorder(double x, double y) const {
  return distanceFromCentre(x, y) < links_.world.fluxGrd();
}

void OfflineGame::dropFood(double x, double y, double radius, bool fast, int colour) {
  World& w = links_.world;
  gaim::Food& food = w.newFood(0, x, y, radius, fast, colour);
  food.sx = zembo::toInt(x / w.sector_size);
  food.sy = zembo::toInt(y / w.sector_size);
}

void OfflineGame::laySomeFood() {
  const gaim::Snake& own = *links_.world.snake;
  for (int i = 0; i < kFirstFoodTries; ++i) {
    const int colour = zembo::toInt(random_.next() * 9);
    const double x = zembo::toInt(own.xx + kFirstFoodSpread * (random_.next() - 0.5));
    const double y = zembo::toInt(own.yy + kFirstFoodSpread * (random_.next() - 0.5));
    // A try that lands beyond the border is dropped and not repeated, so a start near the border
    // would lay fewer foods.
    if (insideBorder(x, y)) dropFood(x, y, 2 + std::pow(random_.next(), 2.5) * 14.5, false, colour);
  }
}

void OfflineGame::step(const Steering& steering) {
  // The steps below dereference world.snake, so without an own snake nothing runs.
  if (!links_.world.snake) return;
  steer(steering);
  spawnRoll();
  links_.bots.cull();
  links_.bots.updateLeaderboard();
  bool boxed = false;
  if (links_.clock.ctm - lspfmtm > kWorldStepMs) {
    // The next step is counted from this frame, so a stall brings one world step and not a run of
    // them. With frames 16 ms apart it runs on every second one.
    lspfmtm = links_.clock.ctm;
    worldStep();
    boxed = true;
  }
  boostRamps();
  // For the collision tests of this frame's motion. The world step's boxes still hold: since
  // it built them, only headings and speeds have changed.
  if (!boxed) boxes_.build(links_.world.snakes);
  // Ties the boxes to the present tick time. For the collision tests to use them, step has to run
  // after applyLag has advanced fr and before moveSnakes in the same frame.
  boxes_fr_ = links_.clock.fr;
}

void OfflineGame::steer(const Steering& steering) {
  // While the steering point rests, nothing is touched, so a turn under way goes on to its wanted
  // angle.
  if (steering.fings_xx == fings_lxx_ && steering.fings_yy == fings_lyy_) return;
  fings_lxx_ = steering.fings_xx;
  fings_lyy_ = steering.fings_yy;
  if (steering.playing_as_control_mode == 3) on_joystick(steering.twang);
  gaim::Snake& own = *links_.world.snake;
  own.eang = steering.twang;
  const double wanted = zembo::Mod::wrapTurn(steering.twang);
  const double turn = zembo::Mod::wrapHalf(wanted - own.ang);
  if (turn != 0) {
    // A negative difference picks 1, the downward direction of Motion::turn, and a positive one 2.
    own.dir = turn < 0 ? 1 : 2;
    own.wang = wanted;
  }
}

void OfflineGame::spawnRoll() {
  const double r = random_.next();
  const int last = links_.world.foodsCm1();
  // last is the highest index, so the rolls stop adding once 151 foods exist. Below index 25 the
  // wider bound of 0.3 applies, so a sparse field fills faster.
  if (last >= kMostFoods || !(last < kFewFoods ? r < 0.3 : r < 0.1)) return;
  const gaim::Snake& own = *links_.world.snake;
  const int colour = zembo::toInt(random_.next() * 9);
  const double angle = random_.next() * kPi2;
  // The small exponent pushes foods outwards: a draw of 0.5 gives 300 + 0.812 * 950, about 1072
  // units from the head. The exponent 2.5 of the radius works the other way and favours small
  // foods: 0.5 gives about 4.6.
  const double distance = 300 + std::pow(random_.next(), 0.3) * 950;
  const double x = zembo::toInt(own.xx + std::cos(angle) * distance);
  const double y = zembo::toInt(own.yy + std::sin(angle) * distance);
  if (insideBorder(x, y)) dropFood(x, y, 2 + std::pow(random_.next(), 2.5) * 14.5, false, colour);
}

void OfflineGame::worldStep() {
  World& world = links_.world;
  const gaim::Snake& own = *world.snake;
  for (int i = world.foodsCm1(); i >= 0; --i) {
    const gaim::Food& food = *world.foods[i];
    if (std::abs(food.xx - own.xx) >= kFarFood || std::abs(food.yy - own.yy) >= kFarFood) {
      world.removeFood(i);
    }
  }
  // The sectors hand out indices into world.foods, so the far foods must be gone before this
  // build. Eating afterwards only marks foods and leaves them in their places.
  food_sectors_.build(world.foods);
  for (int i = static_cast<int>(world.snakes.size()) - 1; i >= 0; --i) {
    const SnakePtr snake = world.snakes[i];
    if (!snake->dead && !snake->collided) eatAndBoost(snake);
  }
  links_.bots.spawn();
  // Built after eating and spawning, so that the bots judge the bodies as they now stand.
  boxes_.build(world.snakes);
  links_.bots.think(boxes_);
}

void OfflineGame::eatAndBoost(const SnakePtr& snake) {
  gaim::Snake& s = *snake;
  World& world = links_.world;
  const Tables& t = links_.tables;
  const int index = Tables::angleIndex(s.ang);
  // The mouth lies further ahead for a bigger or faster snake: lsz 50 at speed 4.8 gives 18 + 31 =
  // 49 units.
  const double lead = (0.36 * s.lsz + 31) * s.sp / 4.8;
  const double mouth_x = s.xx + t.angx[index] * lead;
  const double mouth_y = s.yy + t.angy[index] * lead;
  const double reach = 70 * s.sc13;
  // The squared radius of the real reach: at sc13 1 the food must lie less than 40 units away. The
  // 70 above only bounds the sector lookup and the quick test by axis.
  const double reach2 = 1600 * s.sc13;
  const int top = world.mscps - 1;
  // Which foods the mouth reaches does not hang on the order they are eaten in, but the growth
  // does: they are eaten from the list's end, as a scan of the whole list eats them.
  bites_.clear();
  for (const int i : food_sectors_.near(world.foods, mouth_x, mouth_y, reach)) {
    const gaim::Food& food = *world.foods[static_cast<std::size_t>(i)];
    if (food.eaten) continue;
    const double dx = food.xx - mouth_x;
    const double dy = food.yy - mouth_y;
    if (std::abs(dx) > reach || std::abs(dy) > reach || dx * dx + dy * dy >= reach2) continue;
    bites_.push_back(i);
  }
  std::sort(bites_.begin(), bites_.end(), std::greater<>());
  for (const int i : bites_) {
    gaim::Food& food = *world.foods[static_cast<std::size_t>(i)];
    // The mark keeps another mouth from taking the same food during its glide; Motion::moveFoods
    // removes it when the glide ends.
    food.eaten = true;
    food.eaten_by = snake;
    food.eaten_fr = 0;
    const double r = food.server_rad;
    // fam is the part of a segment gained so far, and grow turns each full 1 into a segment. The
    // gain rises with the square of the radius: at fmlt 1, radius 10 adds 2500 / 7845, about 0.32.
    // The index is capped at mscps - 1.
    s.fam += world.fmlt(std::min(zembo::toInt(s.sct + s.fam), top)) * r * r * 25 / 7845;
    world.snl(s);
  }

  const double now = links_.clock.ctm;
  if (!s.accelerating || now - s.last_poop_tm <= kBoostCostMs) return;
  s.last_poop_tm = now;
  // This condition governs only the food left behind; the cost below is charged either way.
  if (s.sct > 2 || s.fam >= 0.14) {
    const int tail = World::firstLivePoint(s);
    if (tail >= 0) {
      const double x = zembo::toInt(s.pts[tail]->xx);
      const double y = zembo::toInt(s.pts[tail]->yy);
      if (insideBorder(x, y)) {
        const double radius = 3 + std::pow(random_.next(), 2.5);
        dropFood(x, y, radius, true, zembo::toInt(random_.next() * 9));
      }
    }
  }
  s.fam -= 0.16 * world.fmlt(std::min(zembo::toInt(s.sct + s.fam), top));
  if (s.fam <= 0) {
    // At two segments there is nothing left to give up, so the boost ends with fam at 0.
    if (s.sct == 2) {
      s.fam = 0;
      s.accelerating = false;
    } else {
      // Breaks one segment into fam: with fam 0.05 and a cost of 0.16 the rest is -0.11, which
      // becomes about 0.89 while sct drops by one. The addend just under 1 keeps fam below 1 even
      // from exactly 0, so grow does not hand the segment straight back.
      s.fam += 0.999999999;
      const int tail = World::firstLivePoint(s);
      if (tail >= 0) s.pts[tail]->dying = true;
      s.sct -= 1;
      world.sizeRefresh(s);
    }
  }
  world.snl(s);
}

void OfflineGame::boostRamps() const {
  const World& world = links_.world;
  const double vfr = links_.clock.vfr;
  for (const SnakePtr& snake : world.snakes) {
    gaim::Snake& s = *snake;
    // Bigger snakes ramp more slowly: k is 1 at sc 1 and 1.61 at sc 3. At sc 1 a full ramp takes
    // about 67 ticks up and 50 down.
    const double k = 1 + 0.305 * (s.sc - 1);
    bool changed = false;
    if (s.accelerating && s.acceleration_amount < 0.9999) {
      s.acceleration_amount = std::min(1.0, s.acceleration_amount + 0.015 * vfr / k);
      changed = true;
    } else if (!s.accelerating && s.acceleration_amount > 0) {
      s.acceleration_amount = std::max(0.0, s.acceleration_amount - 0.02 * vfr / k);
      changed = true;
    }
    if (changed) {
      // Blends linearly between the normal speed and nsp3: a normal speed of 5 and nsp3 of 14 give
      // 9.5 at half boost.
      s.sp = s.normal_speed + (world.nsp3 - s.normal_speed) * s.acceleration_amount;
      s.spang = std::min(1.0, s.sp / world.spangdv);
    }
  }
}

void OfflineGame::afterHeadAdvance(const SnakePtr& snake) {
  gaim::Snake& s = *snake;
  collides(s);
  // The verdict is read from s.collided, which collides sets on a hit. A dying snake returns
  // before grow, so it gets no new point.
  if (s.collided || distanceFromCentre(s.xx, s.yy) > links_.world.fluxGrd()) {
    die(snake);
    return;
  }
  grow(s);
}

bool OfflineGame::collides(gaim::Snake& s) {
  World& world = links_.world;
  const Tables& t = links_.tables;
  const int index = Tables::angleIndex(s.ang);
  const double ux = t.angx[index];
  const double uy = t.angy[index];
  const double tip_x = s.xx + ux * s.sc * World::kHeadHalfWidth;
  const double tip_y = s.yy + uy * s.sc * World::kHeadHalfWidth;
  // Without a remembered tip the path starts 0.01 beside the present one, and ltipx and ltipy are
  // not read before they have been set.
  double from_x = tip_x + 0.01;
  double from_y = tip_y + 0.01;
  if (s.hlt) {
    from_x = s.ltipx;
    from_y = s.ltipy;
  }
  // Stored before any test, so that every way out leaves the next call a start for its path. Other
  // heads also read this tip as the front end of this body.
  s.hlt = true;
  s.ltipx = tip_x;
  s.ltipy = tip_y;

  const bool boxed_now = boxes_fr_ == links_.clock.fr;
  for (int i = static_cast<int>(world.snakes.size()) - 1; i >= 0; --i) {
    gaim::Snake& other = *world.snakes[i];
    if (&other == &s || other.dead || other.collided) continue;
    const double box = 3.666 * (s.sc + other.sc) * World::kHeadHalfWidth;
    const BodyBoxes::Boxed* boxed = boxed_now ? boxes_.find(other, i) : nullptr;
    if (boxed != nullptr && !boxed->mayReach(tip_x, tip_y, box)) continue;
    const double close = 0.975 * other.sc * World::kHeadHalfWidth;
    // The path runs on past the tip by the other body's half width, since that body's points mark
    // its middle: reaching its side then already counts as a crossing.
    const double to_x = tip_x + ux * other.sc * World::kHeadHalfWidth;
    const double to_y = tip_y + uy * other.sc * World::kHeadHalfWidth;
    // crosses keeps to the bounds of both pieces, so a piece of the body can only be crossed
    // if it meets the rectangle of the tip's path.
    const BodyBoxes::Rect path{std::min(from_x, to_x), std::min(from_y, to_y),
                               std::max(from_x, to_x), std::max(from_y, to_y)};
    // The other body is walked from its remembered tip to its head and on through its points. Each
    // link tests the piece from the last place to the new one, so a stretch that is passed over
    // must still move last_x and last_y to its end.
    double last_x = other.ltipx;
    double last_y = other.ltipy;
    auto link = [&](double px, double py) {
      const double apart = std::max(std::abs(px - tip_x), std::abs(py - tip_y));
      bool hit = false;
      if (apart < box) {
        // Hits if the path crosses the piece or the tip lies within close of its end point. apart
        // is the larger of the two axis distances and never exceeds the true one (offsets 3 and 4
        // give 4 against 5), so it can rule out the circle without hypot.
        hit = crosses(from_x, from_y, to_x, to_y, last_x, last_y, px, py) ||
              (apart < close && std::hypot(px - tip_x, py - tip_y) < close);
      }
      last_x = px;
      last_y = py;
      return hit;
    };
    // A stretch past the first (whose first piece starts at the moving head) is passed over
    // when none of its points is within `box` of the tip, or none is within `close` and its
    // rectangle, which holds its pieces, misses the tip's path: then none of them can hit.
    auto pass = [&](const BodyBoxes::Rect& stretch, int place, const gaim::SnakePoint& end) {
      const double apart = stretch.apart(tip_x, tip_y);
      const bool apart_enough = apart >= box || (apart >= close && !stretch.meets(path));
      if (place == 0 || !apart_enough) return false;
      last_x = end.xx;
      last_y = end.yy;
      return true;
    };
    bool hit = link(other.xx, other.yy);
    if (!hit) {
      boxes_.walkLive(other, boxed, pass, [&](const gaim::SnakePoint& point, int) {
        hit = link(point.xx, point.yy);
        return hit;
      });
    }
    if (hit) {
      // Food and kill credit belong to a hit on another snake; the border case in afterHeadAdvance
      // does not pass through here.
      deathFood(s);
      ++other.kill_count;
      other.kill_count_changed = true;
      s.collided = true;
      return true;
    }
  }
  return false;
}

void OfflineGame::deathFood(const gaim::Snake& s) {
  double from_x = s.xx;
  double from_y = s.yy;
  auto drop = [this, &s](double x, double y) {
    const double fx = x + (random_.next() - 0.5) * s.lsz;
    const double fy = y + (random_.next() - 0.5) * s.lsz;
    dropFood(fx, fy, kDeathFoodRadius, true, zembo::toInt(random_.next() * 8));
  };
  // Goes from the head back to the first dying point and lays two foods per live point, one at the
  // near end of the piece and one at its middle, each scattered in proportion to lsz. Ten live
  // points leave 20 foods.
  for (auto it = s.pts.rbegin(); it != s.pts.rend() && !(*it)->dying; ++it) {
    const gaim::SnakePoint& point = **it;
    drop(from_x, from_y);
    drop((from_x + point.xx) / 2, (from_y + point.yy) / 2);
    from_x = point.xx;
    from_y = point.yy;
  }
}

void OfflineGame::die(const SnakePtr& snake) {
  World& world = links_.world;
  gaim::Snake& s = *snake;
  // Several ids can share a slot, as only their low bits choose it, so it is cleared only if it
  // still holds this snake. This has to precede the change of id, which the slot is found by.
  if (s.id >= 0 && world.snakes_by_id[s.id & (World::kIds - 1)] == snake) {
    world.snakes_by_id[s.id & (World::kIds - 1)] = nullptr;
  }
  s.id = gaim::Snake::kGoneId;
  s.dead = true;
  s.dead_amt = 0;
  s.edir = 0;
  // dead takes over from here: the tests in this class that skip collided snakes skip dead ones as
  // well.
  s.collided = false;
  on_snake_died(s);
  if (snake == world.snake) {
    on_own_death();
    links_.lifecycle.endSinglePlayer();
  }
}

void OfflineGame::grow(gaim::Snake& s) {
  if (s.pts.empty()) return;
  World& world = links_.world;
  const gaim::SnakePoint& last = *s.pts.back();
  const double d = links_.tables.smallDistance(std::abs(s.xx - last.xx), std::abs(s.yy - last.yy));
  // A new point is due only when the head is a full segment length away from the newest one.
  if (d < s.msl) return;
  bool grew = false;
  // With a whole segment saved up, the new point lengthens the body. Otherwise the oldest live
  // point starts dying in exchange, so the body moves forward at the same length.
  if (s.fam >= 1) {
    s.fam -= 1;
    s.sct += 1;
    grew = true;
  } else {
    const int tail = World::firstLivePoint(s);
    if (tail >= 0) s.pts[tail]->dying = true;
  }
  PointPtr point = world.newPoint(s.xx, s.yy);
  // Keeps how far the segment overshot its nominal length: 44 units at msl 42 give about 1.05.
  point->ltn = d / s.msl;
  s.pts.push_back(std::move(point));
  world.tighten(s);
  if (boxes_fr_ == links_.clock.fr) boxes_.rebox(s);  // The later heads' tests of this motion.
  world.sizeRefresh(s);
  if (grew) world.snl(s);
}

}  // namespace core
