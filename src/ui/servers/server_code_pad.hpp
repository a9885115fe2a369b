#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "display/node.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/servers/server_choices.hpp"
#include "ui/servers/server_list_screen.hpp"

namespace ui {

/// The pictures of the server-code keypad.
struct ServerCodePadTextures {
  display::Texture svbg_t;                   ///< The backdrop, as the list's.
  display::Texture svdb_t;                   ///< Face of a key, 197 x 197.
  display::Texture svdbsh_t;                 ///< Its shadow, 277 x 277.
  std::array<display::Texture, 10> svdb_ts;  ///< The digits on the keys.
  std::array<display::Texture, 10> svd_ts;   ///< The typed digits, 54 x 67.
  display::Texture svb_t;                    ///< The caret, 54 x 67.
  display::Texture svcc_t;                   ///< The cancel button.
  display::Texture svccsh_t;                 ///< Its shadow, a third of full size.
};

/// The server-code keypad: a full-screen panel over the server list on which a four-digit
/// server id is typed. A code that names a server in the list closes both panels and chooses it
/// 150 ms later; any other shakes away. Its frame steps, after the list's: stepFade, stepCode.
class ServerCodePad {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& servercode_layer;        ///< The panel, hidden while closed.
    display::Container& servercode_back_layer;   ///< Backdrop and shadows.
    display::Container& servercode_front_layer;  ///< Keys and the cancel button.
    display::MeshBatch& sid_batch;               ///< The typed digits and the caret.
    const core::GameState& state;
    const core::FrameClock& clock;
    const core::Layout& screen;
    const Layout& layout;
    ServerChoices& servers;
    ServerListScreen& list;
  };
  /// Wires itself into `links.list`: the list asks whether the keypad is open and opens it.
  ServerCodePad(const Links& links, const ServerCodePadTextures& textures);
  ServerCodePad(const ServerCodePad&) = delete;
  ServerCodePad& operator=(const ServerCodePad&) = delete;

  // Creation at the end of start-up, each at its place in the order of the screens.
  /// The backdrop.
  void createBackdrop();
  /// The typed-digit images and the ten keys, disabled.
  void createKeys();
  /// The cancel button, disabled.
  void createCancelButton();

  /// showServercode: opens the keypad over the open list.
  void showServercode();
  /// hideServercode: starts closing it.
  void hideServercode();
  /// Types the digit `d` (0 to 9).
  void enterServercodeDigit(int d);

  // Layout steps.
  /// Step 15: the backdrop over the screen and 32 units beyond every edge.
  void placeBackdrop();
  /// Step 16: the cancel button at the bottom right.
  void placeCancelButton();

  /// The keypad fade.
  void stepFade();
  /// The typed code's display, its shake and the delayed choice of a matched server.
  void stepCode();

  static constexpr int server_id_digit_count = 4;

  bool servercode_shown = false;          ///< Open, also while fading out.
  bool hiding_servercode = false;         ///< Fading out.
  double svcoa = 0;                       ///< The keypad's fade amount, 0..1.
  std::vector<int> svcods;                ///< The typed digits in order, 0..9, at most 4.
  bool checking_sid = false;              ///< A typed code matched and waits to be applied.
  double started_checking_sid_mtm = 0;    ///< When it matched, ms.
  net::ServerPtr nso;                     ///< The matched entry.
  bool entered_valid_servercode = false;  ///< A code matched; cleared once the keypad is gone.
  bool svcshk = false;                    ///< A code that matched nothing shakes.
  double svcshkv = 0;                     ///< The shake's progress, 0..1.
  double svcba = 0;                       ///< The caret's blink phase, radians.
  double svcbaa = 0;                      ///< The caret's visibility, 0..1.
  double svcdx = kFirstSlot;              ///< x of the first typed digit, batch units.
  double svcbx = kFirstSlot;              ///< x of the caret, batch units.
  std::array<std::shared_ptr<Button>, 10> svcbtns;         ///< The keys by digit.
  std::array<std::shared_ptr<display::Image>, 10> svdiis;  ///< Typed-digit images by value.
  std::shared_ptr<display::Image> svdb_ii;                 ///< The caret's image.
  std::shared_ptr<display::Image> svcbg_ii;                ///< The backdrop.
  std::shared_ptr<Button> servercodecancelbtn;

  static constexpr double kFirstSlot = -27;  ///< svcdsx: x of the first digit slot.

 private:
  void clearDigits();
  [[nodiscard]] bool typing() const;

  Links links_;
  ServerCodePadTextures textures_;
};

}  // namespace ui
