#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/lifecycle.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "display/node.hpp"
#include "display/texture.hpp"
#include "platform/clock.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/skin/skin_carousel.hpp"
#include "ui/skin/skin_state.hpp"

namespace ui {

class SkinBuilder;
class AccessoryPicker;

/// repositionSkinOKBtn: the OK button rests in the lower left corner and glides to the centre
/// below the sample while the builder or the picker opens.
void repositionSkinOkButton(Button& ok, const SkinState& skin, const core::Layout& screen,
                            const Layout& layout);

/// The pictures of the skin screen's own buttons.
struct SkinScreenTextures {
  display::Texture changebg_t;
  display::Texture svo_t;    ///< OK.
  display::Texture svosh_t;  ///< OK's shadow.
};

/// The skin screen: opening it from the idle menu fills the world with the carousel's samples,
/// its fade in and out, the change-background and OK buttons with the OK button's three roles,
/// and the places of the screen's four buttons. Its frame step: stepFade (the skin-screen fade
/// step, after the finger steps).
class SkinScreen {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& skin_layer;
    display::Container& skin_back_layer;
    display::Container& skin_front_layer;
    core::GameState& state;
    core::World& world;
    core::Lifecycle& lifecycle;
    core::Settings& settings;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    const core::Layout& screen;
    Layout& layout;
    SkinState& skin;
    SkinCarousel& carousel;
    SkinBuilder& builder;
    AccessoryPicker& picker;
  };
  SkinScreen(const Links& links, const SkinScreenTextures& textures);
  SkinScreen(const SkinScreen&) = delete;
  SkinScreen& operator=(const SkinScreen&) = delete;

  /// Start-up step 7: the change-background button, disabled.
  void createChangeBackgroundButton();
  /// Start-up step 13: the OK button with its shadow, disabled.
  void createOkButton();
  /// One of the screen's side buttons (background, accessory, build): `texture` centred at the
  /// buttons' scale on `front_layer`, made a bouncy button that calls `clicked`, and disabled
  /// until the screen opens. Each owner keeps it in SkinState.
  static std::shared_ptr<Button> makeSideButton(Buttons& buttons, display::Container& front_layer,
                                                const display::Texture& texture,
                                                std::function<void()> clicked);

  /// The change-skin click: opens the screen from the idle main menu.
  void open();
  /// The OK click: finishes the builder, or closes the picker, or leaves the screen.
  void okClicked();
  /// The change-background click: the next background of the list, stored.
  void changeBackgroundClicked();
  /// The skin-screen fade step.
  void stepFade();

  /// repositionSkinOKBtn: in the lower left corner, at the centre below the sample while the
  /// builder or the picker is open.
  void repositionSkinOKBtn();
  /// Layout step 15: build-skin, change-background and accessory buttons in their corners.
  void placeButtons();
  /// The camera's centre while the screen is open, world units.
  [[nodiscard]] double cameraX() const { return links_.carousel.view_csx; }
  [[nodiscard]] double cameraY() const {
    return links_.carousel.view_csy - (links_.skin.bskoy + links_.skin.secosoy);
  }

  // What other components do at these points; Main wires them.
  std::function<bool()> settings_shown = [] { return false; };
  std::function<void()> on_disable_main_menu = [] {};  ///< disableMainMenu.
  /// The HUD's score layers stats_layer and stats_add_layer are shown (true) or hidden.
  std::function<void(bool shown)> on_stats_layers = [](bool) {};
  /// Opening step 4 between setPlaying and the samples' placement: last_data_received_mtm =
  /// now, the player's background back after a preview, the control visibility setters.
  std::function<void()> on_game_view_opened = [] {};
  std::function<void()> on_redraw = [] {};  ///< One redraw of the world.
  /// The main menu returns as after a game: spinner hidden, login_layer shown at alpha 0, the
  /// menu's pictures shown, the learn and extra buttons back, enableMainMenu.
  std::function<void()> on_menu_back = [] {};
  /// The background in force (bgn) and setBackground(name, true).
  std::function<std::string()> background_name = [] { return std::string(); };
  std::function<void(const std::string& name)> on_set_background = [](const std::string&) {};

  static constexpr double kFadeTicks = 70;
  static constexpr double kButtonScale = 0.5;

 private:
  [[nodiscard]] int openingNumber() const;

  Links links_;
  SkinScreenTextures textures_;
};

}  // namespace ui
