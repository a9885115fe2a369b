/*
 * Drives ui::Layout through a LayoutRig and checks what it makes of a stage's size, turn and
 * notch, and how it forces or locks the orientation. A test writes its inputs into the rig's
 * stage, device and clock, calls the layout or turns the stage, then reads the results from the
 * layout, the shared screen values, the controls or the store. Sizes mix stage pixels with logical
 * units, 1.5 pixels a unit at 1280 x 720. A test that reads placements calls lay() or an explicit
 * resize() first, because a resize before that changes nothing but a flag.
 */
#include "ui/layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig.hpp"

namespace {

using platform::Orientation;
using ui_testing::LayoutRig;

TEST(LayoutTest, SetsTheSharedValuesForEachShape) {
  // The shorter side spans 480 logical units in every row, and the half sizes are whole numbers.
  // 950 x 1000 has 950 / 480 = 1.979 pixels a unit, so half its height is 252.6, expected as 253.
  struct Case {
    int w, h;
    Orientation turn;
    double mww2, mhh2;
    bool portrait, squarish;
    double wdxo;
    // 0 is upright, 1 turned right, 2 upside down and 3 turned left. The orientation tests below
    // use the same numbers.
    int orv;
  };
  const Case cases[] = {
      {1280, 720, Orientation::kTurnedRight, 427, 240, false, false, 27, 1},
      {720, 1280, Orientation::kUpright, 240, 427, true, true, 27, 0},
      {1280, 720, Orientation::kTurnedLeft, 427, 240, false, false, 27, 3},
      {720, 1280, Orientation::kUpsideDown, 240, 427, true, true, 27, 2},
      {950, 1000, Orientation::kUpright, 240, 253, false, true, 27, 0},        // 0.95: landscape.
      {1600, 1000, Orientation::kTurnedRight, 384, 240, false, false, 27, 1},  // 1.6: wide.
      {960, 960, Orientation::kUpright, 240, 240, false, true, 27, 0},
  };
  for (const Case& c : cases) {
    LayoutRig rig;
    rig.lay(c.w, c.h, c.turn);
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(rig.screen.true_ww, c.w) << at;
    EXPECT_EQ(rig.screen.mww2, c.mww2) << at;
    EXPECT_EQ(rig.screen.mhh2, c.mhh2) << at;
    EXPECT_EQ(rig.screen.portrait, c.portrait) << at;
    EXPECT_EQ(rig.screen.landscape, !c.portrait) << at;
    EXPECT_EQ(rig.layout.squarish, c.squarish) << at;
    EXPECT_EQ(rig.layout.wdxo, c.wdxo) << at;
    EXPECT_EQ(rig.layout.orv, c.orv) << at;
    // In stage pixels, unlike the half sizes above.
    EXPECT_EQ(rig.layout.all_x, c.w / 2.0) << at;
  }
  // ww keeps its fraction, 1280 / 1.5, while mww is twice the rounded half: 2 x 427 = 854.
  LayoutRig rig;
  rig.lay(1280, 720, Orientation::kTurnedRight);
  EXPECT_NEAR(rig.screen.ww, 853.333333, 1e-6);
  EXPECT_EQ(rig.screen.mww, 854);
  EXPECT_EQ(rig.screen.hh, 480);
}

// The inset arrives in pixels and is kept in logical units, at most 90. pmaa equals the notch size
// upside down and is 0 upright.
TEST(LayoutTest, TheNotchIsCappedAndKeptWhenTheStageCannotTell) {
  LayoutRig rig;
  rig.stage.top_inset = 180;  // 120 logical units at 1.5 pixels a unit.
  rig.lay(720, 1280, Orientation::kUpsideDown);
  EXPECT_EQ(rig.layout.notch_size, 90);
  EXPECT_EQ(rig.layout.pmaa, 90);
  rig.stage.top_inset = 60;
  rig.stage.turn(Orientation::kUpright);
  EXPECT_EQ(rig.layout.notch_size, 40);
  EXPECT_EQ(rig.layout.pmaa, 0);
  // An empty inset means the stage cannot tell, which differs from an inset of 0: the last 40 has
  // to survive the resize.
  rig.stage.top_inset.reset();
  rig.layout.resize();
  EXPECT_EQ(rig.layout.notch_size, 40);
}

// Names match whatever their case, as IPHONE10,6 shows. A kept offset is the notch itself: 60
// pixels at 1.5 a unit give 40.
TEST(LayoutTest, ThePhoneModelZeroesSomeNotchOffsets) {
  struct Case {
    const char* name;
    bool all_zero;
    bool cancel_zero;
  };
  const Case cases[] = {
      {"iPhone15,2", true, true},   {"iPhone14,7", true, true},  {"iPhone14,6", false, true},
      {"iPhone11,8", false, true},  {"iPhone10,3", false, true}, {"IPHONE10,6", false, true},
      {"iPhone10,1", false, false}, {"iPhone8,4", false, false}, {"Pixel 7", false, false},
  };
  for (const Case& c : cases) {
    LayoutRig rig;
    rig.device.product_name = c.name;
    // The rig's own layout was built before the name was set, so a second one is built over the
    // same parts. lay() is not used for it, hence the scale, stage size and built_game set by hand
    // before resize().
    ui::Layout layout{{rig.stage, &rig.device, rig.clock, rig.screen, rig.device_values, rig.state,
                       rig.settings, rig.prefs, rig.controls},
                      {}};
    rig.stage.top_inset = 60;
    rig.screen.force_game_scale = 1.5;
    rig.stage.stage_width = 720;
    rig.stage.stage_height = 1280;
    layout.built_game = true;
    layout.resize();
    const double kept = c.all_zero ? 0 : 40;
    EXPECT_EQ(layout.minimap_portrait_ofy, kept) << c.name;
    EXPECT_EQ(layout.changebg_portrait_ofy, kept) << c.name;
    EXPECT_EQ(layout.cosmetic_portrait_ofy, kept) << c.name;
    EXPECT_EQ(layout.servercancelx_portrait_ofy, c.cancel_zero ? 0 : 40) << c.name;
  }
}

TEST(LayoutTest, AResizeBeforeTheSceneOnlyOwesOne) {
  LayoutRig rig;
  int steps = 0;
  rig.layout.on_place_menu_buttons = [&steps] { ++steps; };
  rig.stage.resize(1280, 720);
  EXPECT_TRUE(rig.layout.want_resize);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(rig.screen.mww2, 0);
  // The owed resize is paid once: the placing step has run one time in all, not once for each size
  // change.
  rig.lay(1280, 720, Orientation::kTurnedRight);
  EXPECT_FALSE(rig.layout.want_resize);
  EXPECT_EQ(steps, 1);
}

TEST(LayoutTest, TheMinimapAndControlsFollowCornerAndFlip) {
  LayoutRig rig;
  rig.lay(1280, 720, Orientation::kTurnedRight);
  // Held by reference, so the checks after each repositionControls() read the new placement. It is
  // in stage pixels from the centre, while mmx and mmy are in logical units: 383 x 1.5 = 574.5 for
  // the second corner.
  const ui::MinimapPlacement& m = rig.layout.minimap;
  // Top left: 24 and 8 pixels from the stage's corner, about its centre.
  EXPECT_EQ(m.x, 24 - 640);
  EXPECT_EQ(m.y, 8 - 360);
  EXPECT_EQ(m.scale, 0.75 * 1.5);
  rig.controls.playing_as_map_top_left = false;
  rig.layout.repositionControls();
  // (24 + 2 x 12) x 0.75 = 36 wide, 8 from the right edge, 19 + 8 above the bottom.
  EXPECT_EQ(rig.layout.mmx, 427 - 36 - 8);
  EXPECT_EQ(rig.layout.mmy, 240 - 36 - 27);
  EXPECT_EQ(m.x, (427 - 36 - 8) * 1.5);
  const double boost_x = rig.controls.bsx;
  EXPECT_EQ(rig.layout.sbmc_y, 100);
  // A full flip mirrors the boost control about the centre, so its old x is copied above before it
  // is overwritten.
  rig.layout.fc_dist = 1;
  rig.layout.repositionControls();
  EXPECT_EQ(rig.controls.bsx, -boost_x);
  EXPECT_EQ(rig.layout.mmx, -427);  // Its left edge at the screen's left edge.
  EXPECT_EQ(rig.layout.sbmc_y, 0);
}

TEST(LayoutTest, ShowGameStartsTheBlendAndShowsTheMinimapOutsideTheSkinScreen) {
  for (const bool skin : {false, true}) {
    LayoutRig rig;
    rig.state.jcfr = 0.4;
    rig.state.choosing_skin = skin;
    std::vector<bool> shown;
    rig.layout.on_show_minimap = [&shown](bool show) { shown.push_back(show); };
    rig.layout.showGame();
    EXPECT_EQ(rig.state.jcfr, 0);
    // The callback runs exactly once either way. On the skin screen it is told to hide the
    // minimap, not left uncalled.
    EXPECT_EQ(shown, std::vector<bool>{!skin});
  }
}

TEST(LayoutTest, ForcingThatTheDeviceIgnoresFallsBackToALock) {
  core::BuildFlags android;  // The default flags are Android's.
  LayoutRig rig(android);
  // Starts as true so that the later false can only come from the callback.
  bool locked_text = true;
  rig.layout.on_lock_text = [&locked_text](bool locked) { locked_text = locked; };
  rig.lay(720, 1280, Orientation::kUpright);
  rig.layout.restoreOrientation(std::string());  // Start-up: nothing stored.
  EXPECT_FALSE(rig.stage.auto_orients);
  rig.layout.orientationClicked();
  ASSERT_EQ(rig.stage.asked_orientations.size(), 1U);
  EXPECT_EQ(rig.stage.asked_orientations[0], Orientation::kTurnedRight);
  // The device is asked for the same turn (its "rotated left"), not the opposite one.
  EXPECT_EQ(rig.device.asked_orientations[0], Orientation::kTurnedRight);
  EXPECT_EQ(rig.stage.stage_orientation, Orientation::kUpright);  // Ignored.
  // Still within the 458 ms a forced turn has to arrive, so this click is dropped. By 1000 the
  // stage still stands upright, and the next click gives up forcing: the stage orients itself
  // again and -1 is stored for no fixed turn.
  rig.clock.now_ms = 457;
  rig.layout.orientationClicked();  // Too soon: nothing.
  EXPECT_EQ(rig.stage.asked_orientations.size(), 1U);
  rig.clock.now_ms = 1000;
  rig.layout.orientationClicked();
  EXPECT_TRUE(rig.stage.auto_orients);
  EXPECT_FALSE(locked_text);
  EXPECT_EQ(std::get<double>(rig.store.values.at("force_orv")), -1);
  EXPECT_FALSE(rig.device_values.forced_rotation_works);
  rig.clock.now_ms = 2000;
  rig.layout.orientationClicked();  // Locked again at the wanted turn.
  EXPECT_FALSE(rig.stage.auto_orients);
  EXPECT_TRUE(locked_text);
  EXPECT_EQ(std::get<double>(rig.store.values.at("force_orv")), rig.layout.worv);
}

TEST(LayoutTest, AFailedOrientationRequestBecomesADebugLine) {
  LayoutRig rig;
  std::vector<std::string> lines;
  rig.layout.on_debug_line = [&lines](const std::string& line) { lines.push_back(line); };
  // The stage's refusal ends the request before the device is asked, and the failure surfaces as
  // text instead of reaching the caller.
  rig.stage.refuses_orientation = true;
  rig.layout.forceOrientation(3);
  rig.layout.forceOrientation(4);  // No orientation: nothing is asked, nothing fails.
  EXPECT_EQ(lines, std::vector<std::string>{"forceOrientation error 3"});
  EXPECT_TRUE(rig.device.asked_orientations.empty());  // The stage is asked first.
}

TEST(LayoutTest, ForcingThatWorksStepsThroughEveryTurnAndStoresEach) {
  LayoutRig rig;
  rig.stage.honours_orientation = true;
  rig.lay(720, 1280, Orientation::kUpright);
  rig.layout.restoreOrientation(std::string());
  rig.clock.now_ms = 100;
  rig.layout.orientationClicked();  // The turn arrives at once, within 458 ms.
  EXPECT_TRUE(rig.device_values.forced_rotation_works);
  EXPECT_EQ(rig.layout.orv, 1);
  EXPECT_EQ(std::get<double>(rig.store.values.at("force_orv")), 1);
  std::vector<int> stored;
  for (int press = 1; press <= 4; ++press) {
    // Longer than the 458 ms wait, so no press is dropped as too soon.
    rig.clock.now_ms += 600;
    rig.layout.orientationClicked();
    stored.push_back(static_cast<int>(std::get<double>(rig.store.values.at("force_orv"))));
    EXPECT_EQ(rig.layout.orv, stored.back());
  }
  // The first click already went from 0 to 1, so four more wrap round through 0 and end at 1, a
  // landscape turn.
  EXPECT_EQ(stored, (std::vector<int>{2, 3, 0, 1}));
  EXPECT_EQ(rig.screen.portrait, false);
}

}  // namespace
