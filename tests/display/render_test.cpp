/*
 * Draws small display trees with a real renderer and compares single pixels with colours worked
 * out by hand. Each probe point is chosen so that a likely mistake, such as a flipped texture or a
 * misplaced mask, would show another colour there. Bitmaps hold premultiplied 0xAARRGGBB, while
 * quads and tints take 0xRRGGBB with alpha set apart, so half-transparent results are expected
 * already multiplied by their alpha. A picture is a copy of one moment, so a test that changes a
 * node draws again.
 */
#include <GLES3/gl3.h>

#include <vector>

#include "display/factories.hpp"
#include "display/image.hpp"
#include "display/shape.hpp"
#include "render_fixture.hpp"

namespace display {
namespace {

// The color has no alpha byte, unlike the pixels given to `filled`. The caller sets alpha, blend
// or a mask on the quad it gets back.
std::shared_ptr<Quad> quadAt(double x, double y, double width, double height, std::uint32_t color) {
  auto quad = std::make_shared<Quad>(width, height, color);
  quad->x = x;
  quad->y = y;
  return quad;
}

// Premultiplied, the top's red is 127.5 and its green 64. Red over 51 gives 127.5 + 51 × 0.5 = 153
// for normal, 127.5 + 51 = 178 for add and 51 × 0.5 = 26 for erase, which halves the backdrop's
// alpha too. Screen weighs the backdrop by each channel's own value, not by alpha, so it parts
// from normal in green: 64 + 102 × (1 - 64/255) = 140.
TEST_F(RenderTest, BlendModesMeetTheBackdropInPremultipliedAlpha) {
  struct Case {
    BlendMode mode;
    Argb wanted;
  };
  // Half-opaque 0xFF8040 over opaque 0x336699.
  const Case cases[] = {
      {BlendMode::kNormal, {255, 153, 115, 108}},
      {BlendMode::kAdd, {255, 178, 166, 185}},
      {BlendMode::kScreen, {255, 153, 140, 166}},
      {BlendMode::kErase, {128, 26, 51, 76}},
  };
  for (const Case& c : cases) {
    auto stage = newSprite();
    stage->addChild(quadAt(0, 0, 16, 16, 0x336699));
    auto top = quadAt(0, 0, 8, 16, 0xFF8040);
    top->alpha = 0.5;
    top->blend = c.mode;
    stage->addChild(top);
    const paint::Bitmap picture = draw(*stage, 16, 16);
    EXPECT_TRUE(near(argb(picture.at(4, 8)), c.wanted)) << static_cast<int>(c.mode);
    EXPECT_TRUE(near(argb(picture.at(12, 8)), {255, 0x33, 0x66, 0x99}));
  }
}

// The first child sets no blend and takes the add of `glow`: 0x40 + 0x40 = 0x80. The second asks
// for normal itself, so its opaque 0x40 replaces the backdrop instead of adding to it.
TEST_F(RenderTest, AContainersBlendModeReachesChildrenThatKeepTheirOwn) {
  auto stage = newSprite();
  stage->addChild(quadAt(0, 0, 16, 16, 0x404040));
  auto glow = newSprite();
  glow->blend = BlendMode::kAdd;
  glow->addChild(quadAt(0, 0, 8, 16, 0x404040));  // Inherits add.
  auto normal = quadAt(8, 0, 8, 16, 0x404040);
  normal->blend = BlendMode::kNormal;
  glow->addChild(normal);
  stage->addChild(glow);
  const paint::Bitmap picture = draw(*stage, 16, 16);
  EXPECT_TRUE(near(argb(picture.at(4, 8)), {255, 0x80, 0x80, 0x80}));
  EXPECT_TRUE(near(argb(picture.at(12, 8)), {255, 0x40, 0x40, 0x40}));
}

// On a white texture the pixel is the bare product of the tints: red 255, green 128, blue 0
// because the image's own blue is 0. The layer's alpha of 0.5 then halves them to 128, 64, 0.
TEST_F(RenderTest, TintAndAlphaMultiplyDownTheTree) {
  const Texture white = texture(filled(8, 8, 0xFFFFFFFF));
  auto stage = newSprite();
  auto layer = newSprite();
  layer->alpha = 0.5;
  layer->tint = 0xFFFF80;
  auto image = newImage(white);
  image->tint = 0xFF8000;
  layer->addChild(image);
  stage->addChild(layer);
  const paint::Bitmap picture = draw(*stage, 8, 8);
  keep(picture, "tint");
  EXPECT_TRUE(near(argb(picture.at(4, 4)), {128, 128, 64, 0}));

  image->visible = false;
  EXPECT_TRUE(near(argb(draw(*stage, 8, 8).at(4, 4)), {0, 0, 0, 0}));
}

TEST_F(RenderTest, BitmapsUploadWithTheirChannelsInPlaceAndCutIntoSubTextures) {
  // Four quadrants: red, green / blue, half-transparent white.
  paint::Bitmap quadrants(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80808080};
      // Row times two plus column: x 5, y 2 gives index 1, green, and x 1, y 5 gives index 2,
      // blue. `wanted` follows the same order, so swapped channels or flipped rows would fail.
      quadrants.at(x, y) = colours[(y / 4) * 2 + x / 4];
    }
  }
  const Texture sheet = texture(quadrants);
  const Argb wanted[] = {
      {255, 255, 0, 0}, {255, 0, 255, 0}, {255, 0, 0, 255}, {128, 128, 128, 128}};
  for (int part = 0; part < 4; ++part) {
    const Texture piece = sheet.sub({4.0 * (part % 2), 4.0 * (part / 2), 4, 4});
    EXPECT_EQ(piece.width(), 4);
    auto stage = newSprite();
    stage->addChild(newImage(piece));
    const paint::Bitmap picture = draw(*stage, 8, 8);
    EXPECT_TRUE(near(argb(picture.at(1, 1)), wanted[part])) << part;
    EXPECT_TRUE(near(argb(picture.at(6, 6)), {0, 0, 0, 0})) << "nothing outside its 4 × 4";
  }
  EXPECT_EQ(sheet.sub({6, 6, 10, 10}).width(), 2) << "cut to the texture's edge";
}

// The image is built on a sub-texture before the upload, so its turning green shows that a piece
// refers to the sheet's pixels and holds no copy.
TEST_F(RenderTest, AnUploadReplacesTheTextureThatImagesShow) {
  const Texture shown = texture(filled(4, 4, 0xFFFF0000));
  auto stage = newSprite();
  stage->addChild(newImage(shown.sub({0, 0, 2, 2})));
  ASSERT_TRUE(shown.upload(filled(4, 4, 0xFF00FF00)));
  EXPECT_TRUE(near(argb(draw(*stage, 4, 4).at(1, 1)), {255, 0, 255, 0}));
  auto small = newSprite();
  auto quarter = newImage(shown);
  // This brings 4 × 4 down to one pixel. It would still be red if the upload renewed only the
  // full-size level.
  quarter->scale_x = quarter->scale_y = 0.25;
  small->addChild(quarter);
  EXPECT_TRUE(near(argb(draw(*small, 1, 1).at(0, 0)), {255, 0, 255, 0})) << "its smallest level";
  EXPECT_FALSE(shown.upload(filled(8, 8, 0xFF0000FF))) << "another size";
  EXPECT_FALSE(Texture{}.upload(filled(4, 4, 0)));
}

// Each level has its own colour, so a pixel tells which one was sampled. At a scale of 0.25 the
// image is 16 pixels wide, which the blue 16 × 16 level fits exactly.
TEST_F(RenderTest, AMipMappedTextureDrawnSmallShowsItsSmallLevel) {
  const std::vector<paint::Bitmap> levels{filled(64, 64, 0xFFFF0000), filled(32, 32, 0xFF00FF00),
                                          filled(16, 16, 0xFF0000FF)};
  const auto mipped = Texture::fromMipLevels(levels);
  ASSERT_TRUE(mipped.has_value());
  auto stage = newSprite();
  auto image = newImage(*mipped);
  stage->addChild(image);
  EXPECT_TRUE(near(argb(draw(*stage, 64, 64).at(32, 32)), {255, 255, 0, 0}));
  image->scale_x = image->scale_y = 0.25;
  EXPECT_TRUE(near(argb(draw(*stage, 64, 64).at(8, 8)), {255, 0, 0, 255}));

  // Made levels: a fine checkerboard drawn at an eighth averages to grey instead of aliasing.
  paint::Bitmap checks(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) checks.at(x, y) = (x + y) % 2 == 0 ? 0xFFFFFFFF : 0xFF000000;
  }
  // Only the full size is given here. Each drawn pixel covers 8 × 8 texels, half of them white and
  // half black, so it should come to about 255 / 2 = 128.
  auto checked = newImage(texture(checks));
  checked->scale_x = checked->scale_y = 0.125;
  auto small = newSprite();
  small->addChild(checked);
  EXPECT_TRUE(near(argb(draw(*small, 8, 8).at(4, 4)), {255, 128, 128, 128}, 6));
}

// Each level must halve the one before, and 64 to 16 leaves out 32. A side that has reached 1
// stays there while the other goes on halving, as in 4 × 1, 2 × 1, 1 × 1. No levels or an empty
// bitmap give no texture.
TEST_F(RenderTest, MipLevelsOfTheWrongSizesAreRefused) {
  const std::vector<paint::Bitmap> skipped{filled(64, 64, 0), filled(16, 16, 0)};
  EXPECT_FALSE(Texture::fromMipLevels(skipped).has_value());
  EXPECT_FALSE(Texture::fromMipLevels({}).has_value());
  const std::vector<paint::Bitmap> oblong{filled(8, 2, 0), filled(4, 1, 0), filled(2, 1, 0),
                                          filled(1, 1, 0)};
  EXPECT_TRUE(Texture::fromMipLevels(oblong).has_value());
  EXPECT_FALSE(Texture::fromBitmap(paint::Bitmap{}).has_value());
}

TEST_F(RenderTest, ASubtreeDrawnIntoARenderTextureShowsThroughAnImage) {
  auto target = Texture::renderTarget(32, 32);
  ASSERT_TRUE(target.has_value());
  auto pieces = newMeshBatch();  // Like a batch that is never attached to the stage.
  auto piece = newImage(texture(filled(8, 8, 0xFFFF0000)));
  piece->x = 4;
  piece->y = 2;
  pieces->add(*piece);
  // The piece fills x 4 to 12 and y 2 to 10 of the target, so row 3 is red and row 12 empty. An
  // upside-down target would hold it at rows 22 to 30 and leave row 3 empty.
  ASSERT_TRUE(renderer.drawToTexture(*pieces, *target));

  auto stage = newSprite();
  auto shown = newImage(*target);
  shown->x = 10;
  stage->addChild(shown);
  paint::Bitmap picture = draw(*stage, 48, 32);
  keep(picture, "render_texture");
  EXPECT_TRUE(near(argb(picture.at(10 + 5, 3)), {255, 255, 0, 0})) << "the top stays on top";
  EXPECT_TRUE(near(argb(picture.at(10 + 5, 12)), {0, 0, 0, 0}));

  // Drawing without clearing adds to it; clearing empties it.
  piece->x = 20;
  // With the batch emptied, only the moved piece is drawn this time, so the red still seen at its
  // old place comes from the earlier draw, which the `false` keeps.
  pieces->clear();
  pieces->add(*piece);
  ASSERT_TRUE(renderer.drawToTexture(*pieces, *target, false));
  picture = draw(*stage, 48, 32);
  EXPECT_TRUE(near(argb(picture.at(10 + 5, 3)), {255, 255, 0, 0}));
  EXPECT_TRUE(near(argb(picture.at(10 + 21, 3)), {255, 255, 0, 0}));
  ASSERT_TRUE(renderer.clearTexture(*target));
  EXPECT_TRUE(near(argb(draw(*stage, 48, 32).at(10 + 5, 3)), {0, 0, 0, 0}));

  EXPECT_FALSE(renderer.drawToTexture(*pieces, texture(filled(4, 4, 0))));
}

TEST_F(RenderTest, ASubtreeDrawnIntoATextureKeepsItsMasksInPlace) {
  auto target = Texture::renderTarget(16, 16);
  ASSERT_TRUE(target.has_value());
  auto far_away = newSprite();  // Its place must not shift the mask against what it clips.
  far_away->x = 500;
  auto masked = newSprite();
  masked->addChild(quadAt(0, 0, 16, 16, 0xFF0000));
  auto clip = quadAt(4, 4, 8, 8, 0);
  masked->addChild(clip);
  masked->setMask(clip);
  far_away->addChild(masked);
  // Drawing starts at `masked`, which leaves out its parent's 500. A mask placed by its full stage
  // position would lie at x 504 to 512, off the target, and nothing would show at (8, 8).
  ASSERT_TRUE(renderer.drawToTexture(*masked, *target));
  auto stage = newSprite();
  stage->addChild(newImage(*target));
  const paint::Bitmap picture = draw(*stage, 16, 16);
  EXPECT_TRUE(near(argb(picture.at(8, 8)), {255, 255, 0, 0}));
  EXPECT_TRUE(near(argb(picture.at(2, 2)), {0, 0, 0, 0}));
}

TEST_F(RenderTest, AMaskClipsANodeToItsShapeEvenWhenTransparent) {
  // A black square under a blue one that a lens-shaped mask clips (the start-up mask check).
  auto stage = newSprite();
  stage->addChild(quadAt(0, 0, 64, 64, 0x000000));
  auto masked = newSprite();
  masked->addChild(quadAt(0, 0, 64, 64, 0x00000B));
  auto lens = std::make_shared<Shape>();
  lens->beginFill(0x000000);
  lens->moveTo(0, 32);
  // The middle of a quadratic curve is a quarter of each end plus half the control point: 32/4 +
  // 0/2 + 32/4 = 16. At x 32 the lens therefore spans y 16 to 48, with the probe at y 6 outside
  // it.
  lens->curveTo(32, 0, 64, 32);
  lens->curveTo(32, 64, 0, 32);
  lens->endFill();
  lens->alpha = 0;
  masked->addChild(lens);
  masked->setMask(lens);
  stage->addChild(masked);
  EXPECT_TRUE(lens->isMask());

  paint::Bitmap picture = draw(*stage, 96, 96);
  keep(picture, "mask_lens");
  EXPECT_EQ(argb(picture.at(32, 6)).b, 0) << "outside the lens";
  EXPECT_EQ(argb(picture.at(32, 32)).b, 11) << "inside the lens";
  EXPECT_EQ(argb(picture.at(80, 80)).a, 0);

  masked->setMask(nullptr);
  picture = draw(*stage, 96, 96);
  EXPECT_EQ(argb(picture.at(32, 6)).b, 11);
}

// Only the overlap of both masks shows: x 20 to 30, y 0 to 20 on the stage. Each empty probe fails
// just one mask: x 15 and y 30 miss the inner one, x 35 the outer.
TEST_F(RenderTest, MasksNestAndAFreeMaskLiesInItsNodesSpace) {
  auto stage = newSprite();
  auto outer = newSprite();
  outer->x = 10;
  outer->setMask(quadAt(0, 0, 20, 40, 0));  // Outside the tree: x 10 to 30 on the stage.
  auto inner = quadAt(0, 0, 40, 40, 0xFFFFFF);
  inner->setMask(quadAt(10, 0, 40, 20, 0));  // In the inner node's space: x 20 to 60, y 0 to 20.
  outer->addChild(inner);
  stage->addChild(outer);
  const paint::Bitmap picture = draw(*stage, 64, 48);
  keep(picture, "nested_masks");
  EXPECT_EQ(argb(picture.at(25, 10)).r, 255) << "inside both";
  EXPECT_EQ(argb(picture.at(15, 10)).a, 0) << "outside the inner mask";
  EXPECT_EQ(argb(picture.at(35, 10)).a, 0) << "outside the outer mask";
  EXPECT_EQ(argb(picture.at(25, 30)).a, 0);

  stage->addChild(quadAt(40, 30, 8, 8, 0x00FF00));  // After the masks the stencil is free.
  EXPECT_EQ(argb(draw(*stage, 64, 48).at(44, 34)).g, 255);
}

TEST_F(RenderTest, ADropShadowLiesBlurredUnderItsImage) {
  auto stage = newSprite();
  stage->addChild(quadAt(0, 0, 64, 64, 0xFFFFFF));
  auto image = newImage(texture(filled(16, 16, 0xFFFF0000)));
  image->x = image->y = 16;
  // The image covers 16 to 32 on both axes, so this offset puts the shadow at 24 to 40. At (36,
  // 36) the shadow lies bare, and x 41 is just past its edge.
  image->shadow =
      DropShadow{.offset_x = 8, .offset_y = 8, .blur = 0, .color = 0x000080, .alpha = 1};
  stage->addChild(image);

  paint::Bitmap picture = draw(*stage, 64, 64);
  EXPECT_TRUE(near(argb(picture.at(20, 20)), {255, 255, 0, 0})) << "the image covers it";
  EXPECT_TRUE(near(argb(picture.at(36, 36)), {255, 0, 0, 128})) << "a hard shadow";
  EXPECT_TRUE(near(argb(picture.at(41, 30)), {255, 255, 255, 255}));

  image->shadow->blur = 4;
  image->shadow->alpha = 0.5;
  picture = draw(*stage, 64, 64);
  keep(picture, "shadow");
  // Half of white plus half of 0x000080 is about (128, 128, 191).
  const Argb middle = argb(picture.at(36, 36));
  EXPECT_TRUE(near(middle, {255, 128, 128, 191}, 8)) << "half black at the middle";
  const int edge = argb(picture.at(40, 36)).r;  // At the shadow's right edge.
  EXPECT_GT(edge, middle.r + 20);
  EXPECT_LT(edge, 240);
  EXPECT_TRUE(near(argb(picture.at(50, 36)), {255, 255, 255, 255})) << "past the blur";

  image->shadow->blur = 3;  // An odd reach: its last tap weighs one texel alone.
  EXPECT_TRUE(near(argb(draw(*stage, 64, 64).at(36, 36)), {255, 128, 128, 191}, 8));
}

// At scale 2 the red quad's 5 to 15 becomes pixels 10 to 30, and the overlay's 10 to 15 becomes 20
// to 30. Pixel (28, 11) would be empty if the scale were ignored.
TEST_F(RenderTest, TheStageIsReadBackAtAnyScaleWithTheOverlayOnTop) {
  auto stage = newSprite();
  stage->addChild(quadAt(5, 5, 10, 10, 0xFF0000));
  auto overlay = newSprite();
  overlay->addChild(quadAt(10, 10, 5, 5, 0x0000FF));
  const paint::Bitmap picture = draw(*stage, 40, 40, 2, overlay.get());
  keep(picture, "stage_at_2x");
  EXPECT_TRUE(near(argb(picture.at(11, 11)), {255, 255, 0, 0}));
  EXPECT_TRUE(near(argb(picture.at(28, 11)), {255, 255, 0, 0}));
  EXPECT_TRUE(near(argb(picture.at(25, 25)), {255, 0, 0, 255})) << "the overlay above";
  EXPECT_TRUE(near(argb(picture.at(32, 32)), {0, 0, 0, 0}));
  EXPECT_TRUE(near(argb(picture.at(8, 8)), {0, 0, 0, 0}));
}

TEST_F(RenderTest, AFrameGoesToTheDefaultFramebufferTheRightWayUp) {
  auto stage = newSprite();
  stage->addChild(quadAt(0, 0, 16, 8, 0xFF0000));
  renderer.background = 0x0000FF;
  renderer.drawFrame(*stage, nullptr, display_testing::OffscreenGl::kWidth,
                     display_testing::OffscreenGl::kHeight);
  std::array<std::uint8_t, 4> top{};
  std::array<std::uint8_t, 4> bottom{};
  // GL counts rows from the bottom, so this is the fourth row from the top, inside the quad's 8
  // rows, while row 4 below shows only the background. Both reads use the framebuffer that
  // `drawFrame` leaves bound.
  glReadPixels(4, display_testing::OffscreenGl::kHeight - 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
               top.data());
  glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom.data());
  EXPECT_EQ(top, (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(bottom, (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
}

TEST_F(RenderTest, NeighbouringImagesOfOneTextureAndBlendLeaveInOneDrawCall) {
  const Texture sheet = texture(filled(16, 16, 0xFFFFFFFF));
  const Texture other = texture(filled(16, 16, 0xFFFFFFFF));
  auto batch = newMeshBatch();
  auto a = newImage(sheet.sub({0, 0, 8, 8}));
  auto a2 = newImage(sheet.sub({8, 8, 8, 8}));  // Another region of the same texture.
  auto b = newImage(other);
  for (int i = 0; i < 50; ++i) batch->add(i % 2 == 0 ? *a : *a2);
  auto stage = newSprite();
  stage->addChild(batch);
  draw(*stage, 16, 16);
  EXPECT_EQ(renderer.stats().draw_calls, 1);
  EXPECT_EQ(renderer.stats().quads, 50);

  batch->add(*b);
  batch->add(*a);
  // `add` records the image as it is at that moment, so this change leaves the entries already in
  // the batch alone. The runs are the first 50, then `other`, then `sheet` again, then `sheet`
  // with add: four draw calls.
  a->blend = BlendMode::kAdd;
  batch->add(*a);
  draw(*stage, 16, 16);
  EXPECT_EQ(renderer.stats().draw_calls, 4);
}

TEST_F(RenderTest, TheStatisticsPanelShowsItsFigures) {
  auto stage = newSprite();
  stage->addChild(quadAt(0, 0, 200, 100, 0xFFFFFF));
  renderer.show_stats = true;
  clock.now_ms = 16.7;
  draw(*stage, 200, 100);  // Makes the figures that the next frame shows.
  // The frame time is the clock's step between two draws: 33.4 - 16.7 = 16.7 ms.
  clock.now_ms = 33.4;
  const paint::Bitmap picture = draw(*stage, 200, 100);
  keep(picture, "stats_panel");
  EXPECT_TRUE(near(argb(picture.at(1, 1)), {255, 0x10, 0x10, 0x18})) << "its backdrop";
  EXPECT_TRUE(near(argb(picture.at(5, 5)), {255, 0xFF, 0x50, 0x50})) << "the draw-call row";
  EXPECT_TRUE(near(argb(picture.at(150, 90)), {255, 255, 255, 255})) << "the stage beside it";
  EXPECT_DOUBLE_EQ(renderer.stats().frame_ms, 16.7);
  // The first figure: one draw call, drawn as a 1 whose top row is only its middle cell.
  const double digit_left = 4 + 3 * 3;
  // `digit_left` is 13 and a cell is 3 pixels wide, so x 14 falls in the dark left cell and x 17
  // in the lit middle one.
  EXPECT_TRUE(near(argb(picture.at(static_cast<int>(digit_left) + 1, 5)), {255, 0x10, 0x10, 0x18}));
  EXPECT_TRUE(near(argb(picture.at(static_cast<int>(digit_left) + 4, 5)), {255, 0xF0, 0xF0, 0xF0}));
}

}  // namespace
}  // namespace display
