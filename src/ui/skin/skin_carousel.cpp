#include "ui/skin/skin_carousel.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "zembo/reversed.hpp"

namespace ui {
namespace {

constexpr double kPointStep = 10;         // Between two body points, world units.
constexpr double kCameraBack = 38 * 5.2;  // The camera stands this far behind the heads.
constexpr double kRecycleReach = 800;     // A sample beyond this is moved to the other end.
constexpr double kWaveRate = 23;          // Ticks per radian of the swimming wave.
constexpr double kWaveAmplitude = 15;     // World units at the tail.
constexpr double kSpeed = 4.8;
constexpr double kLength = 29;
constexpr double kSpacing = 21;
constexpr double kPupil = 1.66;
constexpr double kPicked = 1;      // Scale of the selected sample.
constexpr double kUnpicked = 0.5;  // Scale of the others.
constexpr double kAway = -0.01;    // What the others ease toward while builder or picker shows.
constexpr double kSmallest = 0.01;
constexpr double kFlickMs = 160;  // A shorter touch that did not change the pick is a flick.
constexpr double kFlickSpeed = 0.3;
constexpr double kSettleMs = 333;  // The nearest sample is picked this long after a touch.

}  // namespace

int wrapCarouselNumber(int n) {
  if (n < 0) return n + SkinCarousel::kNumbers;
  if (n >= SkinCarousel::kNumbers) return n - SkinCarousel::kNumbers;
  return n;
}

std::optional<int> storedSkinNumber(const core::Settings& settings) {
  // The same reading as the game's start and the login, so the screen opens on what is worn.
  // The carousel holds no preset from 66 on (its 66 is the custom slot), and those presets are
  // all the palette colour of their number modulo 9, as are the presets 0 to 8.
  const std::optional<int> n = settings.skinNumber();
  if (n && *n >= SkinCarousel::kCustomSlot) return *n % 9;
  return n;
}

bool SkinCarousel::hasCustom() const { return links_.skin.custom_skin.has_value(); }

void SkinCarousel::dress(gaim::Snake& sample, int n) {
  if (n == kCustomSlot && hasCustom()) {
    links_.wardrobe.setSkin(sample, n, *links_.skin.custom_skin);
  } else {
    links_.wardrobe.setSkin(sample, n, {});
  }
}

void SkinCarousel::fill(int n, double accessory) {
  core::World& world = links_.world;
  cs_sks.clear();
  cs_ssk.reset();
  cs_nssk.reset();
  cs_vy = cs_avy = 0;
  cs_sch = cs_dss = false;
  const double middle = world.grd / 2;
  int number = n - 8;
  for (int k = -8; k < kSamples - 8; ++k) {
    std::vector<core::PointPtr> points;
    points.reserve(kPoints);
    for (int j = kPoints; j >= 1; --j) {
      core::PointPtr p = world.newPoint(middle - kPointStep * j, middle + kGap * k);
      p->smu = 1;
      p->ltn = 1;
      p->da = 0;
      p->dying = false;
      p->ebx = kPointStep;
      p->eby = 0;
      points.push_back(std::move(p));
    }
    number = wrapCarouselNumber(number);
    if (number == kCustomSlot && !hasCustom()) number = 0;
    const bool custom = number == kCustomSlot;
    const std::span<const std::uint8_t> bytes =
        custom ? std::span<const std::uint8_t>(*links_.skin.custom_skin)
               : std::span<const std::uint8_t>();
    core::SnakePtr s =
        world.newSnake(k + 9, middle, middle + kGap * k, number, 0, std::move(points), bytes);
    ++number;
    s->csi = k + 8;
    s->csy = kGap * k;
    s->csfr = 0;
    s->cssc = k == 0 ? kPicked : kUnpicked;
    s->accessory = accessory;
    s->nick.clear();
    s->wang = s->eang = s->ang = 0;
    s->sp = kSpeed;
    s->spang = std::min(1.0, kSpeed / world.spangdv);
    s->sc = s->sc13 = s->scang = 1;
    s->normal_speed = s->ssp = world.nsp1 + world.nsp2;
    s->fsp = s->ssp + 0.1;
    s->lsz = kLength;
    s->sep = s->wsep = kSpacing;
    world.snl(*s);
    s->alive_amt = 1;
    s->rex = kPupil;
    cs_sks.push_back(s);
  }
  centreOn(n);
  view_csx = middle - kCameraBack;
  view_csy = middle;
}

void SkinCarousel::centreOn(int n) {
  // Without a custom skin the slot 66 is skipped, so a row that wraps past it shows n one place
  // above the middle: the sample that shows n is picked and the row moved to put it there.
  core::SnakePtr picked = cs_sks[kSamples / 2];
  for (const core::SnakePtr& s : cs_sks) {
    if (s->rcv == n && s->cusk == (n == kCustomSlot && hasCustom())) picked = s;
  }
  const double shift = picked->csy;
  for (const core::SnakePtr& s : cs_sks) s->csy -= shift;
  select(picked);
}

void SkinCarousel::select(const core::SnakePtr& sample) {
  cs_ssk = sample;
  links_.world.snake = sample;
}

void SkinCarousel::clear() {
  cs_sks.clear();
  cs_ssk.reset();
  cs_nssk.reset();
  cs_vy = cs_avy = 0;
}

void SkinCarousel::adjustSkinSnakes() {
  const double vfr = links_.frame_clock.vfr;
  const double middle = links_.world.grd / 2;
  for (const core::SnakePtr& s : links_.world.snakes) {
    s->csfr += vfr / kWaveRate;
    const int n = static_cast<int>(s->pts.size());
    const double pull = 1 - s->cssc;
    const double centre_x = middle - 5.0 * n;
    const double centre_y = middle + s->csy;
    for (int i = 0; i < n; ++i) {
      const double share = static_cast<double>(i) / n;
      double x = middle - (n - i) * kPointStep;
      double y = middle + s->csy +
                 std::cos(s->csfr + i / 4.0) * kWaveAmplitude * (0.8 + 0.2 * (1 - share));
      x += (centre_x - x) * pull;
      y += (centre_y - y) * pull;
      s->pts[i]->xx = x;
      s->pts[i]->yy = y;
    }
    s->sc = s->cssc;
    if (n >= 2) {
      const gaim::SnakePoint& head = *s->pts[n - 1];
      const gaim::SnakePoint& before = *s->pts[n - 2];
      s->xx = head.xx;
      s->yy = head.yy;
      s->ang = std::atan2(head.yy - before.yy, head.xx - before.xx);
      s->eang = s->ehang = s->wehang = s->ang;
    }
  }
  recycle();
}

void SkinCarousel::recycle() {
  if (cs_sks.empty()) return;
  bool moved = false;
  // One sample per pass: a fast scroll may carry several past the reach in one frame.
  for (int pass = 0; pass < kSamples && recycleOne(); ++pass) moved = true;
  if (moved) renumber();
}

bool SkinCarousel::recycleOne() {
  for (std::size_t i = 0; i < cs_sks.size(); ++i) {
    core::SnakePtr s = cs_sks[i];
    if (s->csy < -kRecycleReach) {
      cs_sks.erase(cs_sks.begin() + static_cast<std::ptrdiff_t>(i));
      const gaim::Snake& last = *cs_sks.back();
      s->csy = last.csy + kGap;
      const int number = last.rcv >= kCustomSlot ? 0 : last.rcv + 1;
      s->yy = links_.world.grd / 2 + s->csy;
      dress(*s, number);
      cs_sks.push_back(s);
      return true;
    }
    if (s->csy > kRecycleReach) {
      cs_sks.erase(cs_sks.begin() + static_cast<std::ptrdiff_t>(i));
      const gaim::Snake& first = *cs_sks.front();
      s->csy = first.csy - kGap;
      const int number = first.rcv <= 0 ? kCustomSlot : first.rcv - 1;
      s->yy = links_.world.grd / 2 + s->csy;
      dress(*s, number);
      cs_sks.insert(cs_sks.begin(), s);
      return true;
    }
  }
  return false;
}

void SkinCarousel::renumber() {
  for (std::size_t i = 0; i < cs_sks.size(); ++i) cs_sks[i]->csi = static_cast<int>(i);
  for (std::size_t i = cs_sks.size() - 1; i-- > 0;) cs_sks[i]->csy = cs_sks[i + 1]->csy - kGap;
}

void SkinCarousel::step() {
  // The blend back to the menu resets the world before the screen's fade ends: the samples
  // are then pooled records, and the own snake must not point at one again.
  if (links_.world.snakes.empty()) {
    clear();
    return;
  }
  const core::Tables& t = links_.tables;
  const int vfrb = links_.frame_clock.vfrb;
  const bool pressed = links_.buttons.current_down_btn != nullptr;
  const bool touching = !links_.touches.current_touches.empty();
  if (!touching || pressed) {
    cs_avy *= t.m925[vfrb];
    cs_vy = cs_avy;
  }
  const double now = links_.clock.now();
  if (!links_.state.ending_skin && !pressed && !cs_dss &&
      (touching || now - cs_up_tm < kSettleMs)) {
    core::SnakePtr nearest;
    double best = 0;
    for (const core::SnakePtr& snake : zembo::reversed(links_.world.snakes)) {
      const double d = std::abs(snake->csy);
      if (!nearest || d < best) {
        nearest = snake;
        best = d;
      }
    }
    cs_nssk = nearest;
    if (nearest && nearest != cs_ssk) {
      select(nearest);
      cs_sch = true;
    }
  }
  if (cs_ssk) {
    cs_avy *= t.m925[vfrb];
    cs_avy -= cs_ssk->csy * t.p025[vfrb];
  }
  const bool away = links_.skin.subScreenSteady();
  for (const core::SnakePtr& s : cs_sks) {
    if (s == cs_ssk) {
      s->cssc += (kPicked - s->cssc) * t.p12[vfrb];
    } else if (away) {
      s->cssc = std::max(kSmallest, s->cssc + (kAway - s->cssc) * t.p08[vfrb]);
    } else {
      s->cssc += (kUnpicked - s->cssc) * t.p08[vfrb];
    }
    s->csy += cs_vy;
  }
  adjustSkinSnakes();
  if (touching && !pressed) {
    cs_avy += (cs_vy - cs_avy) * t.p12[vfrb];
    cs_vy = 0;
  }
  links_.view.view_xx -= links_.frame_clock.vfr;
}

void SkinCarousel::recentre(int n) {
  // The row stands at its even places and the pick is pulled to the centre by the frame step,
  // so one that the skipped slot 66 put a place higher glides in.
  int number = n - 8;
  for (std::size_t i = 0; i < cs_sks.size(); ++i) {
    number = wrapCarouselNumber(number);
    if (number == kCustomSlot && !hasCustom()) number = 0;
    gaim::Snake& s = *cs_sks[i];
    s.csy = kGap * (static_cast<double>(i) - 8);
    dress(s, number);
    if (number == n) select(cs_sks[i]);
    ++number;
  }
  cs_vy = cs_avy = 0;
}

void SkinCarousel::touchesChanged(int phase, const input::TouchesSummary& touches) {
  const core::GameState& state = links_.state;
  if (!state.choosing_skin || state.ending_skin || links_.buttons.current_down_btn ||
      links_.skin.subScreenOpen()) {
    return;
  }
  const double now = links_.clock.now();
  if (phase == 1 && touches.count == 1) {
    cs_sch = cs_dss = false;
    cs_down_tm = now;
  }
  if (phase == 4) {
    cs_up_tm = now;
    if (!cs_sch && cs_up_tm - cs_down_tm < kFlickMs && cs_ssk && !cs_sks.empty()) {
      const auto at = std::find(cs_sks.begin(), cs_sks.end(), cs_ssk);
      if (at != cs_sks.end()) {
        const std::size_t i = static_cast<std::size_t>(at - cs_sks.begin());
        const std::size_t count = cs_sks.size();
        if (cs_avy < -kFlickSpeed) {
          select(cs_sks[(i + 1) % count]);
          cs_dss = true;
        } else if (cs_avy > kFlickSpeed) {
          select(cs_sks[(i + count - 1) % count]);
          cs_dss = true;
        }
      }
    }
    cs_sch = false;
  }
  if (touches.mean_dy != 0) {
    cs_vy += touches.mean_dy / links_.screen.force_game_scale * links_.view.gsc;
  }
}

}  // namespace ui
