#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "atlas/glyph_set.hpp"
#include "atlas/texture_sheets.hpp"
#include "core/build.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "input/controls.hpp"
#include "platform/trace.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/memory_store.hpp"
#include "support/platform/recording_trace.hpp"
#include "ui/layout.hpp"

namespace ui_testing {

class QuietTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

class NoLibrary : public atlas::Library {
 public:
  std::optional<paint::Bitmap> picture(std::string_view) const override { return std::nullopt; }
};

/// The screen of a 1280 x 720 stage in landscape, 1.5 px a logical unit, as the layout pass
/// leaves it.
inline core::Layout landscapeScreen() {
  return {.force_game_scale = 1.5,
          .true_ww = 1280,
          .true_hh = 720,
          .ww = 853.33,
          .hh = 480,
          .mww = 854,
          .mhh = 480,
          .mww2 = 427,
          .mhh2 = 240};
}

/// A glyph set read from a made-up metrics list: every glyph advances 10 px; no art.
struct Glyphs {
  Glyphs() {
    std::vector<double> metrics = {52, 70};
    for (int weight = 0; weight < 2; ++weight) {
      for (int code = 32; code <= 126; ++code) {
        metrics.insert(metrics.end(), {0, 0, 1, 8, 10, 0, 0, 1, 10, 10, 0, 0, 1, 8, 10});
      }
    }
    sheets.startTextures();
    set.prepare(sheets, nullptr, metrics);
  }
  NoLibrary library;
  QuietTrace trace;
  atlas::TextureSheets sheets{0, library, trace};
  atlas::GlyphSet set;
};

/// The layout pass on a fake stage, device, clock and store, with the controls it places.
struct LayoutRig {
  explicit LayoutRig(core::BuildFlags build = {}) : flags(build) {
    stage.on_resize = [this](const platform::ResizeEvent&) { layout.resize(); };
  }

  /// The stage at a size and turn, the scale fixed as the scene's creation fixes it, laid out.
  void lay(int width, int height, platform::Orientation turn) {
    stage.stage_width = width;
    stage.stage_height = height;
    stage.stage_orientation = turn;
    screen.force_game_scale = std::min(width, height) / 480.0;
    layout.built_game = true;
    layout.resize();
  }

  core::BuildFlags flags;
  fakes::FakeStage stage;
  fakes::FakeDevice device;
  fakes::FakeClock clock;
  fakes::MemoryStore store;
  fakes::RecordingTrace trace;
  core::Layout screen;
  core::DeviceValues device_values;
  core::GameState state;
  core::Settings settings{&store};
  core::Preferences prefs;
  input::Controls controls{screen, device_values};
  ui::Layout layout{
      {stage, &device, clock, screen, device_values, state, settings, prefs, controls}, flags};
};

}  // namespace ui_testing
