#include "app/main.hpp"

#include <fmt/format.h>

#include <utility>

#include "core/bot_names.hpp"
#include "display/factories.hpp"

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
  if (!flags_.is_mac) host.system.setKeepAwake(true);
  wireCallbacks();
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
  if (built_game) return;
  starfield = display::newSprite();
  starfield->alpha = 0.999;
  tables.buildSmallOffsetTables();
  for (const std::string& line : main_debug_strs) debug_lines.debug(line, 0xFFC080);
  built_game = true;
}

void Main::oef() {
  frame_clock.readClock();
  frame_clock.countFrame();
  frame_clock.clampTicks(state.single_player);
  settings.flushWhenDue(frame_clock.ctm);
  if (state.rendering_paused) return;
  frame_clock.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
  if (!flags_.final_build) frame_trace.step(frame_clock.ctm, 0);
  lifecycle.stepBlendIn();
  lifecycle.stepAfterDeath();
  if (!state.choosing_skin) {
    if (state.single_player) offline_game.step(steering);
    motion.moveSnakes();
  }
  motion.movePreys();
  motion.moveFoods();
  frame_clock.endFrame();
  frame_clock.monitorFrame();
}

void Main::flushSettings() {
  if (host_.store != nullptr) host_.store->flush();
  settings.sso_lsmtm = -1;
}

}  // namespace app
