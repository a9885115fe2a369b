// A whole stretch of offline play, steered by a simple script, at three frame rates.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "core/rig.hpp"

namespace {

// Thirty minutes of the rig's clock, not of real time: 108,000 frames at 60 a second.
constexpr double kPlayMs = 30 * 60 * 1000.0;

struct Tally {
  int games = 0;
  int border_deaths = 0;
  int collision_deaths = 0;
  int own_eats = 0;
  int boost_frames = 0;
  int leaderboards = 0;
};

// Every value a frame leaves is a number, and sct counts the live points. A NaN or an infinity
// anywhere makes its sum one too, so one test per record finds it.
::testing::AssertionResult worldIsSound(const rig::CoreRig& r) {
  // The live count is checked first, then the sum. Dying points stay out of the count but are part
  // of the sum, because they still move and fade.
  for (const auto& s : r.world.snakes) {
    int live = 0;
    double sum = 0;
    for (const auto& p : s->pts) {
      if (!p->dying) ++live;
      sum += p->xx + p->yy + p->fx() + p->fy() + p->fltn() + p->fsmu() + p->smu + p->ltn + p->da;
    }
    if (live != s->sct) {
      return ::testing::AssertionFailure() << "sct " << s->sct << " but " << live << " live points";
    }
    sum += s->xx + s->yy + s->ang + s->wang + s->eang + s->sp + s->spang + s->fam + s->tl + s->cfl +
           s->sc + s->sc13 + s->scang + s->wsep + s->fx() + s->fy() + s->fa() + s->fl() + s->tsp +
           s->ehang + s->rex + s->rey + s->acceleration_amount + s->dead_amt + s->alive_amt;
    // Infinities of opposite sign cannot cancel out here: their sum is NaN, which is not finite
    // either.
    if (!std::isfinite(sum))
      return ::testing::AssertionFailure() << "snake " << s->id << " holds NaN";
  }
  double sum = r.view.view_xx + r.view.view_yy + r.clock_.vfr + r.clock_.fr;
  for (const auto& f : r.world.foods) {
    sum += f->xx + f->yy + f->rx + f->ry + f->rad + f->fr + f->eaten_fr + f->sz + f->gfr;
  }
  if (!std::isfinite(sum)) return ::testing::AssertionFailure() << "a food or the view holds NaN";
  return ::testing::AssertionSuccess();
}

// Compares addresses, not contents. An object that is in the pool while the world still uses it
// could be handed out again and then be two things at once. The set keeps this to one pass over
// each list, and the first match ends it.
template <class T, class List>
::testing::AssertionResult apart(const gaim::Deadpool<T>& pool, const List& list,
                                 const char* what) {
  std::unordered_set<const void*> pooled;
  for (const auto& held : pool.held()) pooled.insert(held.get());
  for (const auto& item : list) {
    if (pooled.count(item.get()) != 0) {
      return ::testing::AssertionFailure() << "a " << what << " is both pooled and in the world";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult nothingTwice(const rig::CoreRig& r) {
  auto result = apart(r.world.snakes_dp, r.world.snakes, "snake");
  if (!result) return result;
  result = apart(r.world.foods_dp, r.world.foods, "food");
  if (!result) return result;
  // Points hang in their snakes and not in a list of the world, so they need a walk of their own.
  std::unordered_set<const void*> pooled;
  for (const auto& held : r.world.points_dp.held()) pooled.insert(held.get());
  for (const auto& s : r.world.snakes) {
    for (const auto& p : s->pts) {
      if (pooled.count(p.get()) != 0) {
        return ::testing::AssertionFailure() << "a body point is both pooled and in a snake";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The player: feeds on the nearest food, boosts when long, and every other game runs for the
// border; a feeding game that lasts a minute also turns for the border.
class Script {
 public:
  void steer(rig::CoreRig& r, const Tally& tally) {
    const auto& own = r.world.snake;
    if (!own || own->dead) return;
    const double played = r.clock_.ctm - r.state.gstm;
    // play() counts a game before it steers, so the first game is number 1 and feeds, and the
    // second runs for the border.
    const bool to_border = tally.games % 2 == 0 || played > 60000;
    double wanted = own->ang;
    if (to_border) {
      // Outward, pushed aside by every body point near the head.
      double x = own->xx - r.world.grd;
      double y = own->yy - r.world.grd;
      const double out = std::hypot(x, y);
      // Brings the way out to length 1. Within one unit of the centre there is no usable
      // direction, and the division could be by zero, so it takes heading 0.
      x = out < 1 ? 1 : x / out;
      y = out < 1 ? 0 : y / out;
      for (const auto& other : r.world.snakes) {
        if (other == own || other->dead) continue;
        for (const auto& p : other->pts) {
          const double dx = own->xx - p->xx;
          const double dy = own->yy - p->yy;
          const double d2 = dx * dx + dy * dy;
          // The push is 150 divided by the distance: 2 from a point 75 away, 0.5 at the edge of
          // 300, against 1 for the way out. The lower bound keeps the division away from zero.
          if (d2 < 300 * 300 && d2 > 1) {
            x += dx / d2 * 150;
            y += dy / d2 * 150;
          }
        }
      }
      // Looks for food in every eighth feeding frame. The counter goes up in this condition alone,
      // so frames spent running for the border do not count. With no food left to find, the snake
      // keeps its heading.
      wanted = std::atan2(y, x);
    } else if (++frames_ % 8 == 0) {
      double best = 1e18;
      for (const auto& f : r.world.foods) {
        const double d = std::hypot(f->xx - own->xx, f->yy - own->yy);
        if (!f->eaten && d < best) {
          best = d;
          wanted = std::atan2(f->yy - own->yy, f->xx - own->xx);
        }
      }
    } else {
      // The frames between leave the heading and the boost as they were set last.
      return;
    }
    r.steering.twang = wanted;
    r.steering.fings_xx = std::cos(wanted) * 100;
    r.steering.fings_yy = std::sin(wanted) * 100 + (frames_ % 2) * 1e-6;
    // One stretch of 200 feeding frames in three is a boost, for example frames 0 to 199 and 600
    // to 799, and just for a snake longer than 6. The world is told when the wish changes, not in
    // each frame.
    const bool boost = !to_border && own->sct > 6 && (frames_ / 200) % 3 == 0;
    if (boost != r.world.snake_wmd) r.world.setAcceleration(boost);
  }

 private:
  long frames_ = 0;
};

// The two digests differ in reach: digest samples the player's place and the numbers of foods and
// snakes, world_digest takes in the whole world.
struct Playthrough {
  Tally tally;
  std::uint64_t digest = 1469598103934665603ULL;
  std::uint64_t world_digest =
      1469598103934665603ULL;  ///< Every snake, point and food, bit for bit.
};

// Folds the exact bits of every snake, body point and food into `digest`, in the world's order.
void foldWorld(const rig::CoreRig& r, std::uint64_t& digest) {
  auto fold = [&digest](double v) {
    // Each step multiplies what came before, so the order of the values counts as well as the
    // values. The unsigned product may overflow, which simply wraps. Taking the bits makes even
    // 0.0 and -0.0 differ.
    digest = (digest ^ std::bit_cast<std::uint64_t>(v)) * 1099511628211ULL;
  };
  for (const auto& s : r.world.snakes) {
    for (double v : {static_cast<double>(s->id), s->xx, s->yy, s->ang, s->wang, s->sp, s->fam,
                     static_cast<double>(s->sct), static_cast<double>(s->kill_count),
                     static_cast<double>(s->dead), static_cast<double>(s->accelerating)}) {
      fold(v);
    }
    for (const auto& p : s->pts) {
      fold(p->xx);
      fold(p->yy);
      fold(static_cast<double>(p->dying));
    }
  }
  for (const auto& f : r.world.foods) {
    for (double v : {f->xx, f->yy, f->server_rad, static_cast<double>(f->eaten)}) fold(v);
  }
}

Playthrough play(std::uint64_t seed, double fps, double length_ms) {
  rig::CoreRig r(seed);
  Playthrough played;
  Tally& tally = played.tally;
  r.offline.on_snake_died = [&](const gaim::Snake& s) {
    // A head farther from the centre than the border now stands counts as a border death, any
    // other as a collision.
    const double out = std::hypot(s.xx - r.world.grd, s.yy - r.world.grd);
    if (out > r.world.fluxGrd()) {
      ++tally.border_deaths;
    } else {
      ++tally.collision_deaths;
    }
  };
  r.motion.on_own_food_eaten = [&](double) { ++tally.own_eats; };
  r.bots.on_leaderboard = [&](const core::MadeUpLeaderboard& board) {
    ++tally.leaderboards;
    EXPECT_EQ(board.rows.size(), 10U);
    EXPECT_GE(r.world.rank, 1);
  };
  Script script;
  const auto frames = static_cast<long>(length_ms * fps / 1000);
  for (long n = 1; n <= frames; ++n) {
    // A new game waits until the last death has run its course, so a run holds several games in
    // one rig and also tests what one game leaves to the next.
    if (!r.state.playing && !r.state.deathPending()) {
      r.offline.start({"Tester", true});
      ++tally.games;
    }
    script.steer(r, tally);
    // Worked out from the frame number instead of added up, so rounding does not build up: frame 3
    // at 60 a second is at 50 ms.
    r.clock.now_ms = static_cast<double>(n) * 1000 / fps;
    r.frame();
    if (r.world.snake && r.world.snake->acceleration_amount > 0.5) ++tally.boost_frames;
    EXPECT_TRUE(worldIsSound(r)) << "frame " << n;
    // Filling the sets costs more than the sum above, so this runs in one frame of sixteen.
    if (n % 16 == 0) {
      EXPECT_TRUE(nothingTwice(r)) << "frame " << n;
    }
    // Stops at the first failure; a broken world would otherwise report again in the frames that
    // follow.
    if (::testing::Test::HasFailure()) break;
    if (n % 16 == 0) foldWorld(r, played.world_digest);
    if (n % 64 == 0 && r.world.snake) {
      for (double v :
           {r.world.snake->xx, r.world.snake->yy, static_cast<double>(r.world.foods.size()),
            static_cast<double>(r.world.snakes.size())}) {
        // std::hash may give other values with another library, so this digest is fit for
        // comparing two runs of one program, not for a fixed number.
        played.digest = (played.digest ^ std::hash<double>{}(v)) * 1099511628211ULL;
      }
    }
  }
  return played;
}

class OfflinePlay : public ::testing::TestWithParam<double> {};

TEST_P(OfflinePlay, ThirtyMinutesOfPlayStaySound) {
  const Playthrough played = play(20261229, GetParam(), kPlayMs);
  const Tally& t = played.tally;
  // The frame rates lead to different games, so these are lower bounds. They show that the script
  // really met eating, boosting and both kinds of death.
  EXPECT_GE(t.games, 5);
  EXPECT_GT(t.own_eats, 0);
  EXPECT_GT(t.boost_frames, 0);
  EXPECT_GT(t.collision_deaths, 0);
  EXPECT_GT(t.border_deaths, 0);
  EXPECT_GT(t.leaderboards, 100);
  RecordProperty("games", t.games);
  std::printf("fps %.0f: %d games, %d border deaths, %d collisions, %d own eats, %d boost frames\n",
              GetParam(), t.games, t.border_deaths, t.collision_deaths, t.own_eats, t.boost_frames);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, OfflinePlay, ::testing::Values(30.0, 60.0, 120.0));

TEST(OfflineReplay, TheSameSeedPlaysTheSameGame) {
  const double three_minutes = 3 * 60 * 1000.0;
  EXPECT_EQ(play(7, 60, three_minutes).digest, play(7, 60, three_minutes).digest);
  // Another seed has to give another digest, or the equality above would prove nothing.
  EXPECT_NE(play(7, 60, three_minutes).digest, play(8, 60, three_minutes).digest);
}

// The whole world of a seeded game, bit for bit, as the straightforward scans of every food and
// every snake left it: the sector-wise eating and collision tests must reach the same game.
TEST(OfflineReplay, TheWorldOfASeededGameIsPinned) {
  const double ten_minutes = 10 * 60 * 1000.0;
  const Playthrough played = play(7, 60, ten_minutes);
  std::printf("world digest %llu, %d collisions, %d own eats\n",
              static_cast<unsigned long long>(played.world_digest), played.tally.collision_deaths,
              played.tally.own_eats);
  // 36,000 frames are folded in 2,250 times. One more random draw, a changed order in a list or a
  // last bit rounded differently is enough to change this number.
  EXPECT_EQ(played.world_digest, 16784521854988294885ULL);
}

}  // namespace
