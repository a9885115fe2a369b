// Every start-up block registers its textures in one fixed order: the prebuilt sheets are cut
// by position, so a count or an order that drifts cuts every later texture wrongly.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "atlas/control_textures.hpp"
#include "atlas/menu_textures.hpp"
#include "atlas/recipes/recipe_fixture.hpp"
#include "atlas/world_textures.hpp"

namespace atlas {
namespace {

using testing::countBySheet;
using testing::placeOnSheet;
using testing::SheetCounts;

/// All five blocks in their start-up order, in the normal mode.
struct StartUp : ::testing::Test {
  // Counts each call to `picture`, so a test can tell whether a recipe asked for a picture; calls
  // to `has` leave the count alone.
  testing::FileLibrary library;
  testing::RecordingTrace trace;
  // Members are built in the order they are declared, so `library` and `trace` must stay above
  // this line, whose initialiser uses them. The 0 selects the normal mode.
  TextureSheets sheets{0, library, trace};
  // One entry for each block, in the order `SetUp` runs them.
  std::vector<SheetCounts> block_counts;
  MenuTextures menu;
  WorldTextures world;
  ServerListTextures server_list;
  FoodTextures food;
  ControlTextures controls;

  // Runs before each test, on a fixture object of its own, so no test sees registrations or counts
  // left by another.
  void SetUp() override {
    sheets.startTextures();
    // Notes how many textures exist before `run`, then counts from that index on, so an entry
    // covers just what this block added. The order of the calls below is the order under test:
    // moving one shifts the places of all later textures on the sheets they share.
    const auto block = [&](auto&& run) {
      const std::size_t from = sheets.textures().size();
      run();
      block_counts.push_back(countBySheet(sheets, from));
    };
    // A constant draw in place of a random one keeps the menu's choices the same on each run.
    block([&] { menu = registerMenuTextures(sheets, library, [] { return 0.99; }); });
    block([&] { world = registerWorldTextures(sheets, library, trace); });
    block([&] { server_list = registerServerListTextures(sheets, library, nullptr); });
    block([&] { food = registerFoodTextures(sheets); });
    block([&] { controls = registerControlTextures(sheets, library); });
  }
};

TEST_F(StartUp, EachBlockRegistersItsCountOnEachSheet) {
  // Each triple is world, gui, text. The columns add up to the totals checked below: 2 + 223 + 4 +
  // 31 + 11 = 271 for the world sheet, 60 + 19 + 10 = 89 for the gui sheet and 17 + 28 = 45 for
  // the text sheet.
  const std::vector<SheetCounts> expected{
      {2, 60, 17}, {223, 0, 0}, {4, 19, 28}, {31, 0, 0}, {11, 10, 0}};
  EXPECT_EQ(block_counts, expected);
  EXPECT_EQ(countBySheet(sheets), (SheetCounts{271, 89, 45}));
}

TEST_F(StartUp, TheNormalModeDrawsNothingAndLooksUpNothing) {
  // `FileLibrary` answers even for a picture that is not built, so a needless lookup would go
  // unnoticed without this count.
  EXPECT_EQ(library.lookups, 0);
  for (const auto& texture : sheets.textures()) EXPECT_FALSE(texture->bm.has_value());
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(StartUp, TexturesTakeTheirPlacesOnTheirSheets) {
  // `sheet` is 0 for world, 1 for gui and 3 for text. `place` counts within that sheet alone, so
  // textures registered on other sheets in between do not move it.
  struct Place {
    const char* name;
    const GameTextureContainer* container;
    int sheet;
    int place;
  };
  // Many rows stand at the edges of blocks, where a drift shows first. The menu and world blocks
  // put 2 + 223 textures on sheet 0, so `a_none_t`, the last of them, has place 224. The server
  // list adds 4, up to `eraser_t` at 228, and the food starts at 229.
  const std::vector<Place> places{
      {"changeskin_t", menu.buttons.changeskin_t, 1, 0},
      {"buildclassic_t", menu.buttons.buildclassic_t, 1, 13},
      {"starburst_t", menu.starburst_t, 3, 0},
      {"pjc_t", menu.mascot.pjc_t, 1, 14},
      {"pjl_t", menu.mascot.pjl_t, 1, 24},
      {"bubble_sh_t", menu.bubble.bubble_sh_t, 3, 3},
      {"logo 9", menu.logo.logo_ts[8], 1, 41},
      {"logo 10 shadow", menu.logo.logo_sh_ts[9], 1, 43},
      {"checkboxsh_t", menu.settings.checkboxsh_t, 1, 44},
      {"playoffline_t", menu.buttons.playoffline_t, 1, 49},
      {"joystickmode_t", menu.settings.joystickmode_t, 1, 58},
      {"arrow_t", menu.arrow_t, 0, 0},
      {"lbg_t", menu.lbg_t, 0, 1},
      {"nickbg_t", menu.keyboard.nickbg_t, 3, 4},
      {"scorebg_t", menu.scorebg_t, 3, 16},
      {"lshine_t", menu.logo.lshine_t, 1, 59},
      {"border_t", world.border.border_t, 0, 2},
      {"ksmc_t", world.styles.ksmc_t, 0, 6},
      {"egg shine", world.styles.nsk_shine_ts[5], 0, 15},
      {"colour 0", world.segments.kmc_ts[0][0], 0, 16},
      {"colour 24, frame 4", world.segments.kmc_ts[24][4], 0, 44},
      {"colour 36", world.segments.kmc_ts[36][0], 0, 96},
      {"colour 41, frame 4", world.segments.kmc_ts[41][4], 0, 168},
      {"kmc_add_t", world.segments.kmc_add_t, 0, 169},
      {"egg shape", world.styles.nsk_ts[5], 0, 173},
      {"sest_t", world.face.sest_t, 0, 177},
      {"acbulb_t", world.antenna.acbulb_t.texture, 0, 178},
      {"grelbybulb_t", world.antenna.grelbybulb_t.texture, 0, 190},
      {"antenna_segment_t", world.antenna.antenna_segment_t, 0, 191},
      {"a_tamrix_t", world.accessories.accessory_os[0].t, 0, 192},
      {"a_none_t", world.accessories.a_none_t, 0, 224},
      {"svd0_t", server_list.server_code.svd_ts[0], 3, 17},
      {"svdb9_t", server_list.server_code.svdb_ts[9], 3, 44},
      {"eraser_t", server_list.icons.eraser_t, 0, 228},
      {"lrnbsh_t", server_list.learn_button.lrnbsh_t, 1, 60},
      {"svcxsh_t", server_list.panel_buttons.svcxsh_t, 1, 78},
      {"foimg_t", food.foimg_t, 0, 229},
      {"food 9 prey", food.per_color_imgs[9].pr_textures[0], 0, 259},
      {"boost_t", controls.controls.boost_t, 0, 260},
      {"ulmora_t", controls.teams.ulmora_t, 1, 79},
      {"music_t", controls.music_t, 1, 88},
      {"connect_spinner_t", controls.connect_spinner_t, 0, 270},
  };
  for (const Place& place : places) {
    // A null container has to end the test here, as the next lines read through the pointer.
    ASSERT_NE(place.container, nullptr) << place.name;
    EXPECT_EQ(place.container->sheet, place.sheet) << place.name;
    // A container that was never registered gives -1, which matches no row.
    EXPECT_EQ(placeOnSheet(sheets, place.container), place.place) << place.name;
  }
}

TEST_F(StartUp, InsetsAreSetWhereTheTexturesAreCutSmaller) {
  EXPECT_EQ(menu.settings.sbg_t->inset, 4);
  EXPECT_EQ(menu.settings.svbg_t->inset, 2);
  EXPECT_EQ(menu.lbg_t->inset, 1);
  EXPECT_EQ(menu.keyboard.stb_t->inset_x, 4);
  // `stb_t` sets `inset_x` alone; its `inset` still reads -1, the same as `changeskin_t` at the
  // end of this test.
  EXPECT_EQ(menu.keyboard.stb_t->inset, -1);
  EXPECT_EQ(menu.keyboard.tbi_t->inset, 4);
  EXPECT_EQ(menu.logo.lshine_t->inset, 1);
  EXPECT_EQ(world.border.border_t->inset, 2);
  EXPECT_EQ(world.border.border2_t->inset, 2);
  EXPECT_EQ(world.antenna.antenna_segment_t->inset, 1);
  EXPECT_EQ(controls.teams.rect_t->inset, 2);
  EXPECT_EQ(controls.btnleftup_t->inset, 1);
  EXPECT_EQ(controls.btnmidup_t->inset, 1);
  EXPECT_EQ(menu.buttons.changeskin_t->inset, -1);
}

TEST_F(StartUp, GlyphNineBorrowsGlyphThreesShadow) {
  // The pointers are compared, not the pictures: index 8 holds the very container of index 2, so
  // glyph 9 takes up no place for a shadow.
  EXPECT_EQ(menu.logo.logo_sh_ts[8], menu.logo.logo_sh_ts[2]);
  std::set<const GameTextureContainer*> distinct(menu.logo.logo_sh_ts.begin(),
                                                 menu.logo.logo_sh_ts.end());
  // A set keeps one copy of the shared pointer, so ten entries leave nine.
  EXPECT_EQ(distinct.size(), 9u);
}

TEST_F(StartUp, SegmentTablesCycleTheirFrames) {
  const SegmentTables& segments = world.segments;
  // The loop and the checks after it index up to 41, so a shorter table must stop the test first.
  ASSERT_EQ(segments.kmc_ts.size(), 42u);
  int frames = 0;
  for (std::size_t c = 0; c < 42; ++c) {
    frames += static_cast<int>(segments.kmc_ts[c].size());
    // `kls` holds the number of frames of a colour and `kl2s` twice that: colour 24 has 5 and 10,
    // colour 36 has 60 and 120.
    EXPECT_EQ(segments.kls[c], static_cast<int>(segments.kmc_ts[c].size()));
    EXPECT_EQ(segments.kl2s[c], 2 * segments.kls[c]);
    EXPECT_EQ(segments.klps[c], c != 36) << c;
  }
  // The same 153 shows in the places on sheet 0: the frames run from 16 to 168, and `kmc_add_t`
  // follows at 169.
  EXPECT_EQ(frames, 153);
  EXPECT_EQ(segments.kls[36], 60);
  EXPECT_EQ(segments.kl2s[36], 120);
  for (const int five : {24, 26, 30, 35, 37, 41}) EXPECT_EQ(segments.kls[five], 5) << five;
  for (const int one : {0, 23, 25, 38, 40}) EXPECT_EQ(segments.kls[one], 1) << one;
}

TEST_F(StartUp, BoostTintsLightenOrBorrow) {
  const std::vector<std::uint32_t>& tints = world.segments.kmc_cs;
  // A quarter of the way to white takes a channel of 64 to 64 + 191 / 4 = 111.75, rounded to 0x70,
  // while 255 stays as it is.
  EXPECT_EQ(tints[7], 0xFF7070u);
  EXPECT_EQ(tints[36], tints[7]);
  EXPECT_EQ(tints[40], 0xFFFFFFu);
  EXPECT_EQ(tints[26], tints[3]);
  EXPECT_EQ(tints[41], tints[15]);
  EXPECT_EQ(tints[0], 0xD0A0FFu);  // A quarter of the way to white: (207.75, 159.75, 255).
}

TEST_F(StartUp, PlainStylesShareTheSegmentShadowAndFrames) {
  const SkinStyleTables& styles = world.styles;
  ASSERT_EQ(styles.nsk_ts.size(), 6u);
  // Styles 0 and 1 point at the first frames of colours 9 and 29 rather than registering copies,
  // which would add to the world count.
  EXPECT_EQ(styles.nsk_ts[0], world.segments.kmc_ts[9][0]);
  EXPECT_EQ(styles.nsk_ts[1], world.segments.kmc_ts[29][0]);
  EXPECT_EQ(styles.nsk_sh_ts[0], styles.ksmc_t);
  EXPECT_EQ(styles.nsk_sh_ts[1], styles.ksmc_t);
  EXPECT_EQ(styles.nsk_shine_ts[0], styles.blank_t);
  EXPECT_EQ(styles.nsk_shine_ts[1], styles.blank_t);
  ASSERT_EQ(styles.nsk_shs.size(), 1024u);
  for (std::size_t i = 0; i < styles.nsk_shs.size(); ++i) {
    // Styles 2 to 5 map to themselves and the other indices to 0: entry 3 holds 3, while entries 1
    // and 6 hold 0.
    EXPECT_EQ(styles.nsk_shs[i], i >= 2 && i <= 5 ? static_cast<int>(i) : 0) << i;
  }
}

TEST_F(StartUp, AccessoriesAndEmblemsCarryTheirPivots) {
  const auto& accessories = world.accessories.accessory_os;
  EXPECT_EQ(accessories[1].px, 205);
  EXPECT_EQ(accessories[27].px, 60);
  EXPECT_EQ(accessories[27].py_from_middle, -44);
  EXPECT_EQ(accessories[31].px, 223);
  // A quotient is compared with a tolerance of a few last digits; the plain constants below must
  // match exactly.
  EXPECT_DOUBLE_EQ(world.antenna.tuvobulb_t.anchor_y, 62.0 / 113);
  EXPECT_EQ(world.antenna.cdbulb_t.anchor_x, 0.25);
  EXPECT_EQ(world.antenna.grelbybulb_t.anchor_y, 0.58);
  EXPECT_EQ(world.antenna.hablenbulb_t.skin, 65);
}

TEST_F(StartUp, FoodColoursAreThePaletteButAGreyLast) {
  ASSERT_EQ(food.per_color_imgs.size(), 10u);
  EXPECT_EQ(food.per_color_imgs[0].cs, 0xC080FFu);
  // The numbers fit `cs` times 1.5 in each channel, capped at 255: 0xC0 would give 288 and becomes
  // 0xFF, 0x80 gives 0xC0. The grey's 0xA0 gives 0xF0.
  EXPECT_EQ(food.per_color_imgs[0].bcs, 0xFFC0FFu);
  EXPECT_EQ(food.per_color_imgs[5].bcs, 0xFFF090u);
  EXPECT_EQ(food.per_color_imgs[9].cs, 0xA0A0A0u);
  EXPECT_EQ(food.per_color_imgs[9].bcs, 0xF0F0F0u);
  const PerColor& one = food.per_color_imgs[3];
  EXPECT_EQ(one.pr_textures.size(), 1u);
  EXPECT_EQ(one.pr_fws, std::vector<double>{80});
  // Half of the width above, as `cfh2` is half of `fw`: 80 and 40, 70 and 35.
  EXPECT_EQ(one.pr_fh2s, std::vector<double>{40});
  EXPECT_EQ(one.fw, 70);
  EXPECT_EQ(one.cfh2, 35);
}

TEST(WhileDrawing, APictureMissingFromTheLibraryStopsTheBlock) {
  // `FileLibrary` would hand out a grey block here and the recipes would carry on, so the failure
  // needs a library that has nothing.
  struct EmptyLibrary : Library {
    std::optional<paint::Bitmap> picture(std::string_view) const override { return {}; }
  } empty;
  testing::RecordingTrace trace;
  // Mode 1 draws while registering; in mode 0 the blocks look nothing up and so would not miss a
  // picture.
  TextureSheets sheets(1, empty, trace);
  EXPECT_THROW(registerWorldTextures(sheets, empty, trace), std::runtime_error);
  EXPECT_THROW(registerControlTextures(sheets, empty), std::runtime_error);
}

TEST(BuilderColour, IsEveryOrderOf255And128And64) {
  testing::FileLibrary library;
  testing::RecordingTrace trace;
  std::set<std::vector<int>> seen;
  // Three first draws times two second draws reach the 3 × 2 × 1 = 6 orders of three values.
  for (const double first : {0.0, 0.5, 0.9}) {
    for (const double second : {0.2, 0.7}) {
      TextureSheets sheets(0, library, trace);
      // Starts again for each pair, so the first call gets `first` and all later ones get
      // `second`.
      int draw = 0;
      const BuilderColour colour = registerMenuTextures(sheets, library, [&] {
                                     return draw++ == 0 ? first : second;
                                   }).builder_colour;
      seen.insert({colour.bsk_rr, colour.bsk_gg, colour.bsk_bb});
    }
  }
  // Equal orders fall together in the set, so 6 proves that no two pairs of draws gave the same
  // colour.
  EXPECT_EQ(seen.size(), 6u);
  // Taken by value because the elements of a set are const and `sort` has to move them.
  for (std::vector<int> order : seen) {
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{64, 128, 255}));
  }
}

}  // namespace
}  // namespace atlas
