/*
 * Builds a complete drawing scene for tests out of shapes painted in code: a bitmap is filled,
 * turned into one texture and cut into regions, and those regions fill the texture tables that the
 * drawing components read. Members of the scene are initialised in declaration order, so the GL
 * context comes before the texture, and the tables, view and world come before the components
 * wired to them. A test adds snakes and foods to the world, then asks for a frame, which puts in
 * the food images before the redraw.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "atlas/display_layers.hpp"
#include "atlas/glyph_set.hpp"
#include "atlas/world_textures.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "display/factories.hpp"
#include "display/renderer.hpp"
#include "display/texture.hpp"
#include "render/arrow_pointer.hpp"
#include "render/bitmap_text.hpp"
#include "render/border_ring.hpp"
#include "render/camera.hpp"
#include "render/food_drawing.hpp"
#include "render/segment_walk.hpp"
#include "render/snake_drawing.hpp"
#include "render/world_images.hpp"
#include "render/world_renderer.hpp"
#include "skins/wardrobe.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"
#include "zembo/random.hpp"

namespace render_testing {

/// Plain stand-ins for the world sheet: one GPU texture cut into discs of every palette colour,
/// a white disc, a soft shadow, a glow, a bar and a marker, so that like images batch together
/// as they do on the real sheet.
class StandInSheet {
 public:
  // The cell arithmetic assumes this size. Palette cells of 32 pixels fill rows from y = 0, the
  // plain shapes start at y = 128 and the food cells of 64 pixels at y = 256. That leaves room for
  // 64 palette colours (4 rows of 16) and 32 food colours (4 rows of 8).
  static constexpr int kSize = 512;

  StandInSheet() : bitmap_(kSize, kSize) {
    for (int c = 0; c < atlas::kPaletteSize; ++c) {
      // Colour 17 falls in column 1, row 1, so its centre is (48, 48). Radius 15 keeps each disc
      // inside its own 32 pixel cell.
      disc(32 * (c % 16) + 16, 32 * (c / 16) + 16, 15, atlas::paletteColour(c), 0.6);
    }
    disc(32, 160, 30, 0xFFFFFF, 0.8);  // White disc.
    soft(96, 160, 30, 0x000000, 0.7);  // Shadow.
    soft(160, 160, 30, 0xFFFFFF, 1);   // Glow.
    fill(192, 152, 64, 16, 0xFFFFFF);  // Bar.
    fill(256, 128, 40, 40, 0xFF00FF);  // Marker: emblems and accessories.
    for (int c = 0; c < atlas::FoodTextures::kColourCount; ++c) {
      // The multiplication comes before the remainder, so x wraps after eight cells: colour 9 is
      // centred at x = 32 + 64 = 96, y = 288 + 64 = 352. foodTextures() cuts its regions with the
      // same arithmetic, so the two must change together.
      soft(32 + 64 * c % 512, 288 + 64 * (c / 8), 30, foodColour(c), 1);
    }
    texture_ = display::Texture::fromBitmap(bitmap_).value();
  }

  static std::uint32_t foodColour(int c) { return c < 9 ? atlas::paletteColour(c) : 0xA0A0A0; }

  /// A registered-texture stand-in for the region (x, y, w, h).
  atlas::GameTextureContainer* region(int x, int y, int w, int h) {
    // Each container is allocated on its own, so the raw pointers handed out stay valid while the
    // vector grows. They last as long as the sheet, which must outlive the texture tables built
    // from it.
    auto& container = *containers_.emplace_back(std::make_unique<atlas::GameTextureContainer>());
    container.width = w;
    container.height = h;
    container.texture = texture_.sub({double(x), double(y), double(w), double(h)});
    return &container;
  }

  atlas::WorldTextures worldTextures() {
    atlas::WorldTextures world;
    atlas::GameTextureContainer* white = region(0, 128, 64, 64);
    atlas::GameTextureContainer* shadow = region(64, 128, 64, 64);
    atlas::GameTextureContainer* bar = region(192, 152, 64, 16);
    atlas::GameTextureContainer* marker = region(256, 128, 40, 40);
    world.border = {bar, region(200, 152, 16, 16)};
    world.face = {white, region(64, 128, 64, 64), white, shadow, shadow, marker};
    world.styles.ksmc_t = shadow;
    // This patch lies inside food cell 22 (column 6, row 2), so nothing is painted on it only
    // while there are at most 22 food colours.
    world.styles.blank_t = region(400, 400, 8, 8);
    for (int s = 0; s < 6; ++s) {
      world.styles.nsk_ts.push_back(white);
      world.styles.nsk_sh_ts.push_back(shadow);
      world.styles.nsk_shine_ts.push_back(world.styles.blank_t);
    }
    for (int c = 0; c < atlas::kPaletteSize; ++c) {
      // The segment lists run in parallel, indexed by palette colour, so each pass adds one
      // element to every one of them.
      world.segments.kmc_ts.push_back({region(32 * (c % 16), 32 * (c / 16), 32, 32)});
      world.segments.kls.push_back(1);
      world.segments.kl2s.push_back(2);
      world.segments.klps.push_back(true);
      world.segments.kmc_cs.push_back(atlas::paletteColour(c));
    }
    world.segments.kmc_add_t = region(128, 128, 64, 64);
    for (atlas::Emblem* emblem : {&world.antenna.acbulb_t, &world.antenna.cdbulb_t}) {
      emblem->texture = marker;
    }
    world.antenna.antenna_segment_t = bar;
    for (auto& accessory : world.accessories.accessory_os) {
      accessory.t = marker;
      accessory.px = 20;
    }
    return world;
  }

  atlas::FoodTextures foodTextures() {
    atlas::FoodTextures food;
    food.foimg_t = region(64, 128, 64, 64);
    for (int c = 0; c < atlas::FoodTextures::kColourCount; ++c) {
      atlas::PerColor colour;
      colour.cs = foodColour(c);
      colour.img_t = region(64 * c % 512, 256 + 64 * (c / 8), 64, 64);
      colour.cimg_t = colour.img_t;
      // The sizes match the 64 pixel region cut above, and those ending in 2 are its halves. The
      // pr_ lists hold one element each and must stay equally long.
      colour.fw = colour.fh = colour.cfw = colour.cfh = 64;
      colour.fw2 = colour.fh2 = colour.cfw2 = colour.cfh2 = 32;
      colour.pr_textures = {colour.img_t};
      colour.pr_fws = colour.pr_fhs = {64};
      colour.pr_fw2s = colour.pr_fh2s = {32};
      food.per_color_imgs.push_back(colour);
    }
    return food;
  }

 private:
  void plot(int x, int y, std::uint32_t colour, double alpha) {
    // Shapes may overhang the sheet, since pixels outside it are dropped here. A pixel with no
    // alpha is skipped too, which leaves whatever was there.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize || alpha <= 0) return;
    auto channel = [&](int shift) {
      return static_cast<std::uint32_t>(((colour >> shift) & 0xFF) * alpha) << shift;
    };
    // Stores premultiplied colour: white at alpha 0.5 becomes 0x7F7F7F7F, as 255 * 0.5 is cut down
    // to 127 in all four channels. The pixel is replaced, not blended with the old one.
    bitmap_.at(x, y) =
        static_cast<std::uint32_t>(255 * alpha) << 24 | channel(16) | channel(8) | channel(0);
  }
  void disc(int cx, int cy, int r, std::uint32_t colour, double rim_shade) {
    for (int y = -r; y <= r; ++y) {
      for (int x = -r; x <= r; ++x) {
        const double d = std::hypot(x, y) / r;
        if (d > 1) continue;
        // The shade falls with the square of the distance, from 1 at the centre to rim_shade at
        // the edge. With a rim shade of 0.6, a point halfway out gets 1 - 0.4 * 0.25 = 0.9.
        const double shade = 1 - (1 - rim_shade) * d * d;
        const auto shaded = [&](int shift) {
          return static_cast<std::uint32_t>(((colour >> shift) & 0xFF) * shade) << shift;
        };
        plot(cx + x, cy + y, shaded(16) | shaded(8) | shaded(0), 1);
      }
    }
  }
  void soft(int cx, int cy, int r, std::uint32_t colour, double alpha) {
    for (int y = -r; y <= r; ++y) {
      for (int x = -r; x <= r; ++x) {
        const double d = std::hypot(x, y) / r;
        // Alpha fades quadratically to nothing at the edge. The shadow, with 0.7 at its centre,
        // has 0.7 * 0.25 = 0.175 halfway out.
        if (d <= 1) plot(cx + x, cy + y, colour, alpha * (1 - d) * (1 - d));
      }
    }
  }
  void fill(int x0, int y0, int w, int h, std::uint32_t colour) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) plot(x, y, colour, 1);
    }
  }

  paint::Bitmap bitmap_;
  display::Texture texture_;
  std::vector<std::unique_ptr<atlas::GameTextureContainer>> containers_;
};

/// The renderer's components wired as the app wires them, over a real GL context with
/// stand-in textures, on a fake clock.
struct WorldScene {
  // Declared first so that the context exists before the sheet makes its texture, and is destroyed
  // last, after all that uses it.
  display_testing::OffscreenGl gl;
  fakes::FakeClock clock;
  display::Renderer renderer{clock};
  std::shared_ptr<display::Container> starfield = display::newSprite();
  atlas::DisplayLayers layers{*starfield, 1, false};
  StandInSheet sheet;
  atlas::WorldTextures world_textures = sheet.worldTextures();
  atlas::FoodTextures food_textures = sheet.foodTextures();
  render::WorldImages images{world_textures, food_textures};
  atlas::GlyphSet glyphs;

  // A fixed seed makes the random draws repeat from one run to the next.
  zembo::Random random{7};
  // Built inside the initialiser because the world, camera and segment walk below are constructed
  // with these tables, before the constructor's body runs.
  core::Tables tables = [] {
    core::Tables built;
    built.buildSmallOffsetTables();
    return built;
  }();
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock frame_clock{clock};
  core::Layout layout = [] {
    core::Layout values;
    values.ww = values.mww = 854;
    values.hh = values.mhh = 480;
    // These two are half of the width and height above. The constructor uses them to centre the
    // layers, so they must follow any change of size.
    values.mww2 = 427;
    values.mhh2 = 240;
    return values;
  }();
  render::PointerValues pointer;

  render::Camera camera{{view, world, tables, state, prefs, layout, layers}};
  render::ArrowPointer arrow{{pointer, world, layers}, sheet.region(192, 152, 64, 16)};
  render::FoodDrawing food{{images, *layers.moving_outline_food_batch, *layers.moving_food_batch,
                            *layers.prey_batch, view, camera, prefs, world}};
  render::SnakeDrawing snakes{
      {images, *layers.snake_batch, *layers.snake_add_batch, *layers.accessories_batch, random}};
  render::BorderRing border{
      {images, *layers.border_batch, *layers.border_layer, view, camera, world, layout}};
  render::BitmapText text{glyphs};
  render::SegmentWalk walk{tables};
  render::WorldRenderer renderer_of_world{{camera, arrow, food, snakes, border, text, walk, world,
                                           view, state, prefs, frame_clock, layers}};

  WorldScene() {
    border.makeTexture();
    // The callback holds this scene's address, so the scene must not be copied or moved once
    // built.
    border.on_render = [this](const display::Node& batch, const display::Texture& target) {
      renderer.drawToTexture(batch, target, true);
    };
    // Puts the layers' origin at the middle of the 854 by 480 view, at (427, 240).
    layers.all_layer->x = layout.mww2;
    layers.all_layer->y = layout.mhh2;
    world.setBorder(world.grd * 0.98);
  }

  /// A live snake of `parts` points heading along `angle`, its tail behind it.
  core::SnakePtr addSnake(int id, double x, double y, double angle, int parts, int skin) {
    std::vector<core::PointPtr> points;
    // Points run from the tail's end to the neck, and the last one lies 42 units behind the head,
    // whose own position is not in the list. The sine shifts each point sideways to give the body
    // a wave. With angle 0, three parts and the head at (0, 0), the points are about (-126, 19.3),
    // (-84, 10.3) and (-42, 0).
    for (int i = parts - 1; i >= 0; --i) {
      const double back = 42.0 * (i + 1);
      const double bend = 30 * std::sin(i * 0.35);
      points.push_back(world.newPoint(x - std::cos(angle) * back - std::sin(angle) * bend,
                                      y - std::sin(angle) * back + std::cos(angle) * bend));
    }
    core::SnakePtr snake = world.newSnake(id, x, y, skin, angle, std::move(points));
    snake->alive_amt = 1;
    return snake;
  }

  /// A food at rest, grown in.
  gaim::Food& addFood(double x, double y, int colour) {
    gaim::Food& food_record = world.newFood(0, x, y, 10, false, colour);
    // The fields set from here on replace what newFood() left in the record, so the food can be
    // drawn at full size at once, with no update step in between.
    food_record.rx = x;
    food_record.ry = y;
    food_record.fr = 1;
    food_record.rad = 1;
    food_record.sz = 0.6;
    return food_record;
  }

  /// The drawing of one frame: the food step's images, then the redraw.
  void drawWorld() {
    // Clearing comes first so that a second call does not add to the food images of the frame
    // before. The foods are then taken from the back of the list, so the first in the list is
    // drawn last.
    food.clear();
    for (auto it = world.foods.rbegin(); it != world.foods.rend(); ++it) food.drawFood(**it);
    renderer_of_world.redraw();
  }
};

}  // namespace render_testing
