// The monkey: the whole app on the fake platform, every device profile, under seeded random
// input: multi-touch biased toward the buttons on screen, turns and resizes, going to the
// background and back, clock stalls, and a fake service that refuses, stalls and drops games.
// At the end it walks back to the menu through touches and checks that the display tree, the
// buttons and the GPU textures are back to where they started.
//
// The short runs are the ctest entries. A long run of one seed:
//   MONKEY_SEED=7 MONKEY_FRAMES=216000 monkey-test --gtest_filter=Monkey.FromTheEnvironment
// MONKEY_DEVICE names a profile (default: the seed picks one); MONKEY_DRAW_EVERY draws every
// n-th frame (default 1); MONKEY_WALL_SECONDS ends the random play early after that much real
// time.
#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/main.hpp"
#include "fake_service.hpp"
#include "platform/desktop/device_profiles.hpp"
#include "platform/desktop/silent_sound_device.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/net/fake_download.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/fake_system.hpp"
#include "support/platform/memory_files.hpp"
#include "support/platform/memory_store.hpp"

namespace {

namespace desktop = platform::desktop;
using platform::Orientation;

constexpr double kFrameMs = 1000.0 / 60;

/// The game's real assets, and nothing on the desktop.
class AssetFiles : public fakes::MemoryFiles {
 public:
  [[nodiscard]] std::filesystem::path assetDirectory() const override { return ASSET_DIR; }
};

/// Keeps the trace's last lines, to show with a failure.
class TailTrace : public platform::Trace {
 public:
  void write(std::string_view line) override {
    lines.emplace_back(line);
    if (lines.size() > kKept) lines.pop_front();
  }
  static constexpr std::size_t kKept = 60;
  std::deque<std::string> lines;
};

/// How much there is of what must not pile up.
struct Counts {
  int nodes = 0;                     ///< Display objects in the tree (and the minimap overlay).
  int buttons = 0;                   ///< Live buttons.
  int textures = 0;                  ///< Live GL texture objects.
  std::map<std::string, int> paths;  ///< Objects under each container near the root, by path.
};

std::string describe(const Counts& c) {
  return fmt::format("{} display objects, {} buttons, {} textures", c.nodes, c.buttons, c.textures);
}

int countNodes(const display::Node& node) {
  int count = 1;
  if (node.kind() != display::NodeKind::kContainer) return count;
  const auto& container = static_cast<const display::Container&>(node);
  for (std::size_t i = 0; i < container.childCount(); ++i) {
    if (const display::Node* child = container.childAt(i)) count += countNodes(*child);
  }
  return count;
}

/// Objects under every container down to four levels, keyed by the path of child indexes.
void countPaths(const display::Node& node, const std::string& path, int depth,
                std::map<std::string, int>& paths) {
  paths[path.empty() ? "root" : path] = countNodes(node);
  if (depth >= 4 || node.kind() != display::NodeKind::kContainer) return;
  const auto& container = static_cast<const display::Container&>(node);
  for (std::size_t i = 0; i < container.childCount(); ++i) {
    const display::Node* child = container.childAt(i);
    if (child && child->kind() == display::NodeKind::kContainer) {
      countPaths(*child, path + "/" + std::to_string(i), depth + 1, paths);
    }
  }
}

/// Live GL textures: the context's names below the highest ever seen, asked one by one.
int countTextures() {
  GLuint probe = 0;
  glGenTextures(1, &probe);
  int count = 0;
  const GLuint highest = probe + 4096;
  for (GLuint name = 1; name < highest; ++name) {
    if (name != probe && glIsTexture(name) == GL_TRUE) ++count;
  }
  glDeleteTextures(1, &probe);
  return count;
}

/// Where a run went, for the report.
struct Visits {
  std::set<std::string> screens;
  int offline_games = 0;
  int online_games = 0;
  int forced_ends = 0;  ///< Offline games the walk back had to end itself.
  int taps = 0;
  int turns = 0;
  int resizes = 0;
  int pauses = 0;
  int stalls = 0;
  // Real time spent on frames, by what was up: the menu, a game, or anything else (screens
  // over the menu, the blends, the background).
  int menu_frames = 0, game_frames = 0, other_frames = 0;
  double menu_seconds = 0, game_seconds = 0, other_seconds = 0;
};

/// A stage size in stage pixels for each profile, landscape: its screen scaled to fit.
struct StartSize {
  int width;
  int height;
  double top_inset;  ///< Stage pixels.
};

StartSize startSize(const desktop::DeviceProfile& profile) {
  if (profile.screen_width == 0) return {1280, 720, 0};
  const double scale = 2.2;
  const int w = static_cast<int>(profile.screen_height / scale);
  const int h = static_cast<int>(profile.screen_width / scale);
  return {w, h, profile.notch_inset / scale};
}

/// One run: the app on the fakes of the machine, and the monkey that plays it.
class Monkey {
 public:
  Monkey(std::uint64_t seed, const desktop::DeviceProfile& profile, int draw_every)
      : random(seed), profile_(profile), draw_every_(draw_every) {
    flags.is_android = profile.is_android;
    flags.is_kindle = profile.is_kindle;
    system.runtime_version = std::string(profile.runtime_version);
    device.product_name = std::string(profile.product_name);
    const StartSize size = startSize(profile);
    stage.stage_width = size.width;
    stage.stage_height = size.height;
    stage.top_inset = size.top_inset;
    stage.honours_orientation = profile.honours_orientation_requests;
    stage.screen_info =
        profile.screen_width == 0
            ? platform::Screen{1920, 1080, 96}
            : platform::Screen{profile.screen_width, profile.screen_height, profile.dpi};
    service.web_host = "https://monkey.test";
    mouse_ = system.runtime_version.starts_with("MAC");
    start_ = {stage.stage_width, stage.stage_height, stage.pixel_scale, stage.stage_orientation};
    main.emplace(host, flags, std::vector<std::string>{}, seed);
    main->rootCreated();
  }
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // The machine.
  display_testing::OffscreenGl gl;
  std::mt19937_64 random;
  fakes::FakeStage stage;
  fakes::FakeDevice device;
  fakes::FakeClock clock;
  fakes::FakeTimers timers{clock};
  fakes::MemoryStore store;
  TailTrace trace;
  fakes::FakeSystem system;
  AssetFiles files;
  desktop::SilentSoundDevice sound;
  fakes::FakeDownloader downloader;
  net::ServiceSettings service;
  core::BuildFlags flags;
  monkey::FakeService server{random, service, flags};
  app::Host host{stage, clock,   timers, &store, trace,      system,
                 files, &device, sound,  server, downloader, service};
  std::optional<app::Main> main;
  Visits visits;

  /// One frame of `elapsed_ms`: the far side, due timers, the frame and its drawing.
  void frame(double elapsed_ms = kFrameMs) {
    const auto started = std::chrono::steady_clock::now();
    server.step(downloader);
    timers.advanceTo(clock.now_ms + elapsed_ms);
    main->oef();
    if (++frames_ % draw_every_ == 0 && !main->state.rendering_paused) main->draw();
    noteVisits();
    noteCost(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  [[nodiscard]] Counts counts() const {
    Counts c;
    c.nodes = countNodes(*main->starfield);
    if (main->minimap_view) c.nodes += countNodes(*main->minimap_view->minimap_mc);
    // What the player chose or typed shows as content: the background's tiles and overlay, the
    // nickname, the message lines and the settings' note of whether the rotation is locked
    // ("Rotation is locked" has three letters fewer than "... automatic"). Their objects are
    // not counted; each is drawn afresh into its own holder, so none can pile up there.
    for (const auto* content :
         {main->layers->bg_layer.get(), main->layers->bg_fg_layer.get(),
          static_cast<display::Container*>(main->nickname_box->nick_txh.get()),
          main->menu->st_lh.get(), main->settings_panel->ttr_txh.get()}) {
      if (content) c.nodes -= countNodes(*content) - 1;
    }
    c.buttons = static_cast<int>(main->touch_regions.btns.size());
    c.textures = countTextures();
    countPaths(*main->starfield, "", 0, c.paths);
    return c;
  }

  /// The menu is up, still and usable: no game, no screen over it, the play button enabled.
  [[nodiscard]] bool atMenu() const {
    const app::Main& m = *main;
    const core::GameState& s = m.state;
    return !s.playing && !s.want_play && !s.connecting && !s.connected && !s.choosing_skin &&
           !s.deathPending() && s.jcfr == 0 && !s.rendering_paused && !m.keyboard->kbv &&
           !m.settings_panel->settings_shown && !m.servers_screen->servers_shown &&
           !m.code_pad->servercode_shown && m.menu->playbtn && !m.menu->playbtn->disabled() &&
           m.layers->login_layer->visible;
  }

  /// A line of where the app is, for a failure.
  [[nodiscard]] std::string where() const {
    const app::Main& m = *main;
    const core::GameState& s = m.state;
    std::string text = fmt::format(
        "playing {} want_play {} connecting {} connected {} single {} skin {} dead_mtm {} "
        "jcfr {} paused {} keyboard {} settings {} servers {} code {} builder {} picker {}",
        s.playing, s.want_play, s.connecting, s.connected, s.single_player, s.choosing_skin,
        s.dead_mtm, s.jcfr, s.rendering_paused, m.keyboard->kbv, m.settings_panel->settings_shown,
        m.servers_screen->servers_shown, m.code_pad->servercode_shown, m.skin_state.building_skin,
        m.skin_state.selecting_cosmetic);
    // The closing button that the walk back taps: the settings' OK over the skin screen's.
    const bool settings = m.settings_panel->settings_shown;
    if (settings) {
      text += fmt::format("\nsettings hiding {} fade {}", m.settings_panel->hiding_settings,
                          m.settings_panel->stgsa);
    }
    if (const auto& ok = settings ? m.settings_panel->settingsokbtn : m.skin_state.skinokbtn) {
      const auto r = ok->stageBounds();
      text += fmt::format("\nskin fade {} ok disabled {} at {} {} {} {}", m.skin_state.cska,
                          ok->disabled(), r ? r->left : -1, r ? r->top : -1, r ? r->right : -1,
                          r ? r->bottom : -1);
      text += fmt::format("\n  {} regions, delay {}, queued {}, touches {}, true {}x{}",
                          m.touch_regions.regions.size(), m.touches.touch_delay_frame_count,
                          m.touches.delayed_touches.size(), m.touches.current_touches.size(),
                          m.layout.true_ww, m.layout.true_hh);
      for (const auto& region : m.touch_regions.regions) {
        text += fmt::format(" [{:.0f} {:.0f} {:.0f} {:.0f}]", region->r.left, region->r.top,
                            region->r.right, region->r.bottom);
      }
      if (r) {
        const double x = (r->left + r->right) / 2, y = (r->top + r->bottom) / 2;
        for (std::size_t i = 0; i < m.touch_regions.regions.size(); ++i) {
          const auto& region = m.touch_regions.regions[i];
          if (!region->r.contains(x, y)) continue;
          const auto* b = dynamic_cast<const ui::Button*>(region->tgo.get());
          std::size_t index = 0;
          for (; index < m.touch_regions.btns.size(); ++index) {
            if (m.touch_regions.btns[index] == region->tgo) break;
          }
          text += fmt::format("\n  region {} holds it: button {} ok {} visible {} id {}", i, index,
                              region->tgo == ok, b && b->ii ? b->ii->visible : false, region->id);
        }
      }
    }
    for (const std::string& line : trace.lines) text += "\n  " + line;
    return text;
  }

  /// Random play for `count` frames, or until `wall_seconds` of real time have passed; the
  /// number of frames played.
  int play(int count, double wall_seconds) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
      if (i % 60 == 0 &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >
              wall_seconds) {
        return i;
      }
      act();
      double elapsed = kFrameMs;
      if (chance(0.05)) elapsed = between(1, 50);
      frame(elapsed);
    }
    return count;
  }

  /// Back to the menu through touches: the games end, every screen is closed. False when the
  /// menu did not come back within the limit.
  bool walkBackToMenu() {
    server.calm = true;
    releaseAll();
    if (main->state.rendering_paused) stage.activate();
    // The stage as it started, so that whatever is laid out by its size is again as it was.
    stage.pixel_scale = start_.pixel_scale;
    stage.turn(start_.orientation);
    stage.resize(start_.width, start_.height);
    int settled = 0;
    int alive_frames = 0;
    for (int i = 0; i < kWalkBackFrames; ++i) {
      if (atMenu()) {
        if (++settled > 60) return true;
        frame();
        continue;
      }
      settled = 0;
      const app::Main& m = *main;
      if (m.state.playing && !m.state.choosing_skin && m.world.snake && !m.state.deathPending()) {
        if (m.state.single_player) {
          if (++alive_frames > kSteerOutFrames) {
            ++visits.forced_ends;
            main->lifecycle.endSinglePlayer();
          } else {
            steerOutward();
          }
        } else {
          server.killEveryGame();
        }
        frame();
        continue;
      }
      alive_frames = 0;
      if (!closeTopScreen()) frame();
    }
    return atMenu();
  }

  /// Ends the run: the last screens close and the app is destroyed with the context current.
  void finish() {
    releaseAll();
    main.reset();
  }

 private:
  static constexpr int kWalkBackFrames = 60 * 150;
  static constexpr int kSteerOutFrames = 60 * 60;
  static constexpr int kMaxTouches = 4;

  struct Finger {
    int id = 0;
    double x = 0, y = 0;    ///< Stage pixels.
    double vx = 0, vy = 0;  ///< Drift per frame, stage pixels.
    int left = 0;           ///< Frames until it lifts.
  };

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  double real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  }

  void noteVisits() {
    const app::Main& m = *main;
    const core::GameState& s = m.state;
    if (s.choosing_skin) visits.screens.insert("skin");
    if (m.skin_state.building_skin) visits.screens.insert("builder");
    if (m.skin_state.selecting_cosmetic) visits.screens.insert("accessories");
    if (m.settings_panel->settings_shown) visits.screens.insert("settings");
    if (m.keyboard->kbv) visits.screens.insert("keyboard");
    if (m.servers_screen->servers_shown) visits.screens.insert("servers");
    if (m.code_pad->servercode_shown) visits.screens.insert("keypad");
    const bool in_game = s.playing && s.really_playing && m.world.snake;
    if (in_game && !was_in_game_) {
      if (s.single_player) {
        ++visits.offline_games;
        visits.screens.insert("offline game");
      } else {
        ++visits.online_games;
        visits.screens.insert("online game");
      }
    }
    was_in_game_ = in_game;
  }

  void noteCost(double seconds) {
    const app::Main& m = *main;
    const core::GameState& s = m.state;
    if (s.rendering_paused || (s.jcfr != 0 && s.jcfr != 1)) {
      ++visits.other_frames;
      visits.other_seconds += seconds;
    } else if (s.jcfr == 1 && s.playing && !s.choosing_skin) {
      ++visits.game_frames;
      visits.game_seconds += seconds;
    } else if (atMenu()) {
      ++visits.menu_frames;
      visits.menu_seconds += seconds;
    } else {
      ++visits.other_frames;
      visits.other_seconds += seconds;
    }
  }

  /// One frame's worth of the monkey's doing.
  void act() {
    moveFingers();
    if (chance(0.04)) startFinger();
    if (chance(1.0 / 1500)) turn();
    if (chance(1.0 / 2500)) resize();
    if (chance(1.0 / 3000)) pause();
    if (chance(1.0 / 3000)) stall();
  }

  /// A place to touch: mostly a button that can be touched now, else anywhere.
  std::pair<double, double> target() {
    std::vector<input::StageRect> rects;
    for (const auto& button : main->touch_regions.btns) {
      if (button->disabled()) continue;
      const auto bounds = button->stageBounds();
      if (!bounds || bounds->right < 0 || bounds->bottom < 0 || bounds->left > stage.width() ||
          bounds->top > stage.height()) {
        continue;
      }
      rects.push_back(*bounds);
    }
    if (!rects.empty() && chance(0.6)) {
      const auto& r =
          rects[static_cast<std::size_t>(between(0, static_cast<int>(rects.size()) - 1))];
      return {real(r.left, r.right), real(r.top, r.bottom)};
    }
    if (main->keyboard->kbv && chance(0.7)) {
      if (auto key = keyPlace(false)) return *key;
    }
    return {real(0, stage.width()), real(0, stage.height())};
  }

  /// The stage place of a keyboard key: OK, or any shown key.
  std::optional<std::pair<double, double>> keyPlace(bool ok) {
    const ui::Keyboard& k = *main->keyboard;
    std::vector<const ui::KeyboardKey*> keys;
    for (const auto& key : k.kbks) {
      if (key.v && (!ok || key.done)) keys.push_back(&key);
    }
    if (keys.empty()) return std::nullopt;
    const ui::KeyboardKey& key =
        *keys[static_cast<std::size_t>(between(0, static_cast<int>(keys.size()) - 1))];
    const core::Layout& l = main->layout;
    const double scale = l.force_game_scale;
    return std::pair{(l.ww / 2 + k.kbx + key.x * k.kbsc) * scale,
                     (l.hh / 2 + k.kby + key.y * k.kbsc) * scale};
  }

  void down(int id, double x, double y) {
    if (mouse_) {
      stage.mouseDown(x, y);
    } else {
      stage.touchBegin(id, x, y);
    }
  }
  void move(int id, double x, double y) {
    if (mouse_) {
      stage.mouseMove(x, y);
    } else {
      stage.touchMove(id, x, y);
    }
  }
  void up(int id, double x, double y, bool canceled) {
    if (mouse_) {
      stage.mouseUp(x, y);
    } else {
      stage.touchEnd(id, x, y, canceled);
    }
  }

  void startFinger() {
    if (fingers_.size() >= (mouse_ ? 1U : static_cast<std::size_t>(kMaxTouches))) return;
    const auto [x, y] = target();
    Finger f{++last_id_, x, y};
    const bool drag = chance(0.4);
    if (drag) {
      f.vx = real(-12, 12);
      f.vy = real(-12, 12);
    }
    f.left = drag ? between(5, 240) : between(1, 12);
    down(f.id, x, y);
    fingers_.push_back(f);
    ++visits.taps;
  }

  void moveFingers() {
    for (Finger& f : fingers_) {
      if (--f.left <= 0) continue;
      if (f.vx != 0 || f.vy != 0 || chance(0.2)) {
        f.x += f.vx + real(-2, 2);
        f.y += f.vy + real(-2, 2);
        if (chance(0.03)) f.vx = real(-12, 12), f.vy = real(-12, 12);
        move(f.id, f.x, f.y);
      }
    }
    std::erase_if(fingers_, [this](const Finger& f) {
      if (f.left > 0) return false;
      up(f.id, f.x, f.y, !mouse_ && chance(0.05));
      return true;
    });
  }

  void releaseAll() {
    for (const Finger& f : fingers_) up(f.id, f.x, f.y, false);
    fingers_.clear();
  }

  void turn() {
    ++visits.turns;
    const auto orientation = static_cast<Orientation>(between(0, 3));
    if (chance(0.5)) {
      device.turn(orientation);
    } else {
      stage.turn(orientation);
    }
  }

  void resize() {
    ++visits.resizes;
    if (chance(0.3)) stage.pixel_scale = chance(0.5) ? 1 : 2;
    stage.resize(between(240, 2000), between(240, 1400));
  }

  /// To the background for a while, sometimes with the clock jumping meanwhile.
  void pause() {
    ++visits.pauses;
    if (chance(0.3)) releaseAll();
    stage.deactivate();
    const int count = between(1, 600);
    for (int i = 0; i < count; ++i) {
      if (chance(0.01)) {
        clock.now_ms += real(1000, 60'000);
      }
      frame();
    }
    stage.activate();
  }

  /// The clock jumps, as when the machine stops the app for a while.
  void stall() {
    ++visits.stalls;
    clock.now_ms += chance(0.8) ? real(200, 5'000) : real(5'000, 120'000);
  }

  /// The walk back's steering: a finger held out from the centre, away from the world's middle.
  void steerOutward() {
    const app::Main& m = *main;
    const auto& snake = *m.world.snake;
    const double angle = std::atan2(snake.yy - m.world.grd, snake.xx - m.world.grd);
    const double cx = stage.width() / 2.0, cy = stage.height() / 2.0;
    const double reach = std::min(stage.width(), stage.height()) / 3.0;
    const double x = cx + reach * std::cos(angle), y = cy + reach * std::sin(angle);
    if (fingers_.empty()) {
      Finger f{++last_id_, cx, cy};
      f.left = 1'000'000;
      down(f.id, cx, cy);
      fingers_.push_back(f);
    }
    Finger& f = fingers_.front();
    f.x += (x - f.x) / 8;
    f.y += (y - f.y) / 8;
    move(f.id, f.x, f.y);
  }

  /// Taps the closing button of the screen on top; false when there is none to tap now.
  bool closeTopScreen() {
    releaseAll();
    const app::Main& m = *main;
    if (m.keyboard->kbv && m.keyboard->kba >= 1) {
      if (auto ok = keyPlace(true)) return tap(ok->first, ok->second);
    }
    if (m.code_pad->servercode_shown) return tapButton(m.code_pad->servercodecancelbtn);
    if (m.servers_screen->servers_shown) return tapButton(m.servers_screen->servercancelxbtn);
    if (m.settings_panel->settings_shown) return tapButton(m.settings_panel->settingsokbtn);
    if (m.state.choosing_skin && !m.state.ending_skin) return tapButton(m.skin_state.skinokbtn);
    return false;
  }

  bool tapButton(const std::shared_ptr<ui::Button>& button) {
    if (!button || button->disabled()) return false;
    const auto r = button->stageBounds();
    if (!r) return false;
    return tap((r->left + r->right) / 2, (r->top + r->bottom) / 2);
  }

  bool tap(double x, double y) {
    const int id = ++last_id_;
    down(id, x, y);
    frames(4);
    up(id, x, y, false);
    frames(30);
    return true;
  }

  struct StartStage {
    int width = 0, height = 0;
    double pixel_scale = 1;
    Orientation orientation = Orientation::kTurnedRight;
  };
  StartStage start_;
  const desktop::DeviceProfile& profile_;
  int draw_every_ = 1;
  bool mouse_ = false;
  int frames_ = 0;
  int last_id_ = 0;
  bool was_in_game_ = false;
  std::vector<Finger> fingers_;
};

struct RunResult {
  Counts start, end;
  bool reached_menu = false;
  std::string where;
  Visits visits;
  monkey::NetCounts net;
  double seconds = 0;
  int played = 0;  ///< Frames of random play.
};

/// One whole run: settle, count, play `frame_count` frames, walk back, settle, count.
RunResult run(std::uint64_t seed, const desktop::DeviceProfile& profile, int frame_count,
              int draw_every, double wall_seconds) {
  const auto started = std::chrono::steady_clock::now();
  // One rasterising thread: the software GL's default of one per core waits on a busy machine.
  setenv("LP_NUM_THREADS", "1", 0);
  RunResult result;
  Monkey monkey(seed, profile, draw_every);
  // The downloads and pings of the start are answered and the menu settles before counting.
  monkey.server.calm = true;
  monkey.frames(150);
  result.start = monkey.counts();
  monkey.server.calm = false;
  result.played = monkey.play(frame_count, wall_seconds);
  result.reached_menu = monkey.walkBackToMenu();
  monkey.frames(180);
  result.end = monkey.counts();
  result.where = monkey.where();
  result.visits = monkey.visits;
  result.net = monkey.server.counts;
  monkey.finish();
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

/// The mean of `seconds` over `count` frames, in ms.
double milliseconds(double seconds, int count) { return count > 0 ? 1000 * seconds / count : 0; }

std::string report(std::uint64_t seed, const desktop::DeviceProfile& profile, int frame_count,
                   const RunResult& r) {
  std::string screens;
  for (const std::string& s : r.visits.screens) screens += (screens.empty() ? "" : ", ") + s;
  return fmt::format(
      "seed {} {} {} of {} frames ({:.1f} min of game time) in {:.0f} s: menu {}; start {}; "
      "end {}\n"
      "  screens: {}\n"
      "  games offline {} online {} (forced ends {}); taps {} turns {} resizes {} pauses {} "
      "stalls {}\n"
      "  net: setups {} deaths {} drops {} silences {} refusals {} downloads {} failed {}\n"
      "  frame cost: menu {} frames {:.2f} ms, game {} frames {:.2f} ms, other {} frames "
      "{:.2f} ms\n",
      seed, profile.name, r.played, frame_count, r.played / 3600.0, r.seconds,
      r.reached_menu ? "reached" : "NOT REACHED", describe(r.start), describe(r.end), screens,
      r.visits.offline_games, r.visits.online_games, r.visits.forced_ends, r.visits.taps,
      r.visits.turns, r.visits.resizes, r.visits.pauses, r.visits.stalls, r.net.games, r.net.deaths,
      r.net.drops, r.net.silences, r.net.refusals, r.net.downloads, r.net.failed_downs,
      r.visits.menu_frames, milliseconds(r.visits.menu_seconds, r.visits.menu_frames),
      r.visits.game_frames, milliseconds(r.visits.game_seconds, r.visits.game_frames),
      r.visits.other_frames, milliseconds(r.visits.other_seconds, r.visits.other_frames));
}

/// The containers near the root whose object counts changed, deepest first.
std::string layerChanges(const Counts& start, const Counts& end) {
  std::string text;
  for (auto it = end.paths.rbegin(); it != end.paths.rend(); ++it) {
    auto found = start.paths.find(it->first);
    const int before = found == start.paths.end() ? -1 : found->second;
    if (before != it->second)
      text += fmt::format("\n  {}: {} -> {}", it->first, before, it->second);
  }
  return text;
}

void check(std::uint64_t seed, const desktop::DeviceProfile& profile, int frame_count,
           int draw_every, double wall_seconds = 1e9) {
  const RunResult r = run(seed, profile, frame_count, draw_every, wall_seconds);
  std::printf("%s", report(seed, profile, frame_count, r).c_str());
  EXPECT_TRUE(r.reached_menu) << r.where;
  EXPECT_EQ(r.end.nodes, r.start.nodes) << layerChanges(r.start, r.end);
  EXPECT_EQ(r.end.buttons, r.start.buttons);
  EXPECT_EQ(r.end.textures, r.start.textures);
}

std::optional<long long> fromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == 0) return std::nullopt;
  return std::strtoll(text, nullptr, 10);
}

class ShortRuns : public testing::TestWithParam<int> {};

TEST_P(ShortRuns, ReturnToTheMenuWithNothingLeftOver) {
  const auto profiles = desktop::deviceProfiles();
  const int index = GetParam();
  check(static_cast<std::uint64_t>(index + 1), profiles[static_cast<std::size_t>(index)], 240, 4);
}

// The desktop's mouse, a phone's touches and the notched phone.
INSTANTIATE_TEST_SUITE_P(Monkey, ShortRuns, testing::Values(0, 1, 4));

TEST(Monkey, FromTheEnvironment) {
  const auto seed = fromEnvironment("MONKEY_SEED");
  if (!seed) GTEST_SKIP() << "MONKEY_SEED is not set";
  const auto profiles = desktop::deviceProfiles();
  const desktop::DeviceProfile* profile =
      &profiles[static_cast<std::size_t>(*seed) % profiles.size()];
  if (const char* name = std::getenv("MONKEY_DEVICE")) {
    profile = desktop::findDeviceProfile(name);
    ASSERT_NE(profile, nullptr) << name;
  }
  const int frame_count = static_cast<int>(fromEnvironment("MONKEY_FRAMES").value_or(216'000));
  const int draw_every = static_cast<int>(fromEnvironment("MONKEY_DRAW_EVERY").value_or(1));
  const double wall =
      static_cast<double>(fromEnvironment("MONKEY_WALL_SECONDS").value_or(1'000'000'000));
  check(static_cast<std::uint64_t>(*seed), *profile, frame_count, std::max(1, draw_every), wall);
}

}  // namespace
