#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/servers/server_choices.hpp"

namespace ui {

/// The pictures of the server list.
struct ServerListScreenTextures {
  display::Texture svbg_t;     ///< The backdrop, stretched over the screen.
  display::Texture svab_t;     ///< Face of a server button, 217 x 116.
  display::Texture svabsh_t;   ///< Its blurred shadow, 297 x 196.
  display::Texture svabh_t;    ///< The highlight, 285 x 184, drawn additively.
  display::Texture pingbar_t;  ///< White, 32 x 64: stretched and tinted into the ping bars.
  display::Texture svesi_t;    ///< The enter-code button.
  display::Texture svesish_t;  ///< Its shadow, a third of full size.
  display::Texture svcx_t;     ///< The close button, an X.
  display::Texture svcxsh_t;   ///< Its shadow, a third of full size.
};

/// How the grid of server buttons fits the screen.
struct ServerGridFit {
  double scale = 0.8;  ///< svabsc.
  int columns = 1;     ///< At least one, however narrow the screen.
  int rows = 1;        ///< One more than the filled rows when the count fills its last row.
};
/// Fits `shown` buttons into `mww` of width and `thh` of height, logical units.
[[nodiscard]] ServerGridFit fitServerButtons(int shown, double mww, double thh);

/// How a ping looks: its class 0 (best) to 4, the fraction within the class and the colour.
struct PingLook {
  int k = 4;
  double v = 0;
  std::uint32_t colour = 0xFF4040;
};
/// The look of `ptm` (ms); the first shown button never looks worse than pale green at its end.
[[nodiscard]] PingLook pingLook(double ptm, bool first);

/// The server list: a full-screen panel of server buttons, ordered by ping, with an enter-code
/// button and a close button. Its frame step: stepFade, after the settings panel's fade.
class ServerListScreen {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& servers_layer;        ///< The panel, hidden while closed.
    display::Container& servers_back_layer;   ///< Backdrop and shadows.
    display::Container& servers_front_layer;  ///< Buttons and highlight.
    core::GameState& state;
    const core::FrameClock& clock;
    const core::Layout& screen;
    const Layout& layout;
    render::BitmapText& text;
    ServerChoices& servers;
  };
  ServerListScreen(const Links& links, const ServerListScreenTextures& textures);
  ServerListScreen(const ServerListScreen&) = delete;
  ServerListScreen& operator=(const ServerListScreen&) = delete;

  // Creation at the end of start-up, each at its place in the order of the screens.
  /// The backdrop.
  void createBackdrop();
  /// The enter-code and close buttons, disabled.
  void createButtons();

  /// showServers: opens the list over the main menu (the Choose-server button).
  void showServers();
  /// regenerateServerButtons: builds the grid anew.
  void regenerateServerButtons();
  /// Places the enter-code and close buttons.
  void repositionEnterServerIDBtn();
  void disableServerButtons();
  /// Starts closing the list; `now` finishes at once.
  void hideServers(bool now);
  void hideServersFinalStep();
  /// Kills every server button and takes the highlight off its layer.
  void killServerButtons();
  /// Every later online game connects to `entry`; nothing for none.
  void chooseServer(const net::ServerPtr& entry);
  /// The enter-code and close buttons and every server button, enabled or disabled together.
  void setButtonsEnabled(bool on);

  // Layout steps.
  /// Step 15: the backdrop over the screen and 32 units beyond every edge.
  void placeBackdrop();
  /// Step 17: the grid, rebuilt while the list is open and not closing.
  void placeGrid();

  /// The list fade and the highlight's pulse.
  void stepFade();

  // What other screens do; Main wires them.
  std::function<bool()> settings_shown = [] { return false; };
  std::function<bool()> servercode_shown = [] { return false; };  ///< Set by the keypad.
  std::function<void()> on_show_servercode = [] {};               ///< The enter-code button.
  std::function<void()> on_disable_main_menu = [] {};
  std::function<void()> on_enable_main_menu = [] {};

  bool servers_shown = false;                    ///< Open, also while fading out.
  bool hiding_servers = false;                   ///< Fading out.
  double servers_shown_at_tm = 0;                ///< When last opened, ms.
  double svoa = 0;                               ///< The list's fade amount, 0..1.
  std::vector<std::shared_ptr<Button>> svabtns;  ///< The server buttons, in grid order.
  std::vector<net::ServerPtr> svabtn_entries;    ///< Their entries, index by index.
  double svabsc = 0.5;                           ///< The grid's scale.
  double svab_right_x = 100;  ///< Right edge of the rightmost server button, logical units.
  int csid = -1;              ///< The highlighted server's id, -1 none.
  std::shared_ptr<display::Image> svabh_ii;  ///< The highlight.
  double svabhfr = 0;                        ///< The highlight's pulse phase, radians.
  std::shared_ptr<display::Image> svbg_ii;   ///< The backdrop.
  std::shared_ptr<Button> servercodebtn;     ///< Enter code.
  std::shared_ptr<Button> servercancelxbtn;  ///< Close.

 private:
  std::shared_ptr<Button> makeServerButton(const net::ServerPtr& entry, double x, double y,
                                           double s, bool first);
  void drawPingBars(display::Container& holder, const PingLook& look) const;
  [[nodiscard]] bool highlightShown() const;
  [[nodiscard]] bool upright() const;

  Links links_;
  ServerListScreenTextures textures_;
};

}  // namespace ui
