/*
 * Runs the end of start-up over a store prepared by the test and checks what it leaves in the
 * preferences, controls, layout, screen and stage. Each test fills the store first and calls run()
 * after that, since finish() is what reads the keys. Results are then read back from the rig's
 * shared objects, or from the fields that the StartUp callbacks fill. An empty store pins the
 * defaults, a table then changes one key at a time, and the last test goes through the four stored
 * stage turns.
 */
#include "ui/start_up.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rig.hpp"

namespace {

/// The end of start-up over a store that a test fills, on a 1280 x 720 stage.
struct StartRig : ui_testing::LayoutRig {
  // The callbacks are set in the constructor body, when all members exist, and they capture this.
  // A rig must therefore stay where it was built: the callbacks of a copy would still write into
  // the first one.
  StartRig() {
    stage.stage_width = 1280;
    stage.stage_height = 720;
    // At this scale 1280 px come to about 853.3 units and half of that to about 426.7, which fits
    // the mww2 of 427 expected below.
    screen.force_game_scale = 1.5;
    start.on_background = [this](const platform::StoreValue& bgn) { background = bgn; };
    // Moving the clock inside the callback gives this step a known length, which the trace line
    // "finishTextures took 12.5" then has to report.
    start.on_finish_textures = [this] { clock.now_ms += 12.5; };
    start.on_touch_delay = [this](int frames) { touch_delay = frames; };
    start.on_apply_preferences = [this](const core::Preferences& p) { applied = p.high_quality; };
  }
  void run() { start.finish(); }

  // The base class is built before this member, so the objects passed in here already exist.
  ui::StartUp start{{settings, prefs, state, controls, layout, clock, trace}};
  platform::StoreValue background;
  int touch_delay = 0;
  bool applied = false;
};

TEST(StartUpTest, AnEmptyStoreGivesEveryDefault) {
  StartRig r;
  r.run();
  const core::Preferences& p = r.prefs;
  EXPECT_EQ(p.control_mode, 2);
  EXPECT_EQ(r.controls.playing_as_control_mode, 2);
  EXPECT_FALSE(p.flipped_controls);
  EXPECT_EQ(r.layout.fc_dist, 0);
  EXPECT_TRUE(p.shpns && p.fmn && p.high_quality && p.wiggling_food && p.map_top_left);
  EXPECT_TRUE(p.double_tap_boost_enabled && p.new_music && p.new_sounds);
  EXPECT_TRUE(p.sound_enabled && p.music_enabled);
  EXPECT_FALSE(p.look_ahead);
  EXPECT_FALSE(p.save_nick);
  EXPECT_FALSE(r.state.rated);
  EXPECT_EQ(r.start.build_skin_mode, 1);
  // std::get throws when the value is not held as a string, so this line checks the type too.
  EXPECT_EQ(std::get<std::string>(r.background), "");
  EXPECT_TRUE(r.stage.asked_orientations.empty());  // Nothing forced...
  EXPECT_FALSE(r.stage.auto_orients);               // ...but never rotating by itself.
  // The last steps: preferences applied, menus two frames late, everything laid out.
  EXPECT_EQ(r.trace.lines.at(0), "finishTextures took 12.5");
  EXPECT_TRUE(r.applied);
  EXPECT_EQ(r.touch_delay, 2);
  EXPECT_TRUE(r.layout.built_game);
  EXPECT_EQ(r.screen.mww2, 427);
  // finish() also writes to the store. The comparison includes the held type, so a number 4 would
  // not equal this text.
  EXPECT_EQ(r.store.values.at("stgalertdone"), platform::StoreValue(std::string("4")));
}

TEST(StartUpTest, EachStoredKeyIsReadByItsOwnRule) {
  using Check = std::function<bool(const StartRig&)>;
  struct Case {
    const char* key;
    platform::StoreValue value;
    Check holds;
  };
  const auto text = [](const char* t) { return platform::StoreValue(std::string(t)); };
  // Switches that default to on go off at "no" and, as show_player_names shows, stay on at
  // "false". Those that default to off need "yes", except rated, which needs "1". The control mode
  // is matched as exact text: "3" is taken, while "03", "3.0" and "4" fall back to 2. A stored
  // turn counts only as a number, and -1 forces nothing.
  const Case cases[] = {
      {"rated", text("1"), [](const StartRig& r) { return r.state.rated; }},
      {"rated", text("yes"), [](const StartRig& r) { return !r.state.rated; }},
      {"build_skin_type", 2.0, [](const StartRig& r) { return r.start.build_skin_mode == 2; }},
      {"build_skin_type", text("5"),
       [](const StartRig& r) { return r.start.build_skin_mode == 2; }},
      {"build_skin_type", 1.0, [](const StartRig& r) { return r.start.build_skin_mode == 1; }},
      {"bgn", text("usastar"),
       [](const StartRig& r) { return std::get<std::string>(r.background) == "usastar"; }},
      {"control_mode_b", text("3"),
       [](const StartRig& r) {
         return r.prefs.control_mode == 3 && r.controls.playing_as_control_mode == 3;
       }},
      {"control_mode_b", text("1"), [](const StartRig& r) { return r.prefs.control_mode == 1; }},
      {"control_mode_b", text("03"), [](const StartRig& r) { return r.prefs.control_mode == 2; }},
      {"control_mode_b", text("3.0"), [](const StartRig& r) { return r.prefs.control_mode == 2; }},
      {"control_mode_b", text("4"), [](const StartRig& r) { return r.prefs.control_mode == 2; }},
      {"control_mode_b", text("0"), [](const StartRig& r) { return r.prefs.control_mode == 2; }},
      {"flipped_controls", text("yes"),
       [](const StartRig& r) { return r.prefs.flipped_controls && r.layout.fc_dist == 1; }},
      {"flipped_controls", text("1"), [](const StartRig& r) { return !r.prefs.flipped_controls; }},
      {"show_player_names", text("no"), [](const StartRig& r) { return !r.prefs.shpns; }},
      {"show_player_names", text("false"), [](const StartRig& r) { return r.prefs.shpns; }},
      {"fade_my_name", text("no"), [](const StartRig& r) { return !r.prefs.fmn; }},
      {"high_quality", text("no"),
       [](const StartRig& r) { return !r.prefs.high_quality && !r.applied; }},
      {"wiggling_food", text("no"), [](const StartRig& r) { return !r.prefs.wiggling_food; }},
      {"map_top_left", text("no"), [](const StartRig& r) { return !r.prefs.map_top_left; }},
      {"double_tap_boost", text("no"),
       [](const StartRig& r) { return !r.prefs.double_tap_boost_enabled; }},
      {"look_ahead", text("yes"), [](const StartRig& r) { return r.prefs.look_ahead; }},
      {"new_music", text("no"), [](const StartRig& r) { return !r.prefs.new_music; }},
      {"new_sounds", text("no"), [](const StartRig& r) { return !r.prefs.new_sounds; }},
      {"save_nick", text("yes"), [](const StartRig& r) { return r.prefs.save_nick; }},
      {"sound_enabled", text("no"), [](const StartRig& r) { return !r.prefs.sound_enabled; }},
      {"music_enabled2", text("no"), [](const StartRig& r) { return !r.prefs.music_enabled; }},
      {"force_orv", -1.0, [](const StartRig& r) { return r.stage.asked_orientations.empty(); }},
      {"force_orv", text("2"),
       [](const StartRig& r) { return r.stage.asked_orientations.empty(); }},
  };
  for (const Case& c : cases) {
    // Every row gets a new rig, because finish() changes preferences, layout and stage, and one
    // row must not see what another left.
    StartRig r;
    r.store.values[c.key] = c.value;
    r.run();
    EXPECT_TRUE(c.holds(r)) << c.key;
  }
}

TEST(StartUpTest, AStoredTurnIsRestoredAndForced) {
  // The index is the stored number, so a stored 1 must ask for kTurnedRight and a stored 3 for
  // kTurnedLeft.
  const platform::Orientation stage_turns[] = {
      platform::Orientation::kUpright, platform::Orientation::kTurnedRight,
      platform::Orientation::kUpsideDown, platform::Orientation::kTurnedLeft};
  for (int n = 0; n < 4; ++n) {
    StartRig r;
    // The cast matters: as text the same turn would be ignored, as the table above shows for "2".
    r.store.values["force_orv"] = static_cast<double>(n);
    r.stage.honours_orientation = true;
    r.run();
    ASSERT_EQ(r.stage.asked_orientations.size(), 1U) << n;
    EXPECT_EQ(r.stage.asked_orientations[0], stage_turns[n]);
    EXPECT_FALSE(r.stage.auto_orients);
    EXPECT_EQ(r.layout.orv, n);  // The first layout finds the stage turned.
    // Even turns end in portrait and odd ones in landscape, although the stage starts out 1280
    // wide and 720 high.
    EXPECT_EQ(r.screen.portrait, n % 2 == 0);
  }
}

}  // namespace
