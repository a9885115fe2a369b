/*
 * Builds and runs the settings panel: control modes, the choice of boost side, nine switches, and
 * buttons for orientation, sound, music and OK. The create methods run first and leave the buttons
 * disabled; open has reorientSettings place them and then enables them, and stepFade carries the
 * fade both ways. A click goes to a choose or toggle method, which changes the preference, stores
 * it through links_.settings and adjusts the controls that depend on it. The switches are driven
 * by a table whose rows hold a pointer to a Preferences field and a storage key.
 */
#include "ui/settings/settings_panel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kModeScale = 0.4;
constexpr double kModeDepth = 0.92;
constexpr double kTintAmount = 0.5;
constexpr double kModeShadowLift = 6;  // The shadow rests this far below the button.
constexpr double kModeLabelSize = 32;
constexpr double kBoostSideScale = 0.35;
constexpr double kBoostSideDepth = 0.85;
constexpr double kBoostIconX = 63;
constexpr double kBoostIconY = 42;
constexpr double kBoostSideY = 75;
constexpr double kShadowScale = 3;  // Shadows are drawn at a third of their size.
// Equals kShadowScale * kBoostSideScale, 3 * 0.35, the size that down_frame gives the highlight at
// rest, so the three have to change together.
constexpr double kSideHighlightScale = 1.05;
// Controls that portrait has no room for are parked at this x rather than hidden.
constexpr double kOffScreen = 10000;
constexpr double kRowStep = 42;
constexpr double kLabelDx = 25;
constexpr double kLabelDy = -9;
constexpr double kLabelAlphaOff = 0.4;
constexpr double kPanelLabelAlpha = 0.66;
constexpr double kNoteSize = 13;
constexpr double kNoteBelow = 30;
constexpr double kBackdropMargin = 32;
constexpr double kLowQualitySpacing = 1.07;
constexpr double kMapTopOffset = 23;
// Appended straight to web_host, which therefore has to end without a slash.
constexpr const char* kPrivacyPath = "/privacyapp/";

// Null is accepted because pvpbtn is created on Android only.
void setEnabled(const std::shared_ptr<Button>& b, bool on) {
  if (!b) return;
  if (on) b->enable();
  else b->disable();
}

const char* yesNo(bool on) { return on ? "yes" : "no"; }

}  // namespace

// The member pointers let makeSwitch and toggleSwitch read and write a row's preference without a
// case for each row. Row numbers also index words_.checkboxes, and reorientSettings lays the rows
// out in the order of settings_chks, so a new row has to fit in all these places.
SettingsPanel::SettingsPanel(const Links& links, const SettingsPanelTextures& textures,
                             const core::BuildFlags& flags, const std::string& lang)
    : links_(links), textures_(textures), flags_(flags), words_(settingsWordsFor(lang)) {
  settings_chks[kNames].flag = &core::Preferences::shpns;
  settings_chks[kNames].key = "show_player_names";
  settings_chks[kFadeName].flag = &core::Preferences::fmn;
  settings_chks[kFadeName].key = "fade_my_name";
  settings_chks[kQuality].flag = &core::Preferences::high_quality;
  settings_chks[kQuality].key = "high_quality";
  settings_chks[kWiggle].flag = &core::Preferences::wiggling_food;
  settings_chks[kWiggle].key = "wiggling_food";
  settings_chks[kMapTop].flag = &core::Preferences::map_top_left;
  settings_chks[kMapTop].key = "map_top_left";
  settings_chks[kMapTop].exists_in_portrait = false;
  settings_chks[kDoubleTap].flag = &core::Preferences::double_tap_boost_enabled;
  settings_chks[kDoubleTap].key = "double_tap_boost";
  settings_chks[kLookAhead].flag = &core::Preferences::look_ahead;
  settings_chks[kLookAhead].key = "look_ahead";
  settings_chks[kNewMusic].flag = &core::Preferences::new_music;
  settings_chks[kNewMusic].key = "new_music";
  settings_chks[kNewSounds].flag = &core::Preferences::new_sounds;
  settings_chks[kNewSounds].key = "new_sounds";
}

// ---- Creation ----

void SettingsPanel::createBackdropAndModes() {
  sbg_ii = display::newImage(textures_.sbg_t);
  links_.bg_layer.addChild(sbg_ii);
  const std::array<const display::Texture*, 3> pictures = {
      &textures_.arrowmode_t, &textures_.classicmode_t, &textures_.joystickmode_t};
  const std::array<const std::string*, 3> labels = {&words_.arrow_mode, &words_.classic_mode,
                                                    &words_.joystick_mode};
  for (int n = 1; n <= 3; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    // The buttons stand 80 apart, at y = -171, -91 and -11. Their x is left to reorientSettings.
    mode_btns[i] = makeModeButton(kModes[i], *pictures[i], *labels[i], (n - 2) * 80.0 - 91);
  }
  // The mode buttons' down_frame uses this image without a null test, so it must exist before
  // their frames run.
  cmbh_ii = centredImage(textures_.cmbh_t);
  cmbh_ii->blend = display::BlendMode::kAdd;
  cmbh_ii->alpha = 0;
  links_.front_layer.addChild(cmbh_ii);
}

// Base, picture and label share a holder and scale together. The shadow lies on the back layer at
// 3 * 0.4 = 1.2, since its picture is a third of full size. sy gets its lasting value here;
// reorientSettings passes it back in and changes x.
std::shared_ptr<Button> SettingsPanel::makeModeButton(int mode, const display::Texture& picture,
                                                      const std::string& label, double sy) {
  auto b = std::make_shared<Button>();
  auto base = centredImage(textures_.cmb_t);
  auto image = centredImage(picture, 1, 0, -8);
  auto label_sprite = display::newSprite();
  label_sprite->y = 20;
  links_.text.drawText(label, *label_sprite,
                       {.size = kModeLabelSize,
                        .colour = 0xFFFFFF,
                        .alpha = 1,
                        .outline = 1,
                        .align = render::TextAlign::kCentre});
  b->holder = display::newSprite();
  b->holder->addChild(base);
  b->holder->addChild(image);
  b->holder->addChild(label_sprite);
  b->holder->scale_x = b->holder->scale_y = kModeScale;
  b->ii = base;
  b->sc = kModeScale;
  b->bouncy = true;
  b->depth = kModeDepth;
  b->down_tint_amt = kTintAmount;
  b->colorable = std::vector<std::shared_ptr<display::Node>>{base, image};
  b->sy = sy;
  b->ssy = sy + kModeShadowLift;
  b->sh_ii = centredImage(textures_.cmbsh_t, kShadowScale * kModeScale);
  links_.back_layer.addChild(b->sh_ii);
  links_.front_layer.addChild(b->holder);
  // The callback is stored in the button itself, so capturing a shared pointer would make the
  // button keep itself alive.
  std::weak_ptr<Button> weak = b;
  b->down_frame = [this, weak, mode] {
    const auto self = weak.lock();
    if (!self) return;
    self->followShadow(kShadowScale, 1, kModeShadowLift);
    // The mode is read at each call, so the highlight goes over to a newly chosen button without
    // chooseMode moving it. Taking the holder's scale makes it shrink and grow with the press.
    if (mode == links_.prefs.control_mode) {
      cmbh_ii->x = self->sx;
      cmbh_ii->y = self->sy;
      cmbh_ii->scale_x = cmbh_ii->scale_y = kShadowScale * self->holder->scale_x;
    }
  };
  b->clicked = [this, mode] { chooseMode(mode); };
  links_.buttons.makeBtn(b);
  b->disable();
  return b;
}

void SettingsPanel::createBoostSides() {
  if (flags_.is_android) {
    pvpbtn = std::make_shared<Button>();
    auto image = display::newImage(textures_.pvp_t);
    image->scale_x = image->scale_y = 0.5;
    pvpbtn->ii = image;
    links_.settings_layer.addChild(image);
    pvpbtn->clicked = [this] { openPrivacyPage(); };
    links_.buttons.makeBtn(pvpbtn);
    pvpbtn->disable();
  }
  boostleftbtn = makeBoostSide(true);
  boostrightbtn = makeBoostSide(false);
  boostside_h_ii = centredImage(textures_.uisetting_h_t, kSideHighlightScale);
  boostside_h_ii->blend = display::BlendMode::kAdd;
  boostside_h_ii->alpha = 0;
  links_.front_layer.addChild(boostside_h_ii);
}

std::shared_ptr<Button> SettingsPanel::makeBoostSide(bool left) {
  auto b = std::make_shared<Button>();
  auto base = centredImage(textures_.uis_t);
  auto picture = centredImage(textures_.boostsetting_t);
  // The two buttons mirror each other: on the left one the boost icon is at x = -63 and the
  // joystick at 63.
  const double side = left ? -1 : 1;
  auto boost_icon = centredImage(textures_.boostsettingboost_t, 1, side * kBoostIconX, kBoostIconY);
  auto stick_icon =
      centredImage(textures_.boostsettingjoystick_t, 1, -side * kBoostIconX, kBoostIconY);
  for (const auto& icon : {boost_icon, stick_icon}) {
    icon->alpha = 0.8;
    icon->blend = display::BlendMode::kAdd;
  }
  // First index 0 is the left button. Second index 1 is the joystick icon, which showBoostSides
  // hides unless the mode is 3.
  boost_icons_[left ? 0 : 1][0] = boost_icon;
  boost_icons_[left ? 0 : 1][1] = stick_icon;
  b->holder = display::newSprite();
  for (const auto& image : {base, picture, boost_icon, stick_icon}) b->holder->addChild(image);
  b->holder->scale_x = b->holder->scale_y = kBoostSideScale;
  b->ii = base;
  b->sc = kBoostSideScale;
  b->bouncy = true;
  b->depth = kBoostSideDepth;
  b->down_tint_amt = kTintAmount;
  b->colorable = std::vector<std::shared_ptr<display::Node>>{base, picture, boost_icon, stick_icon};
  b->sy = kBoostSideY;
  b->ssy = kBoostSideY + kModeShadowLift;
  b->sh_ii = centredImage(textures_.uissh_t, kShadowScale * kBoostSideScale);
  links_.back_layer.addChild(b->sh_ii);
  links_.front_layer.addChild(b->holder);
  std::weak_ptr<Button> weak = b;
  b->down_frame = [this, weak, left] {
    const auto self = weak.lock();
    if (!self) return;
    self->followShadow(kShadowScale, 1, kModeShadowLift);
    // flipped_controls is true when the left side is chosen, so this one comparison finds the
    // chosen button for both sides.
    if (left == links_.prefs.flipped_controls) {
      boostside_h_ii->x = self->sx;
      boostside_h_ii->y = self->sy;
      boostside_h_ii->scale_x = boostside_h_ii->scale_y = kShadowScale * self->holder->scale_x;
    }
  };
  b->clicked = [this, left] { chooseSide(left); };
  links_.buttons.makeBtn(b);
  b->disable();
  return b;
}

void SettingsPanel::createNotice() {
  orientation_notice_mc = display::newSprite();
  orientation_notice_mc->visible = false;
  render::TextOptions line{.size = kNoteSize,
                           .colour = 0xFFFFFF,
                           .alpha = 0.5,
                           .outline = -0.5,
                           .align = render::TextAlign::kCentre};
  // drawText returns the size of what it drew, and the wider line decides where the phone icons
  // go. Widths of 200 and 260 put them at x = -162 and 174, outside both lines.
  const double w1 = links_.text.drawText(words_.notice_1, *orientation_notice_mc, line).w;
  line.y = 16;
  line.alpha = 0.3;
  line.outline = -0.3;
  const double w2 = links_.text.drawText(words_.notice_2, *orientation_notice_mc, line).w;
  const double w = std::max(w1, w2);
  auto upright = centredImage(textures_.phone_icon_t, 0.25, -w / 2 - 32, 17);
  auto turned = centredImage(textures_.phone_icon_t, 0.25, w / 2 + 44, 17);
  turned->rotation = -std::numbers::pi / 2;
  for (const auto& icon : {upright, turned}) {
    icon->alpha = 0.75;
    orientation_notice_mc->addChild(icon);
  }
  links_.front_layer.addChild(orientation_notice_mc);
}

void SettingsPanel::createCheckboxes() {
  // Registers the buttons from the last row to the first; putCheckboxesOnLayers later adds their
  // pictures in row order.
  for (int row = kSwitchCount - 1; row >= 0; --row) makeSwitch(static_cast<SwitchRow>(row));
}

// Fills the row's box, which is created here and not in the constructor. open, close and
// reorientSettings use the boxes untested, so createCheckboxes has to come before them.
void SettingsPanel::makeSwitch(SwitchRow row) {
  Switch& s = settings_chks[row];
  Checkbox& box = s.box.emplace(textures_.checkbox, links_.text);
  box.txa1 = box.txa2 = kPanelLabelAlpha;
  box.redrawLabel(words_.checkboxes[row]);
  const bool on = links_.prefs.*s.flag;
  box.setChecked(on);
  // toggleSwitch sets the check mark and this alpha by the same rule; the two places have to stay
  // in step.
  box.label_batch->alpha = on ? 1 : kLabelAlphaOff;
  box.btn->clicked = [this, row] { toggleSwitch(row); };
  links_.buttons.makeBtn(box.btn);
  box.btn->disable();
}

void SettingsPanel::createOrientationAndSound() {
  orientationbtn = std::make_shared<Button>();
  auto base = centredImage(textures_.orientation_t);
  orientation_spin_ = centredImage(textures_.spinscreen_t);
  orientation_pj_ = centredImage(textures_.icon_pj_t, 0.4);
  orientation_lock_ = centredImage(textures_.happylock_t, 0.5);
  // The pictures lie on top of one another, and setLockLook swaps the lock for the spin and
  // icon_pj pictures.
  orientation_lock_->visible = false;
  orientationbtn->holder = display::newSprite();
  for (const auto& image : {base, orientation_spin_, orientation_pj_, orientation_lock_}) {
    orientationbtn->holder->addChild(image);
  }
  orientationbtn->holder->scale_x = orientationbtn->holder->scale_y = 0.5;
  orientationbtn->ii = base;
  orientationbtn->sc = 0.5;
  orientationbtn->bouncy = true;
  orientationbtn->colorable = std::vector<std::shared_ptr<display::Node>>{
      base, orientation_spin_, orientation_pj_, orientation_lock_};
  orientationbtn->clicked = [this] { links_.layout.orientationClicked(); };
  links_.front_layer.addChild(orientationbtn->holder);
  links_.buttons.makeBtn(orientationbtn);
  orientationbtn->disable();

  ttr_txh = display::newSprite();
  links_.text_layer.addChild(ttr_txh);
  // Needs both ttr_txh and orientationbtn, since it ends by placing the text under that button.
  setLockRotationText(false);

  soundbtn = std::make_shared<Button>();
  auto speaker = centredImage(textures_.audiospeaker_t, 0.5, -10);
  auto waves = centredImage(textures_.audiowaves_t, 0.5, 10);
  sound_cross_ = centredImage(textures_.a_none_t, 0.5);
  sound_cross_->alpha = 0.6;
  // The cross means off, so it shows when the preference is false; toggleSound keeps it that way.
  sound_cross_->visible = !links_.prefs.sound_enabled;
  soundbtn->holder = display::newSprite();
  for (const auto& image : {speaker, waves, sound_cross_}) soundbtn->holder->addChild(image);
  soundbtn->ii = sound_cross_;  // Its bounds are the touch area whether it shows or not.
  soundbtn->sc = 1;
  soundbtn->bouncy = true;
  soundbtn->colorable = std::vector<std::shared_ptr<display::Node>>{speaker, waves, sound_cross_};
  soundbtn->clicked = [this] { toggleSound(); };
  links_.front_layer.addChild(soundbtn->holder);
  links_.buttons.makeBtn(soundbtn);
  soundbtn->disable();

  musicbtn = std::make_shared<Button>();
  auto note = centredImage(textures_.music_t, 0.66, -1);
  music_cross_ = centredImage(textures_.a_none_t, 0.5);
  music_cross_->alpha = 0.6;
  music_cross_->visible = !links_.prefs.music_enabled;
  musicbtn->holder = display::newSprite();
  musicbtn->holder->addChild(note);
  musicbtn->holder->addChild(music_cross_);
  musicbtn->ii = music_cross_;
  musicbtn->sc = 1;
  musicbtn->bouncy = true;
  musicbtn->colorable = std::vector<std::shared_ptr<display::Node>>{note, music_cross_};
  musicbtn->clicked = [this] { toggleMusic(); };
  links_.front_layer.addChild(musicbtn->holder);
  links_.buttons.makeBtn(musicbtn);
  musicbtn->disable();
}

void SettingsPanel::createOkButton() {
  settingsokbtn = std::make_shared<Button>();
  // The layer is held by the display tree's layers, so it can be shared.
  const auto layer =
      std::static_pointer_cast<display::Container>(links_.settings_layer.shared_from_this());
  settingsok_parts = makeTextBtn(links_.buttons, links_.text, settingsokbtn, layer, " OK ");
  settingsokbtn->clicked = [this] { close(); };
  // Stays disabled until the first fade-in step, unlike the other buttons, which open deals with.
  settingsokbtn->disable();
}

// Has to run after createCheckboxes, as it uses the boxes without testing for them.
void SettingsPanel::putCheckboxesOnLayers() {
  for (Switch& s : settings_chks) {
    links_.back_layer.addChild(s.box->shadow_ii);
    links_.front_layer.addChild(s.box->holder);
    links_.text_layer.addChild(s.box->label_batch);
  }
}

// ---- Opening and closing ----

void SettingsPanel::open() {
  const core::GameState& st = links_.state;
  // settings_shown stays true during the fade-out, so a panel that is still closing can't be
  // opened again.
  if (st.playing || st.deathPending() || st.rendering_paused || settings_shown) return;
  settings_shown = true;
  settings_shown_at_tm = links_.clock.now();
  on_disable_main_menu();
  // Runs before the highlights are set below, because they copy sx and sy from the buttons it
  // places.
  reorientSettings();
  for (const auto& b : mode_btns) b->enable();
  setEnabled(pvpbtn, true);
  // kNewMusic and kNewSounds are left out because they depend on the music and sound preferences;
  // setSwitchShown settles them below.
  for (const SwitchRow row :
       {kNames, kFadeName, kQuality, kWiggle, kMapTop, kDoubleTap, kLookAhead}) {
    settings_chks[row].box->btn->enable();
  }
  for (const auto& b : {orientationbtn, soundbtn, musicbtn}) b->enable();
  setSwitchShown(kNewMusic, links_.prefs.music_enabled);
  setSwitchShown(kNewSounds, links_.prefs.sound_enabled);
  // Has to follow the loop over the rows: in mode 1 it disables the double-tap switch again and
  // hides it.
  showBoostSides(links_.prefs.control_mode != 1);
  const std::size_t chosen = static_cast<std::size_t>(
      std::find(kModes.begin(), kModes.end(), links_.prefs.control_mode) - kModes.begin());
  // A stored mode that isn't in kModes gives its size as the index, and this test keeps that from
  // reaching into mode_btns.
  if (chosen < mode_btns.size()) {
    cmbh_ii->x = mode_btns[chosen]->sx;
    cmbh_ii->y = mode_btns[chosen]->sy;
  }
  cmbh_ii->scale_x = cmbh_ii->scale_y = kShadowScale * kModeScale;
  cmbh_ii->alpha = 0;
  const Button& side = links_.prefs.flipped_controls ? *boostleftbtn : *boostrightbtn;
  boostside_h_ii->x = side.sx;
  boostside_h_ii->y = side.sy;
  boostside_h_ii->scale_x = boostside_h_ii->scale_y = kSideHighlightScale;
  boostside_h_ii->alpha = 0;
}

// Starts the fade-out, and a second call meanwhile does nothing. settings_shown stays true and the
// OK button enabled until stepFade reaches 0, while the main menu is enabled at once.
void SettingsPanel::close() {
  if (!settings_shown || hiding_settings) return;
  hiding_settings = true;
  for (const auto& b : mode_btns) b->disable();
  setEnabled(pvpbtn, false);
  boostleftbtn->disable();
  boostrightbtn->disable();
  for (Switch& s : settings_chks) s.box->btn->disable();
  for (const auto& b : {orientationbtn, soundbtn, musicbtn}) b->disable();
  on_enable_main_menu();
}

// stgsa moves by vfr / kFadeTicks a call from wherever it stands, so closing in the middle of the
// fade-in causes no jump. min and max make it land on exactly 1 and 0, the values that the
// comparisons test.
void SettingsPanel::stepFade() {
  const double vfr = links_.frame_clock.vfr;
  display::Container& layer = links_.settings_layer;
  if (hiding_settings) {
    // A panel closed before its first fade frame (leaving the app at once) is at 0 already:
    // it must end all the same, or it would block every other screen for good.
    stgsa = std::max(0.0, stgsa - vfr / kFadeTicks);
    if (stgsa == 0) {
      layer.visible = false;
      hiding_settings = settings_shown = false;
      setEnabled(settingsokbtn, false);
    }
    layer.alpha = stgsa;
    return;
  }
  if (!settings_shown) return;
  // One phase drives both pulses, which run between 0.2 and 1 with the side highlight 1.5 radians
  // behind. A round takes about 75 ticks, 2 pi * 12.
  cmbhfr += vfr / 12;
  cmbh_ii->alpha = 0.6 + 0.4 * std::cos(cmbhfr);
  boostside_h_ii->alpha = 0.6 + 0.4 * std::cos(cmbhfr - 1.5);
  if (stgsa != 1) {
    // First step of the fade-in; testing for 0 makes the layer visible and enables OK once per
    // opening.
    if (stgsa == 0) {
      layer.visible = true;
      layer.alpha = 0;
      setEnabled(settingsokbtn, true);
    }
    stgsa = std::min(1.0, stgsa + vfr / kFadeTicks);
    layer.alpha = stgsa;
  }
}

// During play, glides fc_dist to 1 for flipped controls and to 0 otherwise. chooseSide sets it
// straight to its end value and so leaves nothing to glide. At the end value this returns before
// repositionControls, so the controls aren't placed anew on every frame.
void SettingsPanel::stepFlip() {
  if (!links_.state.playing) return;
  double& fc = links_.layout.fc_dist;
  const double k = links_.tables.p05[static_cast<std::size_t>(links_.frame_clock.vfrb)];
  if (links_.prefs.flipped_controls) {
    if (fc == 1) return;
    // A step covers the fraction k of the remaining way, so aiming at 1 itself would slow down
    // without properly arriving; aiming at 1.01 and cutting off at 1 ends the glide. With k = 0.1,
    // 0.9 becomes 0.9 + 0.11 * 0.1 = 0.911.
    fc = std::min(1.0, fc + (1.01 - fc) * k);
  } else {
    if (fc == 0) return;
    fc = std::max(0.0, fc + (-0.01 - fc) * k);
  }
  links_.layout.repositionControls();
  on_own_rank_redraw();
}

// ---- The controls ----

void SettingsPanel::chooseMode(int mode) {
  if (!acceptsClicks()) return;
  // Set before showBoostSides, which reads it to decide on the joystick icons.
  links_.prefs.control_mode = mode;
  links_.controls.playing_as_control_mode = mode;
  // The key differs from the field's name, and a changed key would no longer match values stored
  // under this one.
  links_.settings.setSo("control_mode_b", std::to_string(mode), links_.clock.now());
  showBoostSides(mode != 1);
}

// Shows or hides what belongs to the choice of side: both buttons with their shadows, the
// highlight and the double-tap switch. Holder and shadow are on different layers and need hiding
// one by one. The callers pass false for mode 1.
void SettingsPanel::showBoostSides(bool on) {
  for (const auto& b : {boostleftbtn, boostrightbtn}) {
    setEnabled(b, on);
    b->holder->visible = b->sh_ii->visible = on;
  }
  boostside_h_ii->visible = on;
  setSwitchShown(kDoubleTap, on);
  const bool joystick = links_.prefs.control_mode == 3;
  for (auto& icons : boost_icons_) icons[1]->visible = joystick;
}

// Left stands for flipped controls. fc_dist jumps to its end value here, and the highlight is
// moved at once rather than left to the button's down_frame.
void SettingsPanel::chooseSide(bool left) {
  if (!acceptsClicks()) return;
  links_.prefs.flipped_controls = left;
  links_.layout.fc_dist = left ? 1 : 0;
  links_.settings.setSo("flipped_controls", std::string(yesNo(left)), links_.clock.now());
  const Button& side = left ? *boostleftbtn : *boostrightbtn;
  boostside_h_ii->x = side.sx;
  boostside_h_ii->y = side.sy;
  boostside_h_ii->scale_x = boostside_h_ii->scale_y = kSideHighlightScale;
}

// The preference is flipped first, and the stored text, check mark, label and setters then use the
// new value. Quality and double tap go on to a setter because they have effects beyond their flag.
void SettingsPanel::toggleSwitch(SwitchRow row) {
  if (!acceptsClicks()) return;
  Switch& s = settings_chks[row];
  bool& flag = links_.prefs.*s.flag;
  flag = !flag;
  links_.settings.setSo(s.key, std::string(yesNo(flag)), links_.clock.now());
  s.box->setChecked(flag);
  s.box->label_batch->alpha = flag ? 1 : kLabelAlphaOff;
  if (row == kQuality) setHighQuality(flag);
  if (row == kDoubleTap) setDoubleTapBoostEnabled(flag);
}

void SettingsPanel::toggleSound() {
  // Worked out once, before setSoundEnabled runs, so that the stored text, the cross and the
  // new-sounds switch agree.
  const bool on = !links_.prefs.sound_enabled;
  links_.settings.setSo("sound_enabled", std::string(yesNo(on)), links_.clock.now());
  sound_cross_->visible = !on;
  setSoundEnabled(on);
  setSwitchShown(kNewSounds, on);
}

void SettingsPanel::toggleMusic() {
  const bool on = !links_.prefs.music_enabled;
  // The key is music_enabled2, not the field's name, so a search for one won't find every use of
  // the other.
  links_.settings.setSo("music_enabled2", std::string(yesNo(on)), links_.clock.now());
  music_cross_->visible = !on;
  setMusicEnabled(on);
  setSwitchShown(kNewMusic, on);
  if (on) on_start_menu_music();
  else on_stop_menu_music();
}

// Does nothing when web_host is empty, as the path alone isn't a complete address.
void SettingsPanel::openPrivacyPage() {
  if (!acceptsClicks() || links_.web_host.empty()) return;
  links_.system.openLink(links_.web_host + kPrivacyPath);
}

// A hidden row keeps its place on the panel: reorientSettings asks onlyShown, not whether the box
// is visible.
void SettingsPanel::setSwitchShown(SwitchRow row, bool on) {
  Checkbox& box = *settings_chks[row].box;
  setEnabled(box.btn, on);
  box.setVisible(on);
}

// ---- Setters ----

void SettingsPanel::setHighQuality(bool on) {
  links_.prefs.high_quality = on;
  // Low quality raises this factor by 7%. on_zoom_scales comes afterwards, so that whatever it
  // works out can use the new value.
  links_.world.bsep_mult_2 = on ? 1 : kLowQualitySpacing;
  on_zoom_scales();
}

// Outside landscape the map goes to the top whatever the preference says. The preference itself
// isn't changed, so it applies again in landscape. The offset is set before repositionControls so
// that the new placement can take it in.
void SettingsPanel::setMapOnTopOrNot() {
  const bool top = links_.screen.landscape ? links_.prefs.map_top_left : true;
  links_.controls.playing_as_map_top_left = top;
  links_.layout.mtl_offset = top ? kMapTopOffset : 0;
  on_repaint_minimap();
  links_.layout.repositionControls();
}

// ---- Layout ----

bool SettingsPanel::onlyShown(const Switch& s, bool portrait) {
  // Landscape takes all rows; portrait leaves out those flagged for it, as map_top_left is.
  return !portrait || s.exists_in_portrait;
}

// Sets the resting values sx, sy and ssy along with the pictures, because the highlights and
// down_frame work from them. y = -91 with a lift of 6 puts the shadow at -85.
void SettingsPanel::placeShadowed(Button& button, double x, double y, double shadow_lift) {
  button.sx = x;
  button.sy = y;
  button.ssy = y + shadow_lift;
  button.holder->x = x;
  button.holder->y = y;
  button.sh_ii->x = x;
  button.sh_ii->y = button.ssy;
}

// Leaves sh_ii and ssy alone, as the orientation, sound and music buttons are made without a
// shadow.
void SettingsPanel::placeHolder(Button& button, double x, double y) {
  button.sx = x;
  button.sy = y;
  button.holder->x = x;
  button.holder->y = y;
}

// Lays out the whole panel for the current orientation. Apart from the OK button, the controls are
// used untested, so they have to be created first. Buttons are placed before the highlights and
// text that copy their positions.
void SettingsPanel::reorientSettings() {
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  const bool portrait = s.portrait;
  // 1. Control modes, off screen in portrait, where the mode in force is always arrow.
  const double mode_x = portrait ? kOffScreen : settings_ofx - 200 - settings_gap / 2;
  for (const auto& b : mode_btns) placeShadowed(*b, mode_x, b->sy, kModeShadowLift);
  const std::size_t chosen = static_cast<std::size_t>(
      std::find(kModes.begin(), kModes.end(), links_.prefs.control_mode) - kModes.begin());
  if (chosen < mode_btns.size()) {
    cmbh_ii->x = mode_btns[chosen]->sx;
    cmbh_ii->y = mode_btns[chosen]->sy;
  }
  // 2. The notice.
  orientation_notice_mc->visible = portrait;
  if (portrait) {
    orientation_notice_mc->x = 0;
    // orv 0 is portrait with the notch at the top, so the notice moves down; orv 2 has it at the
    // bottom, where the OK button makes room instead.
    orientation_notice_mc->y = -s.mhh2 + 50 + (l.orv == 0 ? l.notch_size : 0);
  }
  // 3. The switches. The first row's y counts all nine rows in both orientations.
  settings_ofy = portrait ? 20 : 0;
  // Landscape rows run from -4 * 42 = -168 to 168. Portrait starts at 20 - 168 = -148; with the
  // map row left out, the eighth row stands at 146 and y ends at 188, which puts the orientation
  // button at 248.
  double y = settings_ofy - 4 * kRowStep;
  const double x = portrait ? 10 - 66 : settings_ofx + settings_gap / 2 + 16;
  for (Switch& sw : settings_chks) {
    if (onlyShown(sw, portrait)) {
      sw.box->place(x, y, kLabelDx, kLabelDy);
      y += kRowStep;
    } else {
      // y isn't advanced here, so the next row closes the gap.
      sw.box->place(kOffScreen, y, kLabelDx, kLabelDy);
    }
  }
  // 4. Orientation, sound, music and OK.
  if (portrait) {
    placeHolder(*orientationbtn, 0, y + 60);
    placeHolder(*soundbtn, -150, -70);
    placeHolder(*musicbtn, -150, 0);
  } else {
    placeHolder(*orientationbtn, -160, 170);
    placeHolder(*soundbtn, 14, 110);
    placeHolder(*musicbtn, 14, 180);
  }
  // Has to follow the placing of the orientation button, whose sx and sy it reads.
  repositionLockRotationText();
  // createOkButton makes this button separately, so a layout that runs before it has to pass it
  // by.
  if (settingsokbtn && settingsokbtn->holder) {
    const double ok_x = portrait ? -s.mww2 + 61 : -s.mww2 + 56;
    const double ok_y = portrait ? s.mhh2 - 45 - (l.orv == 2 ? l.notch_size : 0) : s.mhh2 - 40;
    placeHolder(*settingsokbtn, ok_x, ok_y);
  }
  // 5. Boost sides, off screen in portrait.
  placeShadowed(*boostleftbtn, portrait ? kOffScreen : -215, kBoostSideY, kModeShadowLift);
  placeShadowed(*boostrightbtn, portrait ? kOffScreen : -108, kBoostSideY, kModeShadowLift);
  // Read after both sides are placed, or the highlight would take a position from the previous
  // orientation.
  const Button& side = links_.prefs.flipped_controls ? *boostleftbtn : *boostrightbtn;
  boostside_h_ii->x = side.sx;
  boostside_h_ii->y = side.sy;
}

// Keeps the picture 8 units inside the right and bottom edges. It's placed by its top left corner,
// so mww2 400 and a width of 100 give x = 292. The cast relies on createBoostSides having put an
// Image in ii.
void SettingsPanel::placePrivacyButton() {
  if (!pvpbtn) return;
  auto* image = static_cast<display::Image*>(pvpbtn->ii.get());
  image->x = links_.screen.mww2 - image->width() - 8;
  image->y = links_.screen.mhh2 - image->height() - 8;
}

// Starts 32 units outside the top left corner and is 64 larger than the screen in both directions,
// so it reaches beyond all four edges.
void SettingsPanel::placeBackdrop() {
  if (!sbg_ii) return;
  const core::Layout& s = links_.screen;
  sbg_ii->x = -s.mww2 - kBackdropMargin;
  sbg_ii->y = -s.mhh2 - kBackdropMargin;
  sbg_ii->setWidth(s.mww + 2 * kBackdropMargin);
  sbg_ii->setHeight(s.mhh + 2 * kBackdropMargin);
}

// The words for locked or automatic are used only if forced rotation has been tried and doesn't
// work. The old text is removed first, because drawText adds to the holder, and ttr_txo must be
// renewed before the text is placed by its width.
void SettingsPanel::setLockRotationText(bool locked) {
  const core::DeviceValues& d = links_.device_values;
  const bool silent = d.forced_rotation_works || !d.tried_forced_rotation;
  ttr_txh->removeChildren();
  ttr_txo =
      links_.text.drawText(silent ? "" : (locked ? words_.locked : words_.automatic), *ttr_txh,
                           {.size = kNoteSize,
                            .colour = 0xFFFFFF,
                            .alpha = 0.8,
                            .outline = 0.8,
                            .align = render::TextAlign::kLeft});
  repositionLockRotationText();
}

// Centres the left-aligned text by its measured width: 80 units under a button at -160 start at
// -200. Returns early while the text or the button doesn't exist yet.
void SettingsPanel::repositionLockRotationText() {
  if (!ttr_txh || !orientationbtn) return;
  ttr_txh->x = orientationbtn->sx - ttr_txo.w / 2;
  ttr_txh->y = orientationbtn->sy + kNoteBelow;
}

// Changes the pictures alone; the words under the button are set separately, by
// setLockRotationText.
void SettingsPanel::setLockLook(bool locked) {
  orientation_pj_->visible = orientation_spin_->visible = !locked;
  orientation_lock_->visible = locked;
}

}  // namespace ui
