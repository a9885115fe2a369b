#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/build.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/offline_game.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"
#include "ui/checkbox.hpp"
#include "ui/layout.hpp"

namespace ui {

/// The pictures of the main menu's own elements.
struct MainMenuTextures {
  display::Texture lbg_t;  ///< The backdrop's gradient.
  display::Texture playonline_t;
  display::Texture playoffline_t;
  display::Texture ulmorabtn_t;
  display::Texture garvobtn_t;
  display::Texture changeskin_t;
  display::Texture chooseserver_t;
  display::Texture settings_t;
  display::Texture connect_spinner_t;
  CheckboxTextures checkbox;
};

/// The main menu: backdrop, the Play online and Play offline buttons, the two team buttons,
/// Change skin, Choose server, Settings, the save-nickname checkbox and the connect spinner, all
/// in the menu layer; locking and releasing the menu; the start of online and offline play; and
/// its frame steps: stepAnimations (the menu animations), stepTeamFade (after the nickname box)
/// and stepSpinner (after the blends).
class MainMenu {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& login_layer;
    core::GameState& state;
    core::Preferences& prefs;
    core::Settings& settings;
    const core::FrameClock& clock;
    const core::Layout& screen;
    const Layout& layout;
    core::OfflineGame& offline_game;
    render::BitmapText& text;
  };
  MainMenu(const Links& links, const MainMenuTextures& textures, const core::BuildFlags& flags,
           const std::string& lang);
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  // Creation, at the end of start-up, each at its place in the order of the screens.
  /// Backdrop, the mascot's and the message lines' layers, the final scores, both Play buttons.
  void createMenu(const std::shared_ptr<display::Node>& final_text_batch);
  /// The two team buttons, hidden and disabled.
  void createTeamButtons();
  /// Change skin.
  void createSkinButton();
  /// Choose server.
  void createServerButton();
  /// The save-nickname checkbox, disabled (the nickname box enables it while it has focus).
  void createSaveNickCheckbox();
  /// Settings.
  void createSettingsButton();
  /// The connect spinner, hidden; and, once the nickname box exists, the checkbox on the layer.
  void createConnectSpinner();
  void putSaveNickOnLayer();
  /// Adds the spinner to the menu layer last, above everything else.
  void putSpinnerOnTop();

  /// Locks the menu: every menu button disabled, every speech bubble ended.
  void disableMainMenu();
  /// Releases it: its buttons enabled (the team buttons while offered), message lines rewound.
  /// Does nothing while a panel holds the menu (see `panel_over_menu`): its own closing
  /// releases the menu.
  void enableMainMenu();
  /// Play online and both team buttons: the play request that the connection driver acts on.
  void tryToStartPlaying();
  /// Play offline.
  void playOffline();
  /// The two-team option is offered (a cluster answered in time). Shown at once on the idle
  /// menu; an offer that comes while a game is wanted or runs, or under a panel, shows when the
  /// menu is released.
  void offerTeams();
  /// A game ended (or, with `game_ended` false, the skin screen closed): the menu layer returns
  /// invisible, the spinner hides, the menu is enabled.
  void menuRestored(bool game_ended = true);
  /// Each frame of a blend between menu and game view.
  void blend(double jcfr, bool returning);

  // Layout steps.
  /// Step 12: the change-skin button.
  void placeCorners();
  /// Step 15: the play, team, settings and server buttons.
  void placeButtons();
  /// Step 17: the backdrop over the whole screen.
  void placeBackdrop();
  /// Where the nickname box rests while it has no focus, logical units.
  [[nodiscard]] double nickRestY() const;

  // Frame steps.
  void stepAnimations();
  void stepTeamFade();
  void stepSpinner();

  // What the other screens do; Main wires them.
  std::function<bool()> settings_shown = [] { return false; };
  std::function<bool()> servers_shown = [] { return false; };
  /// The settings panel or the server list is up and not fading out. It locked the menu as it
  /// opened, and the menu under it stays locked whatever ends meanwhile (a game, a play
  /// request, the nickname's editing), or a tap on the panel would reach a menu button.
  std::function<bool()> panel_over_menu = [] { return false; };
  std::function<std::string()> nick_txs = [] { return std::string(); };
  std::function<void()> on_clear_focus = [] {};   ///< The stage's keyboard focus is cleared.
  std::function<void()> on_end_bubbles = [] {};   ///< endBubbles.
  std::function<void()> on_rewind_lines = [] {};  ///< The message lines' rewind.
  /// The learn and extra buttons follow the menu's lock (true) and release (false).
  std::function<void(bool locked)> on_lock_extras = [](bool) {};
  /// The menu came back; after a game (true) the learn button's withdrawal ends too.
  std::function<void(bool game_ended)> on_extras_restored = [](bool) {};
  std::function<void()> on_open_skin_screen = [] {};
  std::function<void()> on_open_servers = [] {};
  std::function<void()> on_open_settings = [] {};
  std::function<void(bool on)> on_save_nick = [](bool) {};  ///< setSaveNick.
  /// A play button chose the team of the next connection (0 none, 1 Garvo, 2 Ulmora).
  std::function<void(int team)> on_want_team = [](int) {};
  /// Whether the two-team option has been offered, also while a game was wanted or ran (the
  /// server list decides it; an offer then reaches no one until the menu is enabled again).
  std::function<bool()> team_offered = [] { return false; };

  std::shared_ptr<display::Image> lbg_ii;
  std::shared_ptr<display::Container> pj_layer;          ///< The mascot's layer.
  std::shared_ptr<display::Container> scrolltext_layer;  ///< The message lines' layer.
  std::shared_ptr<display::Container> st_lh;             ///< Holder of the four lines.
  std::shared_ptr<Button> playbtn;
  std::shared_ptr<Button> offlinebtn;
  std::shared_ptr<Button> ulmorabtn;  ///< Team 2.
  std::shared_ptr<Button> garvobtn;   ///< Team 1.
  std::shared_ptr<Button> skinbtn;
  std::shared_ptr<Button> serverbtn;
  std::shared_ptr<Button> settingsbtn;
  std::optional<Checkbox> savenickbtn;
  std::shared_ptr<display::Image> connect_spinner_ii;

  int want_team = 0;                    ///< Team of the next connection: 0 none, 1 Garvo, 2 Ulmora.
  bool team_mode_option_shown = false;  ///< The two-team option is offered (never withdrawn).
  bool team_offer_waiting = false;      ///< Offered while a game was wanted or ran.
  double team_mode_a = 1;               ///< The team buttons' fade-in, 0..1.
  double cspa = 0;                      ///< The connect spinner's fade-in, 0..1.

  static constexpr double kButtonScale = 0.5;
  static constexpr double kTeamScale = 0.45;

 private:
  std::shared_ptr<Button> makeButton(const display::Texture& texture, double scale,
                                     double touch_padding);
  void showTeamButtons();
  void placeTeamButtons();
  [[nodiscard]] bool menuPressAllowed() const;

  Links links_;
  MainMenuTextures textures_;
  core::BuildFlags flags_;
  std::string lang_;
};

}  // namespace ui
