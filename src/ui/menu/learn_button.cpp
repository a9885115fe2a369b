/*
 * Draws the learn button as a stack of sprites in one holder with a separate shadow, and moves the
 * two together. createLearnBtn builds and registers them; step then fades and sways them, while
 * downFrame fits lights, darks and shadow to the press. While the button is deleted or lrnb_wfd is
 * set, lock does not enable it and restored does not show it.
 */
#include "ui/menu/learn_button.hpp"

#include <algorithm>
#include <cmath>

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kDepth = 0.9;
constexpr double kShadowScale = 3;  // The shadow texture is a third of the size.
constexpr double kShadowDrop = 6;   // Below the holder, and its lift at full press.
constexpr double kIconX = -160;
constexpr double kFadeIn = 0.01;  // Per tick.

std::shared_ptr<display::Image> centred(const display::Texture& texture, double scale) {
  auto image = display::newImage(texture);
  centrePivot(*image);
  image->scale_x = image->scale_y = scale;
  return image;
}

}  // namespace

void LearnButton::createLearnBtn() {
  if (learnbtn) return;
  auto holder = display::newSprite();
  holder->scale_x = holder->scale_y = kScale;
  holder->alpha = 0;
  ii = centred(textures_.lrnb_t, 1);
  ii->tint = kFaceTint;
  ii3 = centred(textures_.lrnb_d_t, 2);
  ii3->alpha = 0.35;
  ii2 = centred(textures_.lrnb_l_t, 2);
  ii2->tint = kLightTint;
  txh = display::newSprite();
  icon = centred(textures_.icon_website_t, 0.65);
  icon->x = kIconX;
  icon2 = centred(textures_.icon_pj_t, 0.5);
  icon2->x = kIconX;
  for (const auto& child :
       std::initializer_list<std::shared_ptr<display::Node>>{ii, ii3, ii2, txh, icon, icon2}) {
    holder->addChild(child);
  }
  auto shadow = centred(textures_.lrnbsh_t, kShadowScale * kScale);
  shadow->alpha = 0;

  auto b = std::make_shared<Button>();
  b->ii = ii;
  b->holder = holder;
  b->sc = kScale;
  b->depth = kDepth;
  b->bouncy = true;
  b->colorable = std::vector<std::shared_ptr<display::Node>>{};  // Presses do not tint it.
  b->sh_ii = shadow;
  // shared_from_this needs the login layer to be owned by a shared_ptr already.
  b->sh_layer =
      std::dynamic_pointer_cast<display::Container>(links_.login_layer.shared_from_this());
  // The shadow goes in before the holder so that it lies beneath it.
  links_.login_layer.addChild(shadow);
  links_.login_layer.addChild(holder);
  learnbtn = b;
  links_.buttons.makeBtn(b);
  if (links_.state.jcfr != 0 || settings_shown() || servers_shown()) b->disable();
  b->clicked = [this] { pressed(); };
  b->down_frame = [this] { downFrame(); };
  on_made_trashable(b);
  repositionLearnBtn();
}

void LearnButton::pressed() {
  // The state is tested again at the press, including a panel that is still fading out.
  if (links_.state.jcfr != 0 || settings_shown() || servers_shown() || hiding_panels()) return;
  if (!lrnb_click_url.empty()) links_.system.openLink(lrnb_click_url);  // A failure is ignored.
}

// As ruv goes from 0 to 1 the lights rise from 0.7 to 1 and the darks fall from 0.55 to 0.35. The
// shadow's alpha is multiplied by the fade-in, so a press during the fade does not show it too
// strongly.
void LearnButton::downFrame() {
  const Button& b = *learnbtn;
  ii2->alpha = 0.7 + 0.3 * b.ruv;
  ii3->alpha = 0.55 - 0.2 * b.ruv;
  b.sh_ii->scale_x = b.sh_ii->scale_y = kShadowScale * b.bounce_obj->scale_x;
  b.sh_ii->alpha = a * (0.4 + 0.6 * b.ruv);
  // At an amount of 1 the shadow rests at ssy; at 0 it is 6 units higher, level with the holder's
  // resting place.
  b.sh_ii->y = b.ssy - kShadowDrop * (1 - b.bounce_apparent_amt);
}

void LearnButton::repositionLearnBtn() {
  if (!learnbtn) return;
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  // The face has scale 1 inside the holder, so its size is multiplied by the holder's scale: a
  // face 500 wide takes 160 units, and in portrait the centre lands at mww2 - 92.
  const double w = ii->width() * kScale;
  const double h = ii->height() * kScale;
  double x = 0;
  double y = 0;
  if (s.portrait) {
    x = s.mww2 - w / 2 - 12;
    y = s.mhh2 - h / 2 - 113 - l.pmaa - 0.43 * Layout::pmsf;
  } else {
    x = s.mww2 - w / 2 - 20;
    y = s.mhh2 - h / 2 - 130;
  }
  Button& b = *learnbtn;
  b.sx = x;
  b.sy = y;
  b.holder->x = x;
  b.holder->y = y;
  b.ssy = y + kShadowDrop;
  b.sh_ii->x = x;
  b.sh_ii->y = b.ssy;
}

void LearnButton::step() {
  if (!learnbtn || learnbtn->deleted || links_.state.jcfr == 1) return;
  Button& b = *learnbtn;
  const double fr = links_.clock.fr;
  // Once a reaches 1 the alphas are no longer written here, which leaves the shadow's to
  // downFrame.
  if (a != 1) {
    a = std::min(1.0, a + kFadeIn * links_.clock.vfr);
    b.holder->alpha = b.sh_ii->alpha = a;
  }
  icon->rotation = 0.4 * std::cos(0.015 * fr);
  // A phase of 2.8 is close to half a turn, so the two icons swing in nearly opposite directions.
  icon2->rotation = 0.4 * std::cos(0.015 * fr + 2.8);
  icon2->scale_x = icon2->scale_y = 0.5 + 0.05 * std::sin(0.033 * fr);
  b.holder->rotation = b.sh_ii->rotation = 0.07 * std::cos(0.0241 * fr);
}

void LearnButton::lock(bool locked) {
  if (!learnbtn) return;
  if (locked) learnbtn->disable();
  else if (!learnbtn->deleted && !lrnb_wfd) learnbtn->enable();
}

void LearnButton::withdraw() {
  lrnb_wfd = true;
  if (!learnbtn) return;
  learnbtn->holder->visible = learnbtn->sh_ii->visible = false;
  learnbtn->disable();
}

void LearnButton::restored(bool game_ended) {
  if (game_ended) lrnb_wfd = false;
  // Only visibility comes back here; enabling is left to lock(false).
  if (!learnbtn || learnbtn->deleted || lrnb_wfd) return;
  learnbtn->holder->visible = learnbtn->sh_ii->visible = true;
}

}  // namespace ui
