/*
 * Draws the editable name on the main menu and moves it between its resting place and a place
 * above the on-screen keyboard. A touch on the capsule gives it the focus and opens the keyboard;
 * text then arrives through setText until endEditing drops the focus. Focus changes only set the
 * targets nick_dy and nick_da, and step eases nick_y and nick_a towards them and passes the values
 * on to the pictures. Coordinates count from the screen centre, with y growing downwards.
 */
#include "ui/keyboard/nickname_box.hpp"

#include <algorithm>
#include <cmath>

#include "display/factories.hpp"
#include "ui/keyboard/keyboard_geometry.hpp"

namespace ui {
namespace {

constexpr double kNickPivotX = 117;  // The capsule's centre in its texture, px.
constexpr double kNickPivotY = 30;
constexpr double kTextSize = 17;
constexpr double kTextTop = -12;
constexpr double kMaskWidth = 180;  // Text beyond 90 units either side is cut.
constexpr double kMaskHeight = 100;
constexpr double kCaretWidth = 10;
constexpr double kCaretHeight = 20;
constexpr double kCaretGap = 3;
constexpr double kBackdropCentre = -10;  // With the margin, it reaches past every edge.
constexpr double kBackdropMargin = 20;
constexpr double kSaveNickTop = 50;
constexpr double kSaveNickLabelDx = 28;
constexpr double kSaveNickLabelDy = -9;
constexpr double kCheckboxGap = 15;
constexpr const char* kPlaceholder = "Nickname";

}  // namespace

NicknameBox::NicknameBox(const Links& links, const NicknameBoxTextures& textures)
    : links_(links), textures_(textures) {}

void NicknameBox::create() {
  nick_bg_ii = display::newImage(textures_.lbg_t);
  nick_bg_ii->pivot_x = textures_.lbg_t.width() / 2;
  nick_bg_ii->pivot_y = textures_.lbg_t.height() / 2;
  nick_bg_ii->visible = false;
  links_.login_layer.addChild(nick_bg_ii);
  nick_layer = display::newSprite();
  nickbg_ii = display::newImage(textures_.nickbg_t);
  nickbg_ii->pivot_x = kNickPivotX;
  nickbg_ii->pivot_y = kNickPivotY;
  nick_txh = display::newSprite();
  nick_txm = display::newImage(textures_.tbi_t);
  nick_txm->setWidth(kMaskWidth);
  nick_txm->setHeight(kMaskHeight);
  nick_txm->x = -kMaskWidth / 2;
  nick_txm->y = -kMaskHeight / 2;
  nick_tbi = display::newImage(textures_.tbi_t);
  nick_tbi->setWidth(kCaretWidth);
  nick_tbi->setHeight(kCaretHeight);
  nick_tbi->y = -kCaretHeight / 2;
  nick_tbi->visible = false;
  nick_layer->addChild(nickbg_ii);
  nick_layer->addChild(nick_txh);
  nick_layer->addChild(nick_txm);
  // The mask is a child of nick_layer, not of the text, so redrawNickBox can slide nick_txh
  // sideways while the visible window stays put.
  nick_txh->setMask(nick_txm);
  nick_layer->addChild(nick_tbi);
  links_.login_layer.addChild(nick_layer);
}

void NicknameBox::start(const input::TouchPoint& touch) {
  if (nick_has_focus || links_.state.jcfr != 0 || settings_shown() || servers_shown()) return;
  // A play request locked the menu; the end of the editing would release it under the request.
  if (links_.state.want_play || links_.state.connecting) return;
  const double px = touch.x - links_.screen.ww / 2;
  const double py = touch.y - links_.screen.hh / 2;
  // The half width is (170 + 40) / 2 = 105, the straight part plus a round cap at each end, and
  // the half height is 20. The test uses nick_y, not the target, so a box still gliding is hit
  // where it is drawn.
  if (std::abs(px - nick_x) >= (nick_w + nick_h) / 2 || std::abs(py - nick_y) >= nick_h / 2) {
    return;
  }
  on_end_bubbles();
  // Set before the calls below, because the target, the placeholder and the caret all depend on
  // it.
  nick_has_focus = true;
  nick_tba = -1;
  nick_tbfr = 0;
  adjustDestinationNickY();
  redrawNickBox();
  if (savenickbtn) savenickbtn->btn->enable();
  adjustSaveNickY();
  adjustSaveNickAlpha();
  on_disable_main_menu();
  on_open_keyboard();
}

void NicknameBox::endEditing() {
  // A second call does nothing, so the menu is enabled once for each time start disabled it.
  if (!nick_has_focus) return;
  nick_has_focus = false;
  if (savenickbtn) savenickbtn->btn->disable();
  adjustDestinationNickY();
  redrawNickBox();
  if (links_.prefs.save_nick) links_.settings.setSo("nick", nick_txs, links_.clock.now());
  on_enable_main_menu();
}

void NicknameBox::setText(const std::string& text) {
  nick_txs = text;
  redrawNickBox();
}

void NicknameBox::setSaveNick(bool on) {
  links_.prefs.save_nick = on;
  // While the box has the focus the typed text stands, and endEditing stores it, as it reads
  // save_nick only then. Switching off blanks the stored copy and leaves nick_txs alone.
  if (on && !nick_has_focus) nick_txs = links_.settings.text("nick");
  else if (!on) links_.settings.setSo("nick", std::string(), links_.clock.now());
}

void NicknameBox::redrawNickBox() {
  if (!nick_txh) return;
  nick_txh->removeChildren();
  render::TextOptions options{.x = -nick_w / 2,
                              .y = kTextTop,
                              .size = kTextSize,
                              .colour = 0xFFFFFF,
                              .alpha = 0.6,
                              .outline = -0.6,
                              .align = render::TextAlign::kLeft};
  if (!nick_txs.empty()) {
    const double w = links_.text.drawText(nick_txs, *nick_txh, options).w;
    // Text wider than the capsule slides left until its end meets the right edge: at w = 200 it
    // moves by -30, from -85 to -115, and ends at 85 with the caret at 88. At w = 100 it stays,
    // ends at 15 and the caret stands at 18.
    if (w > nick_w) {
      nick_txh->x = -(w - nick_w);
      nick_tbi->x = kCaretGap + nick_w / 2;
    } else {
      nick_txh->x = 0;
      nick_tbi->x = kCaretGap + w - nick_w / 2;
    }
    return;
  }
  if (!nick_has_focus) {
    options.alpha = 0.35;
    options.outline = 0;
    links_.text.drawText(kPlaceholder, *nick_txh, options);
  }
  nick_txh->x = 0;
  nick_tbi->x = -nick_w / 2;
}

void NicknameBox::adjustDestinationNickY() {
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  if (nick_has_focus) {
    // The larger y is the lower place. In portrait the keyboard is about 359 high, so this gives
    // mhh2 - 419 against at most mhh2 - 455 and wins; in landscape it is about 287 high, giving
    // mhh2 - 347, and the fixed mhh2 - 330 wins.
    const double above_keyboard = s.mhh2 - kbh * keyboardScale(s.portrait) - nick_h - 20;
    nick_dy =
        std::max(above_keyboard, s.portrait ? s.mhh2 - 420 - l.pmaa - Layout::pmsf : s.mhh2 - 330);
    nick_da = 1;
  } else {
    nick_dy = s.portrait ? s.mhh2 - 320 - l.pmaa - Layout::pmsf : s.mhh2 - 220;
    nick_da = 0;
  }
  // An unplaced box jumps to its target. The pictures must be updated here, since step skips them
  // once the values equal their targets.
  if (nick_y == kUnplaced) {
    nick_y = nick_dy;
    nick_a = nick_da;
    if (nick_layer) nick_layer->y = nick_y;
    setAlphas();
    adjustSaveNickY();
    adjustSaveNickAlpha();
  }
}

void NicknameBox::adjustSaveNickY() {
  if (!savenickbtn) return;
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  const double x = -savenickbtn->txo.w / 2 - kCheckboxGap;
  const double y = -s.mhh2 + kSaveNickTop + (s.portrait && l.orv == 0 ? l.notch_size : 0);
  savenickbtn->place(x, y, kSaveNickLabelDx, kSaveNickLabelDy);
}

void NicknameBox::adjustSaveNickAlpha() {
  const bool shown = nick_a > 0;
  if (savenickbtn) {
    savenickbtn->setVisible(shown);
    savenickbtn->shadow_ii->alpha = nick_a * savenickbtn->btn->sh_a;
    savenickbtn->holder->alpha = nick_a;
    savenickbtn->label_batch->alpha = nick_a;
  }
  if (nick_bg_ii) {
    nick_bg_ii->visible = shown;
    nick_bg_ii->alpha = nick_a * 0.92;
  }
}

void NicknameBox::place() {
  nick_y = kUnplaced;
  adjustDestinationNickY();
}

void NicknameBox::placeBackdrop() {
  if (!nick_bg_ii) return;
  const core::Layout& s = links_.screen;
  nick_bg_ii->x = nick_bg_ii->y = kBackdropCentre;
  nick_bg_ii->setWidth(s.mww + kBackdropMargin);
  nick_bg_ii->setHeight(s.mhh + kBackdropMargin);
}

void NicknameBox::setAlphas() {
  if (!nickbg_ii) return;
  nickbg_ii->alpha = 0.15 + 0.65 * nick_a;
  nick_txh->alpha = 0.6 + 0.4 * nick_a;
}

void NicknameBox::step() {
  if (links_.state.jcfr == 1 || !nick_layer) return;
  const core::FrameClock& fc = links_.frame_clock;
  // 1. The caret blinks while the box has focus.
  if (nick_has_focus) {
    nick_tbfr += fc.vfr;
    if (nick_tba == -1) nick_tbi->visible = true;
    nick_tba = 0.25 * (1 - std::cos(0.075 * nick_tbfr));
    nick_tbi->alpha = nick_tba;
  } else if (nick_tba != -1) {
    nick_tba = -1;
    nick_tbi->visible = false;
  }
  const double k = links_.tables.p05[static_cast<std::size_t>(fc.vfrb)];
  // 2. The glide.
  if (nick_y != nick_dy) {
    nick_y += (nick_dy - nick_y) * k;
    // Easing alone only creeps closer, so the last 0.1 is jumped and the glide's work stops.
    if (std::abs(nick_y - nick_dy) < 0.1) nick_y = nick_dy;
    nick_layer->y = nick_y;
    adjustSaveNickY();
  }
  // 3. The focus fade.
  if (nick_a != nick_da) {
    nick_a += (nick_da - nick_a) * k;
    // Landing exactly on 0 is what lets adjustSaveNickAlpha hide the checkbox and the backdrop.
    if (std::abs(nick_a - nick_da) < 0.01) nick_a = nick_da;
    setAlphas();
    adjustSaveNickAlpha();
  }
}

}  // namespace ui
