#include "ui/menu/main_menu.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "atlas/display_layers.hpp"
#include "atlas/glyph_set.hpp"
#include "atlas/texture_sheets.hpp"
#include "core/rig.hpp"
#include "core/settings.hpp"
#include "display/factories.hpp"
#include "input/touch_regions.hpp"
#include "menu_stage.hpp"
#include "render/bitmap_text.hpp"
#include "rig.hpp"
#include "support/display/offscreen_gl.hpp"
#include "ui/button.hpp"
#include "ui/final_scores.hpp"

namespace {

using platform::Orientation;

using ui_testing::texture;

/// What the menu stage stands on: built first.
struct MenuRigBase {
  display_testing::OffscreenGl gl;
  ui_testing::Glyphs glyphs;
};

/// The main menu and the final scores over the real core, buttons and touch regions, on a
/// stage of 1280 x 720 pixels (1.5 a logical unit) or turned upright.
struct MenuRig : MenuRigBase, ui_testing::MenuStage {
  MenuRig() : MenuStage(glyphs.set) {
    layout.on_place_menu_corners = [this] { menu.placeCorners(); };
    layout.on_place_menu_buttons = [this] { menu.placeButtons(); };
    layout.on_place_game_view = [this] {
      menu.placeBackdrop();
      if (scores.final_scores_ever_shown) scores.redrawFinalScores();
    };
    core.lifecycle.on_final_scores = [this] { scores.handleFinalScores(); };
    core.lifecycle.on_menu_restored = [this] { menu.menuRestored(); };
    core.lifecycle.on_blend = [this](double jcfr, bool returning) { menu.blend(jcfr, returning); };

    menu.createMenu(scores.final_text_batch);
    menu.createTeamButtons();
    menu.createSkinButton();
    menu.createServerButton();
    menu.createSaveNickCheckbox();
    menu.createSettingsButton();
    menu.createConnectSpinner();
    menu.putSaveNickOnLayer();
    menu.putSpinnerOnTop();
    layout.built_game = true;
    layout.resize();
  }

  /// One frame, 16 ms long: the core's steps with the menu's at their places.
  void frame() {
    core.clock.now_ms += 16;
    core::FrameClock& clock = core.clock_;
    clock.readClock();
    clock.countFrame();
    clock.clampTicks(core.state.single_player);
    clock.applyLag({core.state.choosing_skin, core.state.want_play, false});
    menu.stepAnimations();
    buttons.step();
    menu.stepTeamFade();
    core.lifecycle.stepBlendIn();
    core.lifecycle.stepAfterDeath();
    menu.stepSpinner();
    if (core.state.single_player) core.offline.step(core.steering);
    core.motion.moveSnakes();
    core.motion.moveFoods();
    core.redraw();
    clock.endFrame();
  }

  ui::FinalScores scores{{core.world, core.settings, core.clock_, screen, layout, text},
                         texture(128, 256),
                         "en",
                         "Length"};
};

TEST(MainMenuTest, ButtonsStandWhereTheLayoutPutsThemInBothShapes) {
  MenuRig r;
  EXPECT_EQ(r.menu.playbtn->ii->y, 240 - 133);
  EXPECT_EQ(r.menu.offlinebtn->ii->y, 240 - 46);
  EXPECT_EQ(r.menu.garvobtn->ii->x, 156);  // 16:9 is not squarish.
  EXPECT_EQ(r.menu.ulmorabtn->ii->x, -156);
  EXPECT_EQ(r.menu.garvobtn->ii->y, 181);
  // Settings at the top right: 100 px at 0.5 is 50 units wide and high.
  EXPECT_EQ(r.menu.settingsbtn->ii->x, 427 - 25 - (8 + 27) - 15);
  EXPECT_EQ(r.menu.settingsbtn->ii->y, -240 + 25 + 8);
  EXPECT_EQ(r.menu.nickRestY(), 240 - 220);
  // Its stage rectangle follows the interface layer's centre and scale.
  const auto bounds = r.menu.playbtn->stageBounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->left, 640 - 100 * 1.5, 1e-9);
  EXPECT_NEAR(bounds->top, 360 + (107 - 40) * 1.5, 1e-9);

  r.layouts.stage.turn(Orientation::kUpright);
  EXPECT_TRUE(r.screen.portrait);
  EXPECT_EQ(r.menu.playbtn->ii->y, 427 - 228 - 0.71 * 35);
  const double offline_y = 427 - 136 - 0.43 * 35;
  EXPECT_EQ(r.menu.offlinebtn->ii->y, offline_y);
  // The team buttons flank Play offline: 100 units wide, 45 each, 8 apart.
  EXPECT_EQ(r.menu.garvobtn->ii->x, 100 + 8 + 45);
  EXPECT_EQ(r.menu.ulmorabtn->ii->x, -(100 + 8 + 45));
  EXPECT_EQ(r.menu.garvobtn->ii->y, offline_y);
  EXPECT_EQ(r.menu.nickRestY(), 427 - 320 - 35);
}

TEST(MainMenuTest, PlayOnlineMakesOnePlayRequestAndLocksTheMenu) {
  MenuRig r;
  r.core.clock_.ctm = 500;
  r.tap(*r.menu.playbtn);
  EXPECT_TRUE(r.core.state.want_play);
  EXPECT_EQ(r.core.state.want_play_start_mtm, 500);
  EXPECT_EQ(r.menu.want_team, 0);
  EXPECT_TRUE(r.menu.connect_spinner_ii->visible);
  for (const auto& b :
       {r.menu.playbtn, r.menu.offlinebtn, r.menu.skinbtn, r.menu.settingsbtn, r.menu.serverbtn}) {
    EXPECT_TRUE(b->disabled());
  }
  r.regions.refresh();
  EXPECT_TRUE(r.regions.regions.empty());  // A second press finds nothing to press.
  r.menu.enableMainMenu();                 // The connection driver gave up.
  r.core.state.want_play = false;
  bool settings_open = true;
  r.menu.settings_shown = [&settings_open] { return settings_open; };
  r.tap(*r.menu.playbtn);
  EXPECT_FALSE(r.core.state.want_play);
}

TEST(MainMenuTest, TheSaveNicknameSwitchStoresAndAppliesEveryChange) {
  MenuRig r;
  ui::Checkbox& box = *r.menu.savenickbtn;
  EXPECT_TRUE(box.btn->disabled());  // Until the nickname box takes the focus.
  EXPECT_TRUE(box.btn->allowsKeyboard());
  EXPECT_FALSE(box.checkmark_ii->visible);
  std::vector<bool> applied;
  r.menu.on_save_nick = [&applied](bool on) { applied.push_back(on); };
  box.place(-100, -200, 28, -9);
  box.btn->enable();
  r.tap(*box.btn);
  EXPECT_TRUE(r.core.prefs.save_nick);
  EXPECT_TRUE(box.checkmark_ii->visible);
  EXPECT_EQ(std::get<std::string>(r.core.store.values.at("save_nick")), "yes");
  r.core.clock_.vfr = 0;
  r.buttons.step();  // Fully pressed after the click: the shadow at 0.4 of its 0.3, lifted 4.
  EXPECT_NEAR(box.shadow_ii->alpha, 0.3 * 0.4, 1e-9);
  EXPECT_NEAR(box.shadow_ii->y, -196 - 4, 1e-9);
  r.tap(*box.btn);
  EXPECT_FALSE(box.checkmark_ii->visible);
  EXPECT_EQ(std::get<std::string>(r.core.store.values.at("save_nick")), "no");
  EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}

TEST(MainMenuTest, ScreensOpenOnlyFromTheIdleMenu) {
  MenuRig r;
  int skin = 0, servers = 0, settings = 0;
  r.menu.on_open_skin_screen = [&skin] { ++skin; };
  r.menu.on_open_servers = [&servers] { ++servers; };
  r.menu.on_open_settings = [&settings] { ++settings; };
  const auto tapAll = [&r] {
    for (const auto& b : {r.menu.skinbtn, r.menu.serverbtn, r.menu.settingsbtn}) r.tap(*b);
  };
  tapAll();
  EXPECT_EQ(skin + servers + settings, 3);
  r.core.state.dead_mtm = 100;  // A death pending.
  tapAll();
  r.core.state.dead_mtm = -1;
  bool panel = true;
  r.menu.servers_shown = [&panel] { return panel; };
  tapAll();  // The server list blocks skin and servers, not the settings.
  EXPECT_EQ(skin, 1);
  EXPECT_EQ(servers, 1);
  EXPECT_EQ(settings, 2);
  r.core.state.rendering_paused = true;
  panel = false;
  tapAll();
  EXPECT_EQ(settings, 2);
}

TEST(MainMenuTest, ATeamOfferOnTheIdleMenuFadesItsButtonsInOverFiftyTicks) {
  MenuRig r;
  r.menu.offerTeams();
  EXPECT_TRUE(r.menu.ulmorabtn->ii->visible);
  EXPECT_EQ(r.menu.ulmorabtn->ii->alpha, 0);
  EXPECT_FALSE(r.menu.ulmorabtn->disabled());
  r.core.clock_.vfr = 25;
  r.menu.stepTeamFade();
  EXPECT_DOUBLE_EQ(r.menu.ulmorabtn->ii->alpha, 0.5);
  r.menu.stepTeamFade();
  EXPECT_DOUBLE_EQ(r.menu.team_mode_a, 1);
  int team = -1;
  r.menu.on_want_team = [&team](int t) { team = t; };
  r.tap(*r.menu.ulmorabtn);
  EXPECT_EQ(team, 2);
  EXPECT_TRUE(r.core.state.want_play);
}

TEST(MainMenuTest, ATeamOfferDuringAGameShowsItsButtonsWhenTheMenuReturns) {
  MenuRig r;
  r.tap(*r.menu.offlinebtn);
  ASSERT_TRUE(r.core.state.single_player);
  EXPECT_FALSE(r.menu.connect_spinner_ii->visible);  // Offline shows no spinner.
  // The server list offers the teams now, and tells no one while a game runs.
  bool offered = true;
  r.menu.team_offered = [&offered] { return offered; };
  EXPECT_FALSE(r.menu.garvobtn->ii->visible);
  EXPECT_TRUE(r.menu.garvobtn->disabled());
  r.core.lifecycle.endSinglePlayer();
  EXPECT_TRUE(r.menu.garvobtn->ii->visible);
  EXPECT_FALSE(r.menu.garvobtn->disabled());
  EXPECT_EQ(r.menu.team_mode_a, 0);
  for (int i = 0; i < 60; ++i) r.frame();
  EXPECT_EQ(r.menu.team_mode_a, 1);
  EXPECT_EQ(r.menu.garvobtn->ii->alpha, 1);
  int team = -1;
  r.menu.on_want_team = [&team](int t) { team = t; };
  r.tap(*r.menu.garvobtn);
  EXPECT_EQ(team, 1);
  EXPECT_FALSE(r.core.state.want_play);  // A death is still pending.
}

TEST(MainMenuTest, APanelOverTheMenuKeepsItLockedUntilThePanelCloses) {
  MenuRig r;
  // The settings panel opens over the menu and locks it, as its opening does.
  bool panel = true;
  r.menu.panel_over_menu = [&panel] { return panel; };
  r.menu.disableMainMenu();
  // Whatever ends under it leaves every menu button locked: a game whose end message comes
  // now, a given up play request, a team offer.
  r.core.lifecycle.endMultiplayer(true);
  r.menu.enableMainMenu();
  r.menu.offerTeams();
  const auto all = {r.menu.playbtn,   r.menu.offlinebtn, r.menu.skinbtn,  r.menu.settingsbtn,
                    r.menu.serverbtn, r.menu.garvobtn,   r.menu.ulmorabtn};
  for (const auto& b : all) EXPECT_TRUE(b->disabled());
  r.regions.refresh();
  EXPECT_TRUE(r.regions.regions.empty());  // A tap on the panel reaches no menu button.
  EXPECT_FALSE(r.menu.garvobtn->ii->visible);

  panel = false;  // Its closing releases the menu, and the offer shows then.
  r.menu.enableMainMenu();
  for (const auto& b : all) EXPECT_FALSE(b->disabled());
  EXPECT_TRUE(r.menu.garvobtn->ii->visible);
}

TEST(MainMenuTest, DeathBringsTheMenuBackWithBothPanelsAndStoresTheBests) {
  MenuRig r;
  r.core.store.values["best_boops"] = std::string("3");
  r.tap(*r.menu.offlinebtn);
  ASSERT_TRUE(r.core.state.single_player);
  EXPECT_TRUE(r.menu.playbtn->disabled());
  gaim::Snake& own = *r.core.world.snake;
  own.xx = 21600 + 0.98 * 21600 - 1;  // At the border, heading out.
  own.yy = 21600;
  own.ang = own.wang = 0;
  own.dir = 0;
  own.hlt = false;
  for (auto& p : own.pts) {
    p->xx = own.xx - 42;
    p->yy = own.yy;
  }
  for (int i = 0; i < 30; ++i) r.frame();  // The blend in, then the border.
  ASSERT_TRUE(r.core.state.deathPending());
  EXPECT_EQ(r.scores.final_score, 10);  // Two parts, empty: the shortest snake.
  EXPECT_EQ(r.scores.final_boops, 0);
  EXPECT_EQ(std::get<std::string>(r.core.store.values.at("best_score")), "10");
  EXPECT_EQ(std::get<std::string>(r.core.store.values.at("best_boops")), "3");
  EXPECT_EQ(r.scores.best_boops, 3);
  EXPECT_FALSE(r.menu.playbtn->disabled());
  EXPECT_TRUE(r.layers.login_layer->visible);
  EXPECT_EQ(r.layers.login_layer->alpha, 0);

  for (int i = 0; i < 400 && r.core.state.playing; ++i) r.frame();
  EXPECT_FALSE(r.core.state.playing);
  EXPECT_EQ(r.core.state.jcfr, 0);
  EXPECT_EQ(r.layers.login_layer->alpha, 1);
  // Both backdrops, left and right of the centre; the texts draw no quads without glyph art.
  const display::MeshBatch& batch = *r.scores.final_text_batch;
  ASSERT_EQ(batch.quadCount(), 2U);
  const double left = -427 + (427 - 80) / 2.0 - 6;
  const double right = 427 + (80 - 427) / 2.0 + 6;
  EXPECT_NEAR(batch.quads()[0].x, left, 1e-3);
  EXPECT_NEAR(batch.quads()[1].x, right, 1e-3);
  EXPECT_NEAR(batch.quads()[0].y, -17 - 10, 1e-3);
  EXPECT_NEAR(batch.quads()[0].scale_y * 256, 140, 1e-3);
  // Turning the device redraws them at their new places with the same values.
  r.layouts.stage.turn(Orientation::kUpright);
  EXPECT_NEAR(batch.quads()[0].x, -240 + (240 - 80) / 2.0 - 6, 1e-3);
  EXPECT_NEAR(batch.quads()[0].y, 853.3333333 / 2 - 327 + 108 - 0.71 * 35 - 10, 1e-3);
  EXPECT_EQ(r.scores.final_score, 10);
}

TEST(MainMenuTest, StoredBestsCountOnlyAsDecimalTexts) {
  struct Case {
    const char* stored;
    double best;  // With a last game of 17.
    const char* written;
  };
  const Case cases[] = {{"", 17, "17"},    {"0012", 17, "17"}, {"12.0", 17, "17"},
                        {" 12", 17, "17"}, {"12", 17, "17"},   {"1234", 1234, "1234"},
                        {"4", 17, "17"}};
  for (const Case& c : cases) {
    rig::CoreRig core{3};
    core.offline.start({"Tester", true});
    gaim::Snake& own = *core.world.snake;
    own.fam = 0.5;  // Two parts half full: 17.
    core::Layout screen;
    ui_testing::LayoutRig layouts;
    ui_testing::Glyphs glyphs;
    render::BitmapText drawer{glyphs.set};
    ui::FinalScores scores{{core.world, core.settings, core.clock_, screen, layouts.layout, drawer},
                           {},
                           "en",
                           "Length"};
    if (*c.stored != 0) core.store.values["best_score"] = std::string(c.stored);
    scores.handleFinalScores();
    EXPECT_EQ(scores.final_score, 17);
    EXPECT_EQ(scores.best_score, c.best) << c.stored;
    EXPECT_EQ(std::get<std::string>(core.store.values.at("best_score")), c.written) << c.stored;
  }
}

TEST(MainMenuTest, ScoresAreStoredInTextsThatReadBackAsTheirNumbers) {
  for (const double value : {0.0, 17.0, 100000.0, 2000000.0, -5.0, 0.5}) {
    const std::string text = ui::decimalText(value);
    EXPECT_EQ(core::parseDecimalText(text), value) << text;
  }
  EXPECT_EQ(ui::decimalText(100000), "100000");
  EXPECT_EQ(ui::decimalText(-0.0), "0");
}

}  // namespace
