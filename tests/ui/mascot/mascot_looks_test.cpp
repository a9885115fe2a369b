// The menu's mascot drawn by the real renderer on an offscreen GL context, from the textures
// the sheets draw, into pictures for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "atlas/asset_folder.hpp"
#include "atlas/control_textures.hpp"
#include "atlas/display_layers.hpp"
#include "atlas/glyph_set.hpp"
#include "atlas/menu_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/tables.hpp"
#include "display/factories.hpp"
#include "display/renderer.hpp"
#include "input/touch_regions.hpp"
#include "paint/font.hpp"
#include "paint/png.hpp"
#include "render/bitmap_text.hpp"
#include "support/display/looks.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"
#include "ui/button.hpp"
#include "ui/mascot/bubbles.hpp"
#include "ui/mascot/mascot.hpp"
#include "ui/mascot/menu_rig.hpp"
#include "ui/mascot/trash.hpp"
#include "zembo/random.hpp"

namespace {

// Throws instead of handing back an empty optional, so a missing font stops MenuArt's construction
// before any texture is drawn with it.
paint::Font face(const std::filesystem::path& path) {
  std::optional<paint::Font> font = paint::Font::load(path.string());
  if (!font) throw std::runtime_error("no font at " + path.string());
  return std::move(*font);
}

/// The textures of the menu, drawn as the generator draws them, and the glyph set.
struct MenuArt {
  // The order of the members matters. The GL context is built first and destroyed last, around
  // everything that holds textures, and assets and trace must exist before sheets, which is given
  // both.
  display_testing::OffscreenGl gl;
  mascot_testing::NoTrace trace;
  atlas::AssetFolder assets{atlas::AssetFolder::besideExecutable()};
  atlas::TextureSheets sheets{1, assets, trace};
  // A fixed seed gives the textures the same random numbers on every run, so the pictures stay
  // comparable.
  zembo::Random random{3};
  paint::Font heavy = face(assets.root() / "fonts" / "Nunito_900Black.ttf");
  paint::Font regular = face(assets.root() / "fonts" / "Nunito_700Bold.ttf");
  atlas::MenuTextures menu;
  atlas::ServerListTextures server_list;
  atlas::ControlTextures controls;
  atlas::GlyphSet glyphs;

  // The steps depend on each other: textures and glyphs are registered first, then placed on the
  // sheets, then uploaded, and only then are glyph images made. Anything registered after
  // placeTextures would have missed the placing.
  MenuArt() {
    sheets.startTextures();
    menu = atlas::registerMenuTextures(sheets, assets, [this] { return random.next(); });
    server_list = atlas::registerServerListTextures(sheets, assets, &heavy);
    controls = atlas::registerControlTextures(sheets, assets);
    const atlas::GlyphFaces faces{heavy, regular};
    glyphs.prepare(sheets, &faces, {});
    sheets.placeTextures(assets);
    sheets.uploadTextures();
    glyphs.makeImages();
  }
};

/// The main menu's scene around the mascot, on one stage size.
struct MenuScene {
  // Borrowed, not owned: the art has to outlive the scene, whose images and links point into it.
  MenuArt& art;
  fakes::FakeClock clock;
  core::FrameClock frame{clock};
  core::GameState state;
  core::Layout screen;
  double lsttm = 0;
  display::Renderer renderer{clock};
  std::shared_ptr<display::Container> starfield = display::newSprite();
  std::unique_ptr<atlas::DisplayLayers> layers;
  render::BitmapText text{art.glyphs};
  // Seeded alike in every scene, so two scenes given the same steps go through the same states.
  zembo::Random random{11};
  // Made in the constructor, once the layers exist. It is declared before the mascot because the
  // mascot is linked to it, and so is also destroyed after it.
  std::unique_ptr<ui::Bubbles> bubbles;
  std::unique_ptr<ui::Mascot> mascot;

  MenuScene(MenuArt& menu_art, int width, int height, bool masks_are_broken) : art(menu_art) {
    // The shorter side always measures 480 units. For 1280 x 720 the scale is 1.5 and the stage
    // 853.33 x 480 units, rounded up to mww 854 and mww2 427; for 720 x 1280 the scale is again
    // 1.5, and the ratio of 0.5625 makes it portrait.
    screen.force_game_scale = std::min(width, height) / 480.0;
    screen.true_ww = width;
    screen.true_hh = height;
    screen.ww = width / screen.force_game_scale;
    screen.hh = height / screen.force_game_scale;
    screen.mww = std::ceil(screen.ww);
    screen.mhh = std::ceil(screen.hh);
    screen.mww2 = std::ceil(screen.mww / 2);
    screen.mhh2 = std::ceil(screen.mhh / 2);
    screen.portrait = screen.ww / screen.hh < 0.95;
    screen.landscape = !screen.portrait;
    layers = std::make_unique<atlas::DisplayLayers>(*starfield, screen.force_game_scale, false);
    // Puts the origin in the middle of the stage, so layout coordinates run from -mww2 to mww2 and
    // from -mhh2 to mhh2. The backdrop's corner and stageOf rely on this.
    layers->all_layer->x = width / 2.0;
    layers->all_layer->y = height / 2.0;

    // The menu's backdrop, as the main menu lays it.
    auto backdrop = display::newImage(art.menu.lbg_t->texture);
    backdrop->x = -screen.mww2;
    backdrop->y = -screen.mhh2;
    backdrop->setWidth(2 * screen.mww2);
    backdrop->setHeight(2 * screen.mhh2);
    layers->login_layer->addChild(backdrop);

    // The links refer to members of this scene and to the art, so a scene must stay where it was
    // built.
    bubbles = std::make_unique<ui::Bubbles>(
        ui::Bubbles::Links{.clock = clock,
                           .frame = frame,
                           .state = state,
                           .layers = {*layers->bubble_shadow_layer, *layers->bubble_glow_layer,
                                      *layers->bubble_text_layer},
                           .textures = art.menu.bubble,
                           .text = text,
                           .random = random});
    mascot = std::make_unique<ui::Mascot>(
        ui::Mascot::Links{.frame = frame,
                          .state = state,
                          .screen = screen,
                          .lsttm = lsttm,
                          .masks_are_broken = masks_are_broken,
                          .renderer = &renderer,
                          .textures = {art.menu.mascot, art.menu.logo, art.menu.starburst_t},
                          .bubbles = *bubbles,
                          .random = random});
    auto pj_layer = display::newSprite();  // As the main menu makes it.
    layers->login_layer->addChild(pj_layer);
    // The logo and the mascot have to be there before reposition places them for this stage size.
    mascot->createLogo();
    mascot->createPJ(pj_layer);
    mascot->reposition(screen.portrait, screen.hh, 0, 35);
    // Well before the five seconds after which a greeting may come, so a test gets one only by
    // moving the time on.
    clock.now_ms = frame.ctm = 1000;
  }

  /// One 8 ms frame of the mascot's and the bubbles' steps.
  void step() {
    // The clock and the frame time move together, and the frame factors are 1, the same tick the
    // bubble tests count in. The greeting is tried before the mascot and the bubbles step, so a
    // new bubble takes part in its first frame. Nothing is drawn here; shot() does that.
    clock.now_ms += 8;
    frame.ctm = clock.now_ms;
    frame.raw_vfr = frame.vfr = 1;
    frame.vfrb = 1;
    frame.fr += 1;
    frame.fretm = 8;
    mascot->stepLag();
    bubbles->stepGreeting();
    mascot->step();
    mascot->adjustStarburst();
    bubbles->step();
  }

  /// The colour on eye 1's white, below its pupil and inside its rim.
  [[nodiscard]] std::uint32_t eyeWhite(const paint::Bitmap& picture) const {
    // The offset of 23 is in mascot units and goes through stageOf, so the sample stays on the
    // same spot of the eye at every stage size.
    const auto [x, y] = stageOf(mascot->pj.e1x, mascot->pj.e1y + 23);
    return picture.at(x, y);
  }

  paint::Bitmap shot() {
    paint::Bitmap picture(static_cast<int>(screen.true_ww), static_cast<int>(screen.true_hh));
    mascot->drawTargets();  // As the app's frame does before it draws the stage.
    // A failed drawing is reported but does not stop the test; the picture is returned either way.
    EXPECT_TRUE(renderer.drawToBitmap(*starfield, picture));
    return picture;
  }

  /// A mascot point in stage pixels.
  [[nodiscard]] std::pair<int, int> stageOf(double mx, double my) const {
    // The mascot is centred across the stage, so x needs no offset of its own, while y adds pj_y.
    // On 1280 x 720 the mascot's origin lands at x 640 and y 360 + 1.5 * pj_y. The casts cut
    // towards zero, so results are whole pixels.
    const double k = screen.force_game_scale;
    return {static_cast<int>(screen.true_ww / 2 + k * 2 * mascot->pj_sc * mx),
            static_cast<int>(screen.true_hh / 2 + k * (mascot->pj_y + 2 * mascot->pj_sc * my))};
  }
};

paint::Bitmap crop(const paint::Bitmap& from, int left, int top, int width, int height) {
  paint::Bitmap out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = left + x;
      const int sy = top + y;
      // Pixels outside the source are skipped and keep the value a new bitmap has, so the window
      // may hang over an edge.
      if (sx >= 0 && sy >= 0 && sx < from.width && sy < from.height) out.at(x, y) = from.at(sx, sy);
    }
  }
  return out;
}

// Checks no bounds: the target must be at least as high as the piece and have room for its width
// from left on.
void paste(paint::Bitmap& into, const paint::Bitmap& piece, int left) {
  for (int y = 0; y < piece.height; ++y) {
    for (int x = 0; x < piece.width; ++x) into.at(left + x, y) = piece.at(x, y);
  }
}

// The shift is done before the mask. Shift 16 gives red and shift 0 gives blue, the channel that
// tells white from orange.
int channel(std::uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

/// Writes one common blink, frame by frame around the head, at phases of eye 1 through it;
/// returns the colour on eye 1's white when its lids are shut.
std::uint32_t blinkStrip(MenuScene& scene, const std::string& file) {
  // Has to rise, since the loop below only steps forward. The value 0.37 is looked up again by
  // exact comparison, so both places must change together; otherwise the returned colour stays 0.
  constexpr std::array<double, 10> kPhases = {0.0, 0.1, 0.2, 0.3, 0.37, 0.45, 0.55, 0.7, 0.85, 1};
  constexpr int kWidth = 240;
  constexpr int kHeight = 200;
  // Just before the next common blink: the clock at a whole multiple of four blink units.
  scene.mascot->pjebfr = std::floor(scene.mascot->pjebfr * 4.3 / 4 + 1) * 4 / 4.3 - 0.00001;
  // Carries the clock over the multiple, so the blink begins here. As an example, a pjebfr of 1 is
  // 4.3 units; the next multiple of four is 8, so the line above sets it to 8 / 4.3, about 1.86,
  // less a hair.
  scene.step();
  paint::Bitmap strip(static_cast<int>(kPhases.size()) * kWidth, kHeight);
  std::uint32_t shut_colour = 0;
  for (std::size_t k = 0; k < kPhases.size(); ++k) {
    // Steps until the eye reaches the phase, at most 200 frames, so a blink that never starts
    // gives a wrong picture instead of a hang. Phase 0 takes no step.
    for (int tick = 0; tick < 200 && scene.mascot->pj.e1ba < kPhases[k]; ++tick) scene.step();
    const paint::Bitmap picture = scene.shot();
    const ui::BodyDisc& head = scene.mascot->pj.os.back();
    const auto [hx, hy] = scene.stageOf(head.x, head.y);
    // Shifted down by 10 pixels, so the window shows 90 above the head's centre and 110 below it.
    paste(strip, crop(picture, hx - kWidth / 2, hy - kHeight / 2 + 10, kWidth, kHeight),
          static_cast<int>(k) * kWidth);
    if (kPhases[k] == 0.37) shut_colour = scene.eyeWhite(picture);
  }
  EXPECT_TRUE(paint::savePng(strip, (display_testing::looksFolder() / file).string()));
  return shut_colour;
}

/// Drawing the menu's textures takes a while: the tests share one set.
class MascotLooks : public testing::Test {
 protected:
  static void SetUpTestSuite() { art_ = std::make_unique<MenuArt>(); }
  // Released here, not at program exit, so the GL context goes while the test program is still
  // running normally.
  static void TearDownTestSuite() { art_.reset(); }
  static std::unique_ptr<MenuArt> art_;
};
std::unique_ptr<MenuArt> MascotLooks::art_;

TEST_F(MascotLooks, TheMenusMascotBlinksShutWithItsLidsAndFitsItsPicture) {
  MenuScene scene(*art_, 1280, 720, false);
  // The masked lids can only be judged on a context where masks work, so the test stops here if
  // they do not.
  ASSERT_FALSE(atlas::masksAreBroken(*scene.starfield, scene.renderer));
  scene.bubbles->setLines({{"Eat the glowing dots to grow!", 0x8FE3FF},
                           {"Hi there! Ready for a wiggle?", 0xFFE066, true}});
  scene.mascot->pjrr = 1;
  // The first step brings the time to 5008, just past the limit for the greeting. The 80 frames
  // after that exceed the 50 ticks a bubble needs to grow to full size.
  scene.clock.now_ms = scene.frame.ctm = 5000;
  for (int frame = 0; frame < 80; ++frame) scene.step();
  // The greeting came after 5 s and hangs below the mouth, on the screen.
  ASSERT_TRUE(scene.bubbles->pj_bub);
  // Waits for an open eye so that the white can be sampled. With the 80 frames before, this ends
  // at 8040 ms at the latest, while the greeting lasts until 10008, so pj_bub is still there for
  // the checks below.
  for (int frame = 0; frame < 300 && scene.mascot->pj.e1ba < 1; ++frame) scene.step();
  ASSERT_EQ(scene.mascot->pj.e1ba, 1);
  // Measured against the root that is drawn, which makes the bounds stage pixels.
  const std::optional<display::Rect> bubble =
      scene.bubbles->pj_bub->iih->boundsIn(scene.starfield.get());
  ASSERT_TRUE(bubble);
  EXPECT_GT(bubble->x, 0);
  EXPECT_LT(bubble->right(), 1280);
  EXPECT_LT(bubble->bottom(), 720);
  const paint::Bitmap menu = scene.shot();
  EXPECT_TRUE(
      paint::savePng(menu, (display_testing::looksFolder() / "menu_landscape.png").string()));

  // Open, the eye is white; shut, the lid's orange covers it.
  EXPECT_GT(channel(scene.eyeWhite(menu), 0), 180);
  const std::uint32_t shut = blinkStrip(scene, "blink_masked.png");
  EXPECT_GT(channel(shut, 16), 200);
  EXPECT_LT(channel(shut, 0), 140);
}

TEST_F(MascotLooks, WithoutMasksTheEyesStayWhiteThroughABlink) {
  MenuScene scene(*art_, 1280, 720, true);
  scene.mascot->pjrr = 1;
  for (int frame = 0; frame < 150; ++frame) scene.step();
  EXPECT_TRUE(paint::savePng(scene.shot(),
                             (display_testing::looksFolder() / "menu_no_masks.png").string()));
  const std::uint32_t shut = blinkStrip(scene, "blink_no_masks.png");
  // Same limit as for the open eye: with masks reported broken, no lid may cover the white even at
  // the phase where it would be shut.
  EXPECT_GT(channel(shut, 0), 180);
}

TEST_F(MascotLooks, APortraitMenuKeepsTheWholeMascotOnScreen) {
  MenuScene scene(*art_, 720, 1280, false);
  scene.bubbles->setLines({{"Hold boost to zoom, but it costs you length.", 0xB8F28C}});
  scene.mascot->pjrr = 1;
  scene.mascot->pjfr = 0.3;
  // Asked for directly, since this scene ends at 1800 ms, before any greeting could come.
  scene.bubbles->speakPJ();
  for (int frame = 0; frame < 100; ++frame) scene.step();
  const std::optional<display::Rect> drawn = scene.mascot->pj_batch->localBounds();
  ASSERT_TRUE(drawn);
  // The batch's bounds are in mascot units, so both corners go through stageOf. As it cuts to
  // whole pixels, a left or top above 0 means at least one full pixel of margin.
  const auto [left, top] = scene.stageOf(drawn->x, drawn->y);
  const auto [right, bottom] = scene.stageOf(drawn->right(), drawn->bottom());
  EXPECT_GT(left, 0);
  EXPECT_LT(right, 720);
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, 1280);
  const std::optional<display::Rect> bubble =
      scene.bubbles->pj_bub->iih->boundsIn(scene.starfield.get());
  ASSERT_TRUE(bubble);
  EXPECT_GT(bubble->x, 0);
  EXPECT_LT(bubble->right(), 720);
  EXPECT_TRUE(paint::savePng(scene.shot(),
                             (display_testing::looksFolder() / "menu_portrait.png").string()));
}

TEST_F(MascotLooks, FramesThatAreNotDrawnLeaveTheSamePicture) {
  // One scene draws its render textures every frame, the other only for the last one.
  MenuScene each(*art_, 640, 360, false);
  MenuScene last(*art_, 640, 360, false);
  for (MenuScene* scene : {&each, &last}) scene->mascot->pjrr = 1;
  for (int frame = 0; frame < 40; ++frame) {
    each.step();
    each.mascot->drawTargets();
    last.step();
  }
  // Compares every pixel. It holds only if drawTargets depends on the present state alone and
  // carries nothing over from the frame before; the equal seeds, clocks and steps rule out other
  // differences.
  EXPECT_EQ(each.shot().pixels, last.shot().pixels);
}

TEST_F(MascotLooks, TheLearnButtonDraggedOverTheOpenCan) {
  MenuScene scene(*art_, 1280, 720, false);
  const atlas::LearnButtonTextures& learn = art_->server_list.learn_button;
  core::Tables tables;
  core::Preferences prefs;
  input::TouchRegions regions{scene.screen};
  ui::Buttons buttons{regions, scene.frame, prefs};
  ui::Trash trash{{scene.clock, scene.frame, tables, scene.screen}};
  // The can goes into the layer before the button's shadow and holder, so the dragged button is
  // added above it.
  trash.create(*scene.layers->login_layer, art_->controls.trashcan_t->texture,
               art_->controls.trashcan_lid_t->texture);
  trash.reposition(false);

  // The learn button as the main menu builds it, at its landscape place.
  auto button = std::make_shared<ui::Button>();
  // The pivot in the middle of the texture makes position and scale work from the centre, so parts
  // of different size line up in the holder at 0, 0.
  auto centred = [](const atlas::GameTextureContainer* from, double scale) {
    auto image = display::newImage(from->texture);
    image->pivot_x = image->texture.width() / 2;
    image->pivot_y = image->texture.height() / 2;
    image->scale_x = image->scale_y = scale;
    return image;
  };
  button->sc = 0.32;
  button->holder = display::newSprite();
  button->holder->scale_x = button->holder->scale_y = 0.32;
  auto face = centred(learn.lrnb_t, 1);
  face->tint = 0x0030CC;
  auto darks = centred(learn.lrnb_d_t, 2);
  darks->alpha = 0.35;
  auto lights = centred(learn.lrnb_l_t, 2);
  lights->tint = 0xFFDDFF;
  button->ii = face;
  for (const auto& part : {face, darks, lights}) button->holder->addChild(part);
  // The shadow is not a child of the holder, so it has to carry the holder's 0.32 in its own
  // scale.
  button->sh_ii = centred(learn.lrnbsh_t, 0.96 * 3 * 0.32);
  // Leaves 20 units between the button's right edge and the stage's; the next line leaves 130
  // below it in the same way.
  const double x = scene.screen.mww2 - face->width() * 0.32 / 2 - 20;
  const double y = scene.screen.mhh2 - face->height() * 0.32 / 2 - 130;
  button->holder->x = button->sh_ii->x = x;
  button->holder->y = y;
  button->sh_ii->y = y + 6;
  scene.layers->login_layer->addChild(button->sh_ii);
  scene.layers->login_layer->addChild(button->holder);
  buttons.makeBtn(button);
  trash.makeTrashable(button);

  input::TouchRegion region;
  region.tgo = button;
  // Turns centred layout units into stage pixels, the reverse of the origin shift above: 0, 0
  // becomes 640.5, 360 on this stage.
  auto touch = [&](double lx, double ly) {
    region.xx = (lx + scene.screen.mww2) * scene.screen.force_game_scale;
    region.yy = (ly + scene.screen.mhh2) * scene.screen.force_game_scale;
  };
  touch(x, y);
  region.inside = true;
  button->touchDown(region);
  const double can_x = trash.trash_holder->x;
  const double can_y = trash.trash_holder->y;
  touch(can_x + 30, can_y - 20);
  button->touchMove(region);
  // The move is repeated every frame although the finger rests, as a held drag, while the can gets
  // time to open.
  for (int frame = 0; frame < 80; ++frame) {
    scene.step();
    buttons.step();
    trash.step();
    button->touchMove(region);
  }
  ASSERT_TRUE(trash.trash_open);
  EXPECT_TRUE(
      paint::savePng(scene.shot(), (display_testing::looksFolder() / "trash_drag.png").string()));
  // Letting go deletes the button only because the can is open by now, which the assertion above
  // makes sure of.
  button->touchUp(region);
  EXPECT_TRUE(button->deleted);
}

}  // namespace
