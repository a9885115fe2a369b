/*
 * Draws the start-up textures once in drawing mode and checks their counts, their places and the
 * rules of their glyphs. One test registers them again in normal mode from the built sheets and
 * stored metrics, and compares the two results texture by texture. The drawn set is shared by the
 * whole suite, so the tests must leave it unchanged. The last test needs no drawn set and covers
 * the input that `prepare` refuses.
 */
#include "atlas/startup_textures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>

#include "atlas/asset_folder.hpp"
#include "atlas/fakes.hpp"
#include "atlas/sheet_checks.hpp"

namespace {

using atlas::Char;
using atlas::GameTextureContainer;
using atlas::GlyphStyle;
using atlas::TextureSheets;

/// The start-up textures drawn once, as the sheet generator draws them, for every test here.
class StartupTextures : public testing::Test {
 protected:
  // The order of the members matters: `sheets` is built from `assets` and `trace`, so both must
  // come first. They are destroyed in reverse, `sheets` before the two.
  struct Run {
    atlas::AssetFolder assets{ASSET_DIR};
    atlas_testing::RecordingTrace trace;
    TextureSheets sheets{1, assets, trace};
    atlas::StartupTextures startup;
    std::optional<paint::Font> heavy = paint::Font::load(ASSET_DIR "/fonts/Nunito_900Black.ttf");
    std::optional<paint::Font> regular = paint::Font::load(ASSET_DIR "/fonts/Nunito_700Bold.ttf");
  };

  static void SetUpTestSuite() {
    drawn_ = std::make_unique<Run>();
    // The fonts are optional and are dereferenced on the next line, so a font that failed to load
    // must stop the set-up here.
    ASSERT_TRUE(drawn_->heavy && drawn_->regular);
    const atlas::GlyphFaces faces{*drawn_->heavy, *drawn_->regular};
    drawn_->sheets.startTextures();
    // Drawing passes the faces and no metrics; the normal run below passes no faces and the stored
    // metrics. Both use the same draw of 0.25, so that a random choice cannot make them differ.
    drawn_->startup.registerAll(drawn_->sheets, {&faces, {}, [] { return 0.25; }});
    drawn_->sheets.placeTextures(atlas_testing::MemoryPrebuilt());
  }
  // Frees the textures when the suite ends rather than when the program does.
  static void TearDownTestSuite() { drawn_.reset(); }

  static std::unique_ptr<Run> drawn_;
};

std::unique_ptr<StartupTextures::Run> StartupTextures::drawn_;

int registeredOn(const TextureSheets& sheets, int sheet) {
  return static_cast<int>(sheets.sheetTextures(sheet).size());
}

TEST_F(StartupTextures, EveryBlockRegistersItsCountsAndAllMake975) {
  std::array<int, 3> wanted{};
  // Sums the expected counts of just the blocks that ran, so these checks hold even while the
  // sequence is incomplete.
  for (atlas::Block block : drawn_->startup.blocksRun()) {
    for (const atlas::BlockCounts& counts : atlas::kBlockCounts) {
      if (counts.block != block) continue;
      wanted[0] += counts.world_sheet;
      wanted[1] += counts.gui_sheet;
      wanted[2] += counts.text_sheet;
    }
  }
  const TextureSheets& sheets = drawn_->sheets;
  EXPECT_EQ(registeredOn(sheets, 0), wanted[0]);
  EXPECT_EQ(registeredOn(sheets, 1), wanted[1]);
  EXPECT_EQ(registeredOn(sheets, 3), wanted[2]);
  EXPECT_EQ(static_cast<int>(sheets.textures().size()), wanted[0] + wanted[1] + wanted[2]);
  // The list is flat, with 7 numbers for each texture: 975 textures make 6825.
  EXPECT_EQ(sheets.placementList().size(), sheets.textures().size() * 7);
  if (!drawn_->startup.complete()) {
    GTEST_SKIP() << "only " << drawn_->startup.blocksRun().size()
                 << " of the 6 registration blocks are in the sequence yet";
  }
  EXPECT_EQ(registeredOn(sheets, 0), 271);
  EXPECT_EQ(registeredOn(sheets, 1), 89);
  // The 45 text textures of the other blocks plus 570 glyphs: 95 characters in 3 styles and 2
  // weights.
  EXPECT_EQ(registeredOn(sheets, 3), 615);
  EXPECT_EQ(sheets.textures().size(), 975u);
}

TEST_F(StartupTextures, LieInsideTheirSheetsAndApart) {
  for (int sheet : {0, 1, 3}) atlas_testing::expectInsideAndApart(drawn_->sheets, sheet, 2048);
}

TEST_F(StartupTextures, BuiltSheetsGiveEveryTextureTheRegionAndGlyphThatDrawingGave) {
  atlas::AssetFolder assets(ASSET_DIR);
  atlas_testing::RecordingTrace trace;
  TextureSheets normal(0, assets, trace);
  normal.startTextures();
  atlas::StartupTextures startup;
  const std::optional<std::vector<double>> metrics = assets.glyphMetrics();
  // Without the built metrics the next line would dereference an empty optional.
  ASSERT_TRUE(metrics);
  startup.registerAll(normal, {nullptr, *metrics, [] { return 0.25; }});
  normal.placeTextures(assets);

  const auto& drawn = drawn_->sheets.textures();
  const auto& read = normal.textures();
  // Both lists are walked with one index, so their lengths must agree first.
  ASSERT_EQ(read.size(), drawn.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const GameTextureContainer& a = *drawn[i];
    const GameTextureContainer& b = *read[i];
    ASSERT_EQ(atlas::regionOf(a), atlas::regionOf(b)) << "texture " << i;
    ASSERT_EQ(b.sheet, a.sheet);
    // Cuts the texture's region out of the built sheet, to be compared pixel for pixel with the
    // bitmap that drawing left in `bm`.
    const paint::Bitmap on_sheet =
        atlas_testing::cut(*normal.sheetBitmap(b.sheet), b.x, b.y, b.width, b.height);
    ASSERT_EQ(on_sheet.pixels, a.bm->pixels) << "texture " << i;
  }
  for (bool bold : {true, false}) {
    for (GlyphStyle style : {GlyphStyle::kPlain, GlyphStyle::kOutline, GlyphStyle::kShadow}) {
      // Codes outside 32 to 126 have no entry, and dereferencing one would be undefined.
      for (int code = 32; code <= 126; ++code) {
        const Char& a = *drawn_->startup.glyphs.table(bold, style)[code];
        const Char& b = *startup.glyphs.table(bold, style)[code];
        // The measures allow a small difference between stored and freshly drawn values; the scale
        // must be equal.
        EXPECT_NEAR(a.w, b.w, 1e-4);
        EXPECT_NEAR(a.rw, b.rw, 1e-4);
        EXPECT_NEAR(a.pivot_x, b.pivot_x, 1e-4);
        EXPECT_NEAR(a.pivot_y, b.pivot_y, 1e-4);
        EXPECT_EQ(a.sc, b.sc);
      }
    }
  }
  EXPECT_NEAR(startup.glyphs.chars_lh, drawn_->startup.glyphs.chars_lh, 1e-4);
}

TEST_F(StartupTextures, GlyphsKeepTheirRulesAcrossStyles) {
  const atlas::GlyphSet& glyphs = drawn_->startup.glyphs;
  EXPECT_EQ(glyphs.chsz, 52);
  EXPECT_NEAR(glyphs.chars_lh, 70.85, 1.5);  // The height of a line of the heavy face.
  EXPECT_EQ(glyphs.metrics().size(), 2852u);
  int half_scale = 0;
  for (bool bold : {true, false}) {
    const atlas::GlyphTable& plain = glyphs.table(bold, GlyphStyle::kPlain);
    const atlas::GlyphTable& outline = glyphs.table(bold, GlyphStyle::kOutline);
    const atlas::GlyphTable& shadow = glyphs.table(bold, GlyphStyle::kShadow);
    for (int code = 0; code < 256; ++code) {
      const bool filled = code >= 32 && code <= 126;
      ASSERT_EQ(plain[code].has_value(), filled) << code;
      ASSERT_EQ(outline[code].has_value(), filled) << code;
      ASSERT_EQ(shadow[code].has_value(), filled) << code;
      if (!filled) continue;
      EXPECT_EQ(outline[code]->w, plain[code]->w);
      EXPECT_EQ(shadow[code]->w, plain[code]->w);
      // The outline takes its `rw` from the plain `w`, whereas the shadow takes the plain `rw`.
      EXPECT_EQ(outline[code]->rw, plain[code]->w);
      EXPECT_EQ(shadow[code]->rw, plain[code]->rw);
      for (const atlas::GlyphTable* table : {&plain, &outline, &shadow}) {
        const Char& glyph = *(*table)[code];
        EXPECT_EQ(glyph.t->sheet, TextureSheets::kTextSheet);
        EXPECT_EQ(glyph.sz, 52);
        if (glyph.sc == 0.5) ++half_scale;
      }
    }
    // The space: an empty 1 × 1 texture in every style, pivots at 0, the bars' advance + 1.
    for (const atlas::GlyphTable* table : {&plain, &outline, &shadow}) {
      const Char& space = *(*table)[' '];
      EXPECT_EQ(space.t->width, 1);
      EXPECT_EQ(space.t->height, 1);
      EXPECT_EQ(space.t->bm->pixels[0], 0u);
      EXPECT_EQ(space.pivot_x, 0);
      EXPECT_EQ(space.pivot_y, 0);
      EXPECT_EQ(space.rw, space.w);
    }
    const paint::Font& face = bold ? *drawn_->heavy : *drawn_->regular;
    // The bars cancel out in the subtraction, which leaves what the space adds between them.
    EXPECT_NEAR(plain[' ']->w, face.measure("| |", 52).width - face.measure("||", 52).width + 1,
                1e-9);
    // Digits are stored at twice the size of the letters they stand beside.
    EXPECT_GT(plain['0']->t->height, 1.8 * plain['O']->t->height);
    // The scale of 0.5 brings the doubled digit back to letter size: a texture 60 wide gives an
    // `rw` of 30.
    EXPECT_NEAR(plain['0']->rw, plain['0']->t->width * 0.5, 1e-9);
  }
  // Ten digits in 3 styles and 2 weights; one more would mean that another character is stored at
  // double size.
  EXPECT_EQ(half_scale, 60);
  // The heavy "A" sits in slot 65; its ink starts right of the pen and below the line's top.
  const Char& a = *glyphs.chars_b['A'];
  EXPECT_LT(a.pivot_x, 1);
  EXPECT_LT(a.pivot_y, -5);
  // The outline grows the crop up and to the left: its pivot moves by as much.
  EXPECT_GT(glyphs.ochars_b['A']->pivot_x, a.pivot_x + 5);
}

TEST(GlyphSet, StoredMetricsOfTheWrongLengthAreRefused) {
  atlas_testing::MemoryLibrary library;
  atlas_testing::RecordingTrace trace;
  TextureSheets sheets(0, library, trace);
  atlas::GlyphSet glyphs;
  // One short of the 2852 numbers that `metrics` returns for a full set.
  const std::vector<double> short_list(2851, 1.0);
  EXPECT_THROW(glyphs.prepare(sheets, nullptr, short_list), std::runtime_error);
  TextureSheets drawing(1, library, trace);
  // In drawing mode the glyphs come from the faces, so null faces are refused as well.
  EXPECT_THROW(glyphs.prepare(drawing, nullptr, {}), std::runtime_error);
}

}  // namespace
