/*
 * Builds the app in two halves and handles its moves to the background and back. The constructor
 * connects the components and wires their callbacks, and can run before the stage has its real
 * size. rootCreated then makes the display root and its layers, registers the textures and
 * finishes start-up, after which built() reports true. Both halves time themselves and write the
 * results to the trace. Activation and deactivation go to app_lifecycle once it exists; until then
 * they only switch the pause flag, with queued touches cancelled on the way out.
 */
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

/// The build flags with `is_mac`, which the desktop test build is recognised by.
core::BuildFlags withHostFlags(core::BuildFlags flags, const platform::System& system) {
  // Replaces whatever is_mac the caller passed in. Only the prefix counts, so "MAC 1" matches and
  // "mac 1" does not.
  flags.is_mac = system.runtimeVersion().starts_with("MAC");
  return flags;
}

}  // namespace

// Members are constructed in the order the header declares them, whatever the order here, and many
// take references to earlier ones; moving a declaration can hand a component something not yet
// constructed. The parameter flags lacks the is_mac value that flags_ holds. In this list
// debug_lines as a member is set from final_build, while the parameter of the same name moves into
// main_debug_strs.
Main::Main(const Host& host, const core::BuildFlags& flags, std::vector<std::string> debug_lines,
           std::uint64_t seed)
    : host_(host),
      flags_(withHostFlags(flags, host.system)),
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
      main_debug_strs(std::move(debug_lines)),
      controls(layout, device_values),
      touch_regions(layout),
      fingers({state, world, view, layout, prefs, settings, frame_clock, host.clock, controls}),
      touches({state, world, layout, frame_clock, host.clock, fingers, touch_regions},
              flags_.is_mac),
      screen_layout({host.stage, host.device, host.clock, layout, device_values, state, settings,
                     prefs, controls},
                    flags_),
      buttons(touch_regions, frame_clock, prefs),
      start_up({settings, prefs, state, controls, screen_layout, host.clock, host.trace}),
      server_choices(server_list) {
  // The member initialisers have already run here, so stmtm covers the constructor's body only.
  const double start_ms = host.clock.now();
  host.stage.setFrameRate(kFramesPerSecond);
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
  // The world keeps its own copy of this value, so it is set after device_values has been filled
  // in.
  world.bsep_mult_1 = device_values.bsep_mult_1;
  const int viewport_width = host.stage.width();
  const int viewport_height = host.stage.height();
  host.trace.write(fmt::format("initial viewport: 0, 0, {}, {}", viewport_width, viewport_height));
  host.trace.write(fmt::format("initial viewport width: {}", viewport_width));
  host.trace.write(fmt::format("initial viewport height: {}", viewport_height));
  // The desktop test build gets no such callbacks, so losing focus does not pause it. The lambdas
  // hold this, which is one reason Main must not be copied.
  if (!flags_.is_mac) {
    host.stage.on_activate = [this] { activate(); };
    host.stage.on_deactivate = [this] { deactivate(); };
    host.system.setKeepAwake(true);
  }
  wireCallbacks();
  wireInput();
  wireLayout();
  wireStartUp();
  wireMenu();
  wireNet();
  // Set ahead of start(), so that the language is in place when the remote files are requested.
  remote_files.lang = words.lang;
  // Without a web host nothing is requested and only the offline game is left.
  if (!host.service.web_host.empty()) remote_files.start();
  stmtm = host.clock.now() - start_ms;
  host.trace.write(fmt::format("main initialization took {}", stmtm));
}

void Main::rootCreated() {
  // A repeated call does nothing. The root is made early and built_game is set late, so a call
  // after an attempt that threw midway returns here as well.
  if (built_game || starfield) return;
  const double start_ms = host_.clock.now();
  hooks.ready();
  starfield = display::newSprite();
  starfield->alpha = 0.999;

  layout.true_ww = host_.stage.width();
  layout.true_hh = host_.stage.height();
  // With no scale to force, the factor is 1. The layers below are made with it, so it has to be
  // known first.
  layout.force_game_scale = core::forceGameScale(layout.true_ww, layout.true_hh).value_or(1);
  host_.trace.write(fmt::format("{}, {}", layout.true_ww, layout.true_hh));
  host_.trace.write(fmt::format("force_game_scale = {}", layout.force_game_scale));

  // The probe gets the root while it is still empty, before the layers are attached to it.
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
  start_up.finish();
  // Read after start_up.finish(), so that built() picks up the value start-up leaves in the
  // layout.
  built_game = screen_layout.built_game;
  frames_until_hidden_scene = 2;  // The first frame is the first menu frame.
  setMinimapSize(24, false);
}

void Main::registerStartupTextures() {
  const auto uniform = [this] { return random.next(); };
  // Outside the generator modes no font is loaded: the glyph metrics come from the assets and the
  // faces pointer is null. Missing metrics end start-up with an exception.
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
    // Moves the font out of the optional instead of copying it; the optional is discarded anyway.
    return std::move(*font);
  };
  const paint::Font heavy = face("Nunito_900Black.ttf");
  const paint::Font regular = face("Nunito_700Bold.ttf");
  // The two fonts and this pair are locals, and registerAll gets the pair by pointer, so they are
  // valid only until this function returns.
  const atlas::GlyphFaces faces{heavy, regular};
  startup.registerAll(sheets, {&faces, {}, uniform});
}

void Main::writeSheetImage(const std::string& file_name, const paint::Bitmap& image) {
  const std::filesystem::path path = host_.files.desktopDirectory() / "qelto" / file_name;
  host_.trace.write(path.string());
  std::error_code error;
  // This overload reports failure through error and does not throw for file system errors; a
  // folder that already exists is no error.
  std::filesystem::create_directories(path.parent_path(), error);
  // The image is not written when the folder could not be made. Either failure ends as a line in
  // the trace, and the caller is not told.
  if (!error && paint::savePng(image, path.string())) {
    host_.trace.write("File overwritten successfully.");
  } else {
    host_.trace.write("Error writing to file: " + path.string());
  }
}

void Main::deactivate() {
  if (app_lifecycle) {
    app_lifecycle->deactivate();
  } else {
    // Before the scene exists only the frames and the queued touches stop.
    state.rendering_paused = true;
    touches.cancelDelayedTouches();
  }
  // Runs on both paths, because a mobile system may end an app in the background without further
  // notice.
  flushSettings();
}

void Main::activate() {
  if (app_lifecycle) {
    app_lifecycle->activate();
  } else {
    // Undoes the pause that deactivate() set; the touches it cancelled do not come back.
    state.rendering_paused = false;
  }
}

void Main::flushSettings() {
  // The store is null when it could not be opened. The mark below is reset in that case too.
  if (host_.store != nullptr) host_.store->flush();
  settings.sso_lsmtm = -1;
}

}  // namespace app
