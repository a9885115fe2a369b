#pragma once

#include <string_view>
#include <vector>

#include "atlas/glyph_set.hpp"
#include "atlas/menu_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "display/factories.hpp"
#include "platform/trace.hpp"
#include "render/bitmap_text.hpp"
#include "support/platform/fake_clock.hpp"
#include "ui/mascot/bubbles.hpp"
#include "ui/mascot/mascot.hpp"
#include "ui/rig.hpp"
#include "zembo/random.hpp"

namespace mascot_testing {

using NoTrace = ui_testing::QuietTrace;
using ui_testing::NoLibrary;

/// Every glyph 10 units wide and 70 high at the design size, from a made-up metrics list.
struct FakeGlyphs {
  NoLibrary library;
  NoTrace trace;
  atlas::TextureSheets sheets{0, library, trace};
  atlas::GlyphSet set;

  FakeGlyphs() {
    std::vector<double> metrics = {52, 70};
    for (int weight = 0; weight < 2; ++weight) {
      for (int code = 32; code <= 126; ++code) {
        for (int style = 0; style < 3; ++style) metrics.insert(metrics.end(), {0, 0, 1, 10, 10});
      }
    }
    sheets.startTextures();
    set.prepare(sheets, nullptr, metrics);
  }
};

/// The menu's clocks and state on a fake clock, with the bubble layers and no GPU.
struct MenuRig {
  fakes::FakeClock clock;
  core::FrameClock frame{clock};
  core::GameState state;
  bool settings_shown = false;
  bool servers_shown = false;
  std::shared_ptr<display::Container> shadow_layer = display::newSprite();
  std::shared_ptr<display::Container> glow_layer = display::newSprite();
  std::shared_ptr<display::Container> text_layer = display::newSprite();
  atlas::GameTextureContainer bubble_t, bubble_w_t, bubble_sh_t;
  atlas::BubbleTextures bubble_textures{&bubble_t, &bubble_w_t, &bubble_sh_t};
  FakeGlyphs glyphs;
  render::BitmapText text{glyphs.set};
  zembo::Random random{7};
  ui::Bubbles bubbles{{.clock = clock,
                       .frame = frame,
                       .state = state,
                       .layers = {*shadow_layer, *glow_layer, *text_layer},
                       .textures = bubble_textures,
                       .text = text,
                       .random = random}};

  MenuRig() {
    bubbles.settings_shown = [this] { return settings_shown; };
    bubbles.servers_shown = [this] { return servers_shown; };
  }

  /// One frame of `ticks` whole 8 ms ticks, as the loop leaves the clock for the steps.
  void frameOf(int ticks) {
    clock.now_ms += 8.0 * ticks;
    frame.ctm = clock.now_ms;
    frame.vfr = ticks;
    frame.vfrb = ticks;
    frame.fr += ticks;
  }
};

/// The mascot on the menu rig, with no GPU: everything but the pictures is real. The screen is
/// a 1280 x 720 stage in landscape.
struct MascotRig : MenuRig {
  core::Layout screen = ui_testing::landscapeScreen();
  double lsttm = 0;
  atlas::MascotTextures mascot_textures;
  atlas::LogoTextures logo_textures;
  bool masks_are_broken = false;
  ui::Mascot mascot{{.frame = frame,
                     .state = state,
                     .screen = screen,
                     .lsttm = lsttm,
                     .masks_are_broken = masks_are_broken,
                     .renderer = nullptr,
                     .textures = {mascot_textures, logo_textures, nullptr},
                     .bubbles = bubbles,
                     .random = random}};

  explicit MascotRig(bool broken_masks = false, bool build = true)
      : masks_are_broken(broken_masks) {
    if (!build) return;
    mascot.createPJ();
    mascot.reposition(false, screen.hh, 0, 35);
  }

  /// One frame of the loop's mascot steps, `ticks` long.
  void mascotFrame(double ticks = 1) {
    clock.now_ms += 8.0 * ticks;
    frame.ctm = clock.now_ms;
    frame.raw_vfr = ticks;
    frame.vfr = ticks;
    frame.vfrb = static_cast<int>(ticks);
    frame.fr += ticks;
    mascot.stepLag();
    bubbles.stepGreeting();
    mascot.step();
    mascot.adjustStarburst();
    bubbles.step();
  }

  /// An eye centre as a touch sees it: logical units from the screen's top-left corner.
  [[nodiscard]] std::pair<double, double> touchAt(double mx, double my) const {
    return {screen.mww2 + 2 * mascot.pj_sc * mx, screen.mhh2 + mascot.pj_y + 2 * mascot.pj_sc * my};
  }
};

}  // namespace mascot_testing
