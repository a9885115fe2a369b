// Draws the skin screen with the game's own sheets on a real offscreen context and writes the
// frames as PNG files for a person to look at: the carousel, the builder in both modes and the
// accessory picker, in landscape and upright.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "display/renderer.hpp"
#include "game_sheets.hpp"
#include "paint/png.hpp"
#include "render/arrow_pointer.hpp"
#include "render/border_ring.hpp"
#include "render/camera.hpp"
#include "render/food_drawing.hpp"
#include "render/segment_walk.hpp"
#include "render/snake_drawing.hpp"
#include "render/world_images.hpp"
#include "render/world_renderer.hpp"
#include "skin_rig.hpp"
#include "support/display/looks.hpp"

namespace {

using skin_testing::assetDir;
using skin_testing::Sheets;
using skin_testing::SkinRig;

/// The world renderer over the rig's world, drawing the samples as it draws any snake.
struct Drawing {
  Drawing(SkinRig& rig, const Sheets& sheets)
      : r(rig),
        images(sheets.startup.world, sheets.startup.food),
        camera({r.view, r.world, r.tables, r.state, r.prefs, r.screen, r.layers}),
        arrow({pointer, r.world, r.layers}, sheets.startup.menu.arrow_t),
        food({images, *r.layers.moving_outline_food_batch, *r.layers.moving_food_batch,
              *r.layers.prey_batch, r.view, camera, r.prefs, r.world}),
        snakes({images, *r.layers.snake_batch, *r.layers.snake_add_batch,
                *r.layers.accessories_batch, r.random}),
        border({images, *r.layers.border_batch, *r.layers.border_layer, r.view, camera, r.world,
                r.screen}),
        walk(r.tables),
        world_renderer({camera, arrow, food, snakes, border, r.text, walk, r.world, r.view, r.state,
                        r.prefs, r.frame_clock, r.layers}) {
    border.makeTexture();
    border.on_render = [this](const display::Node& batch, const display::Texture& target) {
      renderer.drawToTexture(batch, target, true);
    };
    r.world.setBorder(r.world.grd * 0.98);
  }

  /// Frames of the loop with the redraw at its end, the camera on the skin screen's point.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      r.frame();
      camera.skin_centre_x = r.skin_screen.cameraX();
      camera.skin_centre_y = r.skin_screen.cameraY();
      if (r.world.snake) world_renderer.redraw();
    }
  }

  /// The stage drawn into a bitmap of the stage's size and written as a PNG.
  paint::Bitmap shoot(const std::string& name) {
    paint::Bitmap frame(static_cast<int>(r.screen.true_ww), static_cast<int>(r.screen.true_hh));
    EXPECT_TRUE(renderer.drawToBitmap(*r.starfield, frame));
    EXPECT_TRUE(paint::savePng(
        frame, (display_testing::looksFolder() / ("skin_" + name + ".png")).string()));
    return frame;
  }

  SkinRig& r;
  display::Renderer renderer{r.clock};
  render::WorldImages images;
  render::PointerValues pointer;
  render::Camera camera;
  render::ArrowPointer arrow;
  render::FoodDrawing food;
  render::SnakeDrawing snakes;
  render::BorderRing border;
  render::SegmentWalk walk;
  render::WorldRenderer world_renderer;
};

/// How far a pixel is from black, summed over the channels.
int lightness(const paint::Bitmap& frame, double x, double y) {
  const std::uint32_t p = frame.at(static_cast<int>(x), static_cast<int>(y));
  return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
}

TEST(SkinLook, TheScreenInBothShapesWithBuilderAndPicker) {
  skin_testing::Context context;
  const auto dir = assetDir();
  if (!std::filesystem::exists(dir / "sheets")) GTEST_SKIP() << "no built sheets in " << dir;
  const Sheets sheets(dir);
  fakes::MemoryStore store;
  store.values["snakercv"] = std::string("24");
  SkinRig r(store, sheets.pictures(), &sheets.startup.glyphs);
  Drawing d(r, sheets);
  for (const bool upright : {false, true}) {
    const std::string shape = upright ? "portrait_" : "landscape_";
    if (upright) r.turn(720, 1280);
    else r.turn(1280, 720);
    r.openScreen();
    d.run(60);
    const paint::Bitmap carousel = d.shoot(shape + "carousel");
    // The selected sample lies at the centre's height, left of the middle.
    EXPECT_GT(lightness(carousel, r.px(-100), r.py(0)), 60);

    r.tap(*r.skin.buildskinbtn);
    d.run(60);
    r.tap(*r.builder.c_bskbtns[7]);
    r.tap(*r.builder.c_bskbtns[9]);
    r.tap(*r.builder.c_bskbtns[7]);
    d.run(30);
    d.shoot(shape + "builder_list");
    r.tap(*r.builder.bsk_cwm_btn);
    d.run(60);
    d.shoot(shape + "builder_wheel");
    r.tap(*r.skin.skinokbtn);
    d.run(60);

    r.tap(*r.skin.selectcosmeticbtn);
    d.run(60);
    r.tap(*r.picker.cosbtns[3]);
    d.run(10);
    d.shoot(shape + "picker");
    r.tap(*r.skin.skinokbtn);
    d.run(60);
    if (r.builder.build_skin_mode == 2) r.builder.build_skin_mode = 1;
    r.leave();
    d.run(10);
  }
}

}  // namespace
