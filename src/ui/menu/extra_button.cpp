/*
 * Puts a picture on the login layer as a half-size button that opens a link, and fades it in frame
 * by frame. The setup in make runs once and ends by placing the button; repositionExtraBtn has to
 * run again when the screen's size changes.
 */
#include "ui/menu/extra_button.hpp"

#include <algorithm>

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kScale = 0.5;
constexpr double kLeft = 128;       // From the left edge, logical units.
constexpr double kBottom = 8;       // Above the bottom edge, logical units.
constexpr double kFadeRate = 0.01;  // Per tick...
constexpr double kFadeStep = 0.04;  // ...but at most this a frame.

}  // namespace

// The refusals come before anything is stored, so a failed call leaves the way open for a later
// one.
bool ExtraButton::make(const paint::Bitmap& picture, bool menu_locked) {
  if (extrabtn1 || picture.width <= kLeastSide || picture.height <= kLeastSide) return false;
  auto texture = display::Texture::fromBitmap(picture);
  if (!texture) return false;
  txr = *texture;
  ii = display::newImage(txr);
  ii->scale_x = ii->scale_y = kScale;
  ii->alpha = 0;
  links_.login_layer.addChild(ii);
  auto b = std::make_shared<Button>();
  b->ii = ii;
  b->sc = kScale;
  extrabtn1 = b;
  links_.buttons.makeBtn(b);
  b->clicked = [this] {
    const core::GameState& s = links_.state;
    if (settings_shown() || s.playing || s.deathPending()) return;
    links_.system.openLink(extrabtn_click_url);
  };
  if (menu_locked || links_.state.jcfr != 0 || settings_shown() || servers_shown()) b->disable();
  repositionExtraBtn();
  return true;
}

void ExtraButton::repositionExtraBtn() {
  if (!extrabtn1) return;
  ii->x = kLeft - links_.screen.mww2;
  ii->y = links_.screen.mhh2 - ii->height() - kBottom;
}

void ExtraButton::step() {
  if (!extrabtn1 || extrabtn1_a == 1) return;
  // At vfr 1 the fade takes about 100 frames; from vfr 4 up the cap of 0.04 holds, so one long
  // frame cannot make the button pop in. The clamp lands on exactly 1, which the test above relies
  // on to stop.
  extrabtn1_a = std::min(1.0, extrabtn1_a + std::min(kFadeStep, kFadeRate * links_.clock.vfr));
  ii->alpha = extrabtn1_a;
}

void ExtraButton::lock(bool locked) {
  if (!extrabtn1) return;
  if (locked) extrabtn1->disable();
  else extrabtn1->enable();
}

void ExtraButton::restored() {
  if (ii) ii->visible = true;
}

}  // namespace ui
