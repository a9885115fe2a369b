// Where Main wires its components' callbacks: every on_ hook is set here, once.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/main.hpp"
#include "display/factories.hpp"
#include "display/image.hpp"
#include "paint/png.hpp"
#include "skins/custom_skin.hpp"
#include "zembo/to_int.hpp"

namespace app {
namespace {

// Passed to setMinimapSize with force on when an offline world is set up, so the minimap is
// resized even if the last game left it at this size.
constexpr int kOfflineMinimapSize = 136;
// The two-team score display: two bars and the teams' emblems on them, from the left edge.
constexpr std::uint32_t kTeam1Colour = 0xFF0000;
constexpr std::uint32_t kTeam2Colour = 0x4050FF;
constexpr double kTeamBarWidth = 16;
// Applied to both axes, so an emblem keeps its proportions; a bar is given a width instead.
constexpr double kTeamEmblemScale = 0.285;
constexpr double kGarvoX = 94;  // Team 1's bar and emblem.
// Each x is the middle of a picture, not its left edge. With a width of 16, this bar covers 51 to
// 67 and team 1's covers 86 to 102.
constexpr double kUlmoraBarX = 59;
constexpr double kUlmoraX = 60;

// The app's identifier in the store of this build, for the rating prompt.
std::string_view storeAppId(const core::BuildFlags& flags) {
  // Kindle is tested before Android, so a build with both flags set gets the Kindle identifier. A
  // build with neither, the desktop test build included, falls through to the last one.
  if (flags.is_kindle) return "com.noodleboop.game.kindle";
  if (flags.is_android) return "com.noodleboop.game";
  return "com.noodleboop.ios";
}

}  // namespace

// The hooks capture only this and look their targets up when they fire, so a part may be wired
// here before it is made. Those that test their part first can fire at any time; those that use it
// directly, such as on_final_scores, may fire only once it exists. Main must stay at the same
// address for as long as any hook can run.
void Main::wireCallbacks() {
  sheets.on_sheet_image = [this](const std::string& file_name, const paint::Bitmap& image) {
    writeSheetImage(file_name, image);
  };
  lifecycle.on_show_ad = [this] { hooks.showAd(); };
  // Answers false when the host has no rating service at all, as well as when the service says it
  // can't review.
  lifecycle.review_supported = [this] {
    return host_.rating != nullptr && host_.rating->reviewSupported();
  };
  // Uses host_.rating without a test, so it may be fired only after review_supported has answered
  // true.
  lifecycle.on_request_review = [this] { host_.rating->requestReview(); };
  remote_files.on_adverts = [this](const std::vector<std::string>& units) { hooks.gamtd(units); };
  remote_files.on_first_interstitial = [this] { hooks.loadFirstInterstitial(); };
  motion.on_head_advanced = [this](const core::SnakePtr& snake) {
    // The offline game does its own work after each head step; in an online game the step needs
    // nothing more from here.
    if (state.single_player) offline_game.afterHeadAdvance(snake);
  };
  motion.on_food_placed = [this](const gaim::Food& food) { food_drawing->drawFood(food); };
  motion.on_own_food_eaten = [this](double sz) { sound_effects.ownFoodEaten(sz); };
  frame_clock.on_slow_frames = [this](const std::string& line) {
    debug_lines.debug(line, 0xFF8000);
  };
  connection.queue.on_debug = [this](const std::string& line, std::uint32_t colour) {
    debug_lines.debug(line, colour);
  };

  lifecycle.on_touch_delay = [this](int frames) { touches.setTouchDelay(frames); };
  lifecycle.on_game_audio_on = [this] {
    // The old sound is stopped before the new one starts, so the two don't overlap.
    // on_menu_audio_on does the same in the other direction.
    music.stopMenuMusic();
    music.startGameAudio();
  };
  lifecycle.on_menu_audio_on = [this] {
    music.stopGameMusic();
    music.startMenuMusic();
  };
  lifecycle.on_final_scores = [this] { final_scores->handleFinalScores(); };
  lifecycle.on_menu_restored = [this] { menu->menuRestored(); };
  lifecycle.on_blend = [this](double jcfr, bool returning) {
    menu->blend(jcfr, returning);
    // The minimap fades with the rest of the game view, up to its own limit: with jcfr at 0.5 and
    // mmal at 0.8 its alpha is 0.4.
    if (minimap_view) minimap_view->minimap_mc->alpha = jcfr * minimap_view->mmal;
    if (returning && mascot) mascot->pjebfr = 0;
  };
  lifecycle.on_menu_returned = [this] {
    if (minimap_view) minimap_view->minimap_mc->visible = false;
  };
  // A boost still held when the online game ends would otherwise stay set for what comes next.
  lifecycle.on_online_ended = [this] { fingers.boosting = false; };
  lifecycle.on_close_sockets = [this] { connection.closeSockets(); };
  // Empties what the last game left on the screen. The HUD, minimap, menu and team displays may
  // not exist yet and are tested; the layers, the food drawing and the camera are used directly
  // and must already be there.
  lifecycle.on_clear_display = [this] {
    showTwoTeams(false);  // Until a setup message says otherwise.
    food_drawing->clear();
    // The loop borrows plain pointers from the owners in layers; the batches are emptied and stay
    // in place for the next game.
    for (auto* batch : {layers->name_batch.get(), layers->snake_batch.get(),
                        layers->snake_add_batch.get(), layers->accessories_batch.get(),
                        layers->arrow_batch.get(), layers->arrow_add_batch.get()}) {
      batch->clear();
    }
    if (hud) hud->resetGame();
    if (minimap_view) {
      minimap_view->resetGame();
      // Zero means there is no server to caption, so the last game's number doesn't show until a
      // setup message brings a new one.
      minimap_view->real_sid = 0;
    }
    camera->resetGame();
    if (menu) menu->cspa = 0;
    fingers.reset();
  };
  lifecycle.on_reset_tail = [this] { connection.resetTail(); };

  world.on_own_length_changed = [this] {
    // This only raises a flag on the HUD; nothing is drawn here. Leaderboards, team scores and
    // layout changes raise the same flag, so several changes in a row leave it simply true.
    if (hud) hud->wumsts = true;
  };
  world.on_zoom_bounds_changed = [this] {
    if (backgrounds) backgrounds->repaintBackground();
  };
  // The minimap and the HUD are used without a test, so the controls may be flipped only once both
  // exist.
  fingers.on_controls_flipped = [this] {
    screen_layout.repositionControls();
    minimap_view->locu_mtm = 0;
    hud->wumsts = true;
  };
  // The rows are kept in the handler, so that every board after the first reuses their storage.
  bots.on_leaderboard = [this, rows = std::vector<render::LeaderboardRow>()](
                            const core::MadeUpLeaderboard& made_up) mutable {
    // This test covers board as well, since on_create_hud makes the HUD and the board in the same
    // call.
    if (!hud) return;
    hud->got_any_leaderboard = true;
    hud->wumsts = true;
    // Rows that survive the resize still hold the last board's values, so the loop writes every
    // field that draw needs. A field added to render::LeaderboardRow has to be copied here too,
    // and in the online hook below.
    rows.resize(made_up.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const core::LeaderboardRow& row = made_up.rows[i];
      rows[i].place = row.place;
      rows[i].name = row.name;
      rows[i].shown_length = row.shown_length;
      rows[i].colour = row.cv;
      rows[i].alpha = row.alpha;
      rows[i].own = row.me;
    }
    board->draw(rows, prefs.shpns, words.blanknick);
    // The argument holds the reveal back, hence the negation: a board that may start its reveal
    // passes false. The online hook passes deathPending() in the same place.
    board->startReveal(!made_up.may_start_reveal);
  };
  decoder.on_leaderboard = [this](const net::Leaderboard& received) {
    if (!hud) return;
    hud->got_any_leaderboard = true;
    hud->wumsts = true;
    std::vector<render::LeaderboardRow> rows;
    rows.reserve(received.rows.size());
    for (const net::LeaderboardRow& row : received.rows) {
      // Only the player's own unnamed row is filled in here. Another player's empty name goes on
      // as it is, and draw gets the blank nickname separately.
      const std::string& name = row.own && row.name.empty() ? words.blanknick : row.name;
      rows.push_back({row.place, name, row.length, row.colour, row.alpha, row.own});
    }
    board->draw(rows, prefs.shpns, words.blanknick);
    board->startReveal(state.deathPending());
  };
  offline_game.on_joystick = [this](double twang) { controls.placeKnob(twang); };
  offline_game.on_world_set_up = [this] {
    minimap_view->real_sid = 0;  // No server to caption: the game runs here.
    // Forced, so the cells are resized even when the size is unchanged.
    setMinimapSize(kOfflineMinimapSize, true);
    board->lb_fr = -1;
    // A team game may have put its own background up; if none has to be undone, this call does
    // nothing.
    restorePlayersBackground();
  };
  offline_game.on_started = [this](const gaim::Snake& own) { gameStarted(own); };
  offline_game.on_hide_leaderboard = [this] { hideLeaderboard(); };
  connection.on_hide_leaderboard = [this] { hideLeaderboard(); };
  offline_game.on_snake_died = [this](const gaim::Snake& snake) {
    sound_effects.deadSnakeSound(snake, {layout.mww2, layout.mhh2});
  };
  offline_game.on_own_death = [this] { music.ownDeath(); };
}

// Touch hooks are set in every build, mouse and key hooks only in the mac build, and turn and
// resize hooks only where the device extension reports support. Without that support the layout is
// redone only by calls made elsewhere, such as the one in decoder.on_setup.
void Main::wireInput() {
  platform::Stage& stage = host_.stage;
  stage.on_touch_begin = [this](const platform::TouchEvent& e) { touches.startTouch(e); };
  stage.on_touch_move = [this](const platform::TouchEvent& e) { touches.trackTouch(e); };
  stage.on_touch_end = [this](const platform::TouchEvent& e) { touches.endTouch(e); };
  if (flags_.is_mac) {
    // The desktop test build: the mouse is one touch, and the space bar takes screenshots.
    stage.on_mouse_down = [this](const platform::MouseEvent& e) { touches.md(e); };
    stage.on_mouse_move = [this](const platform::MouseEvent& e) { touches.mm(e); };
    stage.on_mouse_up = [this](const platform::MouseEvent& e) { touches.mu(e); };
    stage.on_key_down = [this](const platform::KeyEvent& e) {
      // Without a screenshots object a key press does nothing, and the targets aren't drawn for it
      // either.
      if (!screenshots) return;
      drawTargets();  // The shot draws the stage as it stands now.
      screenshots->onKeyDown(e);
    };
  }
  // Turns and resizes are heard only where the device extension is supported.
  if (host_.device != nullptr && host_.device->supported()) {
    // Before the scene exists the first layout reads the turn from the stage anyway.
    host_.device->on_orientation_change = [this](platform::Orientation turn) {
      if (app_lifecycle) app_lifecycle->orientationChanged(turn);
    };
    stage.on_resize = [this](const platform::ResizeEvent&) { screen_layout.resize(); };
  }
}

// Layout works out positions and uses these hooks to make the parts take them. Hooks that test the
// HUD, board or minimap can run before those parts exist; the others use their part directly, so
// the scene must be built first.
void Main::wireLayout() {
  ui::Layout& l = screen_layout;
  l.on_skip_finger_drags = [this] { fingers.skipNextDrags(); };
  l.on_place_menu_parts = [this] {
    keyboard->place();
    nickname_box->place();
    lines->place(*menu->st_lh);
    mascot->reposition(layout.portrait, layout.hh, screen_layout.pmaa, ui::Layout::pmsf);
  };
  l.on_place_menu_corners = [this] {
    learn->repositionLearnBtn();
    menu->placeCorners();
    settings_panel->placePrivacyButton();
    skin_screen->repositionSkinOKBtn();
  };
  l.on_control_mode = [this] {
    // Arrows already in the batches belong to the old control mode and would otherwise stay on the
    // screen after the change.
    layers->arrow_batch->clear();
    layers->arrow_add_batch->clear();
  };
  l.on_place_screens = [this] {
    skin_builder->repositionBuildSkinColors();
    skin_builder->repositionBuildSkinButtons();
    accessory_picker->repositionCosmeticsItems();
    accessory_picker->repositionCosmeticsButtons();
    settings_panel->reorientSettings();
    extra->repositionExtraBtn();
  };
  l.on_place_menu_buttons = [this] {
    trash->reposition(layout.portrait);
    menu->placeButtons();
    servers_screen->placeBackdrop();
    code_pad->placeBackdrop();
    skin_screen->placeButtons();
    settings_panel->placeBackdrop();
  };
  l.on_place_server_code = [this] {
    servers_screen->repositionEnterServerIDBtn();
    code_pad->placeCancelButton();
  };
  l.on_zoom_and_background = [this] {
    camera->grsz();
    backgrounds->repaintBackground();
  };
  l.on_hud_jump = [this] {
    if (hud) hud->jumpLabels();
  };
  l.on_centre = [this](double x, double y) {
    // Both layers get the same position, so the keyboard stays lined up with the rest of the
    // scene.
    for (display::Container* layer : {layers->all_layer.get(), layers->keyboard_layer.get()}) {
      layer->x = x;
      layer->y = y;
    }
  };
  l.on_place_game_view = [this] {
    // The debug batch is optional. Its origin is moved left and up by half the view: with mww2 at
    // 480 and mhh2 at 270 it goes to (-480, -270).
    if (display::MeshBatch* debug = layers->debug_batch.get()) {
      debug->x = -layout.mww2;
      debug->y = -layout.mhh2;
    }
    menu->placeBackdrop();
    // No panel shows before the first game of the run ends.
    if (final_scores->final_scores_ever_shown) final_scores->redrawFinalScores();
    servers_screen->placeGrid();
    nickname_box->placeBackdrop();
    // Refreshed from the layout on each placing, so a turn that moves the notch to another side is
    // taken into account.
    safe_area = {screen_layout.wdxo, screen_layout.notch_size, screen_layout.orv == 2};
    if (board) {
      board->place(layout.mww2, layout.mhh2, screen_layout.wdxo, screen_layout.notch_size,
                   layout.portrait, screen_layout.orv);
    }
  };
  // Both calls return at once when their part isn't made yet, so the controls may be placed before
  // the HUD and the minimap exist.
  l.on_controls_placed = [this] {
    placeMinimap();
    placeScoreBars();
  };
  l.on_show_minimap = [this](bool show) {
    if (!minimap_view) return;
    // The overlay starts fully transparent even when it is to be shown; lifecycle.on_blend then
    // raises its alpha as the game view comes in. With show false it is left transparent and its
    // visible flag isn't touched.
    minimap_view->minimap_mc->alpha = 0;
    if (!show) return;
    // Before any sizing (a game shown ahead of its setup) the overlay takes the cells' size.
    if (minimap_view->mmsz < 0) {
      // A negative mmsz marks an overlay that was never sized. With cells of size 80 it becomes
      // 80, and with cells not sized either (0) it becomes 24. This calls the overlay's own
      // method, not Main::setMinimapSize, so the cells aren't resized.
      minimap_view->setMinimapSize(minimap.mmsz > 0 ? minimap.mmsz : 24, true);
    } else {
      minimap_view->repaintMinimapBackground();
    }
    minimap_view->minimap_mc->visible = true;
  };
  l.on_layout_done = [this] {
    if (hud) hud->wumsts = true;
  };
  l.on_map_placement = [this] {
    // While jcfr is 0 no part of the game view is blended in, so there is no map to move;
    // lifecycle.on_game_view_on places it when the view comes on.
    if (state.jcfr > 0) placeMapOnTopOrNot();
  };
  l.on_lock_text = [this](bool locked) { settings_panel->setLockRotationText(locked); };
  l.on_lock_look = [this](bool locked) { settings_panel->setLockLook(locked); };
  l.on_debug_line = [this](const std::string& line) { debug_lines.debug(line); };
  // An offline game reaches the same showGame through gameStarted.
  connection.on_show_game = [this] { screen_layout.showGame(); };
}

// Gives StartUp the steps that build the scene. StartUp decides when each one runs, not the order
// of the lines here, but the steps depend on each other: the mascot needs the menu's layer, and
// the HUD step needs the text, the layers, the world renderer and the world images. Within one
// step the order of the calls counts as well.
void Main::wireStartUp() {
  ui::StartUp& s = start_up;
  s.on_finish_textures = [this] { finishTextures(); };
  s.on_create_panel_backdrops = [this] {
    makeSkinScreens();
    settings_panel->createBackdropAndModes();
    servers_screen->createBackdrop();
    code_pad->createBackdrop();
  };
  s.on_create_game_images = [this] { tables.buildSmallOffsetTables(); };
  s.on_create_keypad = [this] { code_pad->createKeys(); };
  s.on_create_hud = [this] {
    // From here on hud tests true, which is how the hooks that check it learn that this step has
    // run. It has to come before the board, which is built on two of the HUD's batches.
    hud.emplace(render::Hud::Links{*text, *layers, world, layout, safe_area, words, prefs,
                                   frame_clock, state});
    hud->makeScoreBars();
    hud->sbmc->visible = false;  // Until a two-team game's first scores.
    // Hooked up only now because it uses hud without a test; the renderer mustn't ask for texts
    // before the HUD exists.
    world_renderer->on_draw_texts = [this] { hud->drawTexts(); };
    control_images.emplace(*layers->stats_layer, startup.controls.controls);
    std::vector<std::uint32_t> colours;
    // One colour is taken per image set, in the same order, so an index into colours is also an
    // index into per_color_imgs.
    for (const render::PerColorImages& c : world_images->per_color_imgs) colours.push_back(c.cs);
    board.emplace(render::Leaderboard::Links{*text, *hud->highscore_batch,
                                             *hud->highscore_add_batch, std::move(colours)});
    // The layout may have run before the board existed, and on_place_game_view skipped it then.
    // Placing it here with the same arguments makes up for that.
    board->place(layout.mww2, layout.mhh2, screen_layout.wdxo, screen_layout.notch_size,
                 layout.portrait, screen_layout.orv);
  };
  s.on_rating_setup = [this] {
    // A host without a rating service skips the step.
    if (host_.rating == nullptr) return;
    try {
      host_.rating->setUp(storeAppId(flags_));
    } catch (const std::exception& e) {
      // A failed set-up is written to the trace and start-up goes on, because the game can be
      // played without the rating prompt. Only exceptions derived from std::exception are caught.
      host_.trace.write(std::string("rating set-up failed: ") + e.what());
    }
  };
  // The value is only kept here; setStoredBackground is what turns such a value into a background.
  s.on_background = [this](const platform::StoreValue& bgn) { stored_bgn = bgn; };
  s.on_create_main_menu = [this] {
    menu->createMenu(final_scores->final_text_batch);
    // The lines are built on the menu's st_lh, which is dereferenced here, so the menu is created
    // first.
    lines->create(*menu->st_lh);
    mascot->createLogo();
  };
  s.on_create_trash = [this] {
    trash->create(*layers->login_layer, startup.controls.trashcan_t->texture,
                  startup.controls.trashcan_lid_t->texture);
  };
  s.on_create_team_buttons = [this] { menu->createTeamButtons(); };
  s.on_create_skin_buttons = [this] {
    menu->createSkinButton();
    skin_screen->createChangeBackgroundButton();
  };
  s.on_create_server_buttons = [this] {
    menu->createServerButton();
    servers_screen->createButtons();
    code_pad->createCancelButton();
  };
  s.on_create_boost_sides = [this] { settings_panel->createBoostSides(); };
  s.on_create_checkboxes = [this] {
    menu->createSaveNickCheckbox();
    settings_panel->createNotice();
    settings_panel->createCheckboxes();
  };
  s.on_create_orientation = [this] { settings_panel->createOrientationAndSound(); };
  s.on_create_settings_buttons = [this] {
    menu->createSettingsButton();
    settings_panel->createOkButton();
  };
  s.on_create_nick_box = [this] { nickname_box->create(); };
  s.on_create_keyboard = [this] { keyboard->create(); };
  s.on_apply_preferences = [this](const core::Preferences& stored) { applyPreferences(stored); };
  s.on_create_spinner = [this] { menu->createConnectSpinner(); };
  s.on_place_checkboxes = [this] {
    menu->putSaveNickOnLayer();
    settings_panel->putCheckboxesOnLayers();
    // The nickname box gets a plain pointer to a button that the menu holds. If the menu ever
    // makes that button anew, the pointer has to be set again.
    if (menu->savenickbtn) nickname_box->savenickbtn = &*menu->savenickbtn;
  };
  s.on_create_skin_ok = [this] { skin_screen->createOkButton(); };
  s.on_create_builder = [this] { skin_builder->createButton(); };
  s.on_create_accessories = [this] { accessory_picker->createButton(); };
  s.on_create_mascot = [this] { mascot->createPJ(menu->pj_layer); };
  s.on_spinner_on_top = [this] { menu->putSpinnerOnTop(); };
  s.on_prepare_sounds = [this] { sound_effects.prepare(); };
  s.on_start_menu_music = [this] { music.startMenuMusic(); };
  s.on_upgrade_legacy_skin = [this] {
    // A skin in the new form wins, so the conversion runs at most once: after it, custom_skin2 is
    // found here and the hook returns. The old entry is left as it was, and with neither entry
    // stored nothing is written.
    if (settings.bytes("custom_skin2")) return;
    if (const auto old = settings.bytes("custom_skin")) {
      settings.setSo("custom_skin2", skins::convertOldCustomSkin(*old), host_.clock.now());
    }
  };
  s.on_touch_delay = [this](int frames) { touches.setTouchDelay(frames); };
  s.on_register_frames = [this] { remote_files.sceneReady(); };
  s.on_development_timings = [this] {
    if (flags_.final_build) return;
    // Each time is given to one decimal, so 12.34 is written as 12.3. The summary goes to both the
    // trace and the screen, the collected debug strings below only to the screen.
    const std::string timings = fmt::format(
        "start-up took {:.1f} ms, the scene {:.1f} ms, the textures {:.1f} ms", stmtm, rstm, pttm);
    host_.trace.write(timings);
    debug_lines.debug(timings);
    for (const std::string& line : main_debug_strs) debug_lines.debug(line, 0xFFC080);
  };
}

void Main::wireMenu() {
  buttons.on_button_sound = [this] { sound_effects.click(); };
}

/// The menu's hooks, once it exists.
void Main::wireScreens() {
  // The menu and the other screens are dereferenced while wiring, not just when a hook fires, so
  // all of them must exist before this method runs. The local reference is used for the wiring
  // only; the hooks themselves go through this.
  ui::MainMenu& m = *menu;
  m.on_want_team = [this](int team) { connection.want_team = team; };
  m.team_offered = [this] { return server_list.team_mode_option_shown; };
  m.on_lock_extras = [this](bool locked) {
    learn->lock(locked);
    extra->lock(locked);
  };
  m.on_extras_restored = [this](bool game_ended) {
    learn->restored(game_ended);
    extra->restored();
  };
  m.on_rewind_lines = [this] { lines->rewind(); };
  m.on_end_bubbles = [this] { bubbles->endBubbles(); };
  m.on_open_servers = [this] { servers_screen->showServers(); };
  m.on_open_skin_screen = [this] { skin_screen->open(); };
  // Each screen gets a copy of these two small functions, and every copy reads the panel's flag
  // when it is called, so the screens agree on what is open.
  const auto servers_shown = [this] { return servers_screen->servers_shown; };
  const auto settings_shown = [this] { return settings_panel->settings_shown; };
  m.settings_shown = settings_shown;
  learn->settings_shown = settings_shown;
  extra->settings_shown = settings_shown;
  bubbles->settings_shown = settings_shown;
  servers_screen->settings_shown = settings_shown;
  m.on_open_settings = [this] { settings_panel->open(); };
  m.nick_txs = [this] { return nickname_box->nick_txs; };
  m.on_save_nick = [this](bool on) { nickname_box->setSaveNick(on); };
  m.servers_shown = servers_shown;
  // A panel that is on its way out no longer counts: with settings_shown and hiding_settings both
  // true this gives false, while the plain settings_shown hook still gives true.
  m.panel_over_menu = [this] {
    const ui::SettingsPanel& panel = *settings_panel;
    const ui::ServerListScreen& list = *servers_screen;
    return (panel.settings_shown && !panel.hiding_settings) ||
           (list.servers_shown && !list.hiding_servers);
  };
  learn->servers_shown = servers_shown;
  extra->servers_shown = servers_shown;
  bubbles->servers_shown = servers_shown;
  servers_screen->on_disable_main_menu = [this] { menu->disableMainMenu(); };
  servers_screen->on_enable_main_menu = [this] { menu->enableMainMenu(); };
  // The counterpart of panel_over_menu: true while either panel is closing.
  learn->hiding_panels = [this] {
    return settings_panel->hiding_settings || servers_screen->hiding_servers;
  };
  learn->on_made_trashable = [this](const std::shared_ptr<ui::Button>& button) {
    trash->makeTrashable(button);
  };
  lifecycle.on_game_view_on = [this] {
    bubbles->endBubbles();
    // The panel's map choice takes effect as a game or the skin screen starts.
    placeMapOnTopOrNot();
  };
  // A plain pointer to the object Main holds. If the mascot is replaced, this must be set again;
  // the same goes for the carousel, keyboard and nickname pointers given to touches further down.
  touches.mascot = &*mascot;
  mascot->on_debug_line = [this](const std::string& line) { debug_lines.debug(line); };
  wireSettingsAndNickname();
  // Ends the waiting state after a failed connection: the spinner goes and the menu takes touches
  // again, so the player can try once more.
  connection.on_give_up = [this] {
    menu->connect_spinner_ii->visible = false;
    menu->enableMainMenu();
  };
  remote_files.on_extra_button = [this](const net::ExtraButtonPicture& picture) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.bytes.data());
    const std::optional<paint::Bitmap> bitmap = paint::decodePng({bytes, picture.bytes.size()});
    // A picture that can't be decoded leaves everything as it was. The test comes before the link
    // is stored, so a new link is never paired with an old picture.
    if (!bitmap) return;
    extra->extrabtn_click_url = picture.link;
    // The picture can arrive while the menu is locked, so the skin button's state is passed on for
    // the new button to match. With no skin button yet the argument is false.
    extra->make(*bitmap, menu->skinbtn && menu->skinbtn->disabled());
  };
  server_list.on_team_offer = [this] { menu->offerTeams(); };
  remote_files.on_main_menu_data = [this](const net::MainMenuData& data) {
    lines->mmsts = data.mmsts;
    std::vector<ui::MascotLine> mascot_lines;
    for (const net::MascotLine& line : data.pjbts) {
      mascot_lines.push_back({line.s, line.c, line.def});
    }
    // The whole set of lines is replaced, not added to, so data without lines empties it.
    bubbles->setLines(std::move(mascot_lines));
    replayLearnSteps(data.learn);
  };
}

// Needs the skin screen and the carousel to exist already, since both are dereferenced during the
// wiring.
void Main::wireSkinScreens() {
  ui::SkinScreen& k = *skin_screen;
  k.settings_shown = [this] { return settings_panel->settings_shown; };
  k.on_disable_main_menu = [this] { menu->disableMainMenu(); };
  k.on_game_view_opened = [this] {
    // The skin screen shows a game view with no server sending to it. Setting the time to now
    // keeps the silence before it opened from being counted as a gap in the data.
    connection.queue.last_data_received_mtm = host_.clock.now();
    restorePlayersBackground();  // The samples swim on the player's own background.
    controls.setVisibilities(state);
  };
  k.on_redraw = [this] { redraw(); };
  // Leaving the skin screen ends no game: a withdrawn learn button stays withdrawn.
  k.on_menu_back = [this] { menu->menuRestored(false); };
  k.background_name = [this] { return backgrounds->bgn; };
  // The true marks a background of the player's own, as it does for the stored one; the team
  // game's background is set with false.
  k.on_set_background = [this](const std::string& name) { backgrounds->setBackground(name, true); };
  k.on_stats_layers = [this](bool shown) {
    layers->stats_layer->visible = shown;
    layers->stats_add_layer->visible = shown;
  };
  touches.carousel = &*skin_carousel;
}

// Called from wireScreens. It also wires app_lifecycle, so that object has to exist by then along
// with the settings panel and the nickname box.
void Main::wireSettingsAndNickname() {
  ui::SettingsPanel& p = *settings_panel;
  p.on_disable_main_menu = [this] { menu->disableMainMenu(); };
  p.on_enable_main_menu = [this] { menu->enableMainMenu(); };
  p.on_zoom_scales = [this] { camera->grsz(); };
  p.on_repaint_minimap = [this] {
    // Copied before the repaint, so the background is painted with the layout's current offset and
    // not the last one.
    minimap_view->mtl_offset = screen_layout.mtl_offset;
    minimap_view->repaintMinimapBackground();
  };
  p.on_own_rank_redraw = [this] { hud->wumsts = true; };
  p.on_start_menu_music = [this] { music.startMenuMusic(); };
  p.on_stop_menu_music = [this] { music.stopMenuMusic(); };
  ui::NicknameBox& n = *nickname_box;
  n.settings_shown = [this] { return settings_panel->settings_shown; };
  n.servers_shown = [this] { return servers_screen->servers_shown; };
  n.on_end_bubbles = [this] { bubbles->endBubbles(); };
  n.on_disable_main_menu = [this] { menu->disableMainMenu(); };
  n.on_enable_main_menu = [this] { menu->enableMainMenu(); };
  n.on_open_keyboard = [this] { keyboard->open(); };
  ui::AppLifecycle& a = *app_lifecycle;
  a.on_destroy_music_slowdown = [this] { music.destroyMusicSlowdown(); };
  a.on_stop_loops = [this] { music.deactivate(); };
  a.on_restart_loops = [this] { music.activate(); };
  a.on_pause_drawing = [this] { drawing_stopped = true; };
  a.on_resume_drawing = [this] { drawing_stopped = false; };
  a.on_close_fresh_skin_screen = [this](double now) {
    ui::SkinState& skin = skin_state;
    // Only a screen that is open, not already closing, not in the builder and opened less than
    // kFreshMs ago is closed. One open for exactly kFreshMs no longer counts as fresh.
    if (!state.choosing_skin || state.ending_skin || skin.building_skin ||
        now - skin.choosing_skin_at_tm >= ui::AppLifecycle::kFreshMs) {
      return;
    }
    // Closed with its fade skipped, so it is gone as soon as the blend back ends.
    skin.cska = 1;
    // The order matters: okClicked has to run while cska is 1, and whatever it leaves there is
    // then replaced by a value just above zero.
    skin_screen->okClicked();
    skin.cska = 0.0001;
  };
  a.on_close_fresh_servers = [this](double now) {
    ui::ServerListScreen& list = *servers_screen;
    // The same age limit as for the skin screen: a list shown for exactly kFreshMs stays open.
    if (list.servers_shown && now - list.servers_shown_at_tm < ui::AppLifecycle::kFreshMs) {
      list.hideServers(true);
    }
  };
  touches.keyboard = &*keyboard;
  touches.nickname = &*nickname_box;
}

// Runs as a start-up step and puts the stored choices through the setters of the panel and the
// nickname box, so both of those must exist by then.
void Main::applyPreferences(const core::Preferences& stored) {
  settings_panel->setHighQuality(stored.high_quality);
  settings_panel->setDoubleTapBoostEnabled(stored.double_tap_boost_enabled);
  nickname_box->setSaveNick(stored.save_nick);
  settings_panel->setSoundEnabled(stored.sound_enabled);
  settings_panel->setMusicEnabled(stored.music_enabled);
  // Comes last so that the box is drawn after the save-nickname choice has been set.
  nickname_box->redrawNickBox();
}

void Main::wireNet() {
  // Built afresh each time the connection asks, so it carries the nickname and background of that
  // moment. If either part doesn't exist yet, its text is empty.
  connection.login_input = [this] {
    return net::LoginInput{nickname_box ? nickname_box->nick_txs : std::string(), prefs,
                           backgrounds ? backgrounds->bgn : std::string()};
  };
  connection.on_joystick = [this](double twang) { controls.placeKnob(twang); };
  // Steering starts from the way the snake already faces, so it doesn't turn before the player
  // does anything. gameStarted does the same for an offline game.
  decoder.on_own_snake = [this](const gaim::Snake& own) { fingers.twang = own.ang; };
  decoder.on_snake_died = [this](const gaim::Snake& snake) {
    sound_effects.deadSnakeSound(snake, {layout.mww2, layout.mhh2});
  };
  decoder.on_own_death = [this] { music.ownDeath(); };
  // Not forced: after a setup at 24, a message that says 24 leaves the cells alone, while one that
  // says 80 resizes them.
  decoder.on_minimap_size = [this](int size) { setMinimapSize(size, false); };
  decoder.on_minimap = [this](bool first) {
    showMinimapLayers();
    // Only the first minimap moves the controls; later ones just change the pixels.
    if (first) screen_layout.repositionControls();
  };
  decoder.on_setup = [this](const net::SetupInfo& setup) {
    controls.centreKnob();
    controls.setVisibilities(state);
    // Comes before the team bars and the resize below, since it tells the layout and the HUD which
    // kind of game this is.
    showTwoTeams(setup.team_mode);
    if (setup.team_mode) {
      backgrounds->setBackground("usastar", false);
      makeTeamBars();
    } else {
      restorePlayersBackground();
    }
    minimap_view->mmsta = minimap.mmsta;
    minimap_view->real_sid = setup.real_sid;
    // Forced, because the last game may have ended at 24 too and would then count as unchanged.
    setMinimapSize(24, true);
    board->lb_fr = -1;
    // Last on purpose: the layout then runs with the team mode, the bars and the minimap size of
    // the new game already in place.
    screen_layout.resize();
  };
  decoder.on_team_scores = [this](const net::TeamScores& scores) {
    render::Hud& h = *hud;
    h.team1_score = scores.team1_score;
    h.team2_score = scores.team2_score;
    // on_create_hud left the score display hidden. The first scores make it visible but fully
    // transparent, so it can fade in instead of popping up.
    if (scores.first) {
      h.tsbgad = true;
      h.sbmc->visible = true;
      h.sbmc->alpha = 0;
    }
    h.team1_eo.s(scores.team1_share);
    h.team2_eo.s(scores.team2_share);
    h.wumsts = true;
  };
}

// Runs the steps in order against learn_values, which is a member and keeps its values from step
// to step, so a draw step uses the position, size and colours set before it. For the steps create,
// face colour, create, the first makes the button, the second tints it and the third clears its
// text.
void Main::replayLearnSteps(const std::vector<net::LearnStep>& steps) {
  using Action = net::LearnButtonValues::Action;
  for (const net::LearnStep& step : steps) {
    // Applied even while there is no button, so values sent ahead of the create step are not lost.
    const Action action = learn_values.apply(step, words.lang);
    if (action == Action::kCreateOrClear && !learn->learnbtn) {
      learn->createLearnBtn();
      continue;
    }
    // Without a button there is nothing to tint, clear or draw on, so only the recorded values
    // remain of such a step.
    if (!learn->learnbtn) continue;
    const net::LearnButtonValues& v = learn_values;
    switch (action) {
      // Reached only when the button already exists, since the creating case has left the loop
      // body above. All that remains is to clear the text.
      case Action::kCreateOrClear:
      case Action::kClearText: learn->txh->removeChildren(); break;
      case Action::kWithdraw: learn->withdraw(); break;
      case Action::kFaceColour: learn->ii->tint = v.lrnb_c; break;
      case Action::kLightColour: learn->ii2->tint = v.lrnb_lc; break;
      case Action::kDrawText:
        text->drawText(step.value, *learn->txh,
                       {.x = v.lrnb_tx,
                        .y = v.lrnb_ty,
                        .size = v.lrnb_tsz,
                        .colour = v.lrnb_tc,
                        .alpha = v.lrnb_ta,
                        .outline = v.lrnb_tosa});
        break;
      case Action::kNone: break;
    }
  }
  // Copied once after the loop, so the link from the last step that set one is the one that
  // counts.
  learn->lrnb_click_url = learn_values.lrnb_click_url;
}

void Main::placeMapOnTopOrNot() {
  settings_panel->setMapOnTopOrNot();
  // The team score lines stand beside a minimap at the top left.
  if (hud) hud->playing_as_map_top_left = controls.playing_as_map_top_left;
}

void Main::setStoredBackground(const platform::StoreValue& bgn) {
  // get_if gives null when the stored value isn't a string. The name is then empty, and
  // setBackground is still called with it.
  const std::string* name = std::get_if<std::string>(&bgn);
  backgrounds->setBackground(name != nullptr ? *name : std::string(), true);
}

// The offline game's start: it sets the steering and the controls, then shows the game. Online,
// the decoder's hooks and connection.on_show_game do this between them.
void Main::gameStarted(const gaim::Snake& own) {
  fingers.twang = own.ang;
  controls.centreKnob();
  controls.setVisibilities(state);
  screen_layout.showGame();
}

void Main::hideLeaderboard() {
  // Nothing shows the rows again while the app runs.
  if (!hud) return;
  hud->highscore_batch->visible = false;
  hud->highscore_add_batch->visible = false;
}

// Keeps four copies of one flag in step. The layout is always there; the other three may not be,
// because on_clear_display can call this early. A part made afterwards learns the flag at the next
// call.
void Main::showTwoTeams(bool two_teams) {
  screen_layout.team_mode = two_teams;
  if (world_renderer) world_renderer->two_teams = two_teams;
  if (hud) hud->two_teams = two_teams;
  if (minimap_view) minimap_view->two_teams = two_teams;
}

// Needs the HUD. It builds four new pictures, takes the old ones out of the score display and puts
// the new ones in, so calling it again replaces them.
void Main::makeTeamBars() {
  render::Hud& h = *hud;
  const atlas::TeamTextures& t = startup.controls.teams;
  // Each picture stands on the middle of its bottom edge, so a bar grows upward from its foot.
  const auto standing = [](const atlas::GameTextureContainer* container, double x) {
    // A missing texture container gives an image with a default texture, not a null image, so the
    // code below needs no test.
    auto image = display::newImage(container != nullptr ? container->texture : display::Texture());
    // The pivot is in the texture's own pixels: a texture of 40 by 100 gets (20, 100), the middle
    // of its bottom edge.
    image->pivot_x = image->texture.width() / 2.0;
    image->pivot_y = image->texture.height();
    image->x = x;
    return image;
  };
  const auto bar = [&](std::uint32_t colour, double x) {
    auto image = standing(t.rect_t, x);
    image->tint = colour;
    image->setWidth(kTeamBarWidth);
    return image;
  };
  const auto emblem = [&](const atlas::GameTextureContainer* container, double x) {
    auto image = standing(container, x);
    image->scale_x = image->scale_y = kTeamEmblemScale;
    return image;
  };
  // A second setup message in one game must not leave the first one's bars behind.
  for (const auto& part : {h.team1_bar, h.team2_bar, h.ulmora_ii, h.garvo_ii}) {
    // The parts are null before the first team game. The old ones must be removed before the
    // assignments below, which drop the pointers needed to find them.
    if (part) h.sbmc->removeChild(*part);
  }
  h.team1_bar = bar(kTeam1Colour, kGarvoX);
  h.team2_bar = bar(kTeam2Colour, kUlmoraBarX);
  h.ulmora_ii = emblem(t.ulmora_t, kUlmoraX);
  h.garvo_ii = emblem(t.garvo_t, kGarvoX);
  // The bars go in before the emblems, and later children are drawn on top, so an emblem lies over
  // its bar.
  for (const auto& part : {h.team1_bar, h.team2_bar, h.ulmora_ii, h.garvo_ii}) {
    h.sbmc->addChild(part);
  }
  h.sbmc->alpha = 0;  // It fades in once scores and a leaderboard have arrived.
}

void Main::placeScoreBars() {
  if (!hud) return;
  hud->sbmc_y = screen_layout.sbmc_y;
  hud->playing_as_map_top_left = controls.playing_as_map_top_left;
  // Puts the display's origin at the left edge of the centred view, from which the constants at
  // the top are measured: with mww2 at 480, a bar at 94 stands at -386.
  hud->sbmc->x = -layout.mww2;
  hud->sbmc->y = screen_layout.sbmc_y;
}

void Main::restorePlayersBackground() {
  render::Backgrounds& b = *backgrounds;
  // Does nothing unless another background has taken the place of the player's own, so callers
  // needn't check. Clearing the flag makes the restoring happen once.
  if (!b.need_real_bg_again) return;
  b.need_real_bg_again = false;
  b.setBackground(b.real_bgn, true);
}

void Main::setMinimapSize(int size, bool forced) {
  // The cells are resized only when forced or when the size differs: at 80, an unforced call with
  // 80 leaves them alone. The overlay is told either way and gets the forced flag as well.
  if (forced || size != minimap.mmsz) minimap.resize(size);
  if (minimap_view) minimap_view->setMinimapSize(size, forced);
}

// Carries the decoded cells to the overlay: pixels first, then the alphas, then the upload.
void Main::showMinimapLayers() {
  if (!minimap_view) return;
  render::Minimap& view_of_map = *minimap_view;
  // The overlay may have kept its low-quality size: then its layers stay hidden and unpainted.
  const auto copy = [this](const std::vector<std::uint32_t>& from, paint::Bitmap& to) {
    // The bitmap must match the cells in both directions and in pixel count, 6400 for a side of
    // 80. Since std::copy writes as many values as the source holds, this test also keeps it
    // within the bitmap.
    if (to.width == minimap.side && to.height == minimap.side && from.size() == to.pixels.size()) {
      std::copy(from.begin(), from.end(), to.pixels.begin());
    }
  };
  copy(minimap.layer1, view_of_map.mm1_bm);
  copy(minimap.layer2, view_of_map.mm2_bm);
  view_of_map.mmbfr = minimap.mmbfr;
  if (view_of_map.minimap1_bt) view_of_map.minimap1_bt->alpha = minimap.layer1_alpha;
  if (view_of_map.minimap2_bt) view_of_map.minimap2_bt->alpha = minimap.layer2_alpha;
  // Comes after both copies, which change only the pixels in memory.
  view_of_map.uploadLayers();
  // Cleared even if a layer was skipped for its size. When there is no overlay, the early return
  // leaves the flag set.
  minimap.changed = false;
}

void Main::placeMinimap() {
  if (!minimap_view) return;
  const ui::MinimapPlacement& at = screen_layout.minimap;
  display::Container& mc = *minimap_view->minimap_mc;
  // The overlay's origin is the stage's top-left corner; the placement is about its centre.
  mc.x = screen_layout.aww / 2 + at.x;
  // With ahh at 540 and at.y at -250, the overlay's top is at 270 - 250 = 20.
  mc.y = screen_layout.ahh / 2 + at.y;
  mc.scale_x = mc.scale_y = at.scale;
  // Either layer image may be missing. The offsets are used as they come, without the half-stage
  // shift given to the overlay itself.
  for (display::Image* layer : {minimap_view->minimap1_bt.get(), minimap_view->minimap2_bt.get()}) {
    if (layer == nullptr) continue;
    layer->x = at.layer_x;
    layer->y = at.layer_y;
  }
}

}  // namespace app
