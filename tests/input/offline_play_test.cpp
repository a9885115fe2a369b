#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/bot_names.hpp"
#include "core/bots.hpp"
#include "core/lifecycle.hpp"
#include "core/motion.hpp"
#include "core/offline_game.hpp"
#include "rig.hpp"

namespace {

/// The input rig with the offline game behind it, wired as Main wires the two.
struct OfflineRig : input_testing::InputRig {
  OfflineRig() {
    lifecycle.on_touch_delay = [this](int frames) { touches.setTouchDelay(frames); };
    lifecycle.on_clear_display = [this] { fingers.reset(); };
    offline.on_started = [this](const gaim::Snake& own) {
      fingers.twang = own.ang;
      controls.centreKnob();
      controls.setVisibilities(state);
    };
    offline.on_joystick = [this](double twang) { controls.placeKnob(twang); };
    motion.on_head_advanced = [this](const core::SnakePtr& s) { offline.afterHeadAdvance(s); };
  }

  /// A frame with the game's steps after input's: steering, then motion.
  void playFrame() {
    frame();
    frame_clock.vfr = 1;  // The input frame ended it; the game's steps run within the frame.
    frame_clock.vfrb = 1;
    if (state.single_player && !state.choosing_skin) offline.step(fingers.steering());
    motion.moveSnakes();
    frame_clock.endFrame();
  }

  input_testing::QuietTrace trace;
  core::Lifecycle lifecycle{{state, world, view, frame_clock, settings, trace}};
  core::Bots bots{{world, view, frame_clock, state}, random, core::botNames()};
  core::OfflineGame offline{{world, tables, view, state, frame_clock, settings, lifecycle, bots},
                            random};
  core::Motion motion{{world, tables, frame_clock, prefs}};
};

TEST(OfflinePlay, TheOfflineClickStartsTheGameAndADragTurnsTheSnake) {
  OfflineRig rig;
  rig.warmUp();
  rig.touches.setTouchDelay(2);  // The end of start-up.
  auto offline_button = rig.button({800, 700, 1120, 800});
  offline_button->on_click = [&] { rig.offline.start({"Tester", true}); };
  // A tap on the button, and a second tap that arrives while the first still waits.
  rig.stage.touchBegin(1, 960, 750);
  rig.stage.touchEnd(1, 960, 750);
  rig.playFrame();
  rig.stage.touchBegin(2, 960, 750);
  rig.stage.touchEnd(2, 960, 750);
  rig.playFrame();
  ASSERT_TRUE(rig.world.snake);
  EXPECT_TRUE(rig.state.really_playing);
  EXPECT_EQ(rig.touches.touch_delay_frame_count, 0);
  EXPECT_FALSE(rig.touches.hasDelayedTouches());
  EXPECT_EQ(offline_button->log, "dmcdmc");  // The second tap was handled once, at once.

  // Arrow mode: a long drag across the heading turns the snake a quarter to its left.
  const double start_heading = rig.world.snake->ang;
  rig.down(3, 0, 0);
  rig.drag(3, 300 * std::sin(start_heading), -300 * std::cos(start_heading));
  rig.playFrame();
  const double wanted = rig.fingers.twang;
  EXPECT_LT(std::sin(wanted - start_heading), -0.9);
  EXPECT_NEAR(std::remainder(rig.world.snake->eang - wanted, 2 * std::numbers::pi), 0, 1e-9);
  for (int frame = 0; frame < 30; ++frame) rig.playFrame();
  // The snake has turned part of the way toward it.
  EXPECT_GT(std::cos(rig.world.snake->ang - wanted), std::cos(start_heading - wanted) + 0.1);
}

}  // namespace
