/*
 * Checks where drawText puts glyphs, with made-up metrics in round numbers so that positions can
 * be worked out by hand. The sprite tests read position, tint and pivot back from the images that
 * the text adds as children; the last test compares those with the quads of a mesh batch and is
 * the one that needs a GL context. The metrics are given for size 52, so size 52 draws at scale 1
 * and size 26 at 0.5.
 */
#include "render/bitmap_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlas/glyph_set.hpp"
#include "atlas/texture_sheets.hpp"
#include "display/factories.hpp"
#include "platform/trace.hpp"
#include "support/display/offscreen_gl.hpp"

namespace {

using render::TextAlign;
using render::TextLayout;
using render::TextOptions;

class NoTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

class NoLibrary : public atlas::Library {
 public:
  std::optional<paint::Bitmap> picture(std::string_view) const override { return std::nullopt; }
};

// Every glyph of one weight has the same advance; each style has its own pivot, which tells
// the tables apart in the images made.
constexpr double kHeavyAdvance = 10;
constexpr double kRegularAdvance = 12;
constexpr double kInkWidth = 8;  // rw of plain and shadow glyphs.
constexpr double kPlainPivotX = -2;
constexpr double kOutlinePivotX = 6;
constexpr double kShadowPivotX = 3;
constexpr double kLineHeight = 70;

/// A glyph set read from a made-up metrics list, as the normal start reads the stored one.
struct Glyphs {
  NoLibrary library;
  NoTrace trace;
  atlas::TextureSheets sheets{0, library, trace};
  atlas::GlyphSet set;

  Glyphs() {
    // The list starts with the glyph size and the line height. Then come the heavy weight and the
    // regular one, each with codes 32 to 126, and for each code a plain, an outline and a shadow
    // row of five numbers: 2 + 2 × 95 × 15 = 2852 values. The reader goes by position, so the
    // order of the loops must stay.
    std::vector<double> metrics = {52, kLineHeight};
    for (const double advance : {kHeavyAdvance, kRegularAdvance}) {
      for (int code = 32; code <= 126; ++code) {
        const double sc = code >= '0' && code <= '9' ? 0.5 : 1;
        metrics.insert(metrics.end(), {kPlainPivotX, -4, sc, kInkWidth, advance});
        // The outline's rw equals its advance, so a heavy outline's last glyph measures 10 where a
        // plain one measures 8.
        metrics.insert(metrics.end(), {kOutlinePivotX, 4, sc, advance, advance});
        metrics.insert(metrics.end(), {kShadowPivotX, 0, sc, kInkWidth, advance});
      }
    }
    sheets.startTextures();
    set.prepare(sheets, nullptr, metrics);
  }
};

/// The images of a sprite text, by drawing order.
std::vector<display::Image*> imagesOf(const display::Container& sprite) {
  std::vector<display::Image*> images;
  for (std::size_t i = 0; i < sprite.childCount(); ++i) {
    // The cast is unchecked: pass only sprites whose children are all images, as drawText leaves
    // them.
    images.push_back(static_cast<display::Image*>(sprite.childAt(i)));
  }
  return images;
}

TEST(BitmapText, PlacesScaledGlyphsAboutTheAlignmentPoint) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  struct Case {
    TextAlign align;
    double first_x;  // Where the first glyph's pivot lands.
  };
  // Size 26: scale 0.5. "AB" is 5 + 4 wide (its last glyph counts its ink); the start moves by
  // the first pivot, -2 × 0.5.
  for (const Case& c : {Case{TextAlign::kLeft, 100 - 1}, Case{TextAlign::kCentre, 100 - 4.5 - 1},
                        Case{TextAlign::kRight, 100 - 9 - 1}}) {
    auto sprite = display::newSprite();
    const TextLayout layout = text.drawText("AB", *sprite,
                                            {.x = 100,
                                             .y = 50,
                                             .size = 26,
                                             .bold = true,
                                             .colour = 0x123456,
                                             .alpha = 0.7,
                                             .outline = 0,
                                             .align = c.align});
    const std::vector<display::Image*> images = imagesOf(*sprite);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FALSE(layout.iis2.has_value());
    ASSERT_EQ(layout.iis1.size(), 2u);
    EXPECT_EQ(layout.iis1[0].get(), images[0]);
    EXPECT_DOUBLE_EQ(images[0]->x, c.first_x);
    EXPECT_DOUBLE_EQ(images[1]->x, c.first_x + 5);
    EXPECT_DOUBLE_EQ(images[0]->y, 50);
    EXPECT_DOUBLE_EQ(images[0]->scale_x, 0.5);
    EXPECT_EQ(images[1]->tint, 0x123456u);
    EXPECT_DOUBLE_EQ(images[1]->alpha, 0.7);
    EXPECT_DOUBLE_EQ(images[0]->pivot_x, kPlainPivotX);
    // The width includes the shift by the first pivot, -1 + 5 + 4 = 8, whereas the alignment above
    // goes by the unshifted 9.
    EXPECT_DOUBLE_EQ(layout.w, -1 + 5 + 4);
    EXPECT_DOUBLE_EQ(layout.h, 35);
  }
}

TEST(BitmapText, DigitsShowAtHalfTheirTexturesScaleAndTheLightWeightHasItsOwnAdvance) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  auto sprite = display::newSprite();
  text.drawText("7a", *sprite, {.size = 52, .outline = 0});
  const std::vector<display::Image*> images = imagesOf(*sprite);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_DOUBLE_EQ(images[0]->scale_x, 0.5);
  EXPECT_DOUBLE_EQ(images[1]->scale_x, 1);
  // The scale of 0.5 shrinks the picture of the 7 only; the pen still moves on by the full 12.
  EXPECT_DOUBLE_EQ(images[1]->x - images[0]->x, kRegularAdvance);
}

TEST(BitmapText, OutlineOrShadowPassGoesUnderThePlainGlyphs) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  struct Case {
    double outline;
    double pivot_x;  // Of the first pass's glyphs.
    double alpha;
    double width;  // The first pass measures: an outline's last glyph counts its advance.
  };
  // A positive outline picks the outline glyphs. A negative one picks the shadow glyphs and gives
  // their alpha: -0.99 draws them at 0.99.
  for (const Case& c :
       {Case{1, kOutlinePivotX, 1, -2 + 10 + 10}, Case{-0.99, kShadowPivotX, 0.99, -2 + 10 + 8}}) {
    auto sprite = display::newSprite();
    const TextLayout layout =
        text.drawText("Hi", *sprite, {.size = 52, .bold = true, .outline = c.outline});
    const std::vector<display::Image*> images = imagesOf(*sprite);
    ASSERT_EQ(images.size(), 4u);
    ASSERT_TRUE(layout.iis2.has_value());
    ASSERT_EQ(layout.iis2->size(), 2u);
    // Children 0 and 1 are the first pass, 2 and 3 the plain glyphs, which lie on top because
    // later children are drawn over earlier ones.
    EXPECT_EQ((*layout.iis2)[1].get(), images[1]);
    EXPECT_EQ(layout.iis1[0].get(), images[2]);
    EXPECT_DOUBLE_EQ(images[0]->pivot_x, c.pivot_x);
    EXPECT_DOUBLE_EQ(images[0]->alpha, c.alpha);
    EXPECT_DOUBLE_EQ(images[2]->pivot_x, kPlainPivotX);
    // Both passes start from the plain pivot, -2. Starting each from its own, 6 or 3, would set
    // the two layers apart.
    EXPECT_DOUBLE_EQ(images[2]->x, images[0]->x);
    EXPECT_DOUBLE_EQ(layout.w, c.width);
  }
}

TEST(BitmapText, ColourCodesTintWhatFollowsAndDrawNothing) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  auto sprite = display::newSprite();
  // Byte 2 announces three colour bytes, each half of a component: 0x0c, 0x7e, 0x0c give 0x18FC18.
  // Byte 1 returns to the colour in the options. Its literal stands apart from the 7, since a hex
  // escape would otherwise swallow the digit.
  const std::string label = std::string("\x02\x0c\x7e\x0c") + "ok" + "\x01" + "7";
  const TextLayout layout = text.drawText(label, *sprite, {.colour = 0xABCDEF, .outline = 0});
  const std::vector<display::Image*> images = imagesOf(*sprite);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(layout.iis1.size(), 3u);
  EXPECT_EQ(images[0]->tint, 0x18FC18u);
  EXPECT_EQ(images[1]->tint, 0x18FC18u);
  EXPECT_EQ(images[2]->tint, 0xABCDEFu);

  auto tail = display::newSprite();
  // A code at the very end has no glyph left to tint; it adds neither an image nor an entry in
  // iis1.
  const TextLayout ending =
      text.drawText(std::string("ab") + "\x02\x10\x20\x30", *tail, {.outline = 0});
  EXPECT_EQ(tail->childCount(), 2u);
  EXPECT_EQ(ending.iis1.size(), 2u);
}

TEST(BitmapText, MaxWidthStopsAtTheGlyphThatReachesIt) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  auto sprite = display::newSprite();
  // Pen from -2: after A 8, B 18, C 28, D 38 >= 35: D and E are not drawn.
  const TextLayout layout =
      text.drawText("ABCDE", *sprite, {.size = 52, .bold = true, .outline = 0, .max_width = 35});
  EXPECT_EQ(sprite->childCount(), 3u);
  // There is still one entry per character, but those of glyphs not drawn are null, so an entry
  // must be tested before it is used.
  ASSERT_EQ(layout.iis1.size(), 5u);
  EXPECT_TRUE(layout.iis1[2]);
  EXPECT_FALSE(layout.iis1[3]);
  EXPECT_DOUBLE_EQ(layout.w, -2 + 30);
}

TEST(BitmapText, WrapMovesAWordWholeAndBreaksAWordTooLongForALine) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  struct Case {
    std::string text;
    TextAlign align;
    double width;
    std::vector<double> line_widths;
    std::vector<double> line_starts;  // x of each line's first glyph.
  };
  // At 10 per glyph the first text needs 150 of the 130 allowed, so the b's move down whole,
  // leaving lines of 40 and 100. Centred, the short line starts at (100 - 40) / 2 = 30. Sixteen
  // c's offer no space to break at: 13 fill a line exactly and 3 go on the next.
  const Case cases[] = {
      {"aaaa bbbbbbbbbb", TextAlign::kLeft, 100, {40, 100}, {0, 0}},
      {"aaaa bbbbbbbbbb", TextAlign::kCentre, 100, {40, 100}, {30, 0}},
      {"aaaa bbbbbbbbbb", TextAlign::kRight, 100, {40, 100}, {30, 0}},
      {std::string(16, 'c'), TextAlign::kLeft, 130, {130, 30}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto sprite = display::newSprite();
    const TextLayout layout = text.drawText(c.text, *sprite,
                                            {.x = 5,
                                             .y = 7,
                                             .size = 52,
                                             .bold = true,
                                             .outline = 0,
                                             .align = c.align,
                                             .max_width = 130,
                                             .wrap = true});
    EXPECT_DOUBLE_EQ(layout.w, c.width);
    EXPECT_DOUBLE_EQ(layout.h, 2 * kLineHeight);
    const std::vector<display::Image*> images = imagesOf(*sprite);
    ASSERT_EQ(images.size(), c.text.size());
    // Wrapped lines start from x itself, without the shift by the first pivot that unwrapped text
    // has.
    EXPECT_DOUBLE_EQ(images[0]->x, 5 + c.line_starts[0]);
    EXPECT_DOUBLE_EQ(images[0]->y, 7);
    // The first glyph of the second line.
    const std::size_t second = c.text[4] == ' ' ? 5 : 13;
    EXPECT_DOUBLE_EQ(images[second]->x, 5 + c.line_starts[1]);
    EXPECT_DOUBLE_EQ(images[second]->y, 7 + kLineHeight);
    EXPECT_DOUBLE_EQ(images[second - 1]->y, 7);
  }
}

TEST(BitmapText, EmptyTextDrawsNothing) {
  Glyphs glyphs;
  render::BitmapText text(glyphs.set);
  auto sprite = display::newSprite();
  // The height is 0 and not one line's 70, even with wrapping on.
  const TextLayout layout = text.drawText("", *sprite, {.wrap = true});
  EXPECT_EQ(layout.w, 0);
  EXPECT_EQ(layout.h, 0);
  EXPECT_EQ(sprite->childCount(), 0u);
  EXPECT_TRUE(layout.iis1.empty());
  EXPECT_FALSE(layout.iis2.has_value());
}

TEST(BitmapText, MeshBatchTextReusesTheSharedImagesAsSpriteTextPlacesNewOnes) {
  display_testing::OffscreenGl gl;
  Glyphs glyphs;
  std::optional<display::Texture> texture = display::Texture::fromBitmap(paint::Bitmap(16, 16));
  ASSERT_TRUE(texture);
  // Each sheet entry gets a real texture before makeImages() builds the shared glyph images that
  // batch text draws from. The sprite tests above do without this step.
  for (const auto& container : glyphs.sheets.textures()) container->texture = *texture;
  glyphs.set.makeImages();
  render::BitmapText text(glyphs.set);

  // The outline is left at its default, which adds a first pass: 7 characters, the space included,
  // times 2 make 14 quads.
  const TextOptions options{
      .x = 20, .y = 30, .size = 26, .bold = true, .colour = 0xFF0000, .align = TextAlign::kCentre};
  auto batch = display::newMeshBatch();
  const TextLayout in_batch = text.drawText("Snake 7", *batch, options);
  auto sprite = display::newSprite();
  const TextLayout in_sprite = text.drawText("Snake 7", *sprite, options);

  EXPECT_TRUE(in_batch.iis1.empty());
  EXPECT_FALSE(in_batch.iis2.has_value());
  EXPECT_DOUBLE_EQ(in_batch.w, in_sprite.w);
  ASSERT_EQ(batch->quadCount(), 14u);  // Seven glyphs, each outlined.
  ASSERT_EQ(sprite->childCount(), 14u);
  const std::vector<display::Image*> images = imagesOf(*sprite);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const display::BatchQuad& quad = batch->quads()[i];
    const display::Image& image = *images[i];
    // Corners are compared, position less pivot times scale, so a quad and an image may divide the
    // same offset differently between the two.
    EXPECT_FLOAT_EQ(quad.x - quad.pivot_x * quad.scale_x,
                    static_cast<float>(image.x - image.pivot_x * image.scale_x))
        << i;
    EXPECT_FLOAT_EQ(quad.y - quad.pivot_y * quad.scale_y,
                    static_cast<float>(image.y - image.pivot_y * image.scale_y))
        << i;
  }
  // Sprite text has images of its own. If it handed out the shared one, moving or tinting it would
  // show in other texts with that glyph.
  EXPECT_NE(images[0], glyphs.set.ochars_b['S']->ii.get());
}

}  // namespace
