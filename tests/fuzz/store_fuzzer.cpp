// The store file as start-up finds it: the JSON store's reader over a file of these bytes, then
// the settings' reads of every key the game knows and every key the file holds, start-up's
// reading of the stored values and preferences, the offline start that dresses the own snake
// from the stored skin, the login that sends it, and a write that must read back.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/bot_names.hpp"
#include "core/bots.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/motion.hpp"
#include "core/offline_game.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "game_rig.hpp"
#include "platform/desktop/json_store.hpp"
#include "skins/custom_skin.hpp"
#include "skins/presets.hpp"
#include "skins/wardrobe.hpp"
#include "support/platform/fake_clock.hpp"
#include "ui/start_up.hpp"
#include "zembo/random.hpp"

namespace {

namespace fs = std::filesystem;

// The keys the game reads and writes.
constexpr const char* kKnownKeys[] = {"show_player_names",
                                      "fade_my_name",
                                      "high_quality",
                                      "wiggling_food",
                                      "map_top_left",
                                      "double_tap_boost",
                                      "new_music",
                                      "new_sounds",
                                      "sound_enabled",
                                      "music_enabled2",
                                      "look_ahead",
                                      "save_nick",
                                      "flipped_controls",
                                      "control_mode_b",
                                      "force_orv",
                                      "bgn",
                                      "nick",
                                      "snakercv",
                                      "want_custom_skin",
                                      "custom_skin2",
                                      "custom_skin",
                                      "build_skin_type",
                                      "cosmetic",
                                      "best_score",
                                      "best_boops",
                                      "rated",
                                      "stgalertdone",
                                      "did_rate_prompt"};

/// A folder of this process's own for the store file, made once.
const fs::path& folder() {
  static const fs::path made = [] {
    std::string pattern = (fs::temp_directory_path() / "noodleboop-store-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return made;
}

void readEveryWay(const core::Settings& settings, const std::string& key) {
  (void)settings.getSo(key);
  (void)settings.text(key);
  (void)settings.isSet(key);
  (void)settings.bytes(key);
  (void)settings.decimal(key);
  (void)settings.wholeNumber(key, 0, 255);
  (void)settings.wholeNumber(key, INT_MIN, INT_MAX);
}

/// The offline start, whose own snake takes the stored skin, accessory and custom skin, and a
/// few frames of play.
void playOffline(core::Settings& settings) {
  fakes::FakeClock clock;
  clock.now_ms = 1000;
  fuzz::QuietTrace trace;
  zembo::Random random(11);
  const core::Tables& tables = fuzz::sharedTables();
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  skins::Wardrobe wardrobe(random, false);
  core::World world({tables, view, state, wardrobe}, random);
  core::FrameClock frame_clock(clock);
  core::Lifecycle lifecycle({state, world, view, frame_clock, settings, trace});
  core::Bots bots({world, view, frame_clock, state}, random, core::botNames());
  core::OfflineGame offline({world, tables, view, state, frame_clock, settings, lifecycle, bots},
                            random);
  core::Motion motion({world, tables, frame_clock, prefs});
  motion.on_head_advanced = [&](const core::SnakePtr& snake) { offline.afterHeadAdvance(snake); };
  frame_clock.readClock();
  offline.start({});
  core::Steering steering;
  for (int frame = 0; frame < 3; ++frame) {
    clock.now_ms += 16;
    frame_clock.readClock();
    frame_clock.countFrame();
    frame_clock.clampTicks(state.single_player);
    if (state.single_player) offline.step(steering);
    motion.moveSnakes();
    frame_clock.endFrame();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path path = folder() / "game.json";
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz::QuietTrace trace;
  auto store = platform::desktop::JsonStore::open(path, trace);
  if (!store) return 0;

  std::vector<std::string> keys(std::begin(kKnownKeys), std::end(kKnownKeys));
  const auto parsed = nlohmann::json::parse(data, data + size, nullptr, false);
  if (parsed.is_object()) {
    for (const auto& item : parsed.items()) keys.push_back(item.key());
  }
  core::Settings settings(store.get());
  for (const auto& key : keys) readEveryWay(settings, key);
  // Start-up's own reading of the stored values and preferences.
  (void)ui::readStartValues(settings);
  core::Preferences prefs;
  ui::readStoredPreferences(settings, prefs);
  // The older custom skin, in today's form, as the start-up upgrade reads it.
  if (const auto old = settings.bytes("custom_skin")) {
    skins::AllowedColours allowed;
    gaim::Deadpool<gaim::SkinSegmentData> pool;
    (void)skins::readCustomSkin(skins::convertOldCustomSkin(*old), allowed.inForce(), pool);
  }
  playOffline(settings);
  // The login, which carries the stored skin, accessory and custom skin to the server.
  {
    fuzz::GameRig rig(store.get());
    if (auto* socket = rig.requestGame()) {
      socket->acceptConnection();
      const std::uint8_t challenge[] = {0, 0, 0, 4, 'x', 1, 2, 3};
      socket->arrive(challenge);
      rig.frame(16);
    }
  }

  // What the store writes back opens again, with the value just written.
  settings.setSo("snakercv", std::string("7"), 0);
  if (!store->flush()) return 0;
  store.reset();
  auto again = platform::desktop::JsonStore::open(path, trace);
  if (!again) std::abort();
  const auto written = again->get("snakercv");
  if (!written || *written != platform::StoreValue{std::string("7")}) std::abort();
  return 0;
}
