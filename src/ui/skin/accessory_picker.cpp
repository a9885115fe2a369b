/*
 * Runs the accessory grid over the skin screen. open() disables the side buttons and builds one
 * button per item; step() then raises secosa to 1, and applyTransition() turns that one value into
 * the items' size and alpha, the side buttons' alpha and the OK button's shift. A click only
 * changes the carousel's snakes. close() stores the choice and starts the way back, at whose end
 * step() removes the items and enables the side buttons.
 */
#include "ui/skin/accessory_picker.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "display/factories.hpp"
#include "display/image.hpp"
#include "ui/skin/skin_screen.hpp"

namespace ui {
namespace {

constexpr double kItemScale = 0.3;
constexpr double kStart = 0.01;  // Scale of a new item.
constexpr double kRate = 0.02;   // Amount per tick: 50 ticks, 400 ms.
constexpr double kShiftLandscape = 120;
constexpr double kShiftPortrait = 150;
constexpr double kCellLandscapeX = 77, kCellLandscapeY = 64;  // The grid's steps.
constexpr double kCellPortraitX = 84, kCellPortraitY = 55;
constexpr double kCellMargin = 6;  // Kept free between two items.

}  // namespace

AccessoryPicker::AccessoryPicker(const Links& links, const AccessoryPickerTextures& textures)
    : links_(links), textures_(textures) {}

double AccessoryPicker::storedAccessory(const core::Settings& settings) {
  // The same reading as the login and the offline game, so the samples wear what is sent.
  return settings.cosmeticNumber().value_or(-1);
}

void AccessoryPicker::createButton() {
  links_.skin.selectcosmeticbtn = SkinScreen::makeSideButton(
      links_.buttons, links_.skin_front_layer, textures_.selectcosmetic_t, [this] { open(); });
}

void AccessoryPicker::open() {
  SkinState& skin = links_.skin;
  const core::GameState& state = links_.state;
  if (!state.choosing_skin || state.ending_skin || skin.building_skin ||
      skin.ending_select_cosmetic || !state.playing || skin.selecting_cosmetic) {
    return;
  }
  // Set before the two reposition calls at the end, which both return without effect while this is
  // false.
  skin.selecting_cosmetic = true;
  skin.forEachSideButton([](Button& b) { b.disable(); });
  for (int k = 0; k < kItems; ++k) {
    // An index below kCount is also the accessory's number; the rest become -1, the item for no
    // accessory.
    const int value = k < AccessoryPickerTextures::kCount ? k : -1;
    auto image = display::newImage(value >= 0 ? textures_.accessories[static_cast<std::size_t>(k)]
                                              : textures_.a_none_t);
    centrePivot(*image);
    image->rotation = std::numbers::pi / 2;
    image->alpha = 0;
    image->scale_x = image->scale_y = kStart;
    links_.skin_front_layer.addChild(image);
    auto b = std::make_shared<Button>();
    b->ii = image;
    b->layer =
        std::static_pointer_cast<display::Container>(links_.skin_front_layer.shared_from_this());
    b->clicked = [this, value] { itemClicked(value); };
    links_.buttons.makeBtn(b);
    // The place in this list is the item's cell number in the grid, so the order of creation
    // matters.
    cosbtns.push_back(b);
  }
  repositionCosmeticsItems();
  repositionCosmeticsButtons();
}

void AccessoryPicker::itemClicked(int value) {
  const SkinState& skin = links_.skin;
  const core::GameState& state = links_.state;
  // Items take no clicks while they shrink away: the stored choice is already made.
  if (!state.choosing_skin || state.ending_skin || !skin.selecting_cosmetic ||
      skin.ending_select_cosmetic) {
    return;
  }
  // Nothing is stored yet: the choice lives in the snakes until close() reads it from the selected
  // one.
  for (const core::SnakePtr& s : links_.carousel.cs_sks) s->accessory = value;
}

void AccessoryPicker::close() {
  links_.skin.ending_select_cosmetic = true;
  const core::SnakePtr& picked = links_.carousel.cs_ssk;
  // Without a selected snake the stored value is -1, the same number storedAccessory() falls back
  // to.
  const int accessory = picked ? static_cast<int>(picked->accessory) : -1;
  links_.settings.setSo("cosmetic", std::to_string(accessory), links_.clock.now());
}

void AccessoryPicker::killItems() {
  for (const auto& b : cosbtns) {
    b->ii->removeFromParent();
    b->kill();
  }
  cosbtns.clear();
}

void AccessoryPicker::step() {
  SkinState& skin = links_.skin;
  const double vfr = links_.frame_clock.vfr;
  if (skin.ending_select_cosmetic) {
    // The clamp lands on exactly 0, which the test below relies on; at vfr 2 a step is 0.04, about
    // 25 frames in all.
    if (skin.secosa > 0) skin.secosa = std::max(0.0, skin.secosa - kRate * vfr);
    if (skin.secosa == 0) {
      skin.ending_select_cosmetic = false;
      skin.selecting_cosmetic = false;
      killItems();
      skin.forEachSideButton([](Button& b) { b.enable(); });
    }
    applyTransition();  // The last frame too: no shift, OK in its corner, buttons opaque.
  } else if (skin.selecting_cosmetic && skin.secosa < 1) {
    skin.secosa = std::min(1.0, skin.secosa + kRate * vfr);
    applyTransition();
  }
}

void AccessoryPicker::repositionCosmeticsItems() {
  const core::GameState& state = links_.state;
  if (!state.playing || !state.choosing_skin || !links_.skin.selecting_cosmetic) return;
  const bool portrait = links_.screen.portrait;
  for (std::size_t k = 0; k < cosbtns.size(); ++k) {
    Button& b = *cosbtns[k];
    const int i = static_cast<int>(k);
    // Rows of 5 or 8 items: the division gives the whole row number on purpose.
    const int columns = portrait ? 5 : 8;
    // Item 8 is row 1, column 0 in landscape, at x -269.5 and y -24, but row 1, column 3 in
    // portrait, at x 84 and y 6. Subtracting 3.5 or 2, the middle column number, centres a full
    // row on x 0.
    const int row = i / columns;
    const int column = i % columns;
    if (portrait) {
      b.sx = kCellPortraitX * (column - 2);
      b.sy = 61.0 - kCellPortraitY * row;
    } else {
      b.sx = kCellLandscapeX * (column - 3.5);
      b.sy = 40.0 - kCellLandscapeY * row;
    }
    b.ii->x = b.sx;
    b.ii->y = b.sy;
  }
}

double AccessoryPicker::fitToCell(const Button& item) const {
  // Wide art (wings, ears) would cover its neighbours at the grid's scale; such an item
  // shrinks into its cell. The picture is turned a quarter, so its height lies across.
  const auto* image = dynamic_cast<const display::Image*>(item.ii.get());
  if (image == nullptr || image->texture.width() <= 0 || image->texture.height() <= 0) return 1;
  const bool portrait = links_.screen.portrait;
  const double across = (portrait ? kCellPortraitX : kCellLandscapeX) - kCellMargin;
  const double along = (portrait ? kCellPortraitY : kCellLandscapeY) - kCellMargin;
  // In landscape a texture 200 wide and 300 high takes 90 across at the grid's scale with 71 free,
  // giving 71 / 90 = 0.79; the other way 58 / 60 = 0.97 is milder, so 0.79 wins. The 1.0 keeps
  // small art from being enlarged.
  return std::min({1.0, across / (image->texture.height() * kItemScale),
                   along / (image->texture.width() * kItemScale)});
}

// Applies the current secosa again after a layout change, since step() no longer calls
// applyTransition() once the grid is fully open.
void AccessoryPicker::repositionCosmeticsButtons() {
  if (links_.skin.selecting_cosmetic) applyTransition();
}

void AccessoryPicker::applyTransition() {
  SkinState& skin = links_.skin;
  // Half a cosine wave softens both ends: secosa 0.25 gives 0.146, 0.5 gives 0.5 and 1 gives 1, so
  // the portrait shift passes 22, 75 and 150.
  const double e = 0.5 * (1 - std::cos(std::numbers::pi * skin.secosa));
  skin.secosoy = e * (links_.screen.portrait ? kShiftPortrait : kShiftLandscape);
  if (skin.skinokbtn) repositionSkinOkButton(*skin.skinokbtn, skin, links_.screen, links_.layout);
  for (const auto& b : cosbtns) {
    b->ii->scale_x = b->ii->scale_y = kItemScale * e * fitToCell(*b);
    b->ii->alpha = skin.secosa;
  }
  skin.forEachSideButton([&](Button& b) { b.ii->alpha = 1 - skin.secosa; });
}

}  // namespace ui
