// In the generator modes every recipe draws: the pictures must come out at the sizes that the
// placement list was made for, and look as the recipes say.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "atlas/colour_wheel.hpp"
#include "atlas/control_textures.hpp"
#include "atlas/menu_textures.hpp"
#include "atlas/recipes/recipe_fixture.hpp"
#include "atlas/world_textures.hpp"
#include "paint/colour.hpp"
#include "paint/font.hpp"
#include "skins/colour_wheel.hpp"

namespace atlas {
namespace {

// Gives nullopt if the font can't be loaded; the drawing below then leaves out the server list
// block.
std::optional<paint::Font> loadKeypadFont() {
  return paint::Font::load(testing::assetDir() + "/fonts/Nunito_900Black.ttf");
}

/// All five blocks drawn once, shared by the tests of this file.
struct Drawn {
  // The library and the trace come before the sheets, which are built from them, so they also
  // outlive the sheets.
  testing::FileLibrary library;
  testing::RecordingTrace trace;
  std::optional<paint::Font> font = loadKeypadFont();
  TextureSheets sheets{1, library, trace};
  MenuTextures menu;
  WorldTextures world;
  ServerListTextures server_list;
  FoodTextures food;
  ControlTextures controls;

  Drawn() {
    sheets.startTextures();
    const auto block = [&](const std::string& name, auto&& run) {
      // Remembers how many textures there were before the block, so that the contact sheet gets
      // just those the block added.
      const std::size_t from = sheets.textures().size();
      run();
      testing::writeForContactSheet(sheets, from, name);
    };
    // A constant in place of a varying number makes every run draw the same pictures.
    block("menu", [&] { menu = registerMenuTextures(sheets, library, [] { return 0.5; }); });
    block("world", [&] { world = registerWorldTextures(sheets, library, trace); });
    block("serverlist", [&] {
      // Without the font the server list keeps its default value, and the test for the digits
      // reports the cause.
      if (font) server_list = registerServerListTextures(sheets, library, &*font);
    });
    block("food", [&] { food = registerFoodTextures(sheets); });
    block("controls", [&] { controls = registerControlTextures(sheets, library); });
  }
};

// Drawing every recipe is done once for the suite, and the tests share the result. They must only
// read it, or their outcome would depend on the order in which they run.
class Generator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { drawn_ = std::make_unique<Drawn>(); }
  // Frees the drawing at the end of the suite and not during the destruction of statics.
  static void TearDownTestSuite() { drawn_.reset(); }
  static Drawn& drawn() { return *drawn_; }

 private:
  static inline std::unique_ptr<Drawn> drawn_;
};

// Gives an empty picture for a null container or one without a bitmap, so that a missing texture
// shows up as a failed check and not as a crash. The empty picture is static because a reference
// to it is returned; otherwise the reference is to the container's own bitmap and lasts no longer
// than that.
const paint::Bitmap& pictureOf(const GameTextureContainer* container) {
  static const paint::Bitmap kNone;
  return container != nullptr && container->bm ? *container->bm : kNone;
}

// One row of a size table. A slack of 0 asks for the exact size, while 103 with a slack of 2
// accepts 101 to 105.
struct Size {
  const char* name;
  const GameTextureContainer* container;
  int width;
  int height;
  int slack;  ///< px either way: alpha crops, blurs and font sizes may differ a little.
};

void expectSizes(const std::vector<Size>& sizes) {
  // Uses checks that carry on after a failure, so one run names every texture whose size is off.
  for (const Size& size : sizes) {
    const paint::Bitmap& picture = pictureOf(size.container);
    EXPECT_NEAR(picture.width, size.width, size.slack) << size.name;
    EXPECT_NEAR(picture.height, size.height, size.slack) << size.name;
  }
}

TEST_F(Generator, DrawnMenuTexturesHaveTheirSizes) {
  const MenuTextures& menu = drawn().menu;
  // The shadow pictures must keep room for their blur: bubble_sh_t is 50 px larger than bubble_t
  // both ways, 458 × 358 against 408 × 308.
  expectSizes({
      {"cw_t", menu.colour_wheel.cw_t, 256, 256, 0},
      {"cwbo_t", menu.colour_wheel.cwbo_t, 292, 146, 0},
      {"cwp_t", menu.colour_wheel.cwp_t, 116, 116, 0},
      {"cwbp_t", menu.colour_wheel.cwbp_t, 103, 84, 2},
      {"cwbpsh_t", menu.colour_wheel.cwbpsh_t, 61, 54, 1},
      {"starburst_t", menu.starburst_t, 390, 219, 4},
      {"pjc_t", menu.mascot.pjc_t, 202, 202, 0},
      {"pjl_t", menu.mascot.pjl_t, 90, 90, 0},
      {"bubble_t", menu.bubble.bubble_t, 408, 308, 0},
      {"bubble_sh_t", menu.bubble.bubble_sh_t, 458, 358, 0},
      {"settings_t", menu.settings.settings_t, 128, 165, 0},
      {"cmbsh_t", menu.settings.cmbsh_t, 249, 79, 0},
      {"arrow_t", menu.arrow_t, 84, 84, 0},
      {"lbg_t", menu.lbg_t, 12, 512, 0},
      {"nickbg_t", menu.keyboard.nickbg_t, 234, 68, 3},
      {"kbsp_t", menu.keyboard.kbsp_t, 352, 79, 0},
      {"chdel_t", menu.keyboard.chdel_t, 89, 72, 2},
      {"chcaps1_t", menu.keyboard.chcaps1_t, 80, 68, 2},
      {"chcaps2_t", menu.keyboard.chcaps2_t, 76, 63, 2},
      {"chcaps3_t", menu.keyboard.chcaps3_t, 76, 68, 2},
      {"scorebg_t", menu.scorebg_t, 128, 256, 0},
      {"lshine_t", menu.logo.lshine_t, 256, 32, 0},
  });
}

TEST_F(Generator, TheNicknameBoxCentreIsWhereTheMenuPivotsIt) {
  const std::vector<std::string>& lines = drawn().trace.lines;
  const MenuSizes sizes;
  // The trace line carries the centre that was found while drawing. If the drawing moves, the line
  // holds another number, the count falls to 0 and the constant in MenuSizes no longer fits the
  // picture. The cast to int matters, since std::to_string of a floating-point value would add
  // decimals.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "new value for nick_px: " + std::to_string(int(sizes.nick_px))),
            1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "new value for nick_py: " + std::to_string(int(sizes.nick_py))),
            1);
}

TEST_F(Generator, DrawnWorldAndControlTexturesHaveTheirSizes) {
  const Drawn& d = drawn();
  // Single entries stand for their whole table here, such as one segment frame and one prey
  // picture; the other entries are not measured.
  expectSizes({
      {"border_t", d.world.border.border_t, 64, 16, 0},
      {"jsepi_t", d.world.face.jsepi_t, 48, 48, 0},
      {"ksmc_t", d.world.styles.ksmc_t, 102, 102, 0},
      {"segment", d.world.segments.kmc_ts[36][59], 64, 64, 0},
      {"kmc_add_t", d.world.segments.kmc_add_t, 104, 104, 0},
      {"cdbulb_t", d.world.antenna.cdbulb_t.texture, 84, 84, 0},
      {"antenna_segment_t", d.world.antenna.antenna_segment_t, 54, 20, 0},
      {"foimg_t", d.food.foimg_t, 116, 116, 0},
      {"prey", d.food.per_color_imgs[4].pr_textures[0], 80, 80, 0},
      {"svabsh_t", d.server_list.server_code.svabsh_t, 297, 196, 0},
      {"svdbsh_t", d.server_list.server_code.svdbsh_t, 277, 277, 0},
      {"lrnbsh_t", d.server_list.learn_button.lrnbsh_t, 193, 83, 0},
      {"svosh_t", d.server_list.panel_buttons.svosh_t, 84, 65, 0},
      {"uisetting_h_t", d.server_list.panel_buttons.uisetting_h_t, 106, 89, 0},
      {"alert_t", d.controls.alert_t, 84, 84, 0},
      {"ulmorabtn_t", d.controls.teams.ulmorabtn_t, 4, 4, 0},
      {"btnmidup_t", d.controls.btnmidup_t, 6, 56, 0},
      {"connect_spinner_t", d.controls.connect_spinner_t, 170, 170, 0},
  });
}

TEST_F(Generator, KeypadDigitsAreCroppedToTheirPaint) {
  // Without the font the digits were never registered, so the test stops here with the reason
  // before it looks at them.
  ASSERT_TRUE(drawn().font) << "no Nunito Black among the built assets";
  for (const GameTextureContainer* digit : drawn().server_list.server_code.svdb_ts) {
    const paint::Bitmap& picture = pictureOf(digit);
    // The digits differ in the width of their paint, hence the wide range of 64 to 80 px; their
    // heights vary less, 92 to 102 px.
    EXPECT_NEAR(picture.width, 72, 8);
    EXPECT_NEAR(picture.height, 97, 5);
  }
}

TEST_F(Generator, LibraryPicturesKeepTheirMarginOrTheirGivenSize) {
  const Drawn& d = drawn();
  // These sizes depend on pictures from the built library, so the test is skipped, not failed,
  // when one of the sampled symbols is absent.
  for (const char* symbol : {"chaynge", "learnbtn_png", "orient_png", "music_png"}) {
    if (!d.library.has(symbol)) GTEST_SKIP() << "no " << symbol << " built";
  }
  // The small learn button is about half of the large one: half of 500 × 170 is 250 × 85, within
  // the slack of 251 × 86.
  expectSizes({
      {"changeskin_t", d.menu.buttons.changeskin_t, 226, 189, 2},
      {"cmb_t", d.menu.settings.cmb_t, 669, 158, 0},
      {"joystickmode_t", d.menu.settings.joystickmode_t, 633, 128, 0},
      {"svd0_t", d.server_list.server_code.svd_ts[0], 54, 67, 0},
      {"lrnb_t", d.server_list.learn_button.lrnb_t, 500, 170, 0},
      {"lrnb_l_t", d.server_list.learn_button.lrnb_l_t, 251, 86, 2},
      {"svesish_t", d.server_list.panel_buttons.svesish_t, 205, 65, 1},
      {"music_t", d.controls.music_t, 40, 47, 2},
      {"spinscreen_t", d.controls.spinscreen_t, 275, 164, 8},  // Cropped to the picture's paint.
  });
}

TEST_F(Generator, SegmentFramesShadeTheirColour) {
  // The segment table is indexed by colour first and by frame second.
  const SegmentTables& segments = drawn().world.segments;
  // A one-frame plain colour is 1.22 times its palette value, halved by the light at its rim.
  const paint::Bitmap& green = pictureOf(segments.kmc_ts[25][0]);
  // Takes the alpha back out of the stored pixel, so that the channels can be compared with the
  // numbers of the recipe.
  const std::uint32_t middle = paint::straight(green.at(32, 32));
  EXPECT_EQ(paint::alphaOf(middle), 255);
  EXPECT_EQ(paint::greenOf(middle), 234);  // floor(192 × 1.22 × (1 + 1)/2).
  // The corner is about 45 px from the centre at (32, 32), well outside the disc, so it must be
  // clear.
  EXPECT_EQ(paint::alphaOf(green.at(0, 0)), 0);
  // The pearly colours have no shading across the body.
  const paint::Bitmap& pearl = pictureOf(segments.kmc_ts[30][2]);
  // The channels are cut down, not rounded: 80 × 0.46 = 36.8 gives 36, which is 0x24, and 128 +
  // 160 × 0.46 = 201.6 gives 201, which is 0xC9.
  EXPECT_EQ(paint::straight(pearl.at(32, 32)), 0xFF2424C9u);  // (80v, 80v, 128 + 160v), v 0.46.
  // Colour 10's stars reach past the disc.
  const paint::Bitmap& starry = pictureOf(segments.kmc_ts[10][0]);
  // With a disc radius of 26, the sampled x is 32 + 26 + 5 = 63, the last column of the 64 px
  // picture; paint there can only belong to a star.
  EXPECT_GT(paint::alphaOf(starry.at(32 + 26 + 5, 32)), 0);
  // The striped colour changes from frame to frame.
  EXPECT_NE(pictureOf(segments.kmc_ts[36][0]).pixels, pictureOf(segments.kmc_ts[36][30]).pixels);
}

TEST_F(Generator, PlainColoursThatCouldBeBrighterAreTraced) {
  const std::vector<std::string>& lines = drawn().trace.lines;
  // Compares whole lines, so the number must match in full. A count of 1 also shows that the
  // colour is reported once and not again for every frame.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "reduce: 11"), 1);  // (80, 80, 80).
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "reduce: 0"), 0);
}

TEST(ColourWheel, ThePictureShowsTheBuildersColourModel) {
  const ColourWheelPictures wheel = buildColorWheel();
  // This pixel is 122 px to the right of the centre at (128, 128), near the rim on the axis where
  // the wheel shows pure red.
  EXPECT_EQ(paint::straight(wheel.bm.at(250, 128)), 0xFFFF0000u);
  // Three points at different angles and distances: offsets (72, -68) and (-88, 42) lie far out,
  // and (2, 3) lies almost at the centre. Each must equal what skins::wheelColour gives for the
  // same offset, so that a colour worked out from a position is the one shown there.
  for (const auto& [x, y] : {std::pair{200, 60}, std::pair{40, 170}, std::pair{130, 131}}) {
    const skins::Rgb shown = skins::rounded(skins::wheelColour(x - 128, y - 128));
    EXPECT_EQ(paint::straight(wheel.bm.at(x, y)), 0xFF000000u | shown.packed()) << x << ", " << y;
  }
  // The offset (-127, -127) is about 180 px from the centre, beyond the 128 px that the wheel can
  // reach in its 256 px square.
  EXPECT_EQ(paint::alphaOf(wheel.bm.at(1, 1)), 0);
  EXPECT_EQ(paint::alphaOf(wheel.bobm2.at(146, 2)), 255);  // The top of the ring is white.
  EXPECT_LT(paint::alphaOf(wheel.bobm2.at(2, 145)), 3);    // Its sides are clear.
}

}  // namespace
}  // namespace atlas
