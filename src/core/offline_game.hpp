#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/body_boxes.hpp"
#include "core/bots.hpp"
#include "core/food_sectors.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "zembo/random.hpp"

namespace core {

/// The player's steering as the input layer has it this frame.
struct Steering {
  double twang = 0;  ///< Wanted heading, radians.
  std::optional<double> fings_xx,
      fings_yy;                     ///< Steering point, logical units; none before a touch.
  int playing_as_control_mode = 2;  ///< 1 classic, 2 arrow, 3 joystick.
};

/// What the offline start needs from the menus.
struct OfflineStart {
  std::string nick_txs;  ///< The nickname box's text ("Nickname" counts as empty).
  bool is_android = true;
};

/// The offline game: its start, food, eating, boosting, collisions, growth and deaths, with the
/// bots and the made-up leaderboard. Its frame steps: step (step 39, offline and not on the skin
/// screen), and afterHeadAdvance inside the snake motion (step 41).
class OfflineGame {
 public:
  struct Links {
    World& world;
    const Tables& tables;
    View& view;
    GameState& state;
    const FrameClock& clock;
    Settings& settings;
    Lifecycle& lifecycle;
    Bots& bots;
  };
  OfflineGame(const Links& links, zembo::Random& random) : links_(links), random_(random) {}

  /// The offline button's click, after the menus have checked it and locked themselves:
  /// resets the game, sets the offline world up, and makes the own snake and the first food.
  void start(const OfflineStart& start);
  /// Step 39: own steering, food spawn, bot cull, made-up leaderboard, world step, boost ramps.
  void step(const Steering& steering);
  /// Inside the snake motion, after a live snake's head advanced: collision, death, growth.
  void afterHeadAdvance(const SnakePtr& snake);

  double lspfmtm = 0;  ///< Last world step, ms.

  /// The world constants are set (setMinimapSize(136, forced), lb_fr = -1, the background).
  std::function<void()> on_world_set_up = [] {};
  /// The own snake exists: twang takes its heading, the camera and controls are placed,
  /// showGame follows.
  std::function<void(const gaim::Snake& own)> on_started = [](const gaim::Snake&) {};
  /// The hidden nickname that hides the leaderboard was used.
  std::function<void()> on_hide_leaderboard = [] {};
  /// In joystick mode the knob follows a new steering angle.
  std::function<void(double twang)> on_joystick = [](double) {};
  /// A snake died (deadSnakeSound).
  std::function<void(const gaim::Snake&)> on_snake_died = [](const gaim::Snake&) {};
  /// The own snake died, before the game ends (the music fades or slows).
  std::function<void()> on_own_death = [] {};

 private:
  void setUpWorld();
  void makeOwnSnake(int skin, const std::optional<std::vector<std::uint8_t>>& custom,
                    double accessory);
  void laySomeFood();
  double distanceFromCentre(double x, double y) const;
  bool insideBorder(double x, double y) const;
  void dropFood(double x, double y, double radius, bool fast, int colour);
  void steer(const Steering& steering);
  void spawnRoll();
  void worldStep();
  void eatAndBoost(const SnakePtr& snake);
  void boostRamps() const;
  bool collides(gaim::Snake& snake);
  void deathFood(const gaim::Snake& snake);
  void die(const SnakePtr& snake);
  void grow(gaim::Snake& snake);

  Links links_;
  zembo::Random& random_;
  std::optional<double> fings_lxx_, fings_lyy_;  // The steering point of the last change.
  BodyBoxes boxes_;           // Where each snake can be during this frame's motion.
  double boxes_fr_ = -1;      // The tick clock when they were built.
  FoodSectors food_sectors_;  // The foods by sector, for the mouths of one world step.
  std::vector<int> bites_;    // The foods one mouth reaches, by index; kept to stay warm.
};

}  // namespace core
