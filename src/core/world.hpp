#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/game_state.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "gaim/pool.hpp"
#include "gaim/records.hpp"
#include "gaim/ring.hpp"
#include "skins/wardrobe.hpp"
#include "zembo/random.hpp"

namespace core {

using SnakePtr = std::shared_ptr<gaim::Snake>;
using PointPtr = std::shared_ptr<gaim::SnakePoint>;
using FoodPtr = std::shared_ptr<gaim::Food>;
using PreyPtr = std::shared_ptr<gaim::Prey>;

/// The world: every snake, food and prey, the pools they come from, the world constants and
/// the growth tables, with the operations that make, size and remove records.
class World {
 public:
  static constexpr int kIds = 65536;
  static constexpr int kSmuc = 100;  ///< smuc: spacing multipliers.
  /// From the head centre to the tip of the head at sc 1, world units (the body is 29 wide).
  static constexpr double kHeadHalfWidth = 29.0 / 2;

  struct Links {
    const Tables& tables;
    View& view;
    GameState& state;
    skins::Wardrobe& wardrobe;
  };
  World(const Links& links, zembo::Random& random);

  /// newSnake: a snake from the pool or new, dressed, appended to `snakes` and `snakes_by_id`.
  /// `points` run tail first; an empty list gives a snake with no points.
  SnakePtr newSnake(int id, double x, double y, int skin, double angle,
                    std::vector<PointPtr> points, std::span<const std::uint8_t> custom = {});
  /// Gives a snake to the pool and takes it from every food and prey it was eating. It stays in
  /// `snakes` and `snakes_by_id`; the caller takes it out.
  void addSnakeToDeadpool(SnakePtr snake);
  /// A body point from the pool or new, at (x, y), with its rings cleared.
  PointPtr newPoint(double x, double y);
  /// newFood: a food from the pool or new, appended to `foods`; the caller sets its sector.
  gaim::Food& newFood(int id, double x, double y, double radius, bool fast, int colour);
  /// Gives the food at `index` back to the pool; the last food takes its place.
  void removeFood(int index);
  /// newPrey: a new prey appended to `preys`.
  gaim::Prey& newPrey(int id, double x, double y, double size, int colour, int dir, double wang,
                      double ang, double speed);
  /// Drops the prey at `index`; the last prey takes its place.
  void removePrey(int index);

  /// setMscps: the growth tables and the zoom bounds for a new body-part count.
  void setMscps(int n);
  /// fmlts[i], for any i: beyond the tables, their last entry.
  [[nodiscard]] double fmlt(int i) const;
  /// fpsls[i], for any i: beyond the tables, their last entry.
  [[nodiscard]] double fpsl(int i) const;
  /// The shown length of `parts` body parts at fullness `fam`.
  [[nodiscard]] int shownLength(int parts, double fam) const;
  /// The final length of the own snake at the end of a game: like the shown length, rounded down.
  [[nodiscard]] int finalLength(const gaim::Snake& own) const;
  /// The size values of a snake after its sct changed.
  void sizeRefresh(gaim::Snake& snake) const;
  /// snl: the snake's length from sct and fam; a snake in view glides to it.
  void snl(gaim::Snake& snake);
  /// recalcSepMults: the spacing multipliers from cst.
  void recalcSepMults();
  /// Pulls the older points toward the head end after a point was appended there.
  void tighten(gaim::Snake& snake);
  /// setAcceleration: the player's boost request.
  void setAcceleration(bool on);

  /// The border radius as drawn.
  [[nodiscard]] double fluxGrd() const { return border_ring.current[0]; }
  /// Every slot of the border-radius ring and the radius become `radius` (a game starts).
  void setBorder(double radius);
  /// The border glides to `radius` over the ring's slots.
  void loadBorder(double radius);
  /// Step 31: the border ring's slots for this frame's whole ticks.
  void stepBorder(int vfrb);

  /// The world part of the game reset: empty lists, no own snake, no ids.
  void reset();

  [[nodiscard]] int foodsCm1() const { return static_cast<int>(foods.size()) - 1; }
  [[nodiscard]] int preysCm1() const { return static_cast<int>(preys.size()) - 1; }
  /// The first body point that is not dying, counted from the tail; -1 none.
  [[nodiscard]] static int firstLivePoint(const gaim::Snake& snake);

  // The world lists.
  std::vector<SnakePtr> snakes;        ///< Every snake, in order of creation.
  std::vector<SnakePtr> snakes_by_id;  ///< The live snake of each id.
  SnakePtr snake;                      ///< The own snake.
  std::vector<FoodPtr> foods;          ///< Every food; removal keeps no order.
  std::vector<PreyPtr> preys;          ///< Every prey; removal keeps no order.
  std::vector<std::optional<gaim::PrevSnakeData>> prev_snake_data;  ///< Last description per id.
  gaim::Deadpool<gaim::Snake> snakes_dp;
  gaim::Deadpool<gaim::SnakePoint> points_dp;
  gaim::Deadpool<gaim::Food> foods_dp;

  // World constants; the setup message or the offline start sets them.
  double grd = 16384;                      ///< World radius and centre, world units.
  double real_flux_grd = 0;                ///< Border radius target.
  gaim::Ring<gaim::kFlxc, 1> border_ring;  ///< flux_grds, flux_grd_pos, flx_tg; current flux_grd.
  double sector_size = 480;                ///< Food sector edge, world units.
  double ssd256 = 480.0 / 256;
  double spangdv = 4.8;     ///< Speed at which a snake turns at full rate.
  double nsp1 = 4.25;       ///< Base speed, world units per 4 ticks.
  double nsp2 = 0.5;        ///< Speed per unit of sc.
  double nsp3 = 12;         ///< Boost speed.
  double mamu = 0.033;      ///< Snake turn rate per tick, radians.
  double mamu2 = 0.028;     ///< Prey turn rate per tick, radians.
  double cst = 0.43;        ///< Body tightening.
  double default_msl = 42;  ///< Point spacing of new snakes, world units.
  double minimap_size_multval = 130;
  int mscps = 0;              ///< Body-part count of the growth tables.
  std::vector<double> smus;   ///< Spacing multipliers by place from the head.
  std::vector<double> fmlts;  ///< Growth multiplier of i parts.
  std::vector<double> fpsls;  ///< Length that i parts stand for.
  double obsep = 6.5;         ///< Base body spacing.
  double bsep_mult_1 = 1;     ///< Phone widening.
  double bsep_mult_2 = 1;     ///< Low-quality widening.

  bool snake_wmd = false;  ///< The boost the player wants.
  int rank = 0;            ///< The player's rank.
  int snake_count = 0;     ///< Players shown.
  int nfps = 0;            ///< Foods made since the last once-a-second trace.

  /// The own snake's length changed (wumsts: the HUD redraws length and rank).
  std::function<void()> on_own_length_changed = [] {};
  /// The zoom bounds changed (repaintBackground).
  std::function<void()> on_zoom_bounds_changed = [] {};

 private:
  /// Loads the correction of a point that tighten moved (x, y, ltn, smu) into its rings.
  void loadTightening(gaim::SnakePoint& point, const std::array<double, 4>& jump) const;

  Links links_;
  zembo::Random& random_;
};

}  // namespace core
