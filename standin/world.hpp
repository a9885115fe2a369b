#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "standin/wire.hpp"

namespace standin {

/// The rules and sizes of one game world. Speeds are world units per 4 ticks of 8 ms; turn
/// rates are radians per tick.
struct WorldConfig {
  int radius = 8000;       ///< grd: the world is the disc of this radius around (grd, grd).
  int sector_size = 480;   ///< Side of a food sector, world units.
  int bots = 5;            ///< Bots kept alive in the world.
  int preys = 8;           ///< Preys kept alive in the world.
  int foods = 2500;        ///< Foods kept in the world.
  int start_parts = 10;    ///< Body parts of a new snake.
  bool teams = false;      ///< Two-team world: every snake plays for team 1 or 2.
  std::uint64_t seed = 1;  ///< Seed of every random choice of the world.
};

/// Constants that the setup message tells every client.
struct WorldConstants {
  double spangdv = 4.8;  ///< Speed at which a snake turns at its full rate.
  double nsp1 = 5.39;    ///< Base speed.
  double nsp2 = 0.4;     ///< Speed added per unit of size.
  double nsp3 = 14;      ///< Boost speed.
  double mamu = 0.033;   ///< Turn rate of snakes.
  double mamu2 = 0.028;  ///< Turn rate of preys.
  double cst = 0.43;     ///< Body tightening the clients apply.
  int msl = 42;          ///< Spacing of body points, world units.
  int mscps = 411;       ///< Body-part count of the growth tables.
};

struct Point {
  double x = 0;
  double y = 0;
};

struct Snake {
  int id = 0;
  bool bot = false;
  int team = 0;  ///< 1 or 2 in a two-team world, else 0.
  std::string name;
  int skin = 0;
  int accessory = 255;  ///< 255: none.
  Bytes custom_skin;

  double x = 0, y = 0;    ///< Head, world units.
  double ang = 0;         ///< Heading, radians in [0, 2π).
  double wang = 0;        ///< Wanted heading, radians in [0, 2π).
  int dir = 0;            ///< Turn direction: 0 none, 1 decreasing, 2 increasing.
  double sp = 0;          ///< Speed, world units per 4 ticks.
  std::deque<Point> pts;  ///< Body points, tail first; their number is the part count.
  double fam = 0;         ///< Fullness: the fraction 0..1 of the next body part.
  bool accelerating = false;
  double acceleration_amount = 0;  ///< Boost ramp 0..1.
  int boost_ticks = 0;             ///< Ticks since the boost was last paid for.
  int kills = 0;
  int bot_think_ticks = 0;  ///< Ticks until a bot chooses its heading again.

  [[nodiscard]] int sct() const { return static_cast<int>(pts.size()); }
  /// Size factor: 1 at 2 parts, 6 from 532 on.
  [[nodiscard]] double sc() const;
  [[nodiscard]] double normalSpeed(const WorldConstants& constants) const;
};

/// A food lies on the grid of its sector: sector (sx, sy), offset (rx, ry) in 256ths of a sector.
struct Food {
  std::uint8_t sx = 0, sy = 0, rx = 0, ry = 0;
  std::uint8_t colour = 0;
  std::uint8_t size = 0;  ///< Radius value; the radius is size / 5.

  [[nodiscard]] double radius() const { return size / 5.0; }
};

struct Prey {
  int id = 0;
  double x = 0, y = 0;
  double ang = 0, wang = 0;
  int dir = 0;
  double sp = 0;
  int colour = 0;
  double size = 0;
  int think_ticks = 0;
};

/// One change of the world that clients must hear of, in the order it happened.
struct Event {
  enum class Kind {
    kSnakeAdded,  ///< snake
    kMotion,      ///< snake: heading, wanted heading, speed or turn direction changed
    kPoint,       ///< snake: a new head point; `grew` tells whether the body grew
    kFullness,    ///< snake: fullness changed without a new point
    kTailLost,    ///< snake: a tail part was spent on boosting
    kKills,       ///< snake: kill count changed
    kSnakeGone,   ///< snake: died (`died`) or left
    kFoodAdded,   ///< food, `fast` fade-in
    kFoodEaten,   ///< food, eaten by `other` (a snake id)
    kPreyAdded,   ///< prey
    kPreyMoved,   ///< prey
    kPreyEaten,   ///< prey, eaten by `other`
  };
  Kind kind;
  int snake = 0;
  int other = -1;
  bool grew = false;
  bool died = false;
  bool fast = false;
  Food food;
  int prey = 0;
};

/// One small authoritative world: snakes of players and bots, food by sector and preys, moved in
/// ticks of 8 ms by the same rules that the clients use to move what they draw.
class World {
 public:
  explicit World(const WorldConfig& config);

  /// Adds a player's snake at a random place inside the border; returns its id.
  int addPlayer(const std::string& name, int skin, int accessory, const Bytes& custom_skin,
                int team);
  /// Takes a player's snake out of the world (the player left).
  void removeSnake(int id);
  void steer(int id, double angle);
  void boost(int id, bool on);
  /// Moves the world on by one tick of 8 ms.
  void tick();
  /// The events since the last call, in order.
  std::vector<Event> takeEvents();

  [[nodiscard]] const std::map<int, Snake>& snakes() const { return snakes_; }
  [[nodiscard]] const Snake* snake(int id) const;
  [[nodiscard]] const std::vector<Food>& foodsOf(int sx, int sy) const;
  [[nodiscard]] const std::map<int, Prey>& preys() const { return preys_; }
  [[nodiscard]] const WorldConfig& config() const { return config_; }
  [[nodiscard]] const WorldConstants& constants() const { return constants_; }
  [[nodiscard]] int sectorsPerSide() const { return sectors_per_side_; }
  [[nodiscard]] double borderRadius() const { return 0.98 * config_.radius; }
  /// Sum of the part counts of each team's live snakes.
  [[nodiscard]] std::pair<int, int> teamScores() const;

 private:
  double random() { return uniform_(random_); }
  [[nodiscard]] std::size_t sectorIndex(int sx, int sy) const {
    return static_cast<std::size_t>(sy) * static_cast<std::size_t>(sectors_per_side_) +
           static_cast<std::size_t>(sx);
  }
  int newSnakeId();
  Snake& spawn(bool bot, int team);
  void keepPopulation();
  void addFood(double x, double y, double radius, int colour, bool fast);
  void thinkBot(Snake& bot);
  void turn(Snake& snake) const;
  void advance(Snake& snake);
  void payBoost(Snake& snake);
  void eat(Snake& snake);
  void growBody(Snake& snake);
  /// The snake whose body the head of `snake` runs into, if any.
  [[nodiscard]] std::optional<int> hitBy(const Snake& snake) const;
  void spawnBot();
  void kill(Snake& snake, int killer);
  void movePreys();
  void setWanted(Snake& snake, double angle);
  [[nodiscard]] double growthFactor(const Snake& snake) const;

  WorldConfig config_;
  WorldConstants constants_;
  int sectors_per_side_;
  std::mt19937_64 random_;
  std::uniform_real_distribution<double> uniform_{0.0, 1.0};
  std::vector<double> fmlts_;  ///< Growth multiplier per part count.
  std::map<int, Snake> snakes_;
  std::vector<std::vector<Food>> sectors_;  ///< Foods per sector, row by row.
  int food_count_ = 0;
  std::map<int, Prey> preys_;
  std::vector<Event> events_;
  int next_snake_id_ = 1;
  int next_prey_id_ = 1;
  int next_bot_number_ = 1;
  int bot_respawn_ticks_ = 0;
};

}  // namespace standin
