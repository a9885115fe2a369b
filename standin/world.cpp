/*
 * Simulates one game world in fixed ticks. tick() takes each snake through steering, moving,
 * growing, eating and paying for its boost, then settles deaths, moves the preys and refills the
 * population. Each change that clients must hear of is appended to events_ in the order it
 * happened, and takeEvents() hands the list over. The world is a disc centred at (radius, radius),
 * so coordinates inside it are positive, and food is kept by square sector to keep searches local.
 * A snake's points run from the tail at the front to the newest at the back, with the head itself
 * held apart in x and y.
 */
#include "standin/world.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "zembo/to_int.hpp"

namespace standin {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kBoostCostTicks = 19;       // A boosting snake pays about every 150 ms.
constexpr int kBotThinkTicks = 12;        // A bot chooses its heading about every 100 ms.
constexpr int kBotRespawnTicks = 250;     // A dead bot comes back after about 2 s.
constexpr int kPreyThinkTicks = 90;       // A prey changes course about every 0.7 s.
constexpr int kFoodsPerTick = 8;          // Food that grows back per tick, at most.
constexpr double kBotSight = 520;         // How far a bot looks for food, world units.
constexpr double kBotHomeShare = 0.82;    // Past this share of the border a bot heads inward.
constexpr double kSpawnShare = 0.5;       // New snakes start within this share of the border.
constexpr double kPreyWorth = 1.5;        // Parts of growth in a prey, before the multiplier.
constexpr double kPreySpeed = 4.5;        // World units per 4 ticks.
constexpr double kDeathFoodSize = 16;     // Radius of the food a dead snake leaves.
constexpr double kHeadRadius = 29.0 / 2;  // Half the body width at size 1, world units.

constexpr std::array<std::string_view, 10> kBotNames{"Noodle",  "Wiggles", "Zigzag",   "Sprinkles",
                                                     "Pretzel", "Doodle",  "Squiggle", "Ribbon",
                                                     "Bouncy",  "Slinky"};

double wrapAngle(double angle) {
  // fmod keeps the sign of the dividend, so a negative angle needs one more turn: -0.5 becomes
  // about 5.78.
  angle = std::fmod(angle, kTurn);
  return angle < 0 ? angle + kTurn : angle;
}

/// The turn from `from` to `to` the short way, in (-π, π].
double turnBetween(double from, double to) {
  // From 6.0 to 0.2 the plain difference is -5.8; wrapped it is about 0.48, a small turn up
  // through zero.
  const double turn = wrapAngle(to - from);
  return turn > std::numbers::pi ? turn - kTurn : turn;
}

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is the place of the nearest point along the segment, 0 at a and 1 at b; the clamp keeps it
  // on the segment. A segment of no length counts as the point a, which happens when the head lies
  // on its newest point.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/// Sizes the world relies on: a snake has two points at least, the coordinates fit their two
/// bytes and a sector's number its byte.
WorldConfig withSafeSizes(WorldConfig config) {
  config.start_parts = std::max(2, config.start_parts);
  config.radius = std::clamp(config.radius, 100, 32'000);
  // Rounds up so that a side has at most 255 sectors: a radius of 32000 needs a sector size of at
  // least 251, as 64000 / 250 would give 256.
  config.sector_size = std::max(config.sector_size, (2 * config.radius + 254) / 255);
  return config;
}

}  // namespace

// Body scale, from 1 at 2 parts through 2 at 108 parts to the cap of 6 at 532 parts.
double Snake::sc() const { return std::min(6.0, 1 + (sct() - 2) / 106.0); }

double Snake::normalSpeed(const WorldConstants& constants) const {
  return constants.nsp1 + constants.nsp2 * sc();
}

World::World(const WorldConfig& config)
    : config_(withSafeSizes(config)),
      sectors_per_side_((2 * config_.radius + config_.sector_size - 1) / config_.sector_size),
      random_(config_.seed),
      sectors_(static_cast<std::size_t>(sectors_per_side_ * sectors_per_side_)) {
  const int n = constants_.mscps;
  // Growth factor by length: 1 for an empty table index, about 0.21 halfway and near 0 at the end,
  // so long snakes gain less from the same food.
  for (int i = 0; i < n; ++i) fmlts_.push_back(std::pow(1 - static_cast<double>(i) / n, 2.25));
  fmlts_.push_back(fmlts_.back());
  fmlts_.insert(fmlts_.end(), 2048, fmlts_.back());

  // Counts the foods really placed and not the tries, because addFood() refuses a spot that is
  // taken.
  while (food_count_ < config_.foods) {
    const double angle = random() * kTurn;
    // The square root spreads the points evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area. Without it food would crowd the centre.
    const double distance = std::sqrt(random()) * borderRadius();
    // The power favours small food: a draw of 0.5 gives a radius of about 4.6, where the range
    // runs from 2 to 16.5.
    addFood(config_.radius + std::cos(angle) * distance,
            config_.radius + std::sin(angle) * distance, 2 + std::pow(random(), 2.5) * 14.5,
            static_cast<int>(random() * 9), false);
  }
  for (int bot = 0; bot < config_.bots; ++bot) spawnBot();
  bot_respawn_ticks_ = kBotRespawnTicks;
  // Food and bots are at their numbers by now, so this call is there for the preys.
  keepPopulation();
  events_.clear();  // Clients learn the first world from their joining messages.
}

const Snake* World::snake(int id) const {
  const auto found = snakes_.find(id);
  return found == snakes_.end() ? nullptr : &found->second;
}

const std::vector<Food>& World::foodsOf(int sx, int sy) const {
  // Callers get a reference, so the empty answer has to outlive the call. thinkBot() relies on it
  // when its search reaches past the edge.
  static const std::vector<Food> kNone;
  if (sx < 0 || sy < 0 || sx >= sectors_per_side_ || sy >= sectors_per_side_) return kNone;
  return sectors_[sectorIndex(sx, sy)];
}

std::pair<int, int> World::teamScores() const {
  std::pair<int, int> scores{0, 0};
  for (const auto& [id, snake] : snakes_) {
    if (snake.team == 1) scores.first += snake.sct();
    if (snake.team == 2) scores.second += snake.sct();
  }
  return scores;
}

int World::newSnakeId() {
  // Ids run from 1 to 65535 and then start again at 1, passing over 0 and those still in use:
  // 65535 % 65535 + 1 is 1.
  while (snakes_.contains(next_snake_id_) || next_snake_id_ == 0) {
    next_snake_id_ = next_snake_id_ % 65535 + 1;
  }
  const int id = next_snake_id_;
  next_snake_id_ = next_snake_id_ % 65535 + 1;
  return id;
}

// Places a snake with its body and speed but reports nothing: the caller fills in name and skin
// and then queues kSnakeAdded itself.
Snake& World::spawn(bool bot, int team) {
  Snake snake;
  snake.id = newSnakeId();
  snake.bot = bot;
  snake.team = team;
  const double place = random() * kTurn;
  const double distance = std::sqrt(random()) * kSpawnShare * borderRadius();
  snake.x = config_.radius + std::cos(place) * distance;
  snake.y = config_.radius + std::sin(place) * distance;
  snake.ang = snake.wang = random() * kTurn;
  // Counts down so that the tail goes in first: with 2 parts, the point two steps of msl behind
  // the head comes before the one a single step behind. The body starts out straight, opposite to
  // the heading.
  for (int k = config_.start_parts; k >= 1; --k) {
    snake.pts.push_back({snake.x - std::cos(snake.ang) * constants_.msl * k,
                         snake.y - std::sin(snake.ang) * constants_.msl * k});
  }
  snake.sp = snake.normalSpeed(constants_);
  Snake& made = snakes_[snake.id] = std::move(snake);
  return made;
}

int World::addPlayer(const std::string& name, int skin, int accessory, const Bytes& custom_skin,
                     int team) {
  Snake& snake = spawn(false, team);
  snake.name = name;
  snake.skin = skin;
  snake.accessory = accessory;
  snake.custom_skin = custom_skin;
  events_.push_back({.kind = Event::Kind::kSnakeAdded, .snake = snake.id});
  return snake.id;
}

void World::removeSnake(int id) {
  // An unknown id queues no event. died = false tells a snake that left from one that was killed.
  if (snakes_.erase(id) > 0)
    events_.push_back({.kind = Event::Kind::kSnakeGone, .snake = id, .died = false});
}

void World::steer(int id, double angle) {
  const auto found = snakes_.find(id);
  // An id whose snake has died is ignored, so a late call does no harm to the world.
  if (found != snakes_.end()) setWanted(found->second, angle);
}

void World::boost(int id, bool on) {
  const auto found = snakes_.find(id);
  // Only sets the wish: advance() ramps the speed up or down and payBoost() charges for it.
  if (found != snakes_.end()) found->second.accelerating = on;
}

void World::setWanted(Snake& snake, double angle) {
  angle = wrapAngle(angle);
  const double turn = turnBetween(snake.ang, angle);
  // Already heading there and not turning: no event, so repeating the same heading sends clients
  // nothing.
  if (turn == 0 && snake.dir == 0) return;
  // 1 turns towards smaller angles, 2 towards larger ones and 0 means straight on. From 0.2 to 6.0
  // the short way is about -0.48, hence 1.
  snake.dir = turn < 0 ? 1 : 2;
  if (turn == 0) snake.dir = 0;
  snake.wang = angle;
  events_.push_back({.kind = Event::Kind::kMotion, .snake = snake.id});
}

double World::growthFactor(const Snake& snake) const {
  const int parts = zembo::toInt(snake.sct() + snake.fam);
  // Clamped to the falling part of the table, so a snake at full length or beyond keeps the last
  // small factor.
  return fmlts_[static_cast<std::size_t>(std::clamp(parts, 0, constants_.mscps - 1))];
}

void World::addFood(double x, double y, double radius, int colour, bool fast) {
  const double ss = config_.sector_size;
  const int sx = zembo::toInt(x / ss), sy = zembo::toInt(y / ss);
  if (x < 0 || y < 0 || sx >= sectors_per_side_ || sy >= sectors_per_side_) return;
  // The place is stored as a sector and 256ths of its side, so a food a quarter of the way across
  // has rx 64. The size is in fifths of a unit: a radius of 16 becomes 80.
  const Food food{
      .sx = static_cast<std::uint8_t>(sx),
      .sy = static_cast<std::uint8_t>(sy),
      .rx = static_cast<std::uint8_t>(std::min(255, zembo::toInt((x - sx * ss) * 256 / ss))),
      .ry = static_cast<std::uint8_t>(std::min(255, zembo::toInt((y - sy * ss) * 256 / ss))),
      .colour = static_cast<std::uint8_t>(colour),
      .size = static_cast<std::uint8_t>(std::clamp(zembo::toInt(radius * 5), 1, 255))};
  auto& sector = sectors_[sectorIndex(sx, sy)];
  // One food per spot, so that sector, rx and ry together identify it. A refused food changes
  // neither the count nor the events.
  const bool taken = std::any_of(sector.begin(), sector.end(), [&](const Food& other) {
    return other.rx == food.rx && other.ry == food.ry;
  });
  if (taken) return;
  sector.push_back(food);
  ++food_count_;
  events_.push_back({.kind = Event::Kind::kFoodAdded, .fast = fast, .food = food});
}

void World::keepPopulation() {
  // Limits tries, not successes, so a tick may add fewer foods than the limit. Food from dead
  // snakes counts as well: while there is more than config_.foods, none grows back.
  for (int added = 0; added < kFoodsPerTick && food_count_ < config_.foods; ++added) {
    const double angle = random() * kTurn;
    const double distance = std::sqrt(random()) * borderRadius();
    addFood(config_.radius + std::cos(angle) * distance,
            config_.radius + std::sin(angle) * distance, 2 + std::pow(random(), 2.5) * 14.5,
            static_cast<int>(random() * 9), false);
  }
  int bots = 0;
  for (const auto& [id, snake] : snakes_) bots += snake.bot ? 1 : 0;
  // The counter runs only while a bot is missing and brings back one at a time: two that die in
  // the same tick return after 250 and 500 calls.
  if (bots < config_.bots && --bot_respawn_ticks_ <= 0) {
    bot_respawn_ticks_ = kBotRespawnTicks;
    spawnBot();
  }
  // Preys have no delay: one eaten in this tick is replaced in the same tick.
  while (static_cast<int>(preys_.size()) < config_.preys) {
    Prey prey;
    prey.id = next_prey_id_;
    next_prey_id_ = next_prey_id_ % 65535 + 1;
    const double angle = random() * kTurn;
    const double distance = std::sqrt(random()) * 0.8 * borderRadius();
    prey.x = config_.radius + std::cos(angle) * distance;
    prey.y = config_.radius + std::sin(angle) * distance;
    prey.ang = prey.wang = random() * kTurn;
    prey.sp = kPreySpeed;
    prey.colour = static_cast<int>(random() * 9);
    prey.size = 4 + random() * 4;
    preys_[prey.id] = prey;
    events_.push_back({.kind = Event::Kind::kPreyAdded, .prey = prey.id});
  }
}

void World::spawnBot() {
  // Teams alternate by number: odd bots join team 2, even ones team 1. Without teams the value is
  // 0, which teamScores() counts for neither side.
  const int team = config_.teams ? 1 + next_bot_number_ % 2 : 0;
  Snake& bot = spawn(true, team);
  // Numbers count from 1, so bot 11 gets the first name again.
  bot.name =
      std::string(kBotNames[static_cast<std::size_t>(next_bot_number_ - 1) % kBotNames.size()]);
  bot.skin = static_cast<int>(random() * 9);
  ++next_bot_number_;
  events_.push_back({.kind = Event::Kind::kSnakeAdded, .snake = bot.id});
}

void World::thinkBot(Snake& bot) {
  if (--bot.bot_think_ticks > 0) return;
  bot.bot_think_ticks = kBotThinkTicks;
  const double from_centre = std::hypot(bot.x - config_.radius, bot.y - config_.radius);
  if (from_centre > kBotHomeShare * borderRadius()) {
    // Near the border this goes before food, so that a bot is not led out of the world by a meal.
    setWanted(bot, std::atan2(config_.radius - bot.y, config_.radius - bot.x));
    return;
  }
  const double ss = config_.sector_size;
  const int reach = zembo::toInt(kBotSight / ss) + 1;
  const int hx = zembo::toInt(bot.x / ss), hy = zembo::toInt(bot.y / ss);
  // Starting from the sight limit leaves out food that is in a searched sector but too far away.
  double best = kBotSight;
  std::optional<Point> target;
  for (int sy = hy - reach; sy <= hy + reach; ++sy) {
    for (int sx = hx - reach; sx <= hx + reach; ++sx) {
      for (const Food& food : foodsOf(sx, sy)) {
        const Point at{food.sx * ss + food.rx * ss / 256, food.sy * ss + food.ry * ss / 256};
        const double distance = std::hypot(at.x - bot.x, at.y - bot.y);
        // Food within 20 units is passed over, so the bot does not steer for something right
        // beside its head.
        if (distance < best && distance > 20) {
          best = distance;
          target = at;
        }
      }
    }
  }
  if (target) setWanted(bot, std::atan2(target->y - bot.y, target->x - bot.x));
  else setWanted(bot, bot.wang + (random() - 0.5) * 0.8);
}

void World::turn(Snake& snake) const {
  const double sc = snake.sc();
  // Large snakes turn more slowly: the factor is 1 at scale 1 and about 0.15 at scale 6. A speed
  // below spangdv lowers the turn further.
  const double scang = 0.13 + 0.87 * std::pow((7 - sc) / 6, 2);
  const double spang = std::min(1.0, snake.sp / constants_.spangdv);
  const double mang = constants_.mamu * scang * spang;
  if (snake.dir == 1) {
    snake.ang = wrapAngle(snake.ang - mang);
    // A positive rest after a downward turn means the wanted angle was passed: from 1.00 towards
    // 0.95 a step of 0.08 lands on 0.92, so the heading snaps to 0.95. Without this the snake
    // would swing around its goal.
    if (turnBetween(snake.ang, snake.wang) > 0) {
      snake.ang = snake.wang;
      snake.dir = 0;
    }
  } else if (snake.dir == 2) {
    snake.ang = wrapAngle(snake.ang + mang);
    if (turnBetween(snake.ang, snake.wang) < 0) {
      snake.ang = snake.wang;
      snake.dir = 0;
    }
  } else {
    snake.ang = snake.wang;
  }
}

void World::advance(Snake& snake) {
  // The boost ramp of the clients' own game, so that what they draw keeps pace.
  const double k = 1 + 0.305 * (snake.sc() - 1);
  const double before = snake.acceleration_amount;
  if (snake.accelerating) snake.acceleration_amount = std::min(1.0, before + 0.015 / k);
  else snake.acceleration_amount = std::max(0.0, before - 0.02 / k);
  const double normal = snake.normalSpeed(constants_);
  // Slides from the normal speed to nsp3 as the boost amount goes from 0 to 1.
  const double speed = normal + (constants_.nsp3 - normal) * snake.acceleration_amount;
  // Clients hear of a speed change once it shows in their speed byte (18ths).
  if (std::abs(speed - snake.sp) > 0 && zembo::toInt(speed * 18) != zembo::toInt(snake.sp * 18)) {
    events_.push_back({.kind = Event::Kind::kMotion, .snake = snake.id});
  }
  snake.sp = speed;
  // Speeds are in units per 4 ticks, so one tick covers a quarter.
  snake.x += std::cos(snake.ang) * snake.sp / 4;
  snake.y += std::sin(snake.ang) * snake.sp / 4;
}

void World::growBody(Snake& snake) {
  const Point& last = snake.pts.back();
  // A new point is laid only when the head is a full step from the newest one; until then just the
  // head moves.
  if (std::hypot(snake.x - last.x, snake.y - last.y) < constants_.msl) return;
  // One whole part of fam pays for keeping the tail, which lengthens the body: 1.3 becomes 0.3.
  // Otherwise the tail point goes and the length stays. A large meal is thus spread over several
  // steps.
  const bool grew = snake.fam >= 1;
  if (grew) snake.fam -= 1;
  else snake.pts.pop_front();
  snake.pts.push_back({snake.x, snake.y});
  events_.push_back({.kind = Event::Kind::kPoint, .snake = snake.id, .grew = grew});
}

void World::eat(Snake& snake) {
  const double sc = snake.sc();
  const double sc13 = std::pow(sc, 1.3);
  // The mouth lies ahead of the head and farther out at speed: at scale 1 and speed 4.8 about 41
  // units.
  const double reach = (0.36 * 29 * sc + 31) * snake.sp / 4.8;
  const Point mouth{snake.x + std::cos(snake.ang) * reach, snake.y + std::sin(snake.ang) * reach};
  const double ss = config_.sector_size;
  // The box picks the sectors and rejects far food cheaply; the circle test decides. At scale 1
  // the box reaches 70 units and the circle 40, so the box must stay the larger of the two.
  const double box = 70 * sc13;
  bool ate = false;
  for (int sy = zembo::toInt((mouth.y - box) / ss); sy <= zembo::toInt((mouth.y + box) / ss);
       ++sy) {
    for (int sx = zembo::toInt((mouth.x - box) / ss); sx <= zembo::toInt((mouth.x + box) / ss);
         ++sx) {
      if (sx < 0 || sy < 0 || sx >= sectors_per_side_ || sy >= sectors_per_side_) continue;
      auto& sector = sectors_[sectorIndex(sx, sy)];
      // Runs backwards because a removed food is replaced by the last one, which has then already
      // been checked.
      for (std::size_t i = sector.size(); i-- > 0;) {
        // A copy, since its slot is overwritten before the event is queued.
        const Food food = sector[i];
        const double dx = food.sx * ss + food.rx * ss / 256 - mouth.x;
        const double dy = food.sy * ss + food.ry * ss / 256 - mouth.y;
        if (std::abs(dx) > box || std::abs(dy) > box || dx * dx + dy * dy >= 1600 * sc13) continue;
        // A food of radius 16 is worth about 0.82 parts before the factor, which is worked out
        // anew for each bite.
        snake.fam += growthFactor(snake) * food.radius() * food.radius() * 25 / 7845;
        sector[i] = sector.back();
        sector.pop_back();
        --food_count_;
        events_.push_back({.kind = Event::Kind::kFoodEaten, .other = snake.id, .food = food});
        ate = true;
      }
    }
  }
  for (auto it = preys_.begin(); it != preys_.end();) {
    const double dx = it->second.x - mouth.x, dy = it->second.y - mouth.y;
    if (dx * dx + dy * dy < 1600 * sc13) {
      snake.fam += growthFactor(snake) * kPreyWorth;
      // Queued before the erase, which ends the life of the iterator that the id is read from.
      events_.push_back({.kind = Event::Kind::kPreyEaten, .other = snake.id, .prey = it->first});
      it = preys_.erase(it);
      ate = true;
    } else {
      ++it;
    }
  }
  // One event for the whole meal, however many bites it had.
  if (ate) events_.push_back({.kind = Event::Kind::kFullness, .snake = snake.id});
}

void World::payBoost(Snake& snake) {
  // boost_ticks is kept when the boost ends, so several short boosts add up to one payment.
  if (!snake.accelerating || ++snake.boost_ticks < kBoostCostTicks) return;
  snake.boost_ticks = 0;
  if (snake.sct() > 2 || snake.fam >= 0.14) {
    const Point& tail = snake.pts.front();
    if (std::hypot(tail.x - config_.radius, tail.y - config_.radius) < borderRadius())
      addFood(tail.x, tail.y, 3 + std::pow(random(), 2.5), static_cast<int>(random() * 9), true);
  }
  // Three outcomes follow: fam covers the cost; the snake is at its shortest, so fam stops at 0
  // and the boost ends; or a tail part is broken up. In the last case 0.10 - 0.16 = -0.06 becomes
  // about 0.94, kept just below 1 so that growBody() does not give the part straight back.
  snake.fam -= 0.16 * growthFactor(snake);
  if (snake.fam > 0) {
    events_.push_back({.kind = Event::Kind::kFullness, .snake = snake.id});
  } else if (snake.sct() <= 2) {
    snake.fam = 0;
    snake.accelerating = false;
    events_.push_back({.kind = Event::Kind::kFullness, .snake = snake.id});
  } else {
    snake.fam += 0.999999999;
    snake.pts.pop_front();
    events_.push_back({.kind = Event::Kind::kTailLost, .snake = snake.id});
  }
}

std::optional<int> World::hitBy(const Snake& snake) const {
  const double sc = snake.sc();
  // The front edge of the head, half a body width ahead of its centre, is what collides.
  const Point tip{snake.x + std::cos(snake.ang) * sc * kHeadRadius,
                  snake.y + std::sin(snake.ang) * sc * kHeadRadius};
  for (const auto& [id, other] : snakes_) {
    // A snake never runs into itself; the team is not looked at, so team mates do collide.
    if (id == snake.id) continue;
    const double bound = 0.975 * other.sc() * kHeadRadius;
    // A cheap box test that spares the exact distance for points far away. It allows for the step
    // between points, because a segment can pass close by while its end is still some way off.
    const double coarse = 3.666 * (sc + other.sc()) * kHeadRadius + constants_.msl;
    // The chain from the head down to the tail.
    Point from{other.x, other.y};
    for (std::size_t i = other.pts.size(); i-- > 0;) {
      const Point& point = other.pts[i];
      if (std::max(std::abs(point.x - tip.x), std::abs(point.y - tip.y)) < coarse &&
          distanceToSegment(tip, from, point) < bound) {
        return id;
      }
      from = point;
    }
  }
  return std::nullopt;
}

// Removes the snake, so the caller's reference is dead on return. A killer of -1 stands for the
// border: no food is left and nobody is credited.
void World::kill(Snake& snake, int killer) {
  if (killer >= 0) {
    // The body turns into food along its length: at every point and between points.
    const double lsz = 29 * snake.sc();
    Point from{snake.x, snake.y};
    for (std::size_t i = snake.pts.size(); i-- > 0;) {
      const Point* point = &snake.pts[i];
      // Up to two foods per point, each shifted by at most half a body width along x and y;
      // addFood() drops those outside the grid or on a taken spot.
      for (const Point at : {from, Point{(from.x + point->x) / 2, (from.y + point->y) / 2}}) {
        const double x = at.x + (random() - 0.5) * lsz, y = at.y + (random() - 0.5) * lsz;
        addFood(x, y, kDeathFoodSize, static_cast<int>(random() * 8), true);
      }
      from = *point;
    }
    const auto found = snakes_.find(killer);
    if (found != snakes_.end()) {
      ++found->second.kills;
      events_.push_back({.kind = Event::Kind::kKills, .snake = killer});
    }
  }
  // The id is copied because the erase destroys the snake it belongs to.
  const int id = snake.id;
  snakes_.erase(id);
  events_.push_back({.kind = Event::Kind::kSnakeGone, .snake = id, .died = true});
}

void World::movePreys() {
  for (auto& [id, prey] : preys_) {
    if (--prey.think_ticks <= 0) {
      prey.think_ticks = kPreyThinkTicks;
      const double from_centre = std::hypot(prey.x - config_.radius, prey.y - config_.radius);
      // Beyond 0.8 of the border the prey heads for the centre; elsewhere it veers by up to 1
      // radian to either side.
      prey.wang = from_centre > 0.8 * borderRadius()
                      ? wrapAngle(std::atan2(config_.radius - prey.y, config_.radius - prey.x))
                      : wrapAngle(prey.wang + (random() - 0.5) * 2);
      // Never 0, even if the heading is already right: the prey then turns one step up, finds
      // itself past the goal and snaps back.
      prey.dir = turnBetween(prey.ang, prey.wang) < 0 ? 1 : 2;
      events_.push_back({.kind = Event::Kind::kPreyMoved, .prey = id});
    }
    if (prey.dir == 1) {
      prey.ang = wrapAngle(prey.ang - constants_.mamu2);
      if (turnBetween(prey.ang, prey.wang) > 0) prey.ang = prey.wang, prey.dir = 0;
    } else if (prey.dir == 2) {
      prey.ang = wrapAngle(prey.ang + constants_.mamu2);
      if (turnBetween(prey.ang, prey.wang) < 0) prey.ang = prey.wang, prey.dir = 0;
    }
    prey.x += std::cos(prey.ang) * prey.sp / 4;
    prey.y += std::sin(prey.ang) * prey.sp / 4;
  }
}

void World::tick() {
  std::vector<int> ids;
  // Snakes act one after the other, so an earlier one takes food that a later one could also have
  // reached.
  for (auto& [id, snake] : snakes_) {
    // Ids are gathered for the second loop because kill() erases from snakes_, which a loop over
    // the map itself would not survive.
    ids.push_back(id);
    if (snake.bot) thinkBot(snake);
    turn(snake);
    advance(snake);
    growBody(snake);
    eat(snake);
    payBoost(snake);
  }
  // Deaths after every snake moved; a snake that died is no longer an obstacle.
  for (const int id : ids) {
    const auto found = snakes_.find(id);
    if (found == snakes_.end()) continue;
    Snake& snake = found->second;
    // The border is checked first, so a snake that is outside and also touching another dies with
    // no killer.
    if (std::hypot(snake.x - config_.radius, snake.y - config_.radius) > borderRadius()) {
      kill(snake, -1);
      continue;
    }
    // When two heads hit each other, the one earlier in ids dies and is gone before the other is
    // checked.
    if (const auto killer = hitBy(snake)) kill(snake, *killer);
  }
  movePreys();
  // Comes last, so that what was eaten or killed in this tick is already missing from the counts.
  keepPopulation();
}

std::vector<Event> World::takeEvents() {
  std::vector<Event> taken;
  // The swap leaves events_ empty, so each event is handed out once.
  taken.swap(events_);
  return taken;
}

}  // namespace standin
