/*
 * Wires the core components together on a fake clock and an in-memory store, so that tests can run
 * whole frames without a renderer. frame() reads the clock, applies lag, then steps lifecycle,
 * offline game and motion. redraw() follows the motion, because it sets the camera and in-view
 * marks from the positions just reached. World, view and state are shared by reference among the
 * parts.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/bot_names.hpp"
#include "core/bots.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/motion.hpp"
#include "core/offline_game.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "platform/trace.hpp"
#include "skins/wardrobe.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace rig {

class QuietTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

/// The core components wired as the app wires them, on a fake clock, with a stand-in for the
/// renderer's part (camera on the own head, view rectangles, in-view marks).
struct CoreRig {
  explicit CoreRig(std::uint64_t seed) : random(seed) {
    tables.buildSmallOffsetTables();
    // The hook captures this, so a rig must stay where it was built. It asks single_player at each
    // call, so a test may switch mode later.
    motion.on_head_advanced = [this](const core::SnakePtr& s) {
      if (state.single_player) offline.afterHeadAdvance(s);
    };
  }

  /// One frame of the loop, the core's steps in their order.
  void frame() {
    clock_.readClock();
    clock_.countFrame();
    clock_.clampTicks(state.single_player);
    settings.flushWhenDue(clock_.ctm);
    // A paused frame has still read the clock and made a due flush, but nothing moves and
    // endFrame() is not reached.
    if (state.rendering_paused) return;
    clock_.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
    lifecycle.stepBlendIn();
    lifecycle.stepAfterDeath();
    if (!state.choosing_skin) {
      if (state.single_player) offline.step(steering);
      motion.moveSnakes();
    }
    // Preys and foods go on moving on the skin screen; snakes and the offline game stand still
    // there.
    motion.movePreys();
    motion.moveFoods();
    redraw();
    clock_.endFrame();
  }

  /// What the renderer does to the values the game reads back.
  void redraw() {
    if (world.snake) {
      view.view_xx = world.snake->xx + world.snake->fx();
      view.view_yy = world.snake->yy + world.snake->fy();
    }
    // Half the view in world units: at gsc 0.5 it reaches 854 to each side of the camera.
    const double half_w = 427 / view.gsc;
    const double half_h = 240 / view.gsc;
    view.sgp = {view.view_xx - half_w, view.view_yy - half_h, view.view_xx + half_w,
                view.view_yy + half_h};
    view.sp = {view.sgp.x1 - 1500, view.sgp.y1 - 1500, view.sgp.x2 + 1500, view.sgp.y2 + 1500};
    for (const auto& s : world.snakes) {
      bool seen = false;
      for (const auto& p : s->pts)
        seen = seen || view.sgp.contains(p->xx + p->fx(), p->yy + p->fy());
      // On entering the view both angles snap to ang; afterwards wehang alone follows it here. The
      // test needs the old iiv, so it comes before the assignment.
      if (seen && !s->iiv) s->ehang = s->wehang = s->ang;
      s->iiv = seen;
      if (seen) s->wehang = s->ang;
    }
  }

  // Members are built in this order, so each must stand below those it is given.
  fakes::FakeClock clock;
  fakes::MemoryStore store;
  QuietTrace trace;
  zembo::Random random;
  core::Tables tables;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock clock_{clock};
  core::Settings settings{&store};
  core::Lifecycle lifecycle{{state, world, view, clock_, settings, trace}};
  core::Bots bots{{world, view, clock_, state}, random, core::botNames()};
  core::OfflineGame offline{{world, tables, view, state, clock_, settings, lifecycle, bots},
                            random};
  core::Motion motion{{world, tables, clock_, prefs}};
  core::Steering steering;
};

}  // namespace rig
