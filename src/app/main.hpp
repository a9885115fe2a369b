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
#include "net/connection.hpp"
#include "net/decoder.hpp"
#include "net/game_records.hpp"
#include "net/name_filter.hpp"
#include "net/remote_files.hpp"
#include "net/server_list.hpp"
#include "net/service.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/download.hpp"
#include "platform/files.hpp"
#include "platform/socket.hpp"
#include "platform/sound.hpp"
#include "platform/stage.hpp"
#include "platform/store.hpp"
#include "platform/system.hpp"
#include "platform/timers.hpp"
#include "platform/trace.hpp"
#include "skins/wardrobe.hpp"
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
  void registerStartupTextures();
  void finishRootCreated();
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
  std::vector<std::string> main_debug_strs;       ///< The entry's debug lines.
  double stmtm = 0;                               ///< How long the first half of start-up took, ms.
  double rstm = 0;                                ///< How long the display tree took, ms.
  double pttm = 0;                                ///< How long registering the textures took, ms.
};

}  // namespace app
