/*
 * Opens, fades and closes the skin chooser, and places and answers its buttons. Opening resets the
 * game, fills the world with the carousel's samples and sets choosing_skin; stepFade then raises
 * skin.cska from 0 to 1, and the OK button works only at 1. Leaving stores the pick and sets
 * ending_skin, after which stepFade lowers cska again and, at exactly 0, clears both flags, the
 * world and the carousel. The flags in GameState and the shared SkinState carry this sequence from
 * one frame to the next.
 */
#include "ui/skin/skin_screen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/backgrounds.hpp"
#include "display/factories.hpp"
#include "display/image.hpp"
#include "ui/skin/accessory_picker.hpp"
#include "ui/skin/skin_builder.hpp"

namespace ui {
namespace {

constexpr double kPadding = 20;
constexpr double kOkDepth = 0.85;
constexpr double kOkTint = 0.5;
constexpr double kOkShadowScale = 3;  // Times the button's scale.
constexpr double kOkShadowDrop = 6;
constexpr double kOkCornerX = 67;  // From the left edge.
constexpr double kOkCornerY = 53;  // From the bottom edge.
constexpr double kOkCentreLandscape = 194;
constexpr double kOkCentrePortrait = 244;
constexpr double kGameEndBack = 5000;  // The blend back to the menu starts at once.

}  // namespace

void repositionSkinOkButton(Button& ok, const SkinState& skin, const core::Layout& screen,
                            const Layout& layout) {
  // Cosine ease of the two opening amounts: a sum of 0 gives 0, 0.5 gives 0.5 and 1 gives 1. A sum
  // of 2 would give 0 again, so the curve relies on the sum staying within 0 to 1.
  const double e = 0.5 * (1 - std::cos(std::numbers::pi * (skin.bdska + skin.secosa)));
  // The corner offset shrinks to 0 at the centre: with mww2 = 400, x runs from -333 over -166.5 to
  // 0.
  const double x = (-screen.mww2 + kOkCornerX) * (1 - e);
  const double rest = screen.mhh2 - kOkCornerY;
  const double target = screen.portrait ? kOkCentrePortrait : kOkCentreLandscape;
  double y = rest + (target - rest) * e;
  // The notch lift applies to the corner place only and fades out as the button nears the centre.
  if (screen.portrait && layout.orv == 2) y -= layout.notch_size * (1 - e);
  moveTo(ok, x, y);
  ok.ii->scale_x = ok.ii->scale_y = SkinScreen::kButtonScale;
  ok.ssy = y + kOkShadowDrop;
  if (ok.sh_ii) {
    ok.sh_ii->x = x;
    ok.sh_ii->y = ok.ssy;
    ok.sh_ii->scale_x = ok.sh_ii->scale_y = SkinScreen::kButtonScale * kOkShadowScale;
  }
}

SkinScreen::SkinScreen(const Links& links, const SkinScreenTextures& textures)
    : links_(links), textures_(textures) {}

std::shared_ptr<Button> SkinScreen::makeSideButton(Buttons& buttons,
                                                   display::Container& front_layer,
                                                   const display::Texture& texture,
                                                   std::function<void()> clicked) {
  auto image = centredImage(texture, kButtonScale);
  front_layer.addChild(image);
  auto b = std::make_shared<Button>();
  b->ii = image;
  b->sc = kButtonScale;
  b->touch_padding = kPadding;
  b->bouncy = true;
  // shared_from_this needs a layer that a shared_ptr already owns; otherwise it throws.
  b->layer = std::static_pointer_cast<display::Container>(front_layer.shared_from_this());
  b->clicked = std::move(clicked);
  buttons.makeBtn(b);
  b->disable();
  return b;
}

void SkinScreen::createChangeBackgroundButton() {
  // The callback keeps a bare this, so the screen must outlive the button's last click.
  links_.skin.changebgbtn =
      makeSideButton(links_.buttons, links_.skin_front_layer, textures_.changebg_t,
                     [this] { changeBackgroundClicked(); });
}

void SkinScreen::createOkButton() {
  auto shadow = display::newImage(textures_.svosh_t);
  centrePivot(*shadow);
  shadow->scale_x = shadow->scale_y = kButtonScale * kOkShadowScale;
  links_.skin_back_layer.addChild(shadow);
  auto image = display::newImage(textures_.svo_t);
  centrePivot(*image);
  image->scale_x = image->scale_y = kButtonScale;
  links_.skin_front_layer.addChild(image);
  auto b = std::make_shared<Button>();
  b->ii = image;
  b->sh_ii = shadow;
  b->sh_a = 1;
  b->sc = kButtonScale;
  b->depth = kOkDepth;
  b->bouncy = true;
  b->down_tint_amt = kOkTint;
  b->layer =
      std::static_pointer_cast<display::Container>(links_.skin_front_layer.shared_from_this());
  // A shared_ptr captured in the button's own down_frame would make the button own itself and
  // never be freed.
  Button* raw = b.get();
  b->down_frame = [raw] { raw->followShadow(kOkShadowScale, raw->sh_a, kOkShadowDrop); };
  b->clicked = [this] { okClicked(); };
  links_.buttons.makeBtn(b);
  b->disable();
  links_.skin.skinokbtn = b;
}

// The custom slot needs both stored bytes and the want_custom_skin flag. Otherwise the stored
// preset is used, or 0 when there is none; a stored 70 opens on 70 % 9 = 7.
int SkinScreen::openingNumber() const {
  const core::Settings& settings = links_.settings;
  const auto stored = settings.bytes("custom_skin2");
  if (stored && !stored->empty() && settings.isSet("want_custom_skin")) {
    return SkinCarousel::kCustomSlot;
  }
  return storedSkinNumber(settings).value_or(0);
}

void SkinScreen::open() {
  core::GameState& state = links_.state;
  SkinState& skin = links_.skin;
  // A cska other than 0 means that a fade of this screen is still under way.
  if (settings_shown() || state.choosing_skin || state.ending_skin || skin.cska != 0 ||
      state.rendering_paused) {
    return;
  }
  if (state.playing || state.dead_mtm != -1) return;
  const double now = links_.clock.now();
  // The world must be empty before the fill, because adjustSkinSnakes moves every snake in it as a
  // sample.
  links_.lifecycle.resetGame();
  on_disable_main_menu();
  links_.world.cst = 0;
  links_.world.recalcSepMults();
  state.choosing_skin = true;
  skin.choosing_skin_at_tm = now;
  on_stats_layers(false);
  links_.world.setMscps(300);

  const int n = openingNumber();
  const auto stored = links_.settings.bytes("custom_skin2");
  // The custom skin is loaded before the fill, which reads it to dress slot 66 and shows preset 0
  // there without it.
  skin.custom_skin.reset();
  if (stored && !stored->empty()) skin.custom_skin = *stored;
  skin.want_custom_skin = links_.settings.isSet("want_custom_skin");
  links_.carousel.fill(n, AccessoryPicker::storedAccessory(links_.settings));

  state.connected = true;
  links_.lifecycle.setPlaying(true);
  on_game_view_opened();
  // The fill leaves the bodies straight and at scale 1; this pass bends them and shrinks the
  // unpicked ones before the first redraw.
  links_.carousel.adjustSkinSnakes();
  links_.layout.showGame();
  on_redraw();

  links_.skin_layer.alpha = 0;
  links_.skin_layer.visible = true;
  for (const auto& b :
       {skin.skinokbtn, skin.changebgbtn, skin.buildskinbtn, skin.selectcosmeticbtn})
    if (b) b->enable();
  if (skin.selectcosmeticbtn) skin.selectcosmeticbtn->ii->visible = true;
}

void SkinScreen::okClicked() {
  core::GameState& state = links_.state;
  SkinState& skin = links_.skin;
  // The exact comparison with 1 works because stepFade clamps the fade-in to 1.0.
  if (!state.choosing_skin || state.ending_skin || skin.cska != 1) return;
  if (skin.building_skin && !skin.ending_build_skin) {
    links_.builder.finish();
    return;
  }
  if (skin.selecting_cosmetic && !skin.ending_select_cosmetic) {
    links_.picker.close();
    return;
  }
  state.ending_skin = true;
  const double now = links_.clock.now();
  if (state.playing) {
    // A custom pick leaves the stored preset number as it was. Picking preset 12 stores "12" and
    // clears the flag, so openingNumber returns 12 next time.
    const core::SnakePtr& picked = links_.carousel.cs_ssk;
    if (picked && picked->cusk) {
      skin.want_custom_skin = true;
      links_.settings.setSo("want_custom_skin", true, now);
    } else {
      skin.want_custom_skin = false;
      links_.settings.setSo("want_custom_skin", false, now);
      if (picked) links_.settings.setSo("snakercv", std::to_string(picked->rcv), now);
    }
  }
  state.connected = false;
  links_.lifecycle.setPlaying(false);
  state.dead_mtm = now - kGameEndBack;
  // open() takes -1 as the mark of an idle menu, so a real time must not equal it: now = 4999
  // would give -1 and becomes -2.
  if (state.dead_mtm == -1) state.dead_mtm = -2;
  on_menu_back();
}

void SkinScreen::changeBackgroundClicked() {
  if (settings_shown() || links_.skin.selecting_cosmetic || !links_.state.playing) return;
  const std::string current = background_name();
  const auto& list = core::kBackgrounds;
  // A name that is not in the list leaves -1, so the next one is entry 0; the last entry also
  // wraps to 0.
  int at = -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == current) at = static_cast<int>(i);
  const std::size_t next = static_cast<std::size_t>(at + 1) % list.size();
  on_set_background(std::string(list[next].name));
  // The name is read back after the change, so what is stored is the background in force.
  links_.settings.setSo("bgn", background_name(), links_.clock.now());
}

void SkinScreen::stepFade() {
  core::GameState& state = links_.state;
  SkinState& skin = links_.skin;
  const double vfr = links_.frame_clock.vfr;
  if (state.ending_skin && skin.cska != 0) {
    // While jcfr is not 0, the floor keeps cska just above 0, so this branch keeps running and the
    // teardown waits.
    const double floor = state.jcfr != 0 ? 0.0001 : 0;
    // With vfr = 1 the fade takes 70 steps of about 0.0143.
    skin.cska = std::max(floor, skin.cska - vfr / kFadeTicks);
    if (skin.cska == 0 && state.jcfr == 0) {
      links_.skin_layer.visible = false;
      for (const auto& b : {skin.skinokbtn, skin.buildskinbtn, skin.changebgbtn})
        if (b) b->disable();
      if (skin.selectcosmeticbtn) {
        skin.selectcosmeticbtn->disable();
        skin.selectcosmeticbtn->ii->visible = false;
      }
      // Clearing ending_skin ends this branch, so the teardown runs once per closing.
      state.ending_skin = false;
      state.choosing_skin = false;
      on_stats_layers(true);
      links_.lifecycle.resetGame();
      // The carousel drops its sample pointers along with the world they came from.
      links_.carousel.clear();
    }
    links_.skin_layer.alpha = skin.cska;
  } else if (state.choosing_skin && skin.cska < 1) {
    skin.cska = std::min(1.0, skin.cska + vfr / kFadeTicks);
    links_.skin_layer.alpha = skin.cska;
  }
}

void SkinScreen::repositionSkinOKBtn() {
  if (links_.skin.skinokbtn) {
    repositionSkinOkButton(*links_.skin.skinokbtn, links_.skin, links_.screen, links_.layout);
  }
}

void SkinScreen::placeButtons() {
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  const SkinState& skin = links_.skin;
  const bool upright = s.portrait && l.orv == 0;
  const bool upside_down = s.portrait && l.orv == 2;
  if (const auto& b = skin.buildskinbtn) {
    // Half the shown size turns an edge into a centre: with mww2 = 400 and a width of 100, the
    // centre is at 325 and the left edge at 275, 125 in from the right.
    moveTo(*b, s.mww2 + shownWidth(*b) / 2 - 125,
           s.mhh2 + shownHeight(*b) / 2 - 110 - (upside_down ? l.notch_size : 0));
  }
  if (const auto& b = skin.changebgbtn) {
    // The top edge stands 11 below the screen's top, and lower by the layout's offset when
    // upright.
    moveTo(*b, l.wdxo + shownWidth(*b) / 2 - s.mww2,
           -s.mhh2 + shownHeight(*b) / 2 + 11 + (upright ? l.changebg_portrait_ofy : 0));
  }
  if (const auto& b = skin.selectcosmeticbtn) {
    moveTo(*b, s.mww2 + shownWidth(*b) / 2 - 135,
           -s.mhh2 + shownHeight(*b) / 2 + 11 + (upright ? l.cosmetic_portrait_ofy : 0));
  }
}

}  // namespace ui
