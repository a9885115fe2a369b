#pragma once

#include <functional>

#include "core/frame_clock.hpp"
#include "core/preferences.hpp"
#include "core/tables.hpp"
#include "core/world.hpp"

namespace core {

/// Moves every snake, prey and food between two messages or offline decisions, and empties
/// their correction rings so that every jump is drawn as a glide. Its frame steps: moveSnakes
/// (step 41, not on the skin screen), movePreys (step 42), moveFoods (step 43, after the
/// renderer has emptied its food batches).
class Motion {
 public:
  struct Links {
    World& world;
    const Tables& tables;
    const FrameClock& clock;
    const Preferences& prefs;
  };
  explicit Motion(const Links& links) : links_(links) {}

  /// Step 41: every snake, in list order; removes snakes whose death fade ended.
  void moveSnakes();
  /// Step 42: every prey; drops preys whose eaten glide ended.
  void movePreys();
  /// Step 43: every food; pools foods whose eaten glide ended.
  void moveFoods();

  /// A live snake's head has advanced (the offline game tests it here).
  std::function<void(const SnakePtr&)> on_head_advanced = [](const SnakePtr&) {};
  /// A food's drawn position is set (the renderer draws it).
  std::function<void(const gaim::Food&)> on_food_placed = [](const gaim::Food&) {};
  /// A food the own snake ate has left the world; `sz` is its size (the eat sound).
  std::function<void(double sz)> on_own_food_eaten = [](double) {};

 private:
  void moveSnake(gaim::Snake& snake, const SnakePtr& handle);
  void turn(double& ang, double wang, int& dir, double mang) const;
  void ageBody(gaim::Snake& snake, int newest) const;
  void fadeIn(double& fr, double& rad, double rate) const;
  void wiggle(gaim::Food& food, double weight) const;
  /// Asks memory for what moveFoods reads of the foods a few places below `i`: the foods lie all
  /// over memory and each wiggle reads its own place of a large table, so fetched one by one as
  /// they are reached they would stall the walk at every food.
  void fetchFoodAhead(int i) const;

  Links links_;
};

}  // namespace core
