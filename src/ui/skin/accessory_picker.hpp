#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/settings.hpp"
#include "display/node.hpp"
#include "display/texture.hpp"
#include "platform/clock.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/skin/skin_carousel.hpp"
#include "ui/skin/skin_state.hpp"

namespace ui {

/// The pictures of the picker: its button, the 32 accessories and the no-accessory item.
struct AccessoryPickerTextures {
  static constexpr int kCount = 32;
  display::Texture selectcosmetic_t;
  std::array<display::Texture, kCount> accessories;  ///< By accessory number.
  display::Texture a_none_t;
};

/// The accessory picker over the skin screen: a grid of the 32 accessories and a no-accessory
/// item that grows in above the selected sample; a tap dresses every sample, the screen's OK
/// stores the choice under "cosmetic". Its frame step: step (right after the builder's).
class AccessoryPicker {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& skin_front_layer;
    const core::GameState& state;
    core::Settings& settings;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    const core::Layout& screen;
    const Layout& layout;
    SkinState& skin;
    SkinCarousel& carousel;
  };
  AccessoryPicker(const Links& links, const AccessoryPickerTextures& textures);
  AccessoryPicker(const AccessoryPicker&) = delete;
  AccessoryPicker& operator=(const AccessoryPicker&) = delete;

  /// Start-up step 15: the skin screen's accessory button, disabled.
  void createButton();
  /// The accessory click: the items grow in.
  void open();
  /// The OK click's second role: the picker closes and the choice is stored.
  void close();
  /// The picker's frame step: the opening or closing amount and the transition layout.
  void step();
  /// repositionCosmeticsItems: the grid, 8 columns in landscape, 5 in portrait.
  void repositionCosmeticsItems();
  /// repositionCosmeticsButtons: the transition layout for the current amount.
  void repositionCosmeticsButtons();

  /// The accessory stored under "cosmetic" when it is a number's text, else none (-1).
  [[nodiscard]] static double storedAccessory(const core::Settings& settings);

  std::vector<std::shared_ptr<Button>> cosbtns;  ///< Accessories 0 to 31, then the none item.

  static constexpr int kItems = AccessoryPickerTextures::kCount + 1;

 private:
  void itemClicked(int value);
  void killItems();
  void applyTransition();
  [[nodiscard]] double fitToCell(const Button& item) const;

  Links links_;
  AccessoryPickerTextures textures_;
};

}  // namespace ui
