#pragma once

#include <memory>
#include <string>
#include <vector>

#include "atlas/asset_folder.hpp"
#include "atlas/display_layers.hpp"
#include "atlas/startup_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "audio/boost_loop.hpp"
#include "audio/music.hpp"
#include "audio/sound_effects.hpp"
#include "audio/sound_files.hpp"
#include "core/bots.hpp"
#include "core/build.hpp"
#include "core/debug_lines.hpp"
#include "core/frame_clock.hpp"
#include "core/frame_trace.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/lifecycle.hpp"
#include "core/motion.hpp"
#include "core/offline_game.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/words.hpp"
#include "core/world.hpp"
#include "display/node.hpp"
#include "display/renderer.hpp"
#include "input/controls.hpp"
#include "input/fingers.hpp"
#include "input/screenshots.hpp"
#include "input/touch_regions.hpp"
#include "input/touches.hpp"
#include "net/connection.hpp"
#include "net/decoder.hpp"
#include "net/game_records.hpp"
#include "net/name_filter.hpp"
#include "net/remote_files.hpp"
#include "net/server_list.hpp"
#include "net/service.hpp"
#include "paint/font.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/download.hpp"
#include "platform/files.hpp"
#include "platform/rating.hpp"
#include "platform/socket.hpp"
#include "platform/sound.hpp"
#include "platform/stage.hpp"
#include "platform/store.hpp"
#include "platform/system.hpp"
#include "platform/timers.hpp"
#include "platform/trace.hpp"
#include "render/arrow_pointer.hpp"
#include "render/backgrounds.hpp"
#include "render/bitmap_text.hpp"
#include "render/border_ring.hpp"
#include "render/camera.hpp"
#include "render/control_images.hpp"
#include "render/food_drawing.hpp"
#include "render/hud.hpp"
#include "render/leaderboard.hpp"
#include "render/minimap.hpp"
#include "render/segment_walk.hpp"
#include "render/snake_drawing.hpp"
#include "render/world_images.hpp"
#include "render/world_renderer.hpp"
#include "skins/wardrobe.hpp"
#include "ui/app_lifecycle.hpp"
#include "ui/button.hpp"
#include "ui/final_scores.hpp"
#include "ui/keyboard/keyboard.hpp"
#include "ui/keyboard/nickname_box.hpp"
#include "ui/layout.hpp"
#include "ui/mascot/bubbles.hpp"
#include "ui/mascot/mascot.hpp"
#include "ui/mascot/trash.hpp"
#include "ui/menu/extra_button.hpp"
#include "ui/menu/learn_button.hpp"
#include "ui/menu/main_menu.hpp"
#include "ui/menu/message_lines.hpp"
#include "ui/servers/server_choices.hpp"
#include "ui/servers/server_code_pad.hpp"
#include "ui/servers/server_list_screen.hpp"
#include "ui/settings/settings_panel.hpp"
#include "ui/skin/accessory_picker.hpp"
#include "ui/skin/skin_builder.hpp"
#include "ui/skin/skin_carousel.hpp"
#include "ui/skin/skin_screen.hpp"
#include "ui/skin/skin_state.hpp"
#include "ui/start_up.hpp"
#include "zembo/random.hpp"

namespace app {

/// What the app runs on: the platform's services, all of which outlive `Main`.
struct Host {
  platform::Stage& stage;
  const platform::Clock& clock;
  platform::Timers& timers;
  platform::Store* store;  ///< Null when the store could not be opened.
  platform::Trace& trace;
  platform::System& system;
  platform::Files& files;
  platform::Device* device;  ///< Null when the device extension is not supported.
  platform::SoundDevice& sound;
  platform::Sockets& sockets;
  platform::Downloader& downloader;
  /// Where the online service is; without a web host only the offline game can be played.
  const net::ServiceSettings& service;
  platform::Rating* rating = nullptr;  ///< Null where the app store's rating is not available.
};

/// What the app entry may hang on the game at fixed points; each does nothing until replaced.
/// With adverts off (always, in this build) none of them has a visible effect.
struct HostHooks {
  std::function<void()> ready = [] {};         ///< First thing once the display root exists.
  std::function<void()> external_oef = [] {};  ///< Every frame that is not paused.
  std::function<void()> showAd = [] {};  ///< Once per ended game, on the way back to the menu.
  /// The advert units of the initial data, once their list passes its check.
  std::function<void(const std::vector<std::string>&)> gamtd = [](const std::vector<std::string>&) {
  };
  /// The initial data gives a non-zero advert frequency.
  std::function<void()> loadFirstInterstitial = [] {};
};

/// The one central object. It owns every component as a member, wires their callbacks in one
/// place and keeps the operations that span components: both halves of start-up and the frame.
/// It is made, used and destroyed with the window's GL context current.
class Main {
 public:
  /// The first half of start-up. `debug_lines` are the entry's lines for the debug display.
  Main(const Host& host, const core::BuildFlags& flags, std::vector<std::string> debug_lines,
       std::uint64_t seed);
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  /// The second half of start-up, once the stage has its first real size. Throws
  /// std::runtime_error with one line when the textures cannot be made.
  void rootCreated();
  /// oef: one frame, its steps in their order.
  void oef();
  /// Draws the display tree into the window's framebuffer.
  void draw();

  /// True once the second half of start-up has run.
  [[nodiscard]] bool built() const { return built_game; }

  /// Flushes the settings store now (the app is left or closed).
  void flushSettings();
  /// The app went to the background.
  void deactivate();
  /// The app came back to the front.
  void activate();

 private:
  void wireCallbacks();
  void wireInput();
  void wireLayout();
  void wireStartUp();
  void wireMenu();
  void wireNet();
  void wireScreens();
  void makeSkinScreens();
  void wireSkinScreens();
  void makeSettingsAndNickname();
  void wireSettingsAndNickname();
  void applyPreferences(const core::Preferences& stored);
  void setStoredBackground(const platform::StoreValue& bgn);
  /// The world background and the border ring's texture, which no menu shows: made in the
  /// second frame, so that the first menu frame waits for neither.
  void makeHiddenScene();
  /// setMapOnTopOrNot, and the HUD told where the minimap now stands.
  void placeMapOnTopOrNot();
  void replayLearnSteps(const std::vector<net::LearnStep>& steps);
  void setMinimapSize(int size, bool forced);
  void showTwoTeams(bool two_teams);
  void makeTeamBars();
  void placeScoreBars();
  void restorePlayersBackground();
  void showMinimapLayers();
  void placeMinimap();
  void redraw();
  /// Draws the render textures that the frame's steps changed: the mascot's and the border
  /// ring's. They wait for a frame that is drawn, so that a frame that is not costs nothing.
  void drawTargets();
  void registerStartupTextures();
  void finishTextures();
  void makeScreens();
  void handleFinalScores();
  void gameStarted(const gaim::Snake& own);
  void hideLeaderboard();
  void drawDebugLines();
  void drawFoods();
  void stepMenus();
  void stepPanelFades();
  void writeSheetImage(const std::string& file_name, const paint::Bitmap& image);

  Host host_;
  core::BuildFlags flags_;

 public:
  // The components, in the order they are made.
  zembo::Random random;
  core::DebugLines debug_lines;
  core::Tables tables;
  core::Words words;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  core::DeviceValues device_values;
  skins::Wardrobe wardrobe;
  core::World world;
  core::FrameClock frame_clock;
  core::Settings settings;
  core::Lifecycle lifecycle;
  core::Bots bots;
  core::OfflineGame offline_game;
  core::Motion motion;
  core::Steering steering;
  core::FrameTrace frame_trace;
  audio::SoundFiles sound_files;
  audio::BoostLoop boost_loop;
  audio::Music music;
  audio::SoundEffects sound_effects;
  net::Options options;
  net::NameFilter name_filter;
  net::Leaderboard leaderboard;
  net::Minimap minimap;
  net::Teams teams;
  net::Decoder decoder;
  net::ServerList server_list;
  net::Connection connection;
  net::RemoteFiles remote_files;

  display::Renderer renderer;
  core::Layout layout;
  atlas::AssetFolder assets;
  atlas::TextureSheets sheets;
  atlas::StartupTextures startup;
  std::shared_ptr<display::Container> starfield;  ///< The root of the display tree.
  std::optional<atlas::DisplayLayers> layers;     ///< Made when the root exists.
  bool masks_are_broken = false;                  ///< This GPU does not clip by stencil masks.
  bool built_game = false;                        ///< The second half of start-up has run.
  int frames_until_hidden_scene = 0;              ///< Till makeHiddenScene; 0 once it ran.
  platform::StoreValue stored_bgn;                ///< The stored background, kept till then.
  bool drawing_stopped = false;                   ///< The app is in the background.
  HostHooks hooks;                                ///< The entry's hooks.
  std::vector<std::string> main_debug_strs;       ///< The entry's debug lines.

  // Input and the screens' framework, made with Main.
  input::Controls controls;
  input::TouchRegions touch_regions;
  input::Fingers fingers;
  input::Touches touches;
  ui::Layout screen_layout;  ///< The layout pass; `layout` holds the values it shares.
  ui::Buttons buttons;
  ui::StartUp start_up;
  ui::NetServerChoices server_choices;  ///< What the server screens see of the server list.
  ui::SkinState skin_state;             ///< What the skin screen's parts share.

  // Made once the texture sheets are finished (the first step of the end of start-up).
  std::optional<render::WorldImages> world_images;
  std::optional<render::BitmapText> text;
  render::PointerValues pointer;  ///< The fingers' pointer values, copied for each redraw.
  std::optional<render::Camera> camera;
  std::optional<render::ArrowPointer> arrow;
  std::optional<render::FoodDrawing> food_drawing;
  std::optional<render::SnakeDrawing> snake_drawing;
  std::optional<render::BorderRing> border;
  const display::Node* border_pieces = nullptr;  ///< The ring's batch, waiting to be drawn.
  std::optional<render::SegmentWalk> walk;
  std::optional<render::WorldRenderer> world_renderer;
  std::optional<render::Backgrounds> backgrounds;
  std::optional<paint::Font> caption_font;  ///< "Nunito Bold", for the minimap's server caption.
  render::SafeArea safe_area;               ///< The layout's insets, for the in-game texts.
  std::optional<render::Hud> hud;  ///< Made when the screens are created, in drawing order.
  std::optional<render::ControlImages> control_images;  ///< Show `controls`, above the HUD.
  std::optional<render::Leaderboard> board;             ///< Draws the rows into the HUD's batches.
  std::optional<render::Minimap> minimap_view;          ///< The overlay that shows `minimap`.
  std::optional<input::Screenshots> screenshots;
  std::optional<ui::FinalScores> final_scores;
  std::optional<ui::MainMenu> menu;
  std::optional<ui::MessageLines> lines;
  std::optional<ui::LearnButton> learn;
  std::optional<ui::ExtraButton> extra;
  net::LearnButtonValues
      learn_values;  ///< What the main-menu data's records left the learn button.
  std::optional<ui::Bubbles> bubbles;
  std::optional<ui::Mascot> mascot;
  std::optional<ui::Trash> trash;
  std::optional<ui::ServerListScreen> servers_screen;
  std::optional<ui::ServerCodePad> code_pad;
  std::optional<ui::SettingsPanel> settings_panel;
  std::optional<ui::NicknameBox> nickname_box;
  std::optional<ui::Keyboard> keyboard;
  std::optional<ui::AppLifecycle> app_lifecycle;  ///< Going to the background and back.
  // Made when the screens are created: the builder starts in the stored mode.
  std::optional<ui::SkinCarousel> skin_carousel;
  std::optional<ui::SkinBuilder> skin_builder;
  std::optional<ui::AccessoryPicker> accessory_picker;
  std::optional<ui::SkinScreen> skin_screen;
  double stmtm = 0;  ///< How long the first half of start-up took, ms.
  double rstm = 0;   ///< How long the display tree took, ms.
  double pttm = 0;   ///< How long registering the textures took, ms.
};

}  // namespace app
