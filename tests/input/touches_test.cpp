#include "input/touches.hpp"

#include <gtest/gtest.h>

#include "rig.hpp"

namespace {

using input_testing::InputRig;

/// A rig on the menus: frames warm, delay 2 as at the end of start-up.
class MenuTouches : public testing::Test {
 protected:
  MenuTouches() {
    rig.warmUp();
    rig.touches.setTouchDelay(2);
  }
  InputRig rig;
};

TEST_F(MenuTouches, AQueuedTapIsHandledOnTheSecondFrameStartFirst) {
  auto button = rig.button({100, 100, 200, 200});
  rig.stage.touchBegin(1, 150, 150);
  rig.stage.touchEnd(1, 150, 150);
  rig.runFrame();
  EXPECT_EQ(button->log, "");
  rig.runFrame();
  EXPECT_EQ(button->log, "dmc");
  EXPECT_FALSE(rig.touches.hasDelayedTouches());
}

TEST_F(MenuTouches, AClickThatStartsAGameReleasesTheQueueOnceInOrder) {
  auto play = rig.button({100, 100, 200, 200});
  auto other = rig.button({300, 100, 400, 200});
  // The play click starts a real game, which sets the delay to 0 from inside the release.
  play->on_click = [&] { rig.touches.setTouchDelay(0); };
  rig.stage.touchBegin(1, 150, 150);
  rig.stage.touchEnd(1, 150, 150);
  rig.runFrame();  // Both entries now wait one more frame.
  rig.stage.touchBegin(2, 350, 150);
  rig.stage.touchEnd(2, 350, 150);
  rig.runFrame();  // The tap on play is due; its click releases the second tap at once.
  EXPECT_EQ(play->log, "dmc");
  EXPECT_EQ(other->log, "dmc");
  EXPECT_EQ(rig.touches.touch_delay_frame_count, 0);
  EXPECT_FALSE(rig.touches.hasDelayedTouches());
  rig.runFrame();
  rig.runFrame();
  EXPECT_EQ(other->log, "dmc");  // Nothing handled twice.
  // With delay 0 a touch is handled as it arrives.
  rig.stage.touchBegin(3, 350, 150);
  EXPECT_EQ(other->log, "dmcd");
}

TEST(TouchStarts, TheFirstEightFramesDropThem) {
  InputRig rig;
  auto button = rig.button({100, 100, 200, 200});
  for (int frame = 0; frame < 7; ++frame) rig.runFrame();
  rig.stage.touchBegin(1, 150, 150);  // Delay 0 before the end of start-up: handled at once.
  rig.stage.touchEnd(1, 150, 150);
  EXPECT_EQ(button->log, "");
  rig.runFrame();
  rig.stage.touchBegin(2, 150, 150);
  rig.stage.touchEnd(2, 150, 150);
  EXPECT_EQ(button->log, "dmc");
}

TEST_F(MenuTouches, PausedStartsAreDroppedAndQueuedOnesCanceled) {
  auto button = rig.button({100, 100, 200, 200});
  // Queued before the app goes inactive: the deactivation cancels them.
  rig.stage.touchBegin(1, 150, 150);
  rig.state.rendering_paused = true;
  rig.touches.cancelDelayedTouches();
  rig.stage.touchBegin(2, 150, 150);  // Arrives while paused: ignored.
  rig.stage.touchEnd(1, 150, 150);
  rig.stage.touchEnd(2, 150, 150);
  rig.runFrame();
  rig.runFrame();
  rig.state.rendering_paused = false;
  rig.runFrame();
  EXPECT_EQ(button->log, "");
  EXPECT_FALSE(rig.touches.hasDelayedTouches());

  // A press held while the app goes inactive is released without a click.
  rig.touches.setTouchDelay(0);
  rig.stage.touchBegin(3, 150, 150);
  rig.state.rendering_paused = true;
  rig.stage.touchEnd(3, 150, 150);
  EXPECT_EQ(button->log, "dmu");
}

TEST_F(MenuTouches, ASystemCanceledEndDoesNotClick) {
  auto button = rig.button({100, 100, 200, 200});
  rig.touches.setTouchDelay(0);
  rig.stage.touchBegin(1, 150, 150);
  rig.stage.touchEnd(1, 150, 150, true);
  EXPECT_EQ(button->log, "dmu");
}

TEST(TouchRegions, KeepSixteenUnitsFromTheEdgesUnlessAllowed) {
  InputRig rig;  // Two stage pixels a logical unit: the margin is 32 pixels.
  rig.warmUp();
  auto corner = rig.button({0, 0, 100, 100});
  auto free_corner = rig.button({1820, 860, 1920, 960});
  free_corner->atae = true;
  struct Case {
    double x, y;
    const char* corner_log;
    const char* free_log;
  };
  const Case cases[] = {
      {31, 50, "", ""},        // In the left margin.
      {50, 31, "", ""},        // In the top margin.
      {32, 32, "dmc", ""},     // On the clipped edge: an edge is inside.
      {100, 100, "dmc", ""},   // On the far corner.
      {1915, 955, "", "dmc"},  // Allowed to reach the stage's edge.
  };
  for (const Case& c : cases) {
    corner->log.clear();
    free_corner->log.clear();
    rig.stage.touchBegin(1, c.x, c.y);
    rig.stage.touchEnd(1, c.x, c.y);
    EXPECT_EQ(corner->log, c.corner_log) << c.x << ", " << c.y;
    EXPECT_EQ(free_corner->log, c.free_log) << c.x << ", " << c.y;
  }
}

TEST(TouchRegions, PaddingWidensAndTheLaterRegionWins) {
  InputRig rig;
  rig.warmUp();
  auto first = rig.button({100, 100, 200, 200});
  auto second = rig.button({150, 100, 250, 200});
  second->padding = 10;  // 20 stage pixels each side.
  rig.stage.touchBegin(1, 160, 150);
  rig.stage.touchEnd(1, 160, 150);
  EXPECT_EQ(first->log, "");
  EXPECT_EQ(second->log, "dmc");
  rig.stage.touchBegin(2, 265, 150);  // Inside the padding only.
  rig.stage.touchEnd(2, 265, 150);
  EXPECT_EQ(second->log, "dmcdmc");

  // Disabled, the second loses its region; enabled again it comes last and wins again.
  second->is_disabled = true;
  rig.regions.clearTouchRegion(*second);
  rig.stage.touchBegin(3, 160, 150);
  rig.stage.touchEnd(3, 160, 150);
  EXPECT_EQ(first->log, "dmc");
  second->is_disabled = false;
  first->log.clear();
  second->log.clear();
  rig.stage.touchBegin(4, 160, 150);
  rig.stage.touchEnd(4, 160, 150);
  EXPECT_EQ(first->log, "");
  EXPECT_EQ(second->log, "dmc");
}

TEST(TouchRegions, SlidingOutReleasesWithoutAClickAndReachesTheUnhandledEnd) {
  InputRig rig;
  rig.warmUp();
  auto button = rig.button({100, 100, 200, 200});
  // Watch the unhandled end through the double-tap boost it ends.
  rig.state.single_player = true;
  rig.world.snake = rig.world.newSnake(1, 0, 0, 0, 0, {});
  rig.state.choosing_skin = true;  // No fingers: the press goes to the button.
  rig.fingers.double_tap_accel = true;
  rig.world.snake_wmd = true;
  rig.stage.touchBegin(1, 150, 150);
  rig.stage.touchMove(1, 300, 150);
  rig.stage.touchEnd(1, 300, 150);
  EXPECT_EQ(button->log, "doou");  // Down, the slide out, the end outside, no click.
  EXPECT_FALSE(rig.fingers.double_tap_accel);
}

TEST(TouchRegions, AClickThatKillsItsOwnButtonIsSafe) {
  InputRig rig;
  rig.warmUp();
  auto button = rig.button({100, 100, 200, 200});
  button->on_click = [&rig, killed = button.get()] {
    rig.regions.clearTouchRegion(*killed);
    rig.regions.btns.clear();
  };
  std::weak_ptr<input_testing::RecordingButton> watch = button;
  button.reset();
  rig.stage.touchBegin(1, 150, 150);
  rig.stage.touchEnd(1, 150, 150);
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(rig.regions.regions.empty());
}

/// A keyboard that reports what the test sets and records whether it was closed.
class FakeKeyboard : public input::KeyboardTouches {
 public:
  Start start(const input::TouchPoint&) override { return answer; }
  void close() override { closed = true; }
  Start answer = Start::kOutside;
  bool closed = false;
};

TEST(TouchOrder, TheKeyboardTakesKeysAndClosesForOtherButtons) {
  InputRig rig;
  rig.warmUp();
  FakeKeyboard keyboard;
  rig.touches.keyboard = &keyboard;
  auto button = rig.button({100, 100, 200, 200});
  auto stays = rig.button({300, 100, 400, 200});
  stays->allow_keyboard = true;

  keyboard.answer = FakeKeyboard::Start::kKeyHit;
  rig.stage.touchBegin(1, 150, 150);
  rig.stage.touchEnd(1, 150, 150);
  EXPECT_EQ(button->log, "");  // A key took the touch: nothing further.

  keyboard.answer = FakeKeyboard::Start::kOutside;
  rig.stage.touchBegin(2, 350, 150);
  EXPECT_FALSE(keyboard.closed);
  rig.stage.touchBegin(3, 150, 150);
  EXPECT_TRUE(keyboard.closed);
  keyboard.closed = false;
  rig.stage.touchBegin(4, 600, 400);  // On nothing.
  EXPECT_TRUE(keyboard.closed);
}

TEST(DesktopMouse, IsOneTouchWithMadeUpIds) {
  InputRig rig(true);
  rig.warmUp();
  auto button = rig.button({100, 100, 200, 200});
  rig.stage.mouseMove(150, 150);  // No button held: ignored.
  rig.stage.mouseDown(150, 150);
  EXPECT_EQ(rig.touches.cftpid, 31338);
  ASSERT_EQ(rig.touches.current_touches.size(), 1U);
  // Halved by the mouse and doubled by the handlers: the press lands where the mouse is.
  EXPECT_EQ(rig.touches.current_touches[0].xx, 150);
  rig.stage.mouseMove(160, 150);
  rig.stage.mouseUp(160, 150);
  rig.stage.mouseUp(160, 150);  // Not held any more: ignored.
  EXPECT_EQ(button->log, "dmmc");
  rig.stage.mouseDown(150, 150);
  EXPECT_EQ(rig.touches.cftpid, 31339);
  rig.stage.mouseUp(150, 150);
  // A real touch screen on the desktop already speaks stage pixels: it is not doubled.
  rig.stage.touchBegin(7, 150, 150);
  EXPECT_EQ(rig.touches.current_touches[0].xx, 150);
}

/// A carousel that keeps every feed it gets.
class RecordingCarousel : public input::CarouselTouches {
 public:
  void touchesChanged(int phase, const input::TouchesSummary& touches) override {
    phases.push_back(phase);
    last = touches;
  }
  std::vector<int> phases;
  input::TouchesSummary last;
};

TEST(TouchOrder, TheCarouselHearsEveryPhaseWithTheMeanMovement) {
  InputRig rig;
  rig.warmUp();
  RecordingCarousel carousel;
  rig.touches.carousel = &carousel;
  rig.stage.touchBegin(1, 100, 100);
  rig.stage.touchBegin(2, 300, 100);
  rig.stage.touchMove(2, 300, 140);
  EXPECT_DOUBLE_EQ(carousel.last.mean_x, 200);
  EXPECT_DOUBLE_EQ(carousel.last.mean_dy, 20);
  rig.stage.touchEnd(1, 100, 100);
  rig.stage.touchEnd(2, 300, 140);
  EXPECT_EQ(carousel.phases, (std::vector<int>{1, 1, 2, 3, 4}));
  EXPECT_TRUE(rig.touches.current_touches.empty());
}

}  // namespace
