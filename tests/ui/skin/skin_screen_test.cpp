#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "skin_rig.hpp"
#include "skins/colour_wheel.hpp"
#include "skins/palette.hpp"

namespace {

using skin_testing::SkinRig;
using Bytes = std::vector<std::uint8_t>;

/// The colour-list button of palette colour `colour`.
const ui::Button& listButton(const SkinRig& r, int colour) {
  const auto& list = skins::kBuilderColours;
  const auto at = std::find(list.begin(), list.end(), colour);
  return *r.builder.c_bskbtns[static_cast<std::size_t>(at - list.begin())];
}

std::string text(const fakes::MemoryStore& store, const std::string& key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) return "(none)";
  if (const auto* s = std::get_if<std::string>(&found->second)) return *s;
  if (const auto* b = std::get_if<bool>(&found->second)) return *b ? "true" : "false";
  if (const auto* d = std::get_if<double>(&found->second)) return std::to_string(int(*d));
  return "(other)";
}

Bytes bytes(const fakes::MemoryStore& store, const std::string& key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) return {};
  const auto* b = std::get_if<Bytes>(&found->second);
  return b != nullptr ? *b : Bytes{};
}

class SkinScreenTest : public testing::Test {
 protected:
  skin_testing::Context context;
  fakes::MemoryStore store;
};

TEST_F(SkinScreenTest, OpensAroundTheStoredChoice) {
  struct Case {
    const char* snakercv;
    Bytes custom;
    bool want_custom;
    std::vector<int> numbers;  // Top to bottom.
    int selected;              // The middle sample's skin number.
  };
  const std::vector<Case> cases = {
      {"60", {}, false, {52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 0, 1}, 60},
      // The slot 66 is skipped without a custom skin; the row still opens on the stored one.
      {"3", {}, false, {62, 63, 64, 65, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3},
      // A number beyond the carousel opens on the colour it shows: 200 is colour 2.
      {"200", {}, false, {61, 62, 63, 64, 65, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2},
      {"zwei", {}, false, {59, 60, 61, 62, 63, 64, 65, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
      // No skin number at all, as for the game's start and the login.
      {"300", {}, false, {59, 60, 61, 62, 63, 64, 65, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"-3", {}, false, {59, 60, 61, 62, 63, 64, 65, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"5", {1, 2, 3, 7}, true, {58, 59, 60, 61, 62, 63, 64, 65, 66, 0, 1, 2, 3, 4, 5, 6}, 66},
      // Stored but not chosen: the custom slot is in the row, the preset is picked.
      {"5", {1, 2, 3, 7}, false, {64, 65, 66, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 5},
      // The preset 66 is colour 3, never the custom slot that shares its carousel number.
      {"66", {1, 2, 3, 7}, false, {62, 63, 64, 65, 66, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3},
      {"66", {}, false, {62, 63, 64, 65, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3},
  };
  for (const Case& c : cases) {
    fakes::MemoryStore memory;
    memory.values["snakercv"] = std::string(c.snakercv);
    if (!c.custom.empty()) memory.values["custom_skin2"] = c.custom;
    memory.values["want_custom_skin"] = c.want_custom;
    SkinRig r(memory);
    r.openScreen();
    SCOPED_TRACE(c.snakercv);
    EXPECT_EQ(r.numbers(), c.numbers);
    ASSERT_TRUE(r.carousel.cs_ssk);
    EXPECT_EQ(r.carousel.cs_ssk, r.world.snake);
    EXPECT_EQ(r.carousel.cs_ssk->rcv, c.selected);
    EXPECT_EQ(r.carousel.cs_ssk->cusk, c.selected == 66);
    EXPECT_NEAR(r.carousel.cs_ssk->csy, 0, 1e-9);
    EXPECT_EQ(r.world.snakes.size(), 16U);
    EXPECT_TRUE(r.state.choosing_skin && r.state.playing && r.state.connected);
    EXPECT_FALSE(r.state.really_playing);
    EXPECT_EQ(r.skin.cska, 1);
  }
}

TEST_F(SkinScreenTest, DragsScrollFlicksStepAndTheRowRecyclesOverAllNumbers) {
  store.values["snakercv"] = std::string("60");
  SkinRig r(store);
  r.openScreen();
  // A slow drag upward: the pick follows the sample nearest the centre.
  r.swipe(-150 * 1.5, 30);
  r.frames(60);
  ASSERT_TRUE(r.carousel.cs_ssk);
  EXPECT_GT(r.carousel.cs_ssk->rcv, 60);
  EXPECT_NEAR(r.carousel.cs_ssk->csy, 0, 2);  // Eased to the centre after the finger left.

  // A short, fast touch upward steps to the next sample and pulls it in after the release.
  const int before = r.carousel.cs_ssk->rcv;
  r.swipe(-40 * 1.5, 3);
  r.frames(3);  // The release waits in the menus' touch delay.
  EXPECT_TRUE(r.carousel.cs_dss);
  EXPECT_EQ(r.carousel.cs_ssk->rcv, before + 1);
  r.frames(80);
  EXPECT_EQ(r.carousel.cs_ssk->rcv, before + 1);
  EXPECT_NEAR(r.carousel.cs_ssk->csy, 0, 2);

  // A whole turn upward: the samples that come in at the bottom go on past 65 through the
  // preset 66 (no custom skin is stored) to 0, and every number of the turn has shown.
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    r.swipe(-300 * 1.5, 10);
    r.frames(10);
    for (int n : r.numbers()) seen.push_back(n);
    // The row stays whole: 100 apart, indexed in order.
    for (std::size_t k = 0; k < r.carousel.cs_sks.size(); ++k) {
      EXPECT_EQ(r.carousel.cs_sks[k]->csi, static_cast<int>(k));
      if (k > 0) {
        EXPECT_NEAR(r.carousel.cs_sks[k]->csy - r.carousel.cs_sks[k - 1]->csy, 100, 1e-6);
      }
    }
  }
  for (int n = 0; n <= 66; ++n) EXPECT_NE(std::find(seen.begin(), seen.end(), n), seen.end());
  const std::vector<int> order = {65, 66, 0};
  EXPECT_NE(std::search(seen.begin(), seen.end(), order.begin(), order.end()), seen.end());
  for (const auto& s : r.carousel.cs_sks) EXPECT_FALSE(s->cusk);
  EXPECT_EQ(r.world.snakes.size(), 16U);

  // A whole turn downward comes back through 0, 66, 65.
  seen.clear();
  for (int i = 0; i < 40; ++i) {
    r.swipe(300 * 1.5, 10);
    r.frames(10);
    for (int n : r.numbers()) seen.push_back(n);
  }
  const std::vector<int> back = {65, 66, 0};
  EXPECT_NE(std::search(seen.begin(), seen.end(), back.begin(), back.end()), seen.end());
}

TEST_F(SkinScreenTest, LeavingStoresThePresetOrTheCustomChoiceAndOkWaitsForTheFade) {
  store.values["snakercv"] = std::string("12");
  {
    SkinRig r(store);
    r.skin_screen.open();
    r.frames(5);
    r.tap(*r.skin.skinokbtn);  // Still fading in: nothing happens.
    EXPECT_TRUE(r.state.choosing_skin);
    EXPECT_FALSE(r.state.ending_skin);
    r.frames(40);
    r.swipe(-40 * 1.5, 3);  // Flick to 13.
    r.frames(60);
    r.leave();
    EXPECT_FALSE(r.state.choosing_skin);
    EXPECT_FALSE(r.state.playing);
    EXPECT_FALSE(r.layers.skin_layer->visible);
    EXPECT_TRUE(r.world.snakes.empty());
    EXPECT_FALSE(r.world.snake);
    EXPECT_TRUE(r.carousel.cs_sks.empty());
    EXPECT_EQ(text(store, "snakercv"), "13");
    EXPECT_EQ(text(store, "want_custom_skin"), "false");
    EXPECT_EQ(text(store, "cosmetic"), "(none)");  // The picker never opened.
    for (const auto& b :
         {r.skin.skinokbtn, r.skin.changebgbtn, r.skin.buildskinbtn, r.skin.selectcosmeticbtn}) {
      EXPECT_TRUE(b->disabled());
    }
  }
  // A custom skin chosen in the row stores only the wish for it.
  store.values["custom_skin2"] = Bytes{1, 2, 3, 7};
  store.values["want_custom_skin"] = true;
  SkinRig r(store);
  r.openScreen();
  EXPECT_TRUE(r.carousel.cs_ssk->cusk);
  r.leave();
  EXPECT_EQ(text(store, "snakercv"), "13");
  EXPECT_EQ(text(store, "want_custom_skin"), "true");
}

TEST_F(SkinScreenTest, ChangeBackgroundStepsThroughTheListAndWraps) {
  SkinRig r(store);
  r.bgn = "nowhere";
  r.openScreen();
  r.tap(*r.skin.changebgbtn);
  EXPECT_EQ(r.bgn, "bluecube");
  EXPECT_EQ(text(store, "bgn"), "bluecube");
  r.bgn = "black";
  r.tap(*r.skin.changebgbtn);
  r.tap(*r.skin.changebgbtn);
  EXPECT_EQ(r.bgn, "bluecube");  // classic is the last.
}

TEST_F(SkinScreenTest, ABuildInTheColourListIsStoredFoundAfterARestartAndEditedAgain) {
  {
    SkinRig r(store);
    r.openScreen();
    r.tap(*r.skin.buildskinbtn);
    r.frames(60);
    EXPECT_TRUE(r.skin.building_skin);
    EXPECT_EQ(text(store, "want_custom_skin"), "true");
    // Empty build: the preview is the black placeholder tail.
    EXPECT_TRUE(r.world.snake->cusk);
    EXPECT_EQ(r.world.snake->ssds->front()->v, skins::kPlaceholderColour);
    r.tap(listButton(r, 7));
    r.tap(listButton(r, 7));
    r.tap(listButton(r, 9));
    EXPECT_EQ(r.builder.build_skin_type, 1);
    // Type 1 leaves the plain styles only.
    for (int s = 0; s < 6; ++s) EXPECT_EQ(r.builder.n_bskbtns[s]->disabled(), s >= 2);
    EXPECT_EQ(r.world.snake->ssds->at(0)->v, 7);
    EXPECT_EQ(r.world.snake->ssds->at(2)->v, 9);
    EXPECT_EQ(r.world.snake->ssds->at(3)->v, skins::kPlaceholderColour);
    r.tap(*r.skin.skinokbtn);  // Finishes the build; the screen stays.
    r.frames(60);
    EXPECT_FALSE(r.skin.building_skin);
    EXPECT_TRUE(r.state.choosing_skin);
    EXPECT_EQ(bytes(store, "custom_skin2"), (Bytes{1, 4, 2, 7, 1, 9}));
    EXPECT_EQ(text(store, "build_skin_type"), "1");
    EXPECT_NE(std::find(r.trace.lines.begin(), r.trace.lines.end(), "ca = [1,4,2,7,1,9];"),
              r.trace.lines.end());
    EXPECT_TRUE(r.carousel.cs_ssk->cusk);
    EXPECT_EQ(r.carousel.cs_ssk->rcv, 66);
    r.leave();
  }
  // A fresh set of components over the same store: the carousel opens on the custom skin.
  SkinRig r(store);
  r.openScreen();
  ASSERT_TRUE(r.carousel.cs_ssk->cusk);
  EXPECT_EQ(r.carousel.cs_ssk->rcv, 66);
  EXPECT_EQ(r.carousel.cs_ssk->ssds->size(), 3U);
  EXPECT_EQ(r.carousel.cs_ssk->ssds->at(1)->v, 7);
  r.tap(*r.skin.buildskinbtn);
  r.frames(60);
  ASSERT_EQ(r.builder.build_segments.size(), 3U);
  EXPECT_EQ(r.builder.build_segments[0].colour, 7);
  EXPECT_EQ(r.builder.build_segments[2].colour, 9);
  EXPECT_EQ(r.builder.build_skin_type, 1);
  r.tap(*r.builder.eraseskinbtn);
  r.tap(listButton(r, 3));
  r.tap(*r.skin.skinokbtn);
  r.frames(60);
  EXPECT_EQ(bytes(store, "custom_skin2"), (Bytes{1, 4, 2, 7, 1, 3}));
}

TEST_F(SkinScreenTest, ABuildOnTheWheelIsStoredFoundAfterARestartAndEditedAgain) {
  skins::Rgb colour;
  {
    SkinRig r(store);
    r.openScreen();
    r.tap(*r.skin.buildskinbtn);
    r.frames(60);
    r.tap(*r.builder.bsk_cwm_btn);  // "More Colors".
    r.frames(60);
    EXPECT_EQ(r.builder.build_skin_mode, 2);
    EXPECT_FALSE(r.builder.hue.button->disabled());
    // The hue pointer to the left (cyan), the brightness pointer down toward black.
    r.dragButton(*r.builder.hue.button, -120, 0);
    r.dragButton(*r.builder.brightness.button, 0, 200);
    EXPECT_LT(r.builder.bsk_br, 0);
    colour = {int(r.builder.bsk_rr), int(r.builder.bsk_gg), int(r.builder.bsk_bb)};
    EXPECT_LT(colour.r, colour.g);  // Toward cyan.
    // The dragged pointers rest where they were let go.
    EXPECT_EQ(r.builder.hue.button->sx, r.builder.hue.button->holder->x);
    EXPECT_NEAR(std::hypot(r.builder.brightness.button->sx, r.builder.brightness.button->sy), 151,
                1e-9);
    // The first style segment fixes the type: only its style stays usable.
    r.tap(*r.builder.n_bskbtns[3]);
    r.tap(*r.builder.n_bskbtns[3]);
    r.tap(*r.builder.n_bskbtns[4]);  // Disabled: no segment.
    EXPECT_EQ(r.builder.build_skin_type, 3);
    EXPECT_EQ(r.builder.build_segments.size(), 2U);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(r.builder.n_bskbtns[s]->disabled(), s != 3);
    EXPECT_TRUE(r.builder.bsk_clm_btn->disabled());
    EXPECT_EQ(r.builder.bsk_clm_btn->holder->alpha, ui::SkinBuilder::bskdba);
    r.tap(*r.skin.skinokbtn);
    r.frames(60);
    const Bytes stored = bytes(store, "custom_skin2");
    ASSERT_EQ(stored.size(), 8U);
    EXPECT_EQ(stored[0], 8);
    EXPECT_EQ(stored[1], 3);
    EXPECT_EQ(stored[2], 2);  // Two segments of style 3 in one colour.
    EXPECT_EQ(stored[3], 2);
    EXPECT_EQ(stored[4], 3);
    EXPECT_EQ(text(store, "build_skin_type"), "3");
    r.leave();
  }
  SkinRig r(store);
  EXPECT_EQ(r.builder.build_skin_mode, 2);  // Read at start-up from "build_skin_type".
  r.openScreen();
  ASSERT_TRUE(r.carousel.cs_ssk->cusk);
  EXPECT_EQ(r.carousel.cs_ssk->skin_type, 3);
  EXPECT_EQ(r.carousel.cs_ssk->ssds->at(0)->v, 3);
  r.tap(*r.skin.buildskinbtn);
  r.frames(60);
  ASSERT_EQ(r.builder.build_segments.size(), 2U);
  const skins::Rgb floored = skins::styleColourFloor(colour, 128);
  for (const auto& s : r.builder.build_segments) {
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(s.style, 3);
    EXPECT_EQ(s.rgb, floored);
  }
  EXPECT_EQ(r.builder.build_skin_type, 3);
  // Erasing back to nothing frees every style again.
  r.tap(*r.builder.eraseskinbtn);
  r.tap(*r.builder.eraseskinbtn);
  EXPECT_EQ(r.builder.build_skin_type, -1);
  for (const auto& b : r.builder.n_bskbtns) EXPECT_FALSE(b->disabled());
  EXPECT_FALSE(r.builder.bsk_clm_btn->disabled());
  // An empty build keeps the stored skin.
  r.tap(*r.skin.skinokbtn);
  r.frames(60);
  EXPECT_EQ(bytes(store, "custom_skin2").size(), 8U);
  EXPECT_EQ(text(store, "want_custom_skin"), "true");
}

TEST_F(SkinScreenTest, TheBuildTakesSixtySixSegmentsAndAnEmptyFinishPicksAPreset) {
  store.values["snakercv"] = std::string("21");
  SkinRig r(store);
  r.openScreen();
  r.tap(*r.skin.buildskinbtn);
  r.frames(60);
  for (int i = 0; i < 66; ++i) r.builder.addColour(i % 2 == 0 ? 5 : 6);
  r.tap(listButton(r, 8));  // The 67th.
  EXPECT_EQ(r.builder.build_segments.size(), 66U);
  EXPECT_EQ(r.builder.build_segments.back().colour, 6);
  for (int i = 0; i < 66; ++i) r.builder.erase();
  r.tap(*r.builder.eraseskinbtn);  // Erasing nothing is harmless.
  EXPECT_TRUE(r.builder.build_segments.empty());
  r.tap(*r.skin.skinokbtn);
  r.frames(60);
  EXPECT_EQ(text(store, "want_custom_skin"), "false");
  EXPECT_EQ(text(store, "build_skin_type"), "1");
  EXPECT_EQ(r.carousel.cs_ssk->rcv, 21);
  EXPECT_FALSE(r.carousel.cs_ssk->cusk);
  EXPECT_TRUE(bytes(store, "custom_skin2").empty());
  // Near the skipped slot 66 the stored preset stands a place high and glides to the centre.
  store.values["snakercv"] = std::string("3");
  r.tap(*r.skin.buildskinbtn);
  r.frames(60);
  r.tap(*r.skin.skinokbtn);
  EXPECT_EQ(r.carousel.cs_ssk->rcv, 3);
  EXPECT_EQ(r.carousel.cs_ssk, r.world.snake);
  EXPECT_LT(r.carousel.cs_ssk->csy, -80);  // From -100, a few frames into its glide.
  EXPECT_EQ(r.carousel.cs_sks[8]->rcv, 4);
  r.frames(120);
  EXPECT_EQ(r.carousel.cs_ssk->rcv, 3);
  EXPECT_NEAR(r.carousel.cs_ssk->csy, 0, 1);
}

TEST_F(SkinScreenTest, OpeningAndClosingBuilderAndPickerLeavesNothingBehind) {
  SkinRig r(store);
  r.openScreen();
  const std::size_t buttons = r.buttons.btns().size();
  const int objects = r.displayObjects();
  for (int round = 0; round < 6; ++round) {
    r.tap(*r.skin.buildskinbtn);
    r.frames(30);
    EXPECT_GT(r.buttons.btns().size(), buttons + 40);
    if (round % 2 == 1) {
      r.tap(r.builder.build_skin_mode == 1 ? *r.builder.bsk_cwm_btn : *r.builder.bsk_clm_btn);
      r.frames(60);
    }
    r.tap(*r.skin.skinokbtn);
    r.frames(60);
    EXPECT_FALSE(r.skin.building_skin);
    r.tap(*r.skin.selectcosmeticbtn);
    r.frames(30);
    EXPECT_EQ(r.picker.cosbtns.size(), 33U);
    r.tap(*r.picker.cosbtns[static_cast<std::size_t>(round)]);
    r.tap(*r.skin.skinokbtn);
    r.frames(60);
    EXPECT_FALSE(r.skin.selecting_cosmetic);
    EXPECT_EQ(r.buttons.btns().size(), buttons);
    EXPECT_EQ(r.displayObjects(), objects);
    EXPECT_EQ(r.skin.bskoy + r.skin.secosoy, 0);
  }
  // Leaving and coming back makes no new buttons either.
  r.leave();
  r.openScreen();
  EXPECT_EQ(r.buttons.btns().size(), buttons);
  EXPECT_EQ(r.displayObjects(), objects);
}

TEST_F(SkinScreenTest, TheWheelFindsEveryColourOfChannelsInStepsOf51) {
  SkinRig r(store);
  r.openScreen();
  r.tap(*r.skin.buildskinbtn);
  r.frames(30);
  int wrong = 0;
  for (int red = 0; red <= 255; red += 51) {
    for (int green = 0; green <= 255; green += 51) {
      for (int blue = 0; blue <= 255; blue += 51) {
        r.builder.setBskColor(red, green, blue);
        // What the pointers stand for: the wheel colour under the hue pointer, blended by the
        // brightness that was found.
        const ui::Button& hue = *r.builder.hue.button;
        const skins::Rgb back = skins::rounded(
            skins::blendBrightness(skins::wheelColour(hue.sx, hue.sy), r.builder.bsk_br));
        if (!(back == skins::Rgb{red, green, blue})) ++wrong;
        EXPECT_EQ(r.builder.bsk_rr, red);
        EXPECT_LE(std::hypot(hue.sx, hue.sy), 104 + 1e-9);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(SkinScreenTest, PickerItemsDressEverySampleAndOkStoresTheLast) {
  SkinRig r(store);
  r.openScreen();
  r.tap(*r.skin.selectcosmeticbtn);
  r.frames(30);
  EXPECT_TRUE(r.skin.changebgbtn->disabled());
  r.tap(*r.picker.cosbtns[4]);
  r.tap(*r.picker.cosbtns[12]);
  for (const auto& s : r.carousel.cs_sks) EXPECT_EQ(s->accessory, 12);
  r.tap(*r.skin.skinokbtn);
  EXPECT_EQ(text(store, "cosmetic"), "12");
  // While the items shrink away they take no clicks.
  r.tap(*r.picker.cosbtns[20]);
  for (const auto& s : r.carousel.cs_sks) EXPECT_EQ(s->accessory, 12);
  r.frames(60);
  EXPECT_TRUE(r.picker.cosbtns.empty());
  EXPECT_FALSE(r.skin.changebgbtn->disabled());
  // The no-accessory item is the last and stores -1.
  r.tap(*r.skin.selectcosmeticbtn);
  r.frames(30);
  r.tap(*r.picker.cosbtns[32]);
  r.tap(*r.skin.skinokbtn);
  EXPECT_EQ(text(store, "cosmetic"), "-1");
  r.frames(60);
  r.leave();
  // The stored accessory is worn when the screen opens again; a text that is no number is none.
  store.values["cosmetic"] = std::string("7");
  r.openScreen();
  for (const auto& s : r.carousel.cs_sks) EXPECT_EQ(s->accessory, 7);
  for (const char* no_accessory : {"07", "2.5"}) {
    r.leave();
    store.values["cosmetic"] = std::string(no_accessory);
    r.openScreen();
    for (const auto& s : r.carousel.cs_sks) EXPECT_EQ(s->accessory, -1) << no_accessory;
  }
}

TEST_F(SkinScreenTest, BuilderAndPickerNeverOverlapAndHoldTheCarouselStill) {
  SkinRig r(store);
  r.openScreen();
  r.tap(*r.skin.buildskinbtn);
  r.frames(60);
  r.picker.open();  // Its button is disabled; even a direct call is refused.
  EXPECT_FALSE(r.skin.selecting_cosmetic);
  const double y = r.carousel.cs_sks[0]->csy;
  r.swipe(-300, 10);
  r.frames(20);
  EXPECT_EQ(r.carousel.cs_sks[0]->csy, y);
  // The other samples shrink away while the builder shows.
  for (const auto& s : r.carousel.cs_sks) {
    if (s != r.carousel.cs_ssk) {
      EXPECT_NEAR(s->cssc, 0.01, 1e-3);
    }
  }
  EXPECT_NEAR(r.carousel.cs_ssk->cssc, 1, 1e-6);
  r.tap(*r.skin.skinokbtn);
  r.frames(60);
  r.tap(*r.skin.selectcosmeticbtn);
  r.frames(10);
  r.builder.open();
  EXPECT_FALSE(r.skin.building_skin);
}

TEST_F(SkinScreenTest, ControlsStandInTheirPlacesInBothShapes) {
  SkinRig r(store);
  r.openScreen();
  // Landscape 1280 x 720 at 1.5: the screen spans +-427 by +-240.
  const ui::Button& ok = *r.skin.skinokbtn;
  EXPECT_EQ(ok.sx, -427 + 67);
  EXPECT_EQ(ok.sy, 240 - 53);
  EXPECT_EQ(r.skin.changebgbtn->sx, 27 + 30 - 427);  // 120 px at 0.5.
  EXPECT_EQ(r.skin.changebgbtn->sy, -240 + 30 + 11);
  EXPECT_EQ(r.skin.selectcosmeticbtn->sx, 427 + 30 - 135);
  EXPECT_EQ(r.skin.buildskinbtn->sx, 427 + 30 - 125);
  EXPECT_EQ(r.skin.buildskinbtn->sy, 240 + 30 - 110);
  r.tap(*r.skin.selectcosmeticbtn);
  r.frames(60);
  EXPECT_NEAR(ok.sx, 0, 1e-9);
  EXPECT_NEAR(ok.sy, 194, 1e-9);
  EXPECT_NEAR(r.skin.secosoy, 120, 1e-9);
  EXPECT_NEAR(r.skin_screen.cameraY(), r.carousel.view_csy - 120, 1e-9);
  EXPECT_EQ(r.picker.cosbtns[0]->sx, 77 * -3.5);
  EXPECT_EQ(r.picker.cosbtns[32]->sx, -269.5);
  EXPECT_EQ(r.picker.cosbtns[32]->sy, -216);
  // Turned upright: 5 columns, the OK button lower.
  r.turn(720, 1280);
  EXPECT_TRUE(r.screen.portrait);
  EXPECT_EQ(r.picker.cosbtns[30]->sx, -168);
  EXPECT_EQ(r.picker.cosbtns[32]->sx, 0);
  EXPECT_EQ(r.picker.cosbtns[32]->sy, -269);
  EXPECT_NEAR(ok.sy, 244, 1e-9);
  EXPECT_NEAR(r.skin.secosoy, 150, 1e-9);
  r.tap(*r.skin.skinokbtn);
  r.frames(60);
  EXPECT_EQ(ok.sx, -240 + 67);
  r.tap(*r.skin.buildskinbtn);
  r.frames(60);
  EXPECT_NEAR(r.skin.bskoy, 150, 1e-9);
  EXPECT_EQ(r.builder.bsk_cw->y, -190);
  EXPECT_EQ(r.builder.eraseskinbtn->sy, ok.sy);
  // Portrait rows: six of them, rows grow upward from y 72.
  EXPECT_EQ(r.builder.c_bskbtns[0]->sy, 72);
  EXPECT_EQ(r.builder.c_bskbtns[0]->sx, 55 * -2.5);
  EXPECT_EQ(r.builder.c_bskbtns[38]->sy, 72 - 62 * 5);
  r.turn(1280, 720);
  EXPECT_EQ(r.builder.c_bskbtns[7]->sy, 16);   // Row 0 holds 0..7.
  EXPECT_EQ(r.builder.c_bskbtns[8]->sy, -46);  // Row 1 from 8.
  EXPECT_EQ(r.builder.c_bskbtns[17]->sy, -108);
  EXPECT_EQ(r.builder.c_bskbtns[28]->sy, -170);
  EXPECT_EQ(r.builder.bsk_cw->x, -150);
  EXPECT_EQ(r.builder.n_bskbtns[0]->sx, 150 - 84);
  EXPECT_EQ(r.builder.n_bskbtns[5]->sy, -70 - 31 + 62);
}

}  // namespace
