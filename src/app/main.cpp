#include "app/main.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/bot_names.hpp"
#include "display/factories.hpp"
#include "paint/font.hpp"
#include "paint/png.hpp"

namespace app {
namespace {

constexpr double kFramesPerSecond = 120;

}  // namespace

Main::Main(const Host& host, const core::BuildFlags& flags, std::vector<std::string> debug_lines,
           std::uint64_t seed)
    : host_(host),
      flags_(flags),
      random(seed),
      debug_lines(flags.final_build),
      words(core::wordsFor(host.system.language())),
      wardrobe(random, flags.isIos() || flags.is_kindle),
      world({tables, view, state, wardrobe}, random),
      frame_clock(host.clock),
      settings(host.store),
      lifecycle({state, world, view, frame_clock, settings, host.trace}),
      bots({world, view, frame_clock, state}, random, core::botNames()),
      offline_game({world, tables, view, state, frame_clock, settings, lifecycle, bots}, random),
      motion({world, tables, frame_clock, prefs}),
      frame_trace(world, host.trace, host.clock.now()),
      sound_files(host.sound, host.files.assetDirectory()),
      boost_loop({sound_files, prefs, world, frame_clock}),
      music({sound_files, prefs, words, frame_clock, random, boost_loop}),
      sound_effects({sound_files, prefs, world, view, tables, frame_clock, random}),
      decoder({world, view, state, lifecycle, frame_clock, tables, prefs, name_filter, host.trace,
               leaderboard, minimap, teams}),
      server_list({host.sockets, host.clock, host.trace, random, state, host.service}),
      connection({host.sockets, host.clock, host.trace, random, state, lifecycle, frame_clock,
                  settings, world, flags_, host.service, options, server_list, decoder}),
      remote_files({host.downloader, host.timers, host.trace, host.service, flags_, state,
                    server_list, name_filter, options}),
      renderer(host.clock),
      assets(host.files.assetDirectory()),
      sheets(flags.gnsh, assets, host.trace),
      main_debug_strs(std::move(debug_lines)) {
  const double start_ms = host.clock.now();
  host.stage.setFrameRate(kFramesPerSecond);
  flags_.is_mac = host.system.runtimeVersion().starts_with("MAC");
  host.trace.write(fmt::format("is_mac: {}", flags_.is_mac));
  host.trace.write("language = " + words.lang);
  if (flags_.isIos()) {
    device_values.forced_rotation_works = false;
    device_values.tried_forced_rotation = true;
  }
  const platform::Screen screen = host.stage.screen();
  const bool phone =
      core::isPhone(flags_.is_mac, screen.full_width, screen.full_height, screen.dpi);
  host.trace.write(phone ? "isPhone: true" : "isPhone: false");
  device_values = core::deviceValues(phone, flags_);
  world.bsep_mult_1 = device_values.bsep_mult_1;
  if (!flags_.is_mac) {
    host.stage.on_activate = [this] { activate(); };
    host.stage.on_deactivate = [this] { deactivate(); };
    host.system.setKeepAwake(true);
  }
  wireCallbacks();
  remote_files.lang = words.lang;
  if (!host.service.web_host.empty()) remote_files.start();
  stmtm = host.clock.now() - start_ms;
  host.trace.write(fmt::format("main initialization took {}", stmtm));
}

void Main::wireCallbacks() {
  motion.on_head_advanced = [this](const core::SnakePtr& snake) {
    if (state.single_player) offline_game.afterHeadAdvance(snake);
  };
  frame_clock.on_slow_frames = [this](const std::string& line) {
    debug_lines.debug(line, 0xFF8000);
  };
}

void Main::rootCreated() {
  if (built_game || starfield) return;
  const double start_ms = host_.clock.now();
  starfield = display::newSprite();
  starfield->alpha = 0.999;

  layout.true_ww = host_.stage.width();
  layout.true_hh = host_.stage.height();
  layout.force_game_scale = core::forceGameScale(layout.true_ww, layout.true_hh).value_or(1);
  host_.trace.write(fmt::format("{}, {}", layout.true_ww, layout.true_hh));
  host_.trace.write(fmt::format("force_game_scale = {}", layout.force_game_scale));

  masks_are_broken = atlas::masksAreBroken(*starfield, renderer);
  layers.emplace(*starfield, layout.force_game_scale, !flags_.final_build);
  sheets.startTextures();
  rstm = host_.clock.now() - start_ms;
  host_.trace.write(fmt::format("initial rootCreated stuff took {}", rstm));

  const double textures_start_ms = host_.clock.now();
  registerStartupTextures();
  pttm = host_.clock.now() - textures_start_ms;
  host_.trace.write(fmt::format("preparing all textures before upload to GPU took {}", pttm));
  host_.trace.write(fmt::format("end of rootCreated: {}", host_.clock.now()));
  finishRootCreated();
}

void Main::registerStartupTextures() {
  const auto uniform = [this] { return random.next(); };
  if (!sheets.drawing()) {
    const std::optional<std::vector<double>> metrics = assets.glyphMetrics();
    if (!metrics) throw std::runtime_error("the glyph metrics are missing from the assets");
    startup.registerAll(sheets, {nullptr, *metrics, uniform});
    return;
  }
  // The generator modes draw every texture, the glyphs with the game's own two faces.
  const auto face = [this](const char* file) {
    const std::filesystem::path path = assets.root() / "fonts" / file;
    std::optional<paint::Font> font = paint::Font::load(path.string());
    if (!font) throw std::runtime_error("cannot load the font " + path.string());
    return std::move(*font);
  };
  const paint::Font heavy = face("Nunito_900Black.ttf");
  const paint::Font regular = face("Nunito_700Bold.ttf");
  const atlas::GlyphFaces faces{heavy, regular};
  startup.registerAll(sheets, {&faces, {}, uniform});
}

void Main::finishRootCreated() {
  const double start_ms = host_.clock.now();
  sheets.finishTextures(assets);
  startup.glyphs.makeImages();
  host_.trace.write(fmt::format("finishTextures took {}", host_.clock.now() - start_ms));
  tables.buildSmallOffsetTables();
  sound_effects.prepare();
  music.startMenuMusic();
  remote_files.sceneReady();
  for (const std::string& line : main_debug_strs) debug_lines.debug(line, 0xFFC080);
  built_game = true;
}

void Main::writeSheetImage(const std::string& file_name, const paint::Bitmap& image) {
  const std::filesystem::path path = host_.files.desktopDirectory() / "qelto" / file_name;
  host_.trace.write(path.string());
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (!error && paint::savePng(image, path.string())) {
    host_.trace.write("File overwritten successfully.");
  } else {
    host_.trace.write("Error writing to file: " + path.string());
  }
}

void Main::draw() {
  if (!starfield) return;
  renderer.drawFrame(*starfield, nullptr, host_.stage.framebufferWidth(),
                     host_.stage.framebufferHeight(), host_.stage.pixelScale());
}

void Main::oef() {
  host_.sound.poll();
  frame_clock.readClock();
  if (state.connected) connection.poll();
  connection.queue.processPackets();
  frame_clock.countFrame();
  frame_clock.clampTicks(state.single_player);
  settings.flushWhenDue(frame_clock.ctm);
  if (state.rendering_paused) return;
  music.step();
  frame_clock.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
  connection.stepDriver();
  if (!flags_.final_build) frame_trace.step(frame_clock.ctm, 0);
  const bool online = state.connected && !state.choosing_skin;
  if (online) {
    connection.stepPing();
    if (frame_clock.vfrb > 0) world.stepBorder(frame_clock.vfrb);
  }
  lifecycle.stepBlendIn();
  lifecycle.stepAfterDeath();
  boost_loop.step();
  if (!state.choosing_skin) {
    if (state.single_player) {
      offline_game.step(steering);
    } else if (world.snake) {
      connection.sendSteering(steering);
    }
    motion.moveSnakes();
  }
  motion.movePreys();
  sound_effects.stepCombo();
  motion.moveFoods();
  frame_clock.endFrame();
  frame_clock.monitorFrame();
  connection.flush();
}

void Main::deactivate() {
  music.deactivate();
  state.rendering_paused = true;
  flushSettings();
}

void Main::activate() {
  state.rendering_paused = false;
  music.activate();
}

void Main::flushSettings() {
  if (host_.store != nullptr) host_.store->flush();
  settings.sso_lsmtm = -1;
}

}  // namespace app
