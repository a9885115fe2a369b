/*
 * Checks where the boost button, joystick and flip toggle stand on each device and when they are
 * shown. place() turns the device values and the map's position into offsets. applyModeInForce()
 * settles the control mode, and setVisibilities() then shows or hides by that mode and the game
 * state, so it runs last.
 */
#include "input/controls.hpp"

#include <gtest/gtest.h>

#include "rig.hpp"

namespace {

struct Placement {
  const char* what;
  bool phone;
  bool map_top_left;
  // y grows downward, so positive values lie in the lower half.
  double bsx, bsy, jsx, jsy;  // From the centre of a 960 by 480 screen.
};

class ControlPlacements : public testing::TestWithParam<Placement> {};

TEST_P(ControlPlacements, StandAtTheDevicesOffsetsFromTheLowerCorners) {
  const Placement& c = GetParam();
  input_testing::InputRig rig;
  core::BuildFlags flags;
  rig.device = core::deviceValues(c.phone, flags);
  rig.placement.map_top_left = c.map_top_left;
  // The rig placed the controls for a tablet when it was built, so they must be placed again for
  // the new values.
  rig.controls.place(rig.placement);
  EXPECT_DOUBLE_EQ(rig.controls.bsx, c.bsx) << c.what;
  EXPECT_DOUBLE_EQ(rig.controls.bsy, c.bsy) << c.what;
  EXPECT_DOUBLE_EQ(rig.controls.jsx, c.jsx) << c.what;
  EXPECT_DOUBLE_EQ(rig.controls.jsy, c.jsy) << c.what;
  EXPECT_DOUBLE_EQ(rig.controls.boost.x, c.bsx) << c.what;
  EXPECT_DOUBLE_EQ(rig.controls.joystick_bg.y, c.jsy) << c.what;
  EXPECT_DOUBLE_EQ(rig.controls.flippa_y, -208) << c.what;
}

// On this screen (380, 140) is 100 units from the right and bottom edges, and (340, 100) is 140
// from both. Only the tablet's boost button moves with the map.
INSTANTIATE_TEST_SUITE_P(
    Devices, ControlPlacements,
    testing::Values(Placement{"phone, map top left", true, true, 340, 100, -330, 110},
                    Placement{"phone, map elsewhere", true, false, 340, 100, -330, 110},
                    Placement{"tablet, map top left", false, true, 380, 140, -380, 140},
                    Placement{"tablet, map elsewhere", false, false, 340, 100, -380, 140}));

TEST(ControlVisibility, FollowsTheModeTheScreenAndTheSkinScreen) {
  input_testing::InputRig rig;
  rig.prefs.control_mode = 3;
  rig.state.playing = true;
  rig.controls.applyModeInForce(rig.prefs);
  rig.controls.setVisibilities(rig.state);
  EXPECT_TRUE(rig.controls.boost.visible);
  EXPECT_TRUE(rig.controls.joystick.visible);
  EXPECT_TRUE(rig.controls.flippa.visible);
  rig.state.choosing_skin = true;
  rig.controls.setVisibilities(rig.state);
  EXPECT_FALSE(rig.controls.boost.visible);
  EXPECT_FALSE(rig.controls.joystick_bg.visible);
  EXPECT_FALSE(rig.controls.flippa.visible);
  // The skin screen is left first, so that the mode alone hides the controls below.
  rig.state.choosing_skin = false;
  rig.prefs.control_mode = 1;
  rig.controls.applyModeInForce(rig.prefs);
  rig.controls.setVisibilities(rig.state);
  EXPECT_FALSE(rig.controls.boost.visible);
  EXPECT_FALSE(rig.controls.joystick.visible);
}

}  // namespace
