#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bots.hpp"
#include "core/build.hpp"
#include "core/debug_lines.hpp"
#include "core/frame_clock.hpp"
#include "core/frame_trace.hpp"
#include "core/game_state.hpp"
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
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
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
};

/// The one central object. It owns every component as a member, wires their callbacks in one
/// place and keeps the operations that span components: both halves of start-up and the frame.
class Main {
 public:
  /// The first half of start-up. `debug_lines` are the entry's lines for the debug display.
  Main(const Host& host, const core::BuildFlags& flags, std::vector<std::string> debug_lines,
       std::uint64_t seed);
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  /// The second half of start-up, once the stage has its first real size.
  void rootCreated();
  /// oef: one frame, its steps in their order.
  void oef();

  /// The root of the display tree that the renderer draws.
  [[nodiscard]] const display::Container& root() const { return *starfield; }
  /// True once the second half of start-up has run.
  [[nodiscard]] bool built() const { return built_game; }

  /// Flushes the settings store now (the app is left or closed).
  void flushSettings();

 private:
  void wireCallbacks();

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

  std::shared_ptr<display::Container> starfield;  ///< The root of the display tree.
  bool built_game = false;                        ///< The second half of start-up has run.
  std::vector<std::string> main_debug_strs;       ///< The entry's debug lines.
  double stmtm = 0;                               ///< How long the first half of start-up took, ms.
};

}  // namespace app
