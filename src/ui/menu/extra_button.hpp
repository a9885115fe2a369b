#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "paint/bitmap.hpp"
#include "platform/system.hpp"
#include "ui/button.hpp"

namespace ui {

/// The extra button of the main menu: a downloaded picture that opens a link, made once when
/// the extra-button data brings a picture larger than 16 pixels on both sides. Its frame step:
/// step (every frame, whatever the blend).
class ExtraButton {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& login_layer;
    const core::GameState& state;
    const core::FrameClock& clock;
    const core::Layout& screen;
    platform::System& system;
  };
  explicit ExtraButton(const Links& links) : links_(links) {}

  /// Makes the button from `picture` once, disabled while the menu is locked (`menu_locked`)
  /// or not fully in view; false when there is none to make.
  bool make(const paint::Bitmap& picture, bool menu_locked);
  /// repositionExtraBtn: 128 units from the left edge, 8 above the bottom.
  void repositionExtraBtn();
  /// The fade-in.
  void step();
  /// The main menu locks (true) or releases it.
  void lock(bool locked);
  /// A game ended: it shows again.
  void restored();

  std::function<bool()> settings_shown = [] { return false; };
  std::function<bool()> servers_shown = [] { return false; };

  std::shared_ptr<Button> extrabtn1;  ///< Null until made.
  std::shared_ptr<display::Image> ii;
  display::Texture txr;
  double extrabtn1_a = 0;          ///< Fade-in, 0..1.
  std::string extrabtn_click_url;  ///< What a press opens.

  static constexpr int kLeastSide = 16;  ///< A picture must exceed this on both sides, px.

 private:
  Links links_;
};

}  // namespace ui
