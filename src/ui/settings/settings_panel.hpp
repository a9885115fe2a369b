#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/build.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/world.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "input/controls.hpp"
#include "platform/clock.hpp"
#include "platform/system.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"
#include "ui/checkbox.hpp"
#include "ui/layout.hpp"
#include "ui/settings/settings_words.hpp"
#include "ui/text_button.hpp"

namespace ui {

/// The pictures of the settings panel.
struct SettingsPanelTextures {
  display::Texture sbg_t;                   ///< The opaque backdrop.
  display::Texture cmb_t, cmbsh_t, cmbh_t;  ///< Control-mode button, its shadow, its highlight.
  display::Texture arrowmode_t, classicmode_t, joystickmode_t;
  display::Texture uis_t, uissh_t, uisetting_h_t;  ///< Boost-side button, shadow, highlight.
  display::Texture boostsetting_t, boostsettingboost_t, boostsettingjoystick_t;
  CheckboxTextures checkbox;
  display::Texture phone_icon_t;
  display::Texture orientation_t, spinscreen_t, icon_pj_t, happylock_t;
  display::Texture audiospeaker_t, audiowaves_t, music_t, a_none_t;
  display::Texture pvp_t;  ///< The privacy button (Android).
};

/// The settings panel: a full-screen overlay over the main menu with the control modes, the
/// boost side, nine switches, sound, music, the orientation button and its note, the portrait
/// notice and the privacy link. Every control applies and stores its setting the moment it is
/// used. Its frame steps: stepFade (after the skin screen's fade) and stepFlip (while playing,
/// after the menu-to-game blend).
class SettingsPanel {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& settings_layer;
    display::Container& bg_layer;     ///< The backdrop.
    display::Container& back_layer;   ///< Button shadows.
    display::Container& front_layer;  ///< Buttons, highlights, notice.
    display::Container& text_layer;   ///< Checkbox labels, the lock note.
    core::Preferences& prefs;
    core::Settings& settings;
    const core::GameState& state;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    const core::Tables& tables;
    const core::Layout& screen;
    Layout& layout;  ///< notch_size, orv, fc_dist, the orientation logic, repositionControls.
    input::Controls& controls;
    core::World& world;
    const core::DeviceValues& device_values;
    render::BitmapText& text;
    platform::System& system;
    const std::string& web_host;  ///< "https://host[:port]", or empty without a service.
  };
  SettingsPanel(const Links& links, const SettingsPanelTextures& textures,
                const core::BuildFlags& flags, const std::string& lang);
  SettingsPanel(const SettingsPanel&) = delete;
  SettingsPanel& operator=(const SettingsPanel&) = delete;

  // Creation at the end of start-up, each at its place in the order of the screens.
  /// The backdrop, the three control-mode buttons and their highlight.
  void createBackdropAndModes();
  /// The privacy button (Android), the two boost-side buttons and their highlight.
  void createBoostSides();
  /// The portrait notice.
  void createNotice();
  /// The nine switches, from the last row to the first (the main menu makes save-nickname,
  /// the row below them, just before).
  void createCheckboxes();
  /// The orientation button and its note, the sound and the music buttons.
  void createOrientationAndSound();
  /// The " OK " button, a white-labelled pill on the panel's layer.
  void createOkButton();
  /// The switches go on the panel's layers, once the nickname box exists.
  void putCheckboxesOnLayers();

  /// The settings button's click: opens the panel unless a game, a death, the pause or the
  /// panel itself is in the way.
  void open();
  /// The " OK " button's click: the fade-out starts and the main menu is released.
  void close();

  /// reorientSettings: lays the panel out for the current orientation.
  void reorientSettings();
  /// The layout's step 12: the privacy button in the bottom-right corner.
  void placePrivacyButton();
  /// The layout's step 15: the backdrop over the whole screen and 32 units beyond.
  void placeBackdrop();
  /// The note under the orientation button, locked or automatic.
  void setLockRotationText(bool locked);
  void repositionLockRotationText();
  /// The orientation button's look: the lock alone, or the mascot and the spinning screen.
  void setLockLook(bool locked);

  // The setters that apply a setting.
  void setHighQuality(bool on);
  void setMapOnTopOrNot();
  void setSoundEnabled(bool on) { links_.prefs.sound_enabled = on; }
  void setMusicEnabled(bool on) { links_.prefs.music_enabled = on; }
  void setDoubleTapBoostEnabled(bool on) { links_.prefs.double_tap_boost_enabled = on; }

  /// The panel's fade and its highlights' pulse.
  void stepFade();
  /// While playing: the boost button and joystick slide to the chosen side.
  void stepFlip();

  // What the other components do; Main wires them.
  std::function<void()> on_disable_main_menu = [] {};
  std::function<void()> on_enable_main_menu = [] {};
  std::function<void()> on_zoom_scales = [] {};       ///< grsz.
  std::function<void()> on_repaint_minimap = [] {};   ///< repaintMinimapBackground.
  std::function<void()> on_own_rank_redraw = [] {};   ///< wumsts.
  std::function<void()> on_start_menu_music = [] {};  ///< startMenuMusic.
  std::function<void()> on_stop_menu_music = [] {};   ///< stopMenuMusic.
  /// makeTextBtn: a white-labelled pill button, made and on `layer`.
  std::function<std::shared_ptr<Button>(display::Container& layer, const std::string& label)>
      make_text_button =
          [](display::Container&, const std::string&) { return std::shared_ptr<Button>(); };

  /// One switch of the panel with the preference it shows and the key it is stored under.
  struct Switch {
    std::optional<Checkbox> box;
    bool core::Preferences::*flag = nullptr;
    const char* key = "";
    bool exists_in_portrait = true;
  };
  enum SwitchRow {
    kNames,
    kFadeName,
    kQuality,
    kWiggle,
    kMapTop,
    kDoubleTap,
    kLookAhead,
    kNewMusic,
    kNewSounds,
    kSwitchCount
  };

  bool settings_shown = false;      ///< Open, from the opening click to the end of the fade-out.
  bool hiding_settings = false;     ///< Fading out.
  double settings_shown_at_tm = 0;  ///< When it opened, ms.
  double stgsa = 0;                 ///< The panel's alpha, 0..1.
  double cmbhfr = 0;                ///< Phase of the highlights' pulse, radians.
  double settings_ofy = 0;          ///< The switches' column shift, logical units.

  std::shared_ptr<display::Image> sbg_ii;
  std::array<std::shared_ptr<Button>, 3> mode_btns;        ///< Arrow, classic, joystick.
  static constexpr std::array<int, 3> kModes = {2, 1, 3};  ///< The mode of each of them.
  std::shared_ptr<display::Image> cmbh_ii;
  std::shared_ptr<Button> pvpbtn;  ///< Android only.
  std::shared_ptr<Button> boostleftbtn, boostrightbtn;
  std::shared_ptr<display::Image> boostside_h_ii;
  std::shared_ptr<display::Container> orientation_notice_mc;
  std::array<Switch, kSwitchCount> settings_chks;
  std::shared_ptr<Button> orientationbtn;
  std::shared_ptr<display::Container> ttr_txh;  ///< The lock note.
  render::TextLayout ttr_txo;
  std::shared_ptr<Button> soundbtn, musicbtn;
  std::shared_ptr<Button> settingsokbtn;
  std::shared_ptr<TextButtonParts> settingsok_parts;  ///< What the OK pill keeps.

  static constexpr double settings_ofx = 53;  ///< Logical units.
  static constexpr double settings_gap = 18;  ///< Logical units.
  static constexpr double kFadeTicks = 20;

 private:
  std::shared_ptr<Button> makeModeButton(int mode, const display::Texture& picture,
                                         const std::string& label, double sy);
  std::shared_ptr<Button> makeBoostSide(bool left);
  void makeSwitch(SwitchRow row);
  void chooseMode(int mode);
  void showBoostSides(bool on);
  void chooseSide(bool left);
  void toggleSwitch(SwitchRow row);
  void toggleSound();
  void toggleMusic();
  void openPrivacyPage();
  [[nodiscard]] bool acceptsClicks() const { return settings_shown && !hiding_settings; }
  void setSwitchShown(SwitchRow row, bool on);
  void placeShadowed(Button& button, double x, double y, double shadow_lift);
  void placeHolder(Button& button, double x, double y);
  [[nodiscard]] static bool onlyShown(const Switch& s, bool portrait);

  Links links_;
  SettingsPanelTextures textures_;
  core::BuildFlags flags_;
  SettingsWords words_;
  std::shared_ptr<display::Image> boost_icons_[2][2];  // [left, right][boost, joystick]
  std::shared_ptr<display::Image> orientation_spin_, orientation_pj_, orientation_lock_;
  std::shared_ptr<display::Image> sound_cross_, music_cross_;
};

}  // namespace ui
