/*
 * Runs the computer-steered snakes of a local game and a made-up ranking, both timed by the frame
 * clock. A bot enters the shared world through spawn, is steered by think through its wanted angle
 * and boost flag, and goes to the dead pool through cull. The ranking entries are separate numbers
 * that drift at random and have no link to the bots in the world; only the player's entry takes a
 * real length. think passes list indices as hints, so boxes built from the snake list in its
 * present order are found at the first try.
 */
#include "core/bots.hpp"

#include <algorithm>
#include <cmath>

#include "skins/presets.hpp"
#include "zembo/mod.hpp"
#include "zembo/to_int.hpp"

namespace core {
namespace {

constexpr int kBotEntries = 50;
constexpr double kMinBotValue = 75;
constexpr double kMaxBotValue = 325;
constexpr int kPlacesShown = 10;
constexpr int kBoardSize = kBotEntries + 1;
constexpr double kCullPeriodMs = 1000;
constexpr double kBoardPeriodMs = 1500;
constexpr double kSpawnPeriodMs = 700;
constexpr std::size_t kMostSnakes = 15;
constexpr int kIdDraws = 20;
constexpr double kSpawnDistance = 1200;
constexpr double kSpawnClearance = 160;
constexpr double kAvoidanceSwerve = 0.26;
constexpr double kHuntLead = 95;
constexpr double kPi = Tables::pi1;
constexpr double kPi2 = Tables::pi2;
const std::string kBotSuffix = " (bot)";

// The larger axis distance, so (30, -40) gives 40, not 50. Rect::apart measures the same way,
// which lets thinkFor compare a stretch and a point with one reach.
double axisDistance(double dx, double dy) { return std::max(std::abs(dx), std::abs(dy)); }

}  // namespace

Bots::Bots(const Links& links, zembo::Random& random, std::vector<std::string> names)
    : bot_names(std::move(names)), links_(links), random_(random) {
  // Each name drawn is erased, so no list entry is used twice; what remains is left for spawn. A
  // short list ends the loop early.
  for (int i = 0; i < kBotEntries && !bot_names.empty(); ++i) {
    const auto index = static_cast<std::size_t>(
        zembo::toInt(random_.next() * static_cast<double>(bot_names.size())));
    BotEntry entry;
    entry.n = bot_names[index] + kBotSuffix;
    // The power favours low values: a draw of 0.5 gives about 0.203, so a value near 126 rather
    // than the middle, 200.
    entry.v = kMinBotValue + std::pow(random_.next(), 2.3) * (kMaxBotValue - kMinBotValue);
    entry.cv = zembo::toInt(random_.next() * 8);
    bots_top.push_back(std::move(entry));
    bot_names.erase(bot_names.begin() + static_cast<std::ptrdiff_t>(index));
  }
  bots_top.push_back(BotEntry{"", 0, 0, true});
}

// Dereferences the search result unchecked, so bots_top must hold the player's entry at all times;
// the constructor adds it.
BotEntry& Bots::me() {
  return *std::find_if(bots_top.begin(), bots_top.end(), [](const BotEntry& e) { return e.me; });
}

void Bots::setPlayer(const std::string& nick, int colour) {
  my_nick = nick;
  me().n = nick;
  me().cv = colour;
}

void Bots::cull() {
  const double now = links_.clock.ctm;
  if (now - lcfsbtm <= kCullPeriodMs) return;
  lcfsbtm = now;
  World& world = links_.world;
  const WorldRect& keep = links_.view.sp;
  // Runs from the back, so that an erase does not shift the snakes still to be visited.
  for (int i = static_cast<int>(world.snakes.size()) - 1; i >= 0; --i) {
    const SnakePtr bot = world.snakes[i];
    if (bot == world.snake) continue;
    // Dying points do not count: a bot whose points are all dying is removed even inside the box.
    const bool kept = std::any_of(bot->pts.begin(), bot->pts.end(), [&keep](const PointPtr& p) {
      return !p->dying && keep.contains(p->xx, p->yy);
    });
    if (kept) continue;
    world.snakes.erase(world.snakes.begin() + i);
    // The slot is cleared only if it still holds this bot, so that another snake under the same id
    // stays registered. spawn takes an id only when its slot is null.
    if (bot->id >= 0 && world.snakes_by_id[bot->id] == bot) world.snakes_by_id[bot->id] = nullptr;
    world.addSnakeToDeadpool(bot);
  }
}

void Bots::updateLeaderboard() {
  const double now = links_.clock.ctm;
  if (now - lfhsutm <= kBoardPeriodMs) return;
  lfhsutm = now;
  World& world = links_.world;
  // About one update in three moves the count by one. Below 470 it rises and above 530 it falls;
  // between them it goes either way.
  if (random_.next() < 0.33) {
    if (world.snake_count < 470) {
      ++world.snake_count;
    } else if (world.snake_count > 530) {
      --world.snake_count;
    } else {
      world.snake_count += random_.next() < 0.5 ? 1 : -1;
    }
  }
  const int top = world.mscps - 1;
  for (auto& entry : bots_top) {
    if (entry.me) continue;
    // The drift is at most half of fmlt at the entry's length, with the index capped at the last
    // one, mscps - 1. The clamp keeps bots at kMinBotValue or above, the floor that rankOf
    // measures a lower player against.
    entry.v += world.fmlt(std::min(zembo::toInt(entry.v), top)) * (random_.next() - 0.5);
    entry.v = std::clamp(entry.v, kMinBotValue, kMaxBotValue);
  }
  // Without a player snake the entry keeps its last value.
  if (world.snake) me().v = world.snake->sct + world.snake->fam;
  // Sorted in place, stable, by insertion: the board is nearly in order already, and
  // std::stable_sort would take a fresh scratch buffer every time.
  const auto lower = [](const BotEntry& a, const BotEntry& b) { return a.v < b.v; };
  // The entries before `it` are already sorted; the rotate moves this one behind those not greater
  // than it, so equal values keep their order.
  for (auto it = bots_top.begin(); it != bots_top.end(); ++it) {
    std::rotate(std::upper_bound(bots_top.begin(), it, *it, lower), it, it + 1);
  }

  const auto mine = std::find_if(bots_top.begin(), bots_top.end(), [](auto& e) { return e.me; });
  world.rank = rankOf(static_cast<int>(mine - bots_top.begin()), mine->v, world.snake_count);

  // The board and its rows are kept, so that a fresh board reuses their storage.
  board_.may_start_reveal = !links_.state.deathPending();
  const int count = static_cast<int>(bots_top.size());
  board_.rows.resize(static_cast<std::size_t>(std::min(kPlacesShown, count)));
  // The board is sorted rising, so place n is read n entries from the end.
  for (int n = 1; n <= kPlacesShown && n <= count; ++n) {
    const BotEntry& entry = bots_top[count - n];
    LeaderboardRow& row = board_.rows[static_cast<std::size_t>(n - 1)];
    row.place = n;
    row.y = 5 + 14 * (n - 1);
    row.name = entry.me ? my_nick : entry.n;
    const int whole = zembo::toInt(std::floor(entry.v));
    // The fraction of a point is scaled by fmlt before it is added to the length sum. A sum of 10
    // shows (10 - 1) * 15 - 5 = 130.
    row.shown_length =
        zembo::toInt((world.fpsl(whole) + (entry.v - whole) / world.fmlt(whole) - 1) * 15 - 5);
    row.cv = entry.cv;
    // Bot rows fade from about 0.85 at place 1 to 0.18 at place 10.
    row.alpha = entry.me ? 1 : 0.9 * (0.2 + 0.8 * std::pow(1 - n / 10.0, 0.66));
    row.me = entry.me;
  }
  on_leaderboard(board_);
}

int Bots::rankOf(int my_index, double my_value, int snake_count) {
  // The top index, 50, gives rank 1, and index 1 gives rank 50.
  if (my_index > 0) return kBoardSize - my_index;
  // Below every bot: placed among the players the board does not show.
  const double below = std::floor((snake_count - kBoardSize) * (1 - my_value / kMinBotValue));
  return std::max(kBoardSize, kBoardSize + zembo::toInt(below));
}

void Bots::spawn() {
  World& world = links_.world;
  const double now = links_.clock.ctm;
  if (world.snakes.size() >= kMostSnakes || now - last_fake_snake_creation_tm <= kSpawnPeriodMs) {
    return;
  }
  // Set before the checks that can still give up, so a failed attempt also waits out the full
  // period.
  last_fake_snake_creation_tm = now;
  if (!world.snake) return;
  int id = -1;
  for (int draw = 0; draw < kIdDraws && id < 0; ++draw) {
    const int candidate = zembo::toInt(10 + random_.next() * 1024);
    if (!world.snakes_by_id[candidate]) id = candidate;
  }
  if (id < 0) return;
  const double b = random_.next() * kPi2;
  int skin = zembo::toInt(random_.next() * 9);
  if (random_.next() < 0.5) {
    skin = std::min(skins::kMaxSkinCv, zembo::toInt(random_.next() * (skins::kMaxSkinCv + 1)));
  }
  const gaim::Snake& own = *world.snake;
  const double hx = zembo::toInt(own.xx + kSpawnDistance * std::cos(b));
  const double hy = zembo::toInt(own.yy + kSpawnDistance * std::sin(b));
  std::string name = kBotSuffix;
  if (!bot_names.empty()) {
    const auto index = static_cast<std::size_t>(
        zembo::toInt(random_.next() * static_cast<double>(bot_names.size())));
    name = bot_names[index] + kBotSuffix;
  }
  const double r = random_.next();
  // Squaring favours short bodies: a draw of 0.5 gives 2 + 17 = 19 points.
  const int n = 2 + zembo::toInt(std::floor(70 * r * r));
  // The body is laid outward from the player, within 0.45 radians of b, so the opposite heading
  // brings the bot roughly towards the player.
  double e = b + random_.next() * 0.9 - 0.45;
  const double heading = e + kPi;

  std::vector<PointPtr> points(static_cast<std::size_t>(n));
  // Gives the points made so far to the points pool when the spawn is abandoned. Slots not yet
  // filled are null and skipped.
  auto release = [&world, &points] {
    for (auto& point : points) {
      if (point) world.points_dp.add(std::move(point));
    }
  };
  double x = hx;
  double y = hy;
  for (int k = 0; k < n; ++k) {
    x += world.default_msl * std::cos(e);
    y += world.default_msl * std::sin(e);
    // Each step bends by at most 1.5 / n, so the whole body bends by no more than 1.5 radians,
    // whatever its length.
    e += 3 * (random_.next() - 0.5) / n;
    if (std::hypot(x - world.grd, y - world.grd) > world.fluxGrd()) return release();
    // Filled from the back, because pts keeps the newest point, the one nearest the head, last.
    points[static_cast<std::size_t>(n - 1 - k)] = world.newPoint(x, y);
    for (const SnakePtr& other : world.snakes) {
      for (auto it = other->pts.rbegin(); it != other->pts.rend() && !(*it)->dying; ++it) {
        if (std::abs((*it)->xx - x) < kSpawnClearance &&
            std::abs((*it)->yy - y) < kSpawnClearance) {
          return release();
        }
      }
    }
  }
  SnakePtr bot = world.newSnake(id, hx, hy, skin, heading, std::move(points));
  bot->nick = std::move(name);
  bot->eang = bot->wang = heading;
  bot->sp = world.nsp1;
  bot->spang = std::min(1.0, bot->sp / world.spangdv);
  bot->fam = 0;
  // Between 126 and 462 units for draws from 0 to 1: the distance at which thinkFor starts to see
  // a threat.
  bot->cowardice = 84 * (1.5 + random_.next() * 4);
  world.sizeRefresh(*bot);
  bot->sep = bot->wsep;
  world.snl(*bot);
}

void Bots::think(const BodyBoxes& boxes) {
  World& world = links_.world;
  for (int i = static_cast<int>(world.snakes.size()) - 1; i >= 0; --i) {
    const SnakePtr bot = world.snakes[i];
    if (bot != world.snake) thinkFor(*bot, boxes);
  }
}

// Picks one heading by priority: away from the nearest threat, then ahead of the player if
// violent, then to food, then to the player. The boost flag read for the reach is still the one
// set by the previous call.
void Bots::thinkFor(gaim::Snake& bot, const BodyBoxes& boxes) {
  World& world = links_.world;
  const double now = links_.clock.ctm;
  double reach = bot.cowardice * (bot.accelerating ? 2 : 1);
  const gaim::SnakePoint* threat = nullptr;
  for (std::size_t o = 0; o < world.snakes.size(); ++o) {
    const SnakePtr& other = world.snakes[o];
    if (other.get() == &bot) continue;
    const BodyBoxes::Boxed* boxed = boxes.find(*other, static_cast<int>(o));
    if (boxed != nullptr && !boxed->mayReach(bot.xx, bot.yy, reach)) continue;
    const bool own = other == world.snake;
    // A stretch with no point nearer than the nearest threat yet is passed over.
    auto pass = [&](const BodyBoxes::Rect& stretch, int, const gaim::SnakePoint&) {
      // Skipping at exactly `reach` loses nothing, since a point must be strictly nearer to become
      // the threat.
      return stretch.apart(bot.xx, bot.yy) >= reach;
    };
    boxes.walkLive(*other, boxed, pass, [&](const gaim::SnakePoint& point, int place) {
      const int m = place + 1;  // The point's place from the head, counted from 1.
      const double d = axisDistance(point.xx - bot.xx, point.yy - bot.yy);
      // The two points nearest the player's head are no threat, but those of other bots are. Each
      // hit shrinks `reach`, so the last one kept is the nearest.
      if (d < reach && (!own || m >= 3)) {
        // Drawn once per call, at the first threat. It puts off a new food choice for 1 to 1.5
        // seconds, unless the present target is eaten.
        if (!threat) bot.change_target_after_mtm = now + 1000 + zembo::toInt(random_.next() * 500);
        threat = &point;
        reach = d;
      }
      return false;
    });
  }
  // The side changes only while nothing threatens, so a bot does not swap sides in the middle of a
  // dodge.
  if (!threat && now - bot.last_avoidance_dir_change_mtm > 2000) {
    bot.last_avoidance_dir_change_mtm = now;
    bot.avoidance_dir = bot.avoidance_dir == 1 ? 2 : 1;
  }
  FoodPtr target = bot.target_food.lock();
  if (now > bot.change_target_after_mtm || (target && target->eaten)) {
    FoodPtr nearest;
    double best = 0;
    for (int f = world.foodsCm1(); f >= 0; --f) {
      const FoodPtr& food = world.foods[f];
      if (food->eaten) continue;
      const double d = axisDistance(food->xx - bot.xx, food->yy - bot.yy);
      if (!nearest || d < best) {
        nearest = food;
        best = d;
      }
    }
    if (nearest) {
      bot.target_food = nearest;
      target = nearest;
      bot.change_target_after_mtm = now + 3000 + zembo::toInt(random_.next() * 500);
    }
  }
  const gaim::Snake* own = world.snake.get();
  if (bot.violent && now > bot.stop_violence_after_tm) bot.violent = false;
  if (!bot.violent && bot.sct > 10 && own != nullptr && own->sct > 7 &&
      now > allow_violence_after_tm && random_.next() < 0.3) {
    bot.violent = true;
    // The gate is shared by all bots and shortens as the player grows: at sct 207 it is 16000 -
    // 200 * 25 = 11000 ms.
    allow_violence_after_tm = now + 16000 - (own->sct - 7) * 25;
    bot.stop_violence_after_tm = now + 4000 + std::floor(random_.next() * 7500);
  }
  if (bot.excited && now > bot.stop_excitement_after_tm) bot.excited = false;
  if (!bot.excited && bot.sct > 10 && random_.next() < 0.001) {
    bot.excited = true;
    bot.stop_excitement_after_tm = now + 500 + std::floor(random_.next() * 3000);
  }
  bot.accelerating = bot.violent || bot.excited;

  double wanted = 0;
  if (threat) {
    // The angle from the threat to the bot points straight away from it; the swerve adds about 15
    // degrees to one side.
    wanted = std::atan2(bot.yy - threat->yy, bot.xx - threat->xx) +
             (bot.avoidance_dir == 1 ? kAvoidanceSwerve : -kAvoidanceSwerve);
  } else if (bot.violent && own != nullptr) {
    // Aims 95 units ahead of the player's head, to cut across its path.
    wanted = std::atan2(own->yy + kHuntLead * std::sin(own->ang) - bot.yy,
                        own->xx + kHuntLead * std::cos(own->ang) - bot.xx);
  } else if (target) {
    wanted = std::atan2(target->yy - bot.yy, target->xx - bot.xx);
  } else if (own != nullptr) {
    wanted = std::atan2(own->yy - bot.yy, own->xx - bot.xx);
  }
  wanted = zembo::Mod::wrapTurn(wanted);
  // The sign of the wrapped difference picks the turning side. At zero, dir and the wanted angles
  // stay as they were.
  const double turn = zembo::Mod::wrapHalf(wanted - bot.ang);
  if (turn != 0) {
    bot.dir = turn < 0 ? 1 : 2;
    bot.wang = bot.eang = wanted;
  }
}

}  // namespace core
