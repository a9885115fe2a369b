/*
 * Runs the arrow pointer on live finger state, one frame at a time: finger values go to the
 * pointer, the arrow steps, and the results go back to the fingers. The test checks that the
 * arrow's quad appears while a finger is down and leaves one frame after the snake's death has
 * cleared the fingers.
 */
#include "render/arrow_pointer.hpp"

#include <gtest/gtest.h>

#include "core/build.hpp"
#include "core/settings.hpp"
#include "render/world_scene.hpp"
#include "support/platform/memory_store.hpp"

namespace {

/// The arrow pointer fed from live fingers, as a frame feeds it: take, step, hand back.
class ArrowFromFingers : public testing::Test {
 protected:
  void frame() {
    render::takePointerValues(scene.pointer, fingers, controls);
    scene.arrow.step();
    render::handBackPointerValues(scene.pointer, fingers);
  }
  void fingerDown() {
    input::Finger finger;
    finger.touch_id = 1;
    fingers.fingers.push_back(finger);
    fingers.had_fingers = true;
    fingers.have_fingers_for_motion = true;
    fingers.arrow_a = 0.85;
    fingers.fings_rx = 60;
  }

  render_testing::WorldScene scene;
  // Members are built in the order declared, and the later ones take the earlier: settings needs
  // store, controls needs device, and fingers needs settings and controls.
  fakes::MemoryStore store;
  core::Settings settings{&store};
  core::DeviceValues device = core::deviceValues(false, core::BuildFlags{});
  input::Controls controls{scene.layout, device};
  input::Fingers fingers{{scene.state, scene.world, scene.view, scene.layout, scene.prefs, settings,
                          scene.frame_clock, scene.clock, controls}};
};

TEST_F(ArrowFromFingers, ShowsWhileAFingerIsDownAndGoesWhenTheOwnSnakeDies) {
  auto own = scene.addSnake(1, 16000, 16000, 0, 20, 0);
  scene.own(own);
  controls.playing_as_control_mode = 2;
  fingerDown();
  frame();
  EXPECT_EQ(scene.layers.arrow_batch->quadCount(), 1u);

  own->dead = true;
  frame();  // The dead snake's fingers are let go; the last picture stays this frame.
  EXPECT_TRUE(fingers.fingers.empty());
  EXPECT_EQ(scene.layers.arrow_batch->quadCount(), 1u);
  frame();
  EXPECT_EQ(scene.layers.arrow_batch->quadCount(), 0u);
  EXPECT_FALSE(fingers.had_fingers);
}

}  // namespace
