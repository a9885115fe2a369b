#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "platform/system.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"

namespace ui {

/// The pictures of the learn button.
struct LearnButtonTextures {
  display::Texture lrnb_t;    ///< Face, tinted.
  display::Texture lrnb_l_t;  ///< Lights, drawn at twice their size.
  display::Texture lrnb_d_t;  ///< Darks, drawn at twice their size.
  display::Texture lrnbsh_t;  ///< Shadow, at a third of the size.
  display::Texture icon_website_t;
  display::Texture icon_pj_t;
};

/// The learn button of the main menu, which exists only once the main-menu data describes it:
/// made, tinted, labelled, withdrawn and given its link by that data; it opens the link, sways,
/// fades in, and may be thrown into the trash. Its frame step: step (in the menu animations).
class LearnButton {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& login_layer;
    const core::GameState& state;
    const core::FrameClock& clock;
    const core::Layout& screen;
    const Layout& layout;
    platform::System& system;
  };
  LearnButton(const Links& links, const LearnButtonTextures& textures)
      : links_(links), textures_(textures) {}

  /// createLearnBtn: makes the button once; disabled while the menu is not fully in view or a
  /// panel is open.
  void createLearnBtn();
  /// repositionLearnBtn: its right edge 12 (portrait) or 20 units from the screen's edge.
  void repositionLearnBtn();
  /// The menu animation: fade-in, the icons' and the button's sway.
  void step();
  /// The main menu locks (true) or releases it; released only when made, kept and not withdrawn.
  void lock(bool locked);
  /// The data withdraws it: hidden and disabled until the next game ends.
  void withdraw();
  /// The menu came back: it shows again unless it was trashed or is withdrawn. Only the end of
  /// a game (`game_ended`) ends a withdrawal; leaving the skin screen keeps it.
  void restored(bool game_ended = true);

  std::function<bool()> settings_shown = [] { return false; };
  std::function<bool()> servers_shown = [] { return false; };
  std::function<bool()> hiding_panels = [] { return false; };  ///< A panel is fading out.
  /// The trash can makes the new button draggable (it may set `deleted`).
  std::function<void(const std::shared_ptr<Button>&)> on_made_trashable =
      [](const std::shared_ptr<Button>&) {};

  std::shared_ptr<Button> learnbtn;  ///< Null until made.
  std::shared_ptr<display::Image> ii, ii2, ii3, icon, icon2;
  std::shared_ptr<display::Container> txh;  ///< The label's sprite, drawn by the data.
  double a = 0;                             ///< Fade-in, 0..1.
  bool lrnb_wfd = false;                    ///< Withdrawn by the data.
  std::string lrnb_click_url;               ///< What a press opens.

  static constexpr double kScale = 0.32;
  static constexpr std::uint32_t kFaceTint = 0x0030CC;
  static constexpr std::uint32_t kLightTint = 0xFFDDFF;

 private:
  void pressed();
  void downFrame();

  Links links_;
  LearnButtonTextures textures_;
};

}  // namespace ui
