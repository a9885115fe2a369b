#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/build.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "input/controls.hpp"
#include "input/fingers.hpp"
#include "input/touch_regions.hpp"
#include "input/touches.hpp"
#include "platform/trace.hpp"
#include "skins/wardrobe.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/memory_store.hpp"
#include "zembo/random.hpp"

namespace input_testing {

/// A button that records what its region tells it and clicks as the menus' buttons do.
class RecordingButton : public input::TouchTarget {
 public:
  explicit RecordingButton(input::StageRect bounds) : bounds_(bounds) {}

  [[nodiscard]] bool disabled() const override { return is_disabled; }
  [[nodiscard]] std::optional<input::StageRect> stageBounds() const override { return bounds_; }
  [[nodiscard]] double touchPadding() const override { return padding; }
  [[nodiscard]] bool allowsEdgeTouches() const override { return atae; }
  [[nodiscard]] bool allowsKeyboard() const override { return allow_keyboard; }
  void touchDown(input::TouchRegion&) override { log.push_back('d'); }
  void touchMove(input::TouchRegion& region) override { log.push_back(region.inside ? 'm' : 'o'); }
  void touchUp(input::TouchRegion& region) override {
    if (region.inside && !region.canceled) {
      log.push_back('c');
      on_click();
    } else {
      log.push_back('u');
    }
    region.id = -1;
  }

  bool is_disabled = false;
  double padding = 0;
  bool atae = false;
  bool allow_keyboard = false;
  std::string log;  ///< d down, m move inside, o move outside, c click, u release without click.
  std::function<void()> on_click = [] {};

 private:
  input::StageRect bounds_;
};

class QuietTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

/// The input components wired as the app wires them, over the core's world, on a fake stage
/// and a fake clock. The stage is 960 by 480 pixels: two pixels a logical unit.
struct InputRig {
  explicit InputRig(bool is_mac = false)
      : touches({state, world, layout, frame_clock, clock, fingers, regions}, is_mac) {
    tables.buildSmallOffsetTables();
    stage.on_touch_begin = [this](const platform::TouchEvent& e) { touches.startTouch(e); };
    stage.on_touch_move = [this](const platform::TouchEvent& e) { touches.trackTouch(e); };
    stage.on_touch_end = [this](const platform::TouchEvent& e) { touches.endTouch(e); };
    stage.on_mouse_down = [this](const platform::MouseEvent& e) { touches.md(e); };
    stage.on_mouse_move = [this](const platform::MouseEvent& e) { touches.mm(e); };
    stage.on_mouse_up = [this](const platform::MouseEvent& e) { touches.mu(e); };
    stage.on_frame = [this](const platform::FrameEvent&) { frame(); };
    world.on_own_length_changed = [] {};
    setStage(1920, 960);
  }

  /// The layout pass's part that input reads.
  void setStage(int width, int height) {
    stage.stage_width = width;
    stage.stage_height = height;
    layout.true_ww = width;
    layout.true_hh = height;
    layout.force_game_scale = std::min(width, height) / 480.0;
    layout.ww = width / layout.force_game_scale;
    layout.hh = height / layout.force_game_scale;
    layout.mww = std::ceil(layout.ww);
    layout.mhh = std::ceil(layout.hh);
    layout.mww2 = std::ceil(layout.mww / 2);
    layout.mhh2 = std::ceil(layout.mhh / 2);
    layout.portrait = static_cast<double>(width) / height < 0.95;
    layout.landscape = !layout.portrait;
    controls.applyModeInForce(prefs);
    controls.place(placement);
    controls.setVisibilities(state);
    if (state.playing) fingers.skipNextDrags();
  }

  /// A real game with the own snake at the centre, heading right, frames warm.
  void startGame(int control_mode = 2) {
    prefs.control_mode = control_mode;
    state.playing = state.really_playing = state.single_player = true;
    state.jcfr = 1;
    world.snake = world.newSnake(1, 0, 0, 0, 0, {});
    touches.setTouchDelay(0);
    setStage(stage.stage_width, stage.stage_height);
    warmUp();
  }

  /// Runs frames until touch starts are taken.
  void warmUp() {
    while (frame_clock.ccfr < input::Touches::kWarmFrames) stage.frame(clock.now_ms);
  }

  /// One frame of the loop, input's steps in their order; `ms` of time pass first.
  void frame(double ms = 8) {
    clock.now_ms += ms;
    frame_clock.readClock();
    frame_clock.countFrame();
    frame_clock.clampTicks(false);
    frame_clock.applyLag({});
    if (touches.hasDelayedTouches()) touches.processDelayedTouches();
    if (state.rendering_paused) return;
    fingers.stepBoostIndicator();
    fingers.stepFingers();
    fingers.stepBoostGlow();
    frame_clock.endFrame();
  }
  void runFrame() { stage.frame(clock.now_ms); }

  /// Stage pixels of a point in logical units from the screen centre.
  [[nodiscard]] double px(double logical_x) const {
    return (logical_x + layout.mww2) * layout.force_game_scale;
  }
  [[nodiscard]] double py(double logical_y) const {
    return (logical_y + layout.mhh2) * layout.force_game_scale;
  }
  void down(int id, double x, double y) { stage.touchBegin(id, px(x), py(y)); }
  void drag(int id, double x, double y) { stage.touchMove(id, px(x), py(y)); }
  void up(int id, double x, double y) { stage.touchEnd(id, px(x), py(y)); }

  std::shared_ptr<RecordingButton> button(input::StageRect bounds) {
    auto made = std::make_shared<RecordingButton>(bounds);
    regions.btns.push_back(made);
    return made;
  }

  [[nodiscard]] int liveFingers() const {
    int count = 0;
    for (const auto& f : fingers.fingers) count += f.live() ? 1 : 0;
    return count;
  }

  fakes::FakeStage stage;
  fakes::FakeClock clock;
  fakes::MemoryStore store;
  zembo::Random random{7};
  core::Tables tables;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  core::Layout layout;
  core::DeviceValues device = core::deviceValues(false, core::BuildFlags{});
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock frame_clock{clock};
  core::Settings settings{&store};
  input::ControlPlacement placement;
  input::Controls controls{layout, device};
  input::TouchRegions regions{layout};
  input::Fingers fingers{
      {state, world, view, layout, prefs, settings, frame_clock, clock, controls}};
  input::Touches touches;
};

}  // namespace input_testing
