#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "atlas/display_layers.hpp"
#include "atlas/glyph_set.hpp"
#include "core/rig.hpp"
#include "display/factories.hpp"
#include "input/controls.hpp"
#include "input/touch_regions.hpp"
#include "paint/bitmap.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/menu/main_menu.hpp"
#include "ui/rig.hpp"

namespace ui_testing {

/// A plain texture of a size, as the sheets give each picture its region.
inline display::Texture texture(int width, int height) {
  return *display::Texture::fromBitmap(paint::Bitmap(width, height));
}

/// The main menu over the real core, layout, buttons and touch regions, on a stage of 1280 x 720
/// pixels (1.5 a logical unit). A rig derives from it and wires the panels it adds; a GL context
/// must exist before it.
struct MenuStage {
  explicit MenuStage(const atlas::GlyphSet& glyph_set) : text(glyph_set) {
    layouts.stage.on_resize = [this](const platform::ResizeEvent&) { layout.resize(); };
    layout.on_centre = [this](double x, double y) {
      layers.all_layer->x = x;
      layers.all_layer->y = y;
    };
  }
  MenuStage(const MenuStage&) = delete;
  MenuStage& operator=(const MenuStage&) = delete;

  /// A tap on the middle of a button, through the touch regions.
  void tap(const ui::Button& button) {
    regions.refresh();
    const auto bounds = button.stageBounds();
    ASSERT_TRUE(bounds);
    const double x = (bounds->left + bounds->right) / 2;
    const double y = (bounds->top + bounds->bottom) / 2;
    regions.press(1, x, y);
    regions.release(1, x, y, false);
  }

  render::BitmapText text;
  rig::CoreRig core{5};
  LayoutRig layouts;
  core::Layout& screen = layouts.screen;
  input::Controls controls{screen, layouts.device_values};
  ui::Layout layout{{layouts.stage, nullptr, core.clock, screen, layouts.device_values, core.state,
                     core.settings, core.prefs, controls},
                    {}};
  input::TouchRegions regions{screen};
  ui::Buttons buttons{regions, core.clock_, core.prefs};
  std::shared_ptr<display::Container> starfield = [this] {
    screen.force_game_scale = 1.5;
    return display::newSprite();
  }();
  atlas::DisplayLayers layers{*starfield, 1.5, false};
  ui::MainMenuTextures menu_textures{
      texture(12, 512),  texture(400, 160),
      texture(400, 120), texture(200, 200),
      texture(200, 200), texture(160, 100),
      texture(160, 100), texture(100, 100),
      texture(64, 64),   {texture(60, 60), texture(30, 30), texture(60, 60)}};
  ui::MainMenu menu{{buttons, *layers.login_layer, core.state, core.prefs, core.settings,
                     core.clock_, screen, layout, core.offline, text},
                    menu_textures,
                    {},
                    "en"};
};

}  // namespace ui_testing
