#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "input/participants.hpp"
#include "platform/clock.hpp"
#include "render/bitmap_text.hpp"
#include "ui/checkbox.hpp"
#include "ui/layout.hpp"

namespace ui {

/// The pictures of the nickname box.
struct NicknameBoxTextures {
  display::Texture lbg_t;     ///< The menu's gradient, for the backdrop while editing.
  display::Texture nickbg_t;  ///< The capsule.
  display::Texture tbi_t;     ///< Plain white: the caret and the text's mask.
};

/// The main menu's nickname box: the capsule with the player's name (nick_txs, which the
/// login and the offline game use), its focus, which opens the on-screen keyboard, its glide
/// above the keyboard and back, the save-nickname checkbox and the backdrop that show while it
/// is edited, and the stored "nick". Its frame step: step (after the speech bubbles).
class NicknameBox : public input::NicknameTouches {
 public:
  struct Links {
    display::Container& login_layer;
    core::Preferences& prefs;
    core::Settings& settings;
    const core::GameState& state;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    const core::Tables& tables;
    const core::Layout& screen;
    const Layout& layout;  ///< pmaa, pmsf, notch_size, orv.
    render::BitmapText& text;
  };
  NicknameBox(const Links& links, const NicknameBoxTextures& textures);
  NicknameBox(const NicknameBox&) = delete;
  NicknameBox& operator=(const NicknameBox&) = delete;

  /// Makes the backdrop and the box on the menu layer (start-up).
  void create();

  /// The touch pipeline's offer: takes the focus when the touch lies on the box.
  void start(const input::TouchPoint& touch) override;
  /// The keyboard closed: the focus ends, the box glides back, "nick" is kept if saving is on.
  void endEditing();
  /// The keyboard changed the text.
  void setText(const std::string& text);

  /// setSaveNick: on loads the stored nickname (unless it is being edited), off clears it.
  void setSaveNick(bool on);
  /// redrawNickBox: the text (or the placeholder) and the caret's place.
  void redrawNickBox();
  /// The box's target place and focus amount; snaps there after a layout change.
  void adjustDestinationNickY();
  void adjustSaveNickY();
  void adjustSaveNickAlpha();
  /// The layout's step 11: the box snaps to its new target.
  void place();
  /// The layout's step 17: the backdrop over the whole screen.
  void placeBackdrop();
  /// The caret's blink, the glide and the focus fade.
  void step();

  // What the other components do; Main wires them.
  std::function<bool()> settings_shown = [] { return false; };
  std::function<bool()> servers_shown = [] { return false; };
  std::function<void()> on_end_bubbles = [] {};
  std::function<void()> on_disable_main_menu = [] {};
  std::function<void()> on_enable_main_menu = [] {};
  std::function<void()> on_open_keyboard = [] {};  ///< The keyboard opens on the box's text.

  /// The main menu's save-nickname checkbox; Main points here once it exists.
  Checkbox* savenickbtn = nullptr;

  std::string nick_txs;         ///< The nickname.
  bool nick_has_focus = false;  ///< Being edited.
  double nick_y = kUnplaced;    ///< Centre y, logical units; kUnplaced until placed.
  double nick_dy = 0;           ///< Target y, logical units.
  double nick_a = 0;            ///< Focus amount, 0..1.
  double nick_da = 0;           ///< Its target.
  double nick_tba = -1;         ///< Caret alpha; -1 while hidden.
  double nick_tbfr = 0;         ///< Caret clock, ticks.

  std::shared_ptr<display::Image> nick_bg_ii;  ///< The backdrop while editing.
  std::shared_ptr<display::Container> nick_layer;
  std::shared_ptr<display::Image> nickbg_ii;     ///< The capsule.
  std::shared_ptr<display::Container> nick_txh;  ///< The text.
  std::shared_ptr<display::Image> nick_txm;      ///< The text's mask.
  std::shared_ptr<display::Image> nick_tbi;      ///< The caret.

  static constexpr double nick_w = 170;  ///< Straight width of the capsule, logical units.
  static constexpr double nick_h = 40;   ///< Height of the capsule, logical units.
  static constexpr double nick_x = 0;    ///< Always centred.
  static constexpr double kUnplaced = -9999;

 private:
  void setAlphas();

  Links links_;
  NicknameBoxTextures textures_;
};

}  // namespace ui
