#include "input/fingers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rig.hpp"

namespace {

using input_testing::InputRig;

constexpr double kPi = std::numbers::pi;

/// A landscape game on a 1920 by 960 stage: 960 by 480 logical units, centre (480, 240).
/// Tablet offsets: boost button at (380, 140), joystick at (-380, 140), flip toggle (0, -208).
class LandscapeGame : public testing::Test {
 protected:
  void start(int mode) { rig.startGame(mode); }
  [[nodiscard]] double heading() const { return rig.fingers.twang; }
  InputRig rig;
};

TEST_F(LandscapeGame, ClassicSteersTowardTheMeanOfNearFingers) {
  start(1);
  rig.down(1, 100, 0);
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), 0);
  rig.drag(1, 0, 100);
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), kPi / 2);
  rig.down(2, -300, 100);  // 300 units from the steering point: does not steer.
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), kPi / 2);
  rig.down(3, 100, 100);  // Near: steers with the first.
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), std::atan2(100, 50));
  EXPECT_FALSE(rig.world.snake_wmd);
}

TEST_F(LandscapeGame, ArrowDragsMoveAPointerThatStartsOnTheHeading) {
  start(2);
  rig.fingers.twang = 0;
  rig.down(1, -200, 50);
  const double reach = rig.world.snake->sc * rig.view.gsc * input::Fingers::kArd;
  EXPECT_DOUBLE_EQ(rig.fingers.fings_xx, reach);
  EXPECT_DOUBLE_EQ(rig.fingers.fings_yy, 0);
  rig.drag(1, -200, -50);
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), std::atan2(-100, reach));
  EXPECT_TRUE(rig.fingers.have_fingers_for_motion);
  EXPECT_TRUE(rig.fingers.had_fingers);
  // The drawn pointer follows the steering point 0.6 of the way each frame.
  rig.frame();
  EXPECT_NEAR(rig.fingers.fings_ry, -100, 100 * 0.4 * 0.4 + 1e-9);

  // After a layout pass during play the next drag of every finger is skipped once.
  rig.setStage(1920, 960);
  rig.drag(1, -200, -150);
  rig.frame();
  EXPECT_DOUBLE_EQ(rig.fingers.fings_yy, -100);
  rig.drag(1, -200, -200);
  rig.frame();
  EXPECT_DOUBLE_EQ(rig.fingers.fings_yy, -150);
}

TEST_F(LandscapeGame, BoostButtonBoostsAndItsFingerHandsSteeringOver) {
  start(2);
  rig.down(1, 380, 140);  // On the boost button, no finger down: it boosts and steers.
  EXPECT_TRUE(rig.fingers.boosting);
  EXPECT_TRUE(rig.world.snake_wmd);
  EXPECT_TRUE(rig.world.snake->accelerating);
  rig.frame();
  rig.drag(1, 380, 100);
  rig.frame();
  EXPECT_DOUBLE_EQ(rig.fingers.fings_yy, -40);

  rig.down(2, 0, 0);  // A second finger takes the steering over.
  rig.drag(1, 380, 60);
  rig.drag(2, 0, 30);
  const double before = rig.fingers.fings_yy;
  rig.frame();
  EXPECT_DOUBLE_EQ(rig.fingers.fings_yy, before + 30);

  rig.up(2, 0, 30);  // The boost finger steers again only after moving more than 74 units.
  EXPECT_TRUE(rig.world.snake_wmd);
  rig.drag(1, 380, 0);  // 60.
  rig.frame();
  EXPECT_FALSE(rig.fingers.have_fingers_for_motion);
  rig.drag(1, 380, -20);  // 80.
  rig.frame();
  EXPECT_TRUE(rig.fingers.have_fingers_for_motion);

  // The boost button's alpha rose while boosting; lifting the finger ends the boost.
  EXPECT_GT(rig.controls.boost.alpha, 0.2);
  rig.up(1, 380, -20);
  EXPECT_FALSE(rig.fingers.boosting);
  EXPECT_FALSE(rig.world.snake_wmd);
  EXPECT_FALSE(rig.world.snake->accelerating);
}

TEST_F(LandscapeGame, JoystickSteersFromItsCentreAndTakesOneFingerAtATime) {
  start(3);
  rig.down(1, -380, 100);
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), -kPi / 2);
  rig.drag(1, -340, 140);
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), 0);
  rig.down(2, -200, 0);  // The joystick side is taken: ignored entirely.
  EXPECT_EQ(rig.liveFingers(), 1);

  rig.down(3, 380, 140);  // The boost button boosts without steering.
  EXPECT_TRUE(rig.world.snake_wmd);
  rig.drag(3, 300, 100);
  rig.frame();
  EXPECT_DOUBLE_EQ(heading(), 0);
  rig.up(3, 300, 100);
  EXPECT_FALSE(rig.world.snake_wmd);

  // A finger on the other half that is not the boost touch also keeps the joystick side.
  rig.up(1, -340, 140);
  rig.down(6, 200, -100);
  rig.down(7, -300, 100);
  EXPECT_EQ(rig.liveFingers(), 1);
  rig.up(6, 200, -100);

  // Fingers with an edge mark give way: they are released and the new touch steers.
  rig.down(4, -470, 100);  // 10 units from the left edge.
  rig.down(5, -300, 100);
  const auto& list = rig.fingers.fingers;
  ASSERT_GE(list.size(), 2U);
  EXPECT_TRUE(list[list.size() - 2].dead);
  EXPECT_TRUE(list.back().joystick_touch);
  EXPECT_EQ(list.back().touch_id, 5);
}

TEST(DesktopMouse, IsOneFingerThatSteersAndPressesTheBoostButton) {
  InputRig rig(true);
  rig.startGame(2);
  rig.fingers.twang = 0;
  rig.stage.mouseDown(rig.px(-200), rig.py(50));
  rig.stage.mouseMove(rig.px(-200), rig.py(-50));
  rig.frame();
  const double reach = rig.world.snake->sc * rig.view.gsc * input::Fingers::kArd;
  EXPECT_DOUBLE_EQ(rig.fingers.twang, std::atan2(-100, reach));
  EXPECT_FALSE(rig.world.snake_wmd);
  rig.stage.mouseUp(rig.px(-200), rig.py(-50));
  EXPECT_EQ(rig.liveFingers(), 0);

  rig.stage.mouseDown(rig.px(380), rig.py(140));  // On the boost button.
  EXPECT_TRUE(rig.world.snake_wmd);
  rig.stage.mouseUp(rig.px(380), rig.py(140));
  EXPECT_FALSE(rig.world.snake_wmd);
}

TEST_F(LandscapeGame, TheFlipToggleFlipsTheControlsWhenReleasedOnIt) {
  start(3);
  int flips = 0;
  rig.fingers.on_controls_flipped = [&] { ++flips; };
  rig.down(1, 0, -208);
  EXPECT_DOUBLE_EQ(rig.controls.flippa.alpha, input::Controls::kFlippaHeld);
  rig.drag(1, 0, -150);  // Beyond 30 units: let go.
  rig.up(1, 0, -208);
  EXPECT_DOUBLE_EQ(rig.controls.flippa.alpha, input::Controls::kFlippaA);
  EXPECT_EQ(flips, 0);

  rig.down(2, 0, -208);
  rig.up(2, 10, -200);
  EXPECT_EQ(flips, 1);
  EXPECT_TRUE(rig.prefs.flipped_controls);
  EXPECT_EQ(rig.settings.text("flipped_controls"), "yes");

  // Flipped, the boost button and the joystick trade sides.
  rig.placement.fc_dist = 1;
  rig.controls.place(rig.placement);
  EXPECT_DOUBLE_EQ(rig.controls.bsx, -380);
  EXPECT_DOUBLE_EQ(rig.controls.jsx, 380);
  rig.down(3, 380, 100);  // The right half is now the joystick's.
  EXPECT_TRUE(rig.fingers.fingers.back().joystick_touch);
  rig.down(4, -380, 140);
  EXPECT_TRUE(rig.fingers.boosting);
}

TEST_F(LandscapeGame, FingersFadeInAndLeaveOnceFadedOut) {
  start(2);
  rig.down(1, 0, 0);
  for (int tick = 0; tick < 40; ++tick) rig.frame();
  EXPECT_DOUBLE_EQ(rig.fingers.fingers[0].a, 0.85);
  rig.up(1, 0, 0);
  for (int tick = 0; tick < 84; ++tick) rig.frame();
  EXPECT_EQ(rig.fingers.fingers.size(), 1U);
  for (int tick = 0; tick < 2; ++tick) rig.frame();
  EXPECT_TRUE(rig.fingers.fingers.empty());
}

TEST_F(LandscapeGame, AFingerFromTheEdgeLosesItsMarkFarFromEveryEdge) {
  start(2);
  rig.down(1, -470, 0);
  EXPECT_EQ(rig.fingers.fingers[0].ppt, 1);
  rig.drag(1, -420, 0);  // 60 units from the left edge.
  EXPECT_EQ(rig.fingers.fingers[0].ppt, 1);
  rig.drag(1, -410, 0);
  EXPECT_EQ(rig.fingers.fingers[0].ppt, 0);
}

struct DoubleTap {
  const char* what;
  int mode;
  bool enabled;   // double_tap_boost_enabled
  double gap_ms;  // Between the taps.
  double offset;  // Of the second tap in x and in y, logical units.
  bool drifted;   // The first tap moved far before it ended.
  bool held;      // Another finger is down at the second tap.
  bool boosts;
};

class DoubleTaps : public testing::TestWithParam<DoubleTap> {};

TEST_P(DoubleTaps, BoostWhenQuickNearAndAlone) {
  const DoubleTap& c = GetParam();
  InputRig rig;
  rig.prefs.double_tap_boost_enabled = c.enabled;
  rig.startGame(c.mode);
  if (c.held) rig.down(9, -100, -100);
  rig.down(1, 100, 0);
  if (c.drifted) rig.drag(1, 100, 45);
  rig.up(1, 100, c.drifted ? 45 : 0);
  rig.clock.now_ms += c.gap_ms;
  rig.down(2, 100 + c.offset, c.offset);
  EXPECT_EQ(rig.fingers.double_tap_accel, c.boosts) << c.what;
  EXPECT_EQ(rig.world.snake_wmd, c.boosts) << c.what;
  rig.up(2, 100 + c.offset, c.offset);
  if (!c.held) {
    EXPECT_FALSE(rig.world.snake_wmd) << c.what;  // Ends with the touch.
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleTaps,
    testing::Values(DoubleTap{"classic, always allowed", 1, false, 399, 91, false, false, true},
                    DoubleTap{"arrow, allowed", 2, true, 399, 91, false, false, true},
                    DoubleTap{"arrow, switched off", 2, false, 399, 91, false, false, false},
                    DoubleTap{"joystick, allowed", 3, true, 399, 91, false, false, true},
                    DoubleTap{"too slow", 1, true, 400, 0, false, false, false},
                    DoubleTap{"too far", 1, true, 100, 92, false, false, false},
                    DoubleTap{"first tap drifted", 1, true, 100, 0, true, false, false},
                    DoubleTap{"two fingers down", 1, true, 100, 0, false, true, false}));

/// A portrait game on a 960 by 1920 stage: 480 by 960 logical units, centre (240, 480).
class PortraitGame : public testing::Test {
 protected:
  PortraitGame() {
    rig.setStage(960, 1920);
    rig.startGame(3);  // Joystick chosen; portrait forces arrow.
  }
  InputRig rig;
};

TEST_F(PortraitGame, ForcesArrowModeAndHidesBoostButtonAndJoystick) {
  EXPECT_EQ(rig.controls.playing_as_control_mode, 2);
  EXPECT_FALSE(rig.controls.boost.visible);
  EXPECT_FALSE(rig.controls.joystick.visible);
  EXPECT_FALSE(rig.controls.flippa.visible);
  rig.down(1, 140, 380);  // Where a landscape boost button would be: only a finger.
  EXPECT_FALSE(rig.fingers.boosting);
}

TEST_F(PortraitGame, ASecondFingerBoostsAndLiftingTheSteeringOneKeepsIt) {
  rig.down(1, 0, 0);
  rig.drag(1, 0, -50);
  rig.frame();
  rig.down(2, 100, 200);
  EXPECT_TRUE(rig.fingers.multi_finger_accel);
  EXPECT_TRUE(rig.world.snake_wmd);
  rig.frame();  // Roles: the finger that moved steers, the other boosts.
  EXPECT_EQ(rig.fingers.fingers[1].act_as_booster, 1);
  EXPECT_TRUE(rig.fingers.fingers[1].ignore_motion);

  rig.up(1, 0, -50);
  EXPECT_TRUE(rig.world.snake_wmd);
  EXPECT_EQ(rig.fingers.fingers[1].act_as_booster, 2);
  // Its distance sinks by 1.3 a tick while nothing steers: 60 units are gone after 47 ticks.
  rig.drag(2, 100, 260);
  for (int tick = 0; tick < 47; ++tick) rig.frame();
  rig.drag(2, 100, 290);  // 90 moved in all, but only 30 counts.
  rig.frame();
  EXPECT_FALSE(rig.fingers.have_fingers_for_motion);
  rig.drag(2, 100, 340);  // 80 now.
  rig.frame();
  EXPECT_TRUE(rig.fingers.have_fingers_for_motion);
  EXPECT_TRUE(rig.world.snake_wmd);
}

TEST_F(PortraitGame, LiftingTheBoosterEndsTheBoost) {
  rig.down(1, 0, 0);
  rig.drag(1, 0, -50);
  rig.frame();
  rig.down(2, 100, 200);
  rig.frame();
  rig.up(2, 100, 200);
  EXPECT_FALSE(rig.fingers.multi_finger_accel);
  EXPECT_FALSE(rig.world.snake_wmd);
}

TEST_F(PortraitGame, TheCornersTakeNoTouch) {
  auto button = rig.button({0, 0, 200, 200});
  button->atae = true;
  rig.down(1, -235, -455);  // 5 + 25 units from the two nearest edges.
  rig.up(1, -235, -455);
  EXPECT_TRUE(rig.fingers.fingers.empty());
  EXPECT_EQ(button->log, "");
  rig.down(2, -235, -430);  // 5 + 50: a finger, and the press reaches the button.
  EXPECT_EQ(rig.fingers.fingers.size(), 1U);
  EXPECT_EQ(button->log, "d");
}

TEST(GameReset, ClearsTheBoostAndTheFingers) {
  InputRig rig;
  rig.startGame(2);
  rig.down(1, 380, 140);
  rig.frame();
  rig.fingers.reset();
  EXPECT_FALSE(rig.fingers.boosting);
  EXPECT_TRUE(rig.fingers.fingers.empty());
  EXPECT_EQ(rig.fingers.accel_a, 0);
  EXPECT_EQ(rig.fingers.fings_rx, 0);
}

}  // namespace
