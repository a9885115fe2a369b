#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "atlas/display_layers.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/lifecycle.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "display/factories.hpp"
#include "display/texture.hpp"
#include "input/controls.hpp"
#include "input/fingers.hpp"
#include "input/touch_regions.hpp"
#include "input/touches.hpp"
#include "paint/bitmap.hpp"
#include "render/bitmap_text.hpp"
#include "skins/wardrobe.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/memory_store.hpp"
#include "support/platform/recording_trace.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/rig.hpp"
#include "ui/skin/accessory_picker.hpp"
#include "ui/skin/skin_builder.hpp"
#include "ui/skin/skin_carousel.hpp"
#include "ui/skin/skin_screen.hpp"
#include "ui/skin/skin_state.hpp"
#include "ui/start_up.hpp"
#include "zembo/random.hpp"

namespace skin_testing {

/// A plain texture of a size.
inline display::Texture texture(int width, int height) {
  return *display::Texture::fromBitmap(paint::Bitmap(width, height));
}

/// The pictures the screen is made of: plain textures of the real sizes unless a test gives
/// its own.
struct Pictures {
  Pictures() {
    screen = {texture(120, 120), texture(160, 120), texture(160, 120)};
    picker.selectcosmetic_t = texture(120, 120);
    for (auto& t : picker.accessories) t = texture(100, 100);
    picker.a_none_t = texture(100, 100);
    builder.buildskin_t = texture(120, 120);
    builder.buildclassic_t = texture(200, 200);
    builder.eraser_t = texture(120, 120);
    builder.cw_t = texture(256, 256);
    builder.cwb_t = texture(292, 292);
    builder.cwbo_t = texture(292, 146);
    builder.cwp_t = texture(64, 64);
    builder.cwbp_t = texture(40, 64);
    builder.cwbpsh_t = texture(48, 72);
    builder.svcxsh_t = texture(72, 72);
    for (auto& t : builder.colours) t = texture(64, 64);
    for (auto& t : builder.styles) t = texture(64, 64);
    for (auto& t : builder.shines) t = texture(64, 64);
  }
  ui::SkinScreenTextures screen;
  ui::AccessoryPickerTextures picker;
  ui::SkinBuilderTextures builder;
};

/// The GL context that the pictures need, made before them.
struct Context {
  display_testing::OffscreenGl gl;
};

/// The skin screen and everything it stands on, wired as the app wires it, over a fake stage,
/// a fake clock and a store that outlives it (a second rig over the same store is a restart).
/// The stage is 1280 x 720 pixels, 1.5 pixels a logical unit.
struct SkinRig {
  /// `glyphs_in_use` draws the builder's labels; none: a glyph set without art.
  explicit SkinRig(fakes::MemoryStore& memory, const Pictures& pictures = Pictures(),
                   const atlas::GlyphSet* glyphs_in_use = nullptr, std::uint64_t seed = 3)
      : store(memory),
        random(seed),
        touches({state, world, screen, frame_clock, clock, fingers, regions}, false),
        text(glyphs_in_use != nullptr ? *glyphs_in_use : glyphs.set),
        builder({buttons, *layers.skin_front_layer, state, settings, frame_clock, clock, screen,
                 layout, skin, carousel, wardrobe, world, text, trace, random},
                pictures.builder, ui::readStartValues(settings).build_skin_mode, {255, 128, 64}),
        picker({buttons, *layers.skin_front_layer, state, settings, frame_clock, clock, screen,
                layout, skin, carousel},
               pictures.picker),
        skin_screen({buttons, *layers.skin_layer, *layers.skin_back_layer, *layers.skin_front_layer,
                     state, world, lifecycle, settings, frame_clock, clock, screen, layout, skin,
                     carousel, builder, picker},
                    pictures.screen) {
    tables.buildSmallOffsetTables();
    stage.on_touch_begin = [this](const platform::TouchEvent& e) { touches.startTouch(e); };
    stage.on_touch_move = [this](const platform::TouchEvent& e) { touches.trackTouch(e); };
    stage.on_touch_end = [this](const platform::TouchEvent& e) { touches.endTouch(e); };
    stage.on_resize = [this](const platform::ResizeEvent&) { layout.resize(); };
    touches.carousel = &carousel;
    lifecycle.on_touch_delay = [this](int frames) { touches.setTouchDelay(frames); };
    layout.on_place_menu_corners = [this] { skin_screen.repositionSkinOKBtn(); };
    layout.on_place_screens = [this] {
      builder.repositionBuildSkinColors();
      builder.repositionBuildSkinButtons();
      picker.repositionCosmeticsItems();
      picker.repositionCosmeticsButtons();
    };
    layout.on_place_menu_buttons = [this] { skin_screen.placeButtons(); };
    layout.on_centre = [this](double x, double y) {
      layers.all_layer->x = x;
      layers.all_layer->y = y;
    };
    skin_screen.background_name = [this] { return bgn; };
    skin_screen.on_set_background = [this](const std::string& name) { bgn = name; };

    skin_screen.createChangeBackgroundButton();
    skin_screen.createOkButton();
    builder.createButton();
    picker.createButton();
    touches.setTouchDelay(2);
    turn(1280, 720);
    while (frame_clock.ccfr < input::Touches::kWarmFrames) frame();
  }

  /// The stage at a size; the scale stays the one the scene was made with.
  void turn(int width, int height) {
    stage.stage_width = width;
    stage.stage_height = height;
    stage.stage_orientation =
        width > height ? platform::Orientation::kTurnedLeft : platform::Orientation::kUpright;
    screen.force_game_scale = 1.5;
    layout.built_game = true;
    layout.resize();
  }

  /// One 16 ms frame: the steps of the loop that the skin screen takes part in, in order.
  void frame() {
    clock.now_ms += 16;
    frame_clock.readClock();
    frame_clock.countFrame();
    frame_clock.clampTicks(state.single_player);
    settings.flushWhenDue(frame_clock.ctm);
    frame_clock.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
    if (touches.hasDelayedTouches()) touches.processDelayedTouches();
    skin_screen.stepFade();
    buttons.step();
    lifecycle.stepBlendIn();
    lifecycle.stepAfterDeath();
    if (state.choosing_skin) carousel.step();
    builder.step();
    picker.step();
    frame_clock.endFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  /// Opens the screen (the main menu's change-skin click) and waits for its fade-in.
  void openScreen() {
    skin_screen.open();
    frames(40);
  }
  /// Leaves the screen with OK and waits until the menu is back.
  void leave() {
    tap(*skin.skinokbtn);
    for (int i = 0; i < 300 && state.choosing_skin; ++i) frame();
  }

  [[nodiscard]] double px(double logical_x) const {
    return (logical_x + screen.mww2) * screen.force_game_scale;
  }
  [[nodiscard]] double py(double logical_y) const {
    return (logical_y + screen.mhh2) * screen.force_game_scale;
  }
  /// A tap on the middle of a button, through the stage's touches and the delay queue.
  void tap(const ui::Button& button) {
    const auto bounds = button.stageBounds();
    if (!bounds) return;
    const double x = (bounds->left + bounds->right) / 2;
    const double y = (bounds->top + bounds->bottom) / 2;
    stage.touchBegin(next_id, x, y);
    frames(3);
    stage.touchEnd(next_id, x, y);
    frames(3);
    ++next_id;
  }
  /// Presses a button, drags the finger by (dx, dy) stage pixels in `steps` moves, lets go.
  void dragButton(const ui::Button& button, double dx, double dy, int steps = 4) {
    const auto bounds = button.stageBounds();
    if (!bounds) return;
    const double x = (bounds->left + bounds->right) / 2;
    const double y = (bounds->top + bounds->bottom) / 2;
    stage.touchBegin(next_id, x, y);
    frames(3);
    for (int i = 1; i <= steps; ++i) {
      stage.touchMove(next_id, x + dx * i / steps, y + dy * i / steps);
      frame();
    }
    frames(3);
    stage.touchEnd(next_id, x + dx, y + dy);
    frames(3);
    ++next_id;
  }
  /// A drag on the carousel, left of the samples, by `dy` stage pixels in `steps` moves one
  /// frame apart, then the release.
  void swipe(double dy, int steps) {
    const double x = px(-300), y = py(0);
    stage.touchBegin(next_id, x, y);
    frame();
    for (int i = 1; i <= steps; ++i) {
      stage.touchMove(next_id, x, y + dy * i / steps);
      frame();
    }
    stage.touchEnd(next_id, x, y + dy);
    ++next_id;
  }

  /// The skin numbers the samples show, top to bottom.
  [[nodiscard]] std::vector<int> numbers() const {
    std::vector<int> out;
    for (const auto& s : carousel.cs_sks) out.push_back(s->rcv);
    return out;
  }
  /// The index of the selected sample in the carousel.
  [[nodiscard]] int selectedIndex() const {
    for (std::size_t i = 0; i < carousel.cs_sks.size(); ++i)
      if (carousel.cs_sks[i] == carousel.cs_ssk) return static_cast<int>(i);
    return -1;
  }
  /// Every display object under the skin layer.
  [[nodiscard]] int displayObjects() const { return count(*layers.skin_layer); }
  static int count(display::Container& node) {
    int n = 0;
    node.forEachChild([&n](display::Node& child) {
      ++n;
      if (auto* c = dynamic_cast<display::Container*>(&child)) n += count(*c);
    });
    return n;
  }

  fakes::MemoryStore& store;
  fakes::FakeStage stage;
  fakes::FakeClock clock;
  fakes::RecordingTrace trace;
  ui_testing::QuietTrace quiet;
  zembo::Random random;
  core::Tables tables;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  core::Layout screen;
  core::DeviceValues device_values;
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock frame_clock{clock};
  core::Settings settings{&store};
  core::Lifecycle lifecycle{{state, world, view, frame_clock, settings, quiet}};
  input::Controls controls{screen, device_values};
  input::TouchRegions regions{screen};
  input::Fingers fingers{
      {state, world, view, screen, prefs, settings, frame_clock, clock, controls}};
  input::Touches touches;
  ui::Buttons buttons{regions, frame_clock, prefs};
  ui::Layout layout{
      {stage, nullptr, clock, screen, device_values, state, settings, prefs, controls}, {}};
  std::shared_ptr<display::Container> starfield = display::newSprite();
  atlas::DisplayLayers layers{*starfield, 1.5, false};
  ui_testing::Glyphs glyphs;
  render::BitmapText text;
  ui::SkinState skin;
  ui::SkinCarousel carousel{
      {world, wardrobe, state, view, tables, frame_clock, clock, screen, skin, buttons, touches}};
  ui::SkinBuilder builder;
  ui::AccessoryPicker picker;
  ui::SkinScreen skin_screen;
  std::string bgn = "bluecube";
  int next_id = 1;
};

}  // namespace skin_testing
