/*
 * Drives the server list and the code keypad from the main menu by taps and timed frames, and
 * checks which server ends up chosen and which buttons answer at each stage. A tap on a list
 * button, or a complete code on the keypad, reaches FakeChoices, whose chosen entry and forced
 * flag the tests then read. Time moves only through the rig's frames, 16 ms or two ticks each, so
 * frame counts stand for exact points in a fade or delay. The grid fit and the ping colours are
 * plain functions and are tested without the rig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/display/offscreen_gl.hpp"
#include "ui/servers/servers_rig.hpp"

namespace {

using servers_testing::ServersRig;

/// The four ping bars of a server button, left to right (the black backings left out).
std::vector<const display::Image*> pingBars(const ui::Button& button) {
  // The button's holder also carries other nodes, so a bar is recognised as an image 12 units wide
  // that is not tinted black. The order is that of the holder's slots. The pointers are borrowed
  // and hold only while the button keeps those nodes.
  std::vector<const display::Image*> bars;
  for (const auto& node : button.holder->slots()) {
    const auto* image = dynamic_cast<const display::Image*>(node.get());
    if (image == nullptr || image->tint == 0x000000) continue;
    if (std::abs(image->width() - 12) < 1e-9) bars.push_back(image);
  }
  return bars;
}

// The glyph set must be declared before the rig that is built on it, and the GL context before
// both. Each test gets a fresh fixture, so it starts with no servers and the menu showing.
struct ServerScreens : testing::Test {
  display_testing::OffscreenGl gl;
  ui_testing::Glyphs glyphs;
  ServersRig r{glyphs.set, servers_testing::plainListTextures(),
               servers_testing::plainPadTextures()};

  // Servers have to be added before this call, since an empty list does not open. Twelve frames
  // are 192 ms, enough for the fade-in to end at full alpha.
  void open() {
    r.tap(*r.menu.serverbtn);
    r.frames(12);
  }
};

TEST(ServerGridFit, FitsTheScreenAndKeepsOneColumnWhenNarrow) {
  struct Case {
    int shown;
    double mww, thh;
    double scale;
    int columns, rows;
  };
  // In each case the rows are the shown count divided by the columns, rounded down, plus one: 20
  // in 3 columns gives 6 + 1 = 7, and 6 in 2 columns gives 3 + 1 = 4.
  const Case cases[] = {
      {20, 480, 853, 0.52, 3, 7},  // Portrait, 28 steps of 0.01.
      {20, 853, 480, 0.51, 6, 4},  // Landscape.
      {6, 480, 853, 0.8, 2, 4},   {6, 853, 480, 0.8, 4, 2},
      {6, 700, 2000, 0.8, 3, 3},  // Six in three columns count one row more than they fill.
      {5, 60, 900, 0.8, 1, 6},    // Narrower than one button: still one column.
  };
  for (const Case& c : cases) {
    const ui::ServerGridFit fit = ui::fitServerButtons(c.shown, c.mww, c.thh);
    // The scale is reached in steps of 0.01, which binary floating point cannot hold exactly, so
    // it is compared with a tolerance.
    EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.shown << " in " << c.mww << " x " << c.thh;
    EXPECT_EQ(fit.columns, c.columns) << c.shown << " in " << c.mww << " x " << c.thh;
    EXPECT_EQ(fit.rows, c.rows) << c.shown << " in " << c.mww << " x " << c.thh;
  }
  // A screen too small for any grid stops shrinking just below 0.1.
  const ui::ServerGridFit tiny = ui::fitServerButtons(40, 10, 10);
  EXPECT_EQ(tiny.columns, 1);
  EXPECT_LT(tiny.scale, 0.1);
  EXPECT_GT(tiny.scale, 0.08);
}

TEST(PingLook, ClassesColoursAndTheFirstButton) {
  struct Case {
    double ptm;
    bool first;
    int k;
    std::uint32_t colour;
  };
  // Below 65 ms red and blue fall in a straight line from 0xA0 at 0 ms to nothing at 65 ms: 30 ms
  // gives 160 x 35 / 65 = 86, which is 0x56. The flag matters for a server that never answered:
  // 9999999 is red and class 4 on other buttons, but pure green and class 0 on the first.
  const Case cases[] = {
      {0, false, 0, 0xA0FFA0},   {100, false, 1, 0x7FFF00},     {250, false, 3, 0xFF681C},
      {300, false, 4, 0xFF4040}, {9999999, false, 4, 0xFF4040}, {9999999, true, 0, 0x00FF00},
      {65, true, 0, 0x00FF00},   {30, true, 0, 0x56FF56},
  };
  for (const Case& c : cases) {
    const ui::PingLook look = ui::pingLook(c.ptm, c.first);
    EXPECT_EQ(look.k, c.k) << c.ptm;
    EXPECT_EQ(look.colour, c.colour) << c.ptm << (c.first ? " first" : "");
  }
}

TEST_F(ServerScreens, OpeningShowsTheEntriesWithTheirPingBarsAndBlocksTheMenu) {
  r.choices.add(17, 40);
  r.choices.add(23, 100);
  r.choices.add(31, 9999998);
  r.choices.add(44, 20, false);  // Not active, not chosen: no button.
  open();
  ASSERT_TRUE(r.list.servers_shown);
  EXPECT_TRUE(r.layers.servers_layer->visible);
  EXPECT_EQ(r.layers.servers_layer->alpha, 1);
  // This stops the test before the indexing below if a button is missing. The inactive fourth
  // server is left out by shownEntries().
  ASSERT_EQ(r.list.svabtns.size(), 3U);
  EXPECT_EQ(r.list.svabtn_entries[0]->sid, 17);
  EXPECT_EQ(r.list.svabtn_entries[2]->sid, 31);
  // Left to right in one row of the landscape grid.
  EXPECT_LT(r.list.svabtns[0]->sx, r.list.svabtns[1]->sx);
  EXPECT_EQ(r.list.svabtns[0]->sy, r.list.svabtns[1]->sy);

  struct Expected {
    std::uint32_t colour;
    std::vector<double> alphas;
  };
  // An alpha of 0.25 marks an empty bar and 1 a full one; 0.625 lies halfway between them, so 100
  // ms shows three full bars and a half-filled fourth.
  const Expected expected[] = {
      {0x3DFF3D, {1, 1, 1, 1}},
      {0x7FFF00, {1, 1, 1, 0.625}},
      {0xFF4040, {1, 0.25, 0.25, 0.25}},  // Never answered: only the first bar full.
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const auto bars = pingBars(*r.list.svabtns[i]);
    ASSERT_EQ(bars.size(), 4U);
    for (std::size_t j = 0; j < 4; ++j) {
      EXPECT_NEAR(bars[j]->alpha, expected[i].alphas[j], 1e-9) << "button " << i << " bar " << j;
      EXPECT_EQ(bars[j]->tint, expected[i].colour) << "button " << i;
      // The bars rise in steps of 13 units: 13, 26, 39 and 52.
      EXPECT_NEAR(bars[j]->height(), 13.0 * static_cast<double>(j + 1), 1e-9);
    }
  }

  // Nothing else of the menu answers while the list is open.
  EXPECT_TRUE(r.menu.playbtn->disabled());
  r.tap(*r.menu.playbtn);
  // These two are called directly, past the disabled button, so the menu itself has to refuse
  // while servers_shown reports an open list.
  r.menu.tryToStartPlaying();
  r.menu.playOffline();
  EXPECT_FALSE(r.core.state.want_play);
  EXPECT_FALSE(r.core.state.single_player);
  r.tap(*r.menu.settingsbtn);
  EXPECT_EQ(r.settings_opened, 0);
  // The count goes up with each call of shownEntries(), so an unchanged value shows that the list
  // was not built a second time.
  const int rebuilds = r.choices.rebuilds;
  r.menu.serverbtn->clicked();  // The menu's own click, even when reached: no second opening.
  EXPECT_EQ(r.choices.rebuilds, rebuilds);
}

TEST_F(ServerScreens, PickingAServerForcesItClosesTheListAndHighlightsItNextTime) {
  r.choices.add(17, 40);
  const net::ServerPtr picked = r.choices.add(23, 100);
  open();
  // One tap forces the entry, records its id in csid and starts the fade-out. The panel still
  // counts as shown until the fade ends.
  r.tap(*r.serverButton(23));
  EXPECT_EQ(r.choices.bso, picked);
  EXPECT_TRUE(r.choices.forcing);
  EXPECT_EQ(r.list.csid, 23);
  EXPECT_TRUE(r.list.hiding_servers);
  EXPECT_FALSE(r.menu.playbtn->disabled()) << "the menu returns as the fade-out starts";
  r.frames(19);  // 40 ticks of 8 ms are 320 ms.
  EXPECT_TRUE(r.list.servers_shown);
  // After 19 frames 38 of the 40 ticks have passed, so the alpha is the root of 0.05, about 0.22.
  // The two frames that follow bring the count to 42 and end the fade.
  EXPECT_NEAR(r.layers.servers_layer->alpha, std::sqrt(1 - 38.0 / 40), 1e-9);
  r.frames(2);
  EXPECT_FALSE(r.list.servers_shown);
  EXPECT_FALSE(r.layers.servers_layer->visible);
  EXPECT_TRUE(r.list.svabtns.empty());
  // Only the backdrop and the list's own two buttons with their shadows are left on the panel.
  EXPECT_EQ(r.layers.servers_back_layer->childCount(), 3U);
  EXPECT_EQ(r.layers.servers_front_layer->childCount(), 2U);

  // The play request goes on from the menu, to the server forced above.
  r.tap(*r.menu.playbtn);
  EXPECT_TRUE(r.core.state.want_play);
  EXPECT_EQ(r.choices.bso, picked);

  // The play request is undone by hand, which brings back a menu that can open the list again.
  r.core.state.want_play = false;
  r.menu.enableMainMenu();
  open();
  ASSERT_TRUE(r.list.svabh_ii);
  EXPECT_EQ(r.list.svabh_ii->x, r.serverButton(23)->sx);
  EXPECT_GT(r.list.svabh_ii->alpha, 0.3);
}

TEST_F(ServerScreens, ACodeOfFourDigitsChoosesItsServer150MsLater) {
  r.choices.add(17, 40);
  // An inactive entry is missing from shownEntries() but present in entries(), so it can be
  // reached by its code though it has no button.
  const net::ServerPtr hidden = r.choices.add(42, 80, false);  // Not on the list.
  open();
  r.tap(*r.list.servercodebtn);
  r.frames(12);
  ASSERT_TRUE(r.pad.servercode_shown);
  EXPECT_EQ(r.layers.servercode_layer->alpha, 1);
  EXPECT_TRUE(r.serverButton(17)->disabled());
  EXPECT_FALSE(r.pad.servercodecancelbtn->disabled());

  // Leading zeros count as digits: 0, 0, 4, 2 is the complete code for server 42.
  r.type({0, 0, 4});
  r.frame();
  EXPECT_EQ(r.layers.sid_batch->quadCount(), 4U) << "three digits and the caret";
  r.type({2});
  EXPECT_TRUE(r.pad.checking_sid);
  // The matching entry was added as inactive and is made active as soon as the code is recognised,
  // before it is chosen.
  EXPECT_TRUE(hidden->active);
  EXPECT_FALSE(r.list.servers_shown) << "the list closes at once";
  EXPECT_FALSE(r.menu.playbtn->disabled());
  r.type({7});  // Taken by no one while the code waits.
  EXPECT_EQ(r.pad.svcods.size(), 4U);
  // The choice waits for the first frame at or past 150 ms. Nine frames make 144 ms, so nothing is
  // chosen yet; the tenth makes 160 ms.
  r.frames(9);  // 144 ms.
  EXPECT_EQ(r.choices.bso, nullptr);
  EXPECT_EQ(r.layers.sid_batch->quadCount(), 5U);
  r.frame();
  EXPECT_EQ(r.choices.bso, hidden);
  EXPECT_TRUE(r.choices.forcing);
  EXPECT_EQ(r.list.csid, 42);
  EXPECT_TRUE(r.pad.hiding_servercode);
  r.frames(11);  // 160 ms and a frame.
  EXPECT_FALSE(r.pad.servercode_shown);
  EXPECT_FALSE(r.layers.servercode_layer->visible);
  EXPECT_FALSE(r.pad.entered_valid_servercode);
  EXPECT_TRUE(r.pad.svcods.empty());
  EXPECT_TRUE(r.pad.servercodecancelbtn->disabled());
}

TEST_F(ServerScreens, ACodeThatNamesNoServerShakesAwayAndADigitEndsTheShake) {
  r.choices.add(17, 40);
  open();
  r.tap(*r.list.servercodebtn);
  r.frames(12);
  // No entry has the id 9999, so the code is refused at once: no waiting check starts and the list
  // stays open behind the keypad.
  r.type({9, 9, 9, 9});
  EXPECT_TRUE(r.pad.svcshk);
  EXPECT_FALSE(r.pad.checking_sid);
  EXPECT_TRUE(r.list.servers_shown);
  r.frames(10);
  EXPECT_LT(r.layers.sid_batch->alpha, 1);
  r.type({1});  // Ends the shake and starts a new code.
  EXPECT_FALSE(r.pad.svcshk);
  EXPECT_EQ(r.pad.svcods, std::vector<int>{1});
  EXPECT_EQ(r.layers.sid_batch->alpha, 1);
  // Together with the 1 typed before, this completes 1234, which again names no server and starts
  // a second shake. That one runs to its end and clears the digits by itself.
  r.type({2, 3, 4});
  r.frames(36);  // 72 ticks: the shake is over.
  EXPECT_FALSE(r.pad.svcshk);
  EXPECT_TRUE(r.pad.svcods.empty());
  EXPECT_EQ(r.choices.bso, nullptr);
}

TEST_F(ServerScreens, CancelReturnsToTheListAndCloseReturnsToTheMenu) {
  r.choices.add(17, 40);
  open();
  r.tap(*r.list.servercodebtn);
  r.frames(12);
  // The code is left half typed, to see that closing the keypad drops its digits.
  r.type({1, 2});
  r.tap(*r.pad.servercodecancelbtn);
  EXPECT_TRUE(r.pad.hiding_servercode);
  EXPECT_FALSE(r.serverButton(17)->disabled()) << "the list answers again";
  r.frames(11);
  EXPECT_FALSE(r.pad.servercode_shown);
  EXPECT_TRUE(r.pad.svcods.empty());
  EXPECT_TRUE(r.list.servers_shown);
  // The keys are disabled too once the keypad has gone, not just its cancel button.
  EXPECT_TRUE(r.pad.svcbtns[1]->disabled());

  r.tap(*r.list.servercancelxbtn);
  EXPECT_TRUE(r.list.hiding_servers);
  EXPECT_FALSE(r.menu.playbtn->disabled());
  r.frames(21);
  EXPECT_FALSE(r.list.servers_shown);
  // Closing the list is not a choice: no server is picked and none forced.
  EXPECT_EQ(r.choices.bso, nullptr);
  EXPECT_FALSE(r.choices.forcing);
  // Reopened, the list's own buttons answer again.
  open();
  EXPECT_FALSE(r.list.servercodebtn->disabled());
}

TEST_F(ServerScreens, AnEmptyListNeverOpensAndAClickOnAGoneEntryDoesNothing) {
  r.tap(*r.menu.serverbtn);
  EXPECT_FALSE(r.list.servers_shown);
  EXPECT_FALSE(r.menu.playbtn->disabled());

  r.choices.add(17, 40);
  r.choices.add(23, 100);
  open();
  const auto button = r.serverButton(23);
  // Server 23 was added last, so this removes its entry while its button is still on the panel.
  // The click has to find the entry among the current ones; when it is gone, nothing is chosen and
  // the list stays open.
  r.choices.sos.pop_back();
  r.tap(*button);
  EXPECT_EQ(r.choices.bso, nullptr);
  EXPECT_TRUE(r.list.servers_shown);
  EXPECT_FALSE(r.list.hiding_servers);
}

TEST_F(ServerScreens, ATurnRebuildsTheGridAndTheGridStaysInsideTheScreen) {
  // One server makes the narrowest grid, under the wide enter-code button; twenty the smallest.
  for (const int count : {1, 2, 20}) {
    // The stage starts at 1280 x 720, so upright followed by turned left changes its shape on
    // every pass. The list is opened before the turn, so the grid that is measured is one rebuilt
    // for the new shape.
    for (const auto turn : {platform::Orientation::kUpright, platform::Orientation::kTurnedLeft}) {
      r.choices.sos.clear();
      for (int sid = 1; sid <= count; ++sid) r.choices.add(sid, 10.0 * sid);
      open();
      r.layouts.stage.turn(turn);
      SCOPED_TRACE(testing::Message() << count << (r.screen.portrait ? " portrait" : " landscape"));
      ASSERT_EQ(r.list.svabtns.size(), static_cast<std::size_t>(count));
      // Boxes are measured in the front layer, whose origin is the middle of the screen, so the
      // limits run from minus to plus half its size: 427 by 240 units in landscape.
      const double half_w = r.screen.mww2;
      const double half_h = r.screen.mhh2;
      std::vector<display::Rect> boxes;
      for (const auto& b : r.list.svabtns) {
        const auto box = b->holder->boundsIn(r.layers.servers_front_layer.get());
        ASSERT_TRUE(box);
        EXPECT_GE(box->x, -half_w);
        EXPECT_LE(box->right(), half_w);
        EXPECT_GE(box->y, -half_h);
        EXPECT_LE(box->bottom(), half_h);
        boxes.push_back(*box);
      }
      for (const auto& other : {r.list.servercodebtn, r.list.servercancelxbtn}) {
        const auto box = other->ii->boundsIn(r.layers.servers_front_layer.get());
        ASSERT_TRUE(box);
        EXPECT_GE(box->x, -half_w);
        EXPECT_LE(box->right(), half_w);
        EXPECT_LE(box->bottom(), half_h);
        boxes.push_back(*box);
      }
      // Each pair is compared once. Two boxes are apart if one ends at or before the start of the
      // other on either axis, so touching edges are allowed. With twenty servers there are 22
      // boxes and 231 pairs.
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const bool apart = boxes[i].right() <= boxes[j].x || boxes[j].right() <= boxes[i].x ||
                             boxes[i].bottom() <= boxes[j].y || boxes[j].bottom() <= boxes[i].y;
          EXPECT_TRUE(apart) << "boxes " << i << " and " << j << " overlap";
        }
      }
      // The list must be fully closed before the next pass, as the menu's server button does not
      // open it again while it is shown. Twenty-one frames are 42 ticks, past the 40 of the fade.
      r.tap(*r.list.servercancelxbtn);
      r.frames(21);
    }
  }
}

}  // namespace
