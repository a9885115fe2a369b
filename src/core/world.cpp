/*
 * Makes, sizes and retires the snakes, body points, foods and prey of a game, drawing on pools for
 * all but the prey. setMscps builds the tables that turn a part count into a length; sizeRefresh
 * and snl derive a snake's scale, speeds and length from its sct and fam. The spacing multipliers
 * follow from cst, so recalcSepMults has to run again after cst changes and before the next
 * tighten. Where a value glides on screen, the stored one jumps at once and a ring carries the
 * difference.
 */
#include "core/world.hpp"

#include <algorithm>
#include <cmath>

#include "zembo/to_int.hpp"

namespace core {
namespace {

constexpr double kWideEntry = 1.25;  // Entries this wide do not get the phone widening.
constexpr int kGrowthPadding = 2048;
constexpr int kFoodColours = 10;
constexpr int kSmucM3 = World::kSmuc - 3;  // smuc_m3: the last place consulted.
constexpr int kGapChannel = 2;             // The ltn correction of a body point's rings.

}  // namespace

// The objects behind `links` and the random source are held by reference, so they must outlive the
// World.
World::World(const Links& links, zembo::Random& random)
    : snakes_by_id(kIds), prev_snake_data(kIds), links_(links), random_(random) {
  recalcSepMults();
}

SnakePtr World::newSnake(int id, double x, double y, int skin, double angle,
                         std::vector<PointPtr> points, std::span<const std::uint8_t> custom) {
  SnakePtr s = snakes_dp.get();
  if (s) {
    // A reused snake keeps its drawn-segment cache, its antenna layout and its pattern (whose
    // custom entries setSkin gives back); everything else is that of a new snake. Its old body
    // points go back to their pool rather than being freed and made again.
    for (PointPtr& point : s->pts) points_dp.add(std::move(point));
    gaim::Snake kept;
    kept.segs = std::move(s->segs);
    kept.sgc = s->sgc;
    kept.antenna_shown = s->antenna_shown;
    kept.atx = s->atx;
    kept.aty = s->aty;
    kept.atvx = s->atvx;
    kept.atvy = s->atvy;
    kept.atax = s->atax;
    kept.atay = s->atay;
    kept.ssds = std::move(s->ssds);
    kept.static_ssds = s->static_ssds;
    *s = std::move(kept);
  } else {
    s = std::make_shared<gaim::Snake>();
  }
  s->id = id;
  s->xx = x;
  s->yy = y;
  s->accessory = -1;
  // The skin goes on before the spacing is worked out, because bsep depends on the first pattern
  // entry in ssds: an lm of 1.25 or more leaves bsep_mult_1 out.
  links_.wardrobe.setSkin(*s, skin, custom);
  s->fnfr = 0;
  s->na = 1;
  s->tsp = 0;
  s->sfr = 0;
  s->sc = 1;
  s->sc13 = 1;
  s->lsz = 29;
  s->ssp = nsp1 + nsp2 * s->sc;
  s->fsp = s->ssp + 0.1;
  s->msp = nsp3;
  const double first_lm = s->ssds->front()->lm;
  s->bsep = first_lm >= kWideEntry ? obsep * bsep_mult_2 : obsep * bsep_mult_1 * bsep_mult_2;
  s->sep = s->wsep = s->bsep;
  s->ehang = s->wehang = angle;
  s->msl = default_msl;
  s->fam = 0;
  s->rsc = 0;
  s->ang = s->eang = s->wang = angle;
  s->rex = s->rey = 0;
  s->sp = 2;
  s->pts = std::move(points);
  s->sct = static_cast<int>(s->pts.size());
  // A dying point at the tail stays in pts but is not counted: 10 points with a dying first one
  // give an sct of 9.
  if (!s->pts.empty() && s->pts.front()->dying) --s->sct;
  s->tl = s->sct + s->fam;
  s->cfl = s->tl - 0.6;
  s->scang = 1;
  s->normal_speed = nsp1 + nsp2 * s->sc;
  s->dead_amt = 0;
  s->alive_amt = 0;
  s->ltipx = x + std::cos(angle) * s->sc * kHeadHalfWidth;
  s->ltipy = y + std::sin(angle) * s->sc * kHeadHalfWidth;
  s->hlt = true;
  snakes.push_back(s);
  // The mask works because kIds is a power of two: id 65537 lands in slot 1.
  snakes_by_id[id & (kIds - 1)] = s;
  return s;
}

// References to a pooled snake need not expire, and once the record is reused they would name a
// different snake as the eater; so they are dropped here, before the pool gets it.
void World::addSnakeToDeadpool(SnakePtr snake) {
  // The snake is held throughout, so a reference to it has not expired and shares its owner; a
  // comparison of owners finds the same ones as locking each reference, without the locking.
  const auto eats = [&snake](const std::weak_ptr<gaim::Snake>& eater) {
    return !eater.owner_before(snake) && !snake.owner_before(eater);
  };
  for (const FoodPtr& food : foods) {
    if (eats(food->eaten_by)) food->eaten_by.reset();
  }
  for (const PreyPtr& prey : preys) {
    if (eats(prey->eaten_by)) prey->eaten_by.reset();
  }
  snakes_dp.add(std::move(snake));
}

PointPtr World::newPoint(double x, double y) {
  PointPtr point = points_dp.get();
  if (point) {
    point->rings.clear();
  } else {
    point = std::make_shared<gaim::SnakePoint>();
  }
  point->xx = x;
  point->yy = y;
  point->smu = 1;
  point->ltn = 1;
  point->da = 0;
  point->dying = false;
  return point;
}

gaim::Food& World::newFood(int id, double x, double y, double radius, bool fast, int colour) {
  FoodPtr food = foods_dp.get();
  if (food) {
    food->eaten_by.reset();
    food->eaten = false;
  } else {
    food = std::make_shared<gaim::Food>();
  }
  // The reference outlives the move into `foods`, since only the pointer moves and not the record.
  gaim::Food& f = *food;
  f.id = id;
  f.xx = f.rx = x;
  f.yy = f.ry = y;
  f.rsp = fast ? 2 : 1;
  // The second remainder brings negative colours into 0 to 9 too: -3 gives 7, and 12 gives 2.
  f.cv = ((colour % kFoodColours) + kFoodColours) % kFoodColours;
  f.server_rad = radius;
  f.sz = 0.9 * (3.6 + (radius - 1.3) * (radius - 1.3) / 23.5) / 16;
  f.rad = f.lrrad = 0.000001;
  f.fr = 0;
  f.gfr = random_.next() * 64;
  f.gr = 0.7 * (0.65 + 1.5 * f.sz);
  f.wsp = (2 * random_.next() - 1) * 0.0205;
  f.eaten_fr = 0;
  foods.push_back(std::move(food));
  ++nfps;
  return f;
}

// The swap avoids shifting the list, but a forward loop must look at `index` again: removing 1 of
// 5 foods puts the former number 4 there. A loop from the end needs no such care.
void World::removeFood(int index) {
  foods_dp.add(std::move(foods[index]));
  foods[index] = std::move(foods.back());
  foods.pop_back();
}

gaim::Prey& World::newPrey(int id, double x, double y, double size, int colour, int dir,
                           double wang, double ang, double speed) {
  auto prey = std::make_shared<gaim::Prey>();
  gaim::Prey& p = *prey;
  p.id = id;
  p.xx = x;
  p.yy = y;
  p.rad = 0.00001;
  p.sz = size;
  p.cv = ((colour % kFoodColours) + kFoodColours) % kFoodColours;
  p.dir = dir;
  p.wang = wang;
  p.ang = ang;
  p.sp = speed;
  p.fr = 0;
  p.cv2 = 0;  // One prey image per colour.
  p.eaten = false;
  p.eaten_fr = 0;
  preys.push_back(std::move(prey));
  return p;
}

// Prey have no pool, so the record is freed once nothing else holds it.
void World::removePrey(int index) {
  preys[index] = std::move(preys.back());
  preys.pop_back();
}

void World::setMscps(int n) {
  // A count below 1 would divide by zero and index before the tables; it changes nothing.
  if (n == mscps || n < 1) return;
  mscps = n;
  // More parts allow a wider zoom range: 360 parts give a minimum of 0.385 under the fixed maximum
  // of 0.7.
  links_.view.min_gsc = 0.35 + 0.35 / (n / 36.0);
  links_.view.max_gsc = 0.35 + 0.35;
  fmlts.assign(n + 1, 0);
  fpsls.assign(n + 1, 0);
  // With n = 4, fmlts[1] is 0.75 to the power 2.25, about 0.52, so the second part adds about 1.91
  // to fpsls where the first added 1.
  for (int i = 0; i < n; ++i) fmlts[i] = std::pow(1 - static_cast<double>(i) / n, 2.25);
  // The formula would give 0 at i = n, and the length methods divide by this entry.
  fmlts[n] = fmlts[n - 1];
  for (int i = 1; i <= n; ++i) fpsls[i] = fpsls[i - 1] + 1 / fmlts[i - 1];
  fmlts.insert(fmlts.end(), kGrowthPadding, fmlts.back());
  fpsls.insert(fpsls.end(), kGrowthPadding, fpsls.back());
  on_zoom_bounds_changed();
}

// Before setMscps has run the answer is 1, which keeps the division by it in shownLength defined.
double World::fmlt(int i) const {
  if (fmlts.empty()) return 1;
  return fmlts[std::clamp(i, 0, static_cast<int>(fmlts.size()) - 1)];
}

double World::fpsl(int i) const {
  if (fpsls.empty()) return 0;
  return fpsls[std::clamp(i, 0, static_cast<int>(fpsls.size()) - 1)];
}

// The length is continuous as a snake grows: below mscps, `parts` with fam 1 gives the same value
// as one more part with fam 0, because fpsls steps by 1 / fmlts.
int World::shownLength(int parts, double fam) const {
  return zembo::toInt((fpsl(parts) + fam / fmlt(parts) - 1) * 15 - 5);
}

int World::finalLength(const gaim::Snake& own) const {
  // Unlike the shown length's callers, which pass a count, this adds rsc to sct itself.
  const int parts = own.sct + own.rsc;
  return zembo::toInt(std::floor((fpsl(parts) + own.fam / fmlt(parts) - 1) * 15 - 5));
}

void World::sizeRefresh(gaim::Snake& s) const {
  // sc is 1 at 2 parts, 2 at 108, and stops at 6 from 532 parts on.
  s.sc = std::min(6.0, 1 + (s.sct - 2) / 106.0);
  s.sc13 = std::pow(s.sc, 1.3);
  s.lsz = 29 * s.sc;
  // Falls from 1 at sc 1 to about 0.15 at sc 6.
  s.scang = 0.13 + 0.87 * std::pow((7 - s.sc) / 6, 2);
  s.normal_speed = s.ssp = nsp1 + nsp2 * s.sc;
  s.fsp = s.ssp + 0.1;
  // bsep must already be set, as newSnake does; the view's mwsep is the lower limit.
  s.wsep = std::max(s.bsep * s.sc, links_.view.mwsep());
}

void World::snl(gaim::Snake& s) {
  // Taken before tl is overwritten, since the ring is loaded with the change and not with the new
  // length.
  const double old_tl = s.tl;
  s.tl = s.sct + std::min(1.0, s.fam);
  if (s.iiv) s.length_ring.load({s.tl - old_tl}, links_.tables.lfas);
  if (snake.get() == &s) on_own_length_changed();
}

// With cst 0.43 the first three places stay at 1, the next four fall through 0.8925, 0.785 and
// 0.6775 to 0.57, and the rest hold 0.57.
void World::recalcSepMults() {
  smus.assign(kSmuc, 1 - cst);
  for (int i = 0; i < 3; ++i) smus[i] = 1;
  for (int j = 0; j < 4; ++j) smus[3 + j] = 1 - cst * (j + 1) / 4;
}

// Points run tail first, so this walks from the head toward the tail. The three newest points stay
// put, and a snake of three or fewer is left alone.
void World::tighten(gaim::Snake& s) {
  const int count = static_cast<int>(s.pts.size());
  if (count - 3 < 1) return;
  const gaim::SnakePoint* anchor = s.pts[count - 3].get();
  int n = 0;
  int place = 3;
  for (int i = count - 4; i >= 0; --i) {
    if (i >= gaim::SnakePoint::kFetchAhead) s.pts[i - gaim::SnakePoint::kFetchAhead]->fetch();
    ++n;
    // The pull ramps up over four points in step with smus[3] to smus[6]: a quarter of cst first,
    // all of it from the fourth on.
    const double pull = n <= 4 ? cst * n / 4 : cst;
    gaim::SnakePoint& point = *s.pts[i];
    const double old_x = point.xx;
    const double old_y = point.yy;
    point.xx += (anchor->xx - point.xx) * pull;
    point.yy += (anchor->yy - point.yy) * pull;
    double smu_change = 0;
    if (point.smu != smus[place]) {
      smu_change = smus[place] - point.smu;
      point.smu = smus[place];
    }
    if (place < kSmucM3) ++place;
    if (s.iiv) loadTightening(point, {point.xx - old_x, point.yy - old_y, 0, smu_change});
    // The next point is pulled toward this one's new position, so the shifts build up along the
    // body; walking the other way would give another shape.
    anchor = &point;
  }
}

void World::loadTightening(gaim::SnakePoint& point, const std::array<double, 4>& jump) const {
  // The gap ring is not part of the jump: its drawn value runs on undisturbed.
  point.rings.loadAllBut(kGapChannel, jump, links_.tables.hfas);
}

// Ignored while a skin is being chosen. Offline the own snake gets the flag directly; in both
// modes the wish is kept in snake_wmd.
void World::setAcceleration(bool on) {
  if (links_.state.choosing_skin) return;
  if (links_.state.single_player && snake) snake->accelerating = on;
  snake_wmd = on;
}

// Filling the whole ring leaves no glide pending, so the radius is drawn at once, unlike in
// loadBorder.
void World::setBorder(double radius) {
  real_flux_grd = radius;
  border_ring.fill(radius);
}

void World::loadBorder(double radius) {
  real_flux_grd = radius;
  border_ring.loadTarget(radius, links_.tables.flxas);
}

void World::stepBorder(int vfrb) {
  if (vfrb > 0) border_ring.consumeTarget(vfrb, real_flux_grd);
}

// The records are dropped rather than pooled. The id table is filled with nulls, not cleared,
// because newSnake indexes it directly and needs all kIds slots. Constants and growth tables stay.
void World::reset() {
  snake.reset();
  snakes.clear();
  foods.clear();
  preys.clear();
  std::fill(snakes_by_id.begin(), snakes_by_id.end(), nullptr);
  rank = 0;
  snake_count = 0;
  snake_wmd = false;
}

int World::firstLivePoint(const gaim::Snake& s) {
  for (int i = 0; i < static_cast<int>(s.pts.size()); ++i) {
    if (!s.pts[i]->dying) return i;
  }
  return -1;
}

}  // namespace core
