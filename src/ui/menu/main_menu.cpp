/*
 * Builds the main menu's buttons and runs them through one cycle: offered, locked while a game is
 * wanted or played, blended out, then restored. A press on Play online or a team button sets
 * want_team and goes through tryToStartPlaying, which locks the menu and raises want_play in the
 * shared game state; Play offline starts its game directly. menuRestored unlocks the menu again,
 * and blend drives the login layer's zoom and alpha from jcfr, where 0 is the full menu and 1 is
 * none. The create methods add to the layer as they run, so their order decides what covers what.
 */
#include "ui/menu/main_menu.hpp"

#include <algorithm>
#include <cmath>

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kSkinPadding = 20;
constexpr double kServerPadding = 20;
constexpr double kSettingsPadding = 3;
constexpr double kTeamPadding = 7;
constexpr double kSaveNickPadding = 12;
constexpr double kSaveNickShadowAlpha = 0.3;
constexpr double kSpinnerY = 66;
constexpr std::uint32_t kSpinnerTint = 0xBB80FF;
constexpr double kSpinnerRest = 0.75;
constexpr double kSpinnerStart = 0.6;  // Its scale when a play request starts.
constexpr double kSpinnerTurn = 40;    // Ticks per radian.
constexpr double kSpinnerFade = 0.015;
constexpr double kTeamFade = 0.02;
constexpr double kPulse = 0.045;  // Play online's pulse, a share of its size.
constexpr double kPulsePhase = 1.2;
constexpr double kPulseRate = 0.0312;  // Radians per tick.
constexpr double kTeamY = 181;
constexpr double kTeamXSquarish = 66;
constexpr double kTeamXWide = 156;
constexpr double kTeamGap = 8;  // Between Play offline and a team button in portrait.
constexpr double kBackdropMargin = 10;

// The code must match exactly: "de" gives the German label, but "de-AT" falls through to English.
std::string saveNickLabel(const std::string& lang) {
  if (lang == "de") return "Spitznamen nach Neustart speichern";
  if (lang == "es") return "Guardar apodo tras reinicio";
  if (lang == "fr") return "Garder pseudo apres redemarrage";
  if (lang == "pt") return "Manter nome apos reinicio";
  return "Save nickname after relaunch";
}

// Buttons come from separate create methods, so one may still be null when the menu locks or
// unlocks.
void setEnabled(const std::shared_ptr<Button>& b, bool on) {
  if (!b) return;
  if (on) b->enable();
  else b->disable();
}

}  // namespace

MainMenu::MainMenu(const Links& links, const MainMenuTextures& textures,
                   const core::BuildFlags& flags, const std::string& lang)
    : links_(links), textures_(textures), flags_(flags), lang_(lang) {}

// The image's pivot is centred, so the placing code below works with centres and half sizes. ww
// and hh take the texture's unscaled size, and the caller sets clicked afterwards.
std::shared_ptr<Button> MainMenu::makeButton(const display::Texture& texture, double scale,
                                             double touch_padding) {
  auto image = display::newImage(texture);
  centrePivot(*image);
  image->scale_x = image->scale_y = scale;
  links_.login_layer.addChild(image);
  auto b = std::make_shared<Button>();
  b->ii = image;
  b->sc = scale;
  b->bouncy = true;
  b->touch_padding = touch_padding;
  b->ww = texture.width();
  b->hh = texture.height();
  links_.buttons.makeBtn(b);
  return b;
}

void MainMenu::createMenu(const std::shared_ptr<display::Node>& final_text_batch) {
  display::Container& layer = links_.login_layer;
  // The backdrop goes in first so that the layers, the text batch and the buttons added later lie
  // above it.
  lbg_ii = display::newImage(textures_.lbg_t);
  centrePivot(*lbg_ii);
  layer.addChild(lbg_ii);
  pj_layer = display::newSprite();
  layer.addChild(pj_layer);
  scrolltext_layer = display::newSprite();
  st_lh = display::newSprite();
  scrolltext_layer->addChild(st_lh);
  layer.addChild(scrolltext_layer);
  if (final_text_batch) layer.addChild(final_text_batch);

  playbtn = makeButton(textures_.playonline_t, kButtonScale, 0);
  playbtn->clicked = [this] {
    // Resetting to 0 drops a team chosen by an earlier press. The choice is passed on before the
    // attempt, so it stands even when tryToStartPlaying refuses.
    want_team = 0;
    on_want_team(want_team);
    tryToStartPlaying();
  };
  offlinebtn = makeButton(textures_.playoffline_t, kButtonScale, 0);
  offlinebtn->clicked = [this] { playOffline(); };
}

void MainMenu::createTeamButtons() {
  ulmorabtn = makeButton(textures_.ulmorabtn_t, kTeamScale, kTeamPadding);
  ulmorabtn->clicked = [this] {
    want_team = 2;
    on_want_team(want_team);
    tryToStartPlaying();
  };
  garvobtn = makeButton(textures_.garvobtn_t, kTeamScale, kTeamPadding);
  garvobtn->clicked = [this] {
    want_team = 1;
    on_want_team(want_team);
    tryToStartPlaying();
  };
  // Both start hidden and disabled; offerTeams or enableMainMenu brings them out.
  for (const auto& b : {ulmorabtn, garvobtn}) {
    b->ii->visible = false;
    b->disable();
  }
}

void MainMenu::createSkinButton() {
  skinbtn = makeButton(textures_.changeskin_t, kButtonScale, kSkinPadding);
  skinbtn->clicked = [this] {
    if (menuPressAllowed()) on_open_skin_screen();
  };
}

void MainMenu::createServerButton() {
  serverbtn = makeButton(textures_.chooseserver_t, kButtonScale, kServerPadding);
  serverbtn->clicked = [this] {
    if (menuPressAllowed()) on_open_servers();
  };
}

// Makes the box, disabled, without putting its parts on the layer; putSaveNickOnLayer does that
// later, so the caller picks its place in the stack.
void MainMenu::createSaveNickCheckbox() {
  savenickbtn.emplace(textures_.checkbox, links_.text);
  Checkbox& box = *savenickbtn;
  box.txc = 0xFFFFFF;
  box.txa1 = 1;
  box.txa2 = -1;  // A shadow pass: the label stands on the menu's backdrop.
  box.btn->sh_a = kSaveNickShadowAlpha;
  box.shadow_ii->alpha = kSaveNickShadowAlpha;
  box.btn->touch_padding = kSaveNickPadding;
  box.btn->allow_keyboard = true;
  box.btn->layer =
      std::dynamic_pointer_cast<display::Container>(links_.login_layer.shared_from_this());
  box.redrawLabel(saveNickLabel(lang_));
  box.setChecked(links_.prefs.save_nick);
  links_.buttons.makeBtn(box.btn);
  box.btn->disable();
  // The preference is the source of truth: it is flipped, stored as "yes" or "no", announced, and
  // then the box is redrawn from it.
  box.btn->clicked = [this] {
    core::Preferences& prefs = links_.prefs;
    prefs.save_nick = !prefs.save_nick;
    links_.settings.setSo("save_nick", std::string(prefs.save_nick ? "yes" : "no"),
                          links_.clock.ctm);
    on_save_nick(prefs.save_nick);
    savenickbtn->setChecked(prefs.save_nick);
  };
}

// The order is shadow, box, label, from bottom to top.
void MainMenu::putSaveNickOnLayer() {
  if (!savenickbtn) return;
  links_.login_layer.addChild(savenickbtn->shadow_ii);
  links_.login_layer.addChild(savenickbtn->holder);
  links_.login_layer.addChild(savenickbtn->label_batch);
}

void MainMenu::createSettingsButton() {
  settingsbtn = makeButton(textures_.settings_t, kButtonScale, kSettingsPadding);
  settingsbtn->clicked = [this] {
    const core::GameState& s = links_.state;
    // Unlike menuPressAllowed, this test also refuses while rendering is paused, and it does not
    // ask about the server panel.
    if (s.playing || s.deathPending() || s.rendering_paused || settings_shown()) return;
    on_open_settings();
  };
}

// The spinner is created off the layer and invisible. putSpinnerOnTop adds it once the buttons are
// in, so that it draws over them.
void MainMenu::createConnectSpinner() {
  connect_spinner_ii = display::newImage(textures_.connect_spinner_t);
  centrePivot(*connect_spinner_ii);
  connect_spinner_ii->y = kSpinnerY;
  connect_spinner_ii->tint = kSpinnerTint;
  connect_spinner_ii->scale_x = connect_spinner_ii->scale_y = kSpinnerRest;
  connect_spinner_ii->visible = false;
}

void MainMenu::putSpinnerOnTop() {
  if (connect_spinner_ii) links_.login_layer.addChild(connect_spinner_ii);
}

bool MainMenu::menuPressAllowed() const {
  const core::GameState& s = links_.state;
  return !s.playing && !s.deathPending() && !settings_shown() && !servers_shown();
}

// The save-nickname checkbox is left alone both here and in enableMainMenu.
void MainMenu::disableMainMenu() {
  for (const auto& b : {playbtn, offlinebtn, skinbtn}) setEnabled(b, false);
  on_lock_extras(true);
  for (const auto& b : {settingsbtn, serverbtn, ulmorabtn, garvobtn}) setEnabled(b, false);
  on_end_bubbles();
}

// Does nothing while a panel lies over the menu, so the menu stays locked until a later call finds
// the panel gone.
void MainMenu::enableMainMenu() {
  if (panel_over_menu()) return;
  for (const auto& b : {playbtn, offlinebtn, skinbtn}) setEnabled(b, true);
  on_lock_extras(false);
  for (const auto& b : {settingsbtn, serverbtn}) setEnabled(b, true);
  if (!team_mode_option_shown && team_offered()) {
    team_mode_option_shown = true;  // Offered while a game was wanted or ran.
    team_offer_waiting = true;
  }
  if (team_mode_option_shown) {
    // showTeamButtons clears the waiting flag, so the fade-in plays once; later returns to the
    // menu just enable the buttons. A button that was deleted in the trash stays disabled.
    if (team_offer_waiting) showTeamButtons();
    for (const auto& b : {ulmorabtn, garvobtn}) {
      if (b && !b->deleted) b->enable();
    }
  }
  on_rewind_lines();
}

// Nothing connects here: the method records the start time and raises want_play for the rest of
// the program to act on. Focus is cleared even when the attempt is then refused.
void MainMenu::tryToStartPlaying() {
  on_clear_focus();
  core::GameState& s = links_.state;
  if (settings_shown() || servers_shown() || s.rendering_paused) return;
  // The team buttons come this way too, so a disabled Play online button blocks them as well. A
  // second call while want_play is set returns before it can reset the start time.
  if (s.want_play || s.playing || s.deathPending() || !playbtn || playbtn->disabled()) return;
  disableMainMenu();
  if (connect_spinner_ii) {
    connect_spinner_ii->scale_x = connect_spinner_ii->scale_y = kSpinnerStart;
    connect_spinner_ii->alpha = 0;
    connect_spinner_ii->visible = true;
  }
  // stepSpinner computes scale and alpha from cspa, so zero makes the spinner grow from nothing.
  cspa = 0;
  s.want_play_start_mtm = links_.clock.ctm;
  s.want_play = true;
}

void MainMenu::playOffline() {
  on_clear_focus();
  const core::GameState& s = links_.state;
  if (settings_shown() || servers_shown() || s.rendering_paused) return;
  // want_play is not tested here, but tryToStartPlaying has by then disabled this button through
  // disableMainMenu, which has the same effect.
  if (s.playing || s.deathPending() || !offlinebtn || offlinebtn->disabled()) return;
  disableMainMenu();
  if (connect_spinner_ii) {
    connect_spinner_ii->scale_x = connect_spinner_ii->scale_y = kSpinnerStart;
    connect_spinner_ii->alpha = 0;
  }
  cspa = 0;
  // The nickname is read at this moment, so the game gets what the field holds at the press.
  links_.offline_game.start({nick_txs(), flags_.is_android});
}

// Takes effect once. The offer is marked as made even when it has to wait, and enableMainMenu then
// shows the buttons on the next unlock that goes through.
void MainMenu::offerTeams() {
  if (team_mode_option_shown) return;
  team_mode_option_shown = true;
  const core::GameState& s = links_.state;
  if (s.want_play || s.connecting || s.connected || s.playing || s.really_playing ||
      panel_over_menu()) {
    team_offer_waiting = true;
    return;
  }
  showTeamButtons();
  for (const auto& b : {ulmorabtn, garvobtn}) setEnabled(b, true);
}

void MainMenu::showTeamButtons() {
  team_offer_waiting = false;
  for (const auto& b : {ulmorabtn, garvobtn}) {
    if (!b) continue;
    b->ii->visible = true;
    b->ii->alpha = 0;
  }
  // Zero restarts stepTeamFade, which stops at 1. At 0.02 per tick the buttons need about 50
  // ticks.
  team_mode_a = 0;
}

// The layer becomes visible at alpha 0 so that it does not flash at full strength before blend
// raises it. The extras hear of the return before enableMainMenu unlocks them.
void MainMenu::menuRestored(bool game_ended) {
  links_.login_layer.visible = true;
  links_.login_layer.alpha = 0;
  on_extras_restored(game_ended);
  if (connect_spinner_ii) connect_spinner_ii->visible = false;
  enableMainMenu();
}

void MainMenu::blend(double jcfr, bool returning) {
  // After a death the menu waits, invisible, until the blend back begins.
  if (!returning && links_.state.deathPending()) return;
  display::Container& layer = links_.login_layer;
  // Leaving ends at scale 2, returning starts from 1.5. At jcfr 0.5 the scale is 1.125 on the way
  // out and about 1.18 on the way back, with alpha 0.5 in both cases.
  const double scale = returning ? 1 + 0.5 * std::pow(jcfr, 1.5) : 1 + std::pow(jcfr, 3);
  layer.scale_x = layer.scale_y = scale;
  layer.alpha = 1 - jcfr;
  for (const auto& inner : {pj_layer, scrolltext_layer}) {
    // The inverse scale cancels the layer's zoom, so these two layers keep their size while the
    // rest grows.
    if (inner) inner->scale_x = inner->scale_y = 1 / scale;
  }
  layer.visible = returning || jcfr < 1;
}

void MainMenu::placeCorners() {
  if (!skinbtn) return;
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  const double w = shownWidth(*skinbtn);
  const double h = shownHeight(*skinbtn);
  const double inset = s.portrait ? 7 : 15;
  // Coordinates run from the screen's centre, so the left edge is at -mww2 and the bottom at mhh2;
  // half the button's size is added or taken off because its pivot is central.
  moveTo(*skinbtn, inset + l.wdxo + w / 2 - s.mww2, s.mhh2 - h / 2 - 16 - l.pmaa);
}

void MainMenu::placeButtons() {
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  for (const auto& b : {playbtn, offlinebtn}) {
    if (!b) continue;
    // Undoes the pulse that stepAnimations may have left on Play online, so layout starts from the
    // plain scale.
    b->sc = b->xsc = b->ysc = kButtonScale;
    b->ii->scale_x = b->ii->scale_y = kButtonScale;
  }
  if (playbtn) {
    moveTo(*playbtn, 0, s.portrait ? s.mhh2 - 228 - l.pmaa - 0.71 * Layout::pmsf : s.mhh2 - 133);
  }
  if (offlinebtn) {
    moveTo(*offlinebtn, 0, s.portrait ? s.mhh2 - 136 - l.pmaa - 0.43 * Layout::pmsf : s.mhh2 - 46);
  }
  // Has to follow the move of Play offline, whose sy and width set the team buttons' place in
  // portrait.
  placeTeamButtons();
  if (settingsbtn) {
    const double w = shownWidth(*settingsbtn);
    const double h = shownHeight(*settingsbtn);
    if (s.portrait) moveTo(*settingsbtn, -1, s.mhh2 - h / 2 - 17 - l.pmaa);
    else moveTo(*settingsbtn, s.mww2 - w / 2 - (8 + l.wdxo) - 15, -s.mhh2 + h / 2 + 8);
  }
  if (serverbtn) {
    const double w = shownWidth(*serverbtn);
    const double h = shownHeight(*serverbtn);
    if (s.portrait) {
      moveTo(*serverbtn, s.mww2 + 6 - w / 2 - (8 + l.wdxo) - 7, s.mhh2 - 18 - h / 2 - l.pmaa);
    } else {
      moveTo(*serverbtn, s.mww2 - w / 2 - (8 + l.wdxo) - 7, s.mhh2 - 16 - h / 2);
    }
  }
}

void MainMenu::placeTeamButtons() {
  if (!garvobtn || !ulmorabtn) return;
  const core::Layout& s = links_.screen;
  if (s.landscape) {
    const double x = links_.layout.squarish ? kTeamXSquarish : kTeamXWide;
    moveTo(*garvobtn, x, kTeamY);
    moveTo(*ulmorabtn, -x, kTeamY);
    return;
  }
  // Portrait: beside Play offline, Garvo on the right as in landscape.
  const double y = offlinebtn ? offlinebtn->sy : 0;
  const double half_offline = offlinebtn ? shownWidth(*offlinebtn) / 2 : 0;
  // With Play offline 200 wide and this button 60 wide, the centre lands at 100 + 8 + 30 = 138,
  // which leaves a gap of 8 between their edges.
  moveTo(*garvobtn, half_offline + kTeamGap + shownWidth(*garvobtn) / 2, y);
  moveTo(*ulmorabtn, -(half_offline + kTeamGap + shownWidth(*ulmorabtn) / 2), y);
}

void MainMenu::placeBackdrop() {
  if (!lbg_ii) return;
  const core::Layout& s = links_.screen;
  lbg_ii->x = -kBackdropMargin;
  lbg_ii->y = -kBackdropMargin;
  // The extra 20 units make up for the shift by -10, so the right and bottom edges stay covered
  // too.
  lbg_ii->setWidth(s.mww + 2 * kBackdropMargin);
  lbg_ii->setHeight(s.mhh + 2 * kBackdropMargin);
}

double MainMenu::nickRestY() const {
  const core::Layout& s = links_.screen;
  if (s.portrait) return s.mhh2 - 320 - links_.layout.pmaa - Layout::pmsf;
  return s.mhh2 - 220;
}

// The pulse is computed from the running clock rather than accumulated, so it cannot drift. It
// swings 4.5 percent either way and repeats about every 201 ticks. xsc and ysc get the same value
// as the image, to keep the button's own scale in agreement with what is drawn.
void MainMenu::stepAnimations() {
  if (links_.state.jcfr == 1 || !playbtn) return;
  const double pulse =
      kButtonScale * (1 + kPulse * std::cos(kPulsePhase + kPulseRate * links_.clock.fr));
  playbtn->ii->scale_x = playbtn->ii->scale_y = pulse;
  playbtn->xsc = playbtn->ysc = pulse;
}

void MainMenu::stepTeamFade() {
  if (!team_mode_option_shown || team_mode_a >= 1) return;
  team_mode_a = std::min(1.0, team_mode_a + kTeamFade * links_.clock.vfr);
  for (const auto& b : {ulmorabtn, garvobtn}) {
    if (b) b->ii->alpha = team_mode_a;
  }
}

// cspa climbs to 1 in about 67 ticks and shapes the entrance: at 0.25 with jcfr 0, the scale is
// 0.3 and the alpha 0.25. As the game blends in, the spinner swells and fades: with cspa 1 and
// jcfr 0.5, the scale is 0.825 and the alpha 0.25.
void MainMenu::stepSpinner() {
  const core::GameState& s = links_.state;
  if (!connect_spinner_ii || !(s.connecting || s.want_play || s.jcfr < 1)) return;
  const double vfr = links_.clock.vfr;
  connect_spinner_ii->rotation += vfr / kSpinnerTurn;
  cspa = std::min(1.0, cspa + kSpinnerFade * vfr);
  const double scale = kSpinnerStart * std::sqrt(cspa) + 0.9 * s.jcfr * s.jcfr;
  connect_spinner_ii->scale_x = connect_spinner_ii->scale_y = scale;
  connect_spinner_ii->alpha = (1 - s.jcfr) * (1 - s.jcfr) * cspa;
}

}  // namespace ui
