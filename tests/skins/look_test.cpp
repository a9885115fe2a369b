// Palette rules, the preset table and setSkin.
#include <gtest/gtest.h>

#include <vector>

#include "skins/palette.hpp"
#include "skins/presets.hpp"
#include "skins/styles.hpp"
#include "skins/wardrobe.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The values agree with a floor on the sum of the two largest channels: 200 + 100 is already over
// 255 and stays, while black is raised equally in all channels until two of them reach the style's
// minimum.
TEST(ColourRules, LiftDarkStyleColoursAndRaiseTheMiddleChannel) {
  EXPECT_EQ(skins::styleColourFloor({0, 0, 0}, skins::kStyles[0].min2c),
            (skins::Rgb{128, 128, 128}));
  EXPECT_EQ(skins::styleColourFloor({0, 0, 0}, skins::kStyles[2].min2c), (skins::Rgb{65, 65, 65}));
  EXPECT_EQ(skins::styleColourFloor({200, 100, 0}, 255), (skins::Rgb{200, 100, 0}));
  EXPECT_EQ(skins::middleRaise({200, 0, 0}), (skins::Rgb{255, 0, 0}));
  EXPECT_EQ(skins::glowTint({200, 0, 0}), (skins::Rgb{255, 32, 32}));
  // Black has no channel ratio to scale up, so it turns white. {100, 50, 0} keeps its ratio and
  // becomes {254, 127, 0}.
  EXPECT_EQ(skins::middleRaise({0, 0, 0}), (skins::Rgb{255, 255, 255}));
  EXPECT_EQ(skins::middleRaise({100, 50, 0}), (skins::Rgb{254, 127, 0}));
  EXPECT_EQ(skins::paletteArrowColour(29), 0xCCCCCCU);
  EXPECT_EQ(skins::paletteArrowColour(7), 0xFF7070U);
  EXPECT_EQ(skins::nameColour({255, 74, 74}), 0xFFAFAFU);
}

TEST(PresetSkins, HoldTheirListedPatterns) {
  gaim::Deadpool<gaim::SkinSegmentData> pool;
  const skins::PresetSkins presets(pool);
  // Entry counts of skins 9 to 65.
  const int counts[] = {20, 15, 15, 15, 15, 14, 9,  14, 14, 14, 1, 10, 26, 21, 21, 18, 21, 1,  1,
                        21, 10, 8,  2,  2,  3,  18, 8,  8,  1,  1, 1,  1,  1,  32, 1,  1,  14, 1,
                        24, 1,  15, 30, 13, 18, 1,  1,  1,  1,  1, 1,  1,  1,  36, 10, 6,  4,  8};
  for (int skin = 9; skin <= 65; ++skin) {
    // The list starts at skin 9, so skin 45 is found at index 36 and has 14 entries.
    EXPECT_EQ(static_cast<int>(presets.pattern(skin)->size()), counts[skin - 9]) << "skin " << skin;
  }
  EXPECT_EQ(presets.pattern(9)->front()->v, 7);
  EXPECT_EQ(presets.pattern(9)->back()->v, 10);
  EXPECT_EQ(presets.pattern(21)->at(13)->v, 20);
  // Numbers past the last listed skin fall back to a pattern that starts with colour 3, so a skin
  // number from outside the table still gets a pattern.
  EXPECT_EQ(presets.pattern(66)->front()->v, 3);
  EXPECT_EQ(presets.pattern(255)->front()->v, 3);
  EXPECT_EQ(presets.pattern(4)->size(), 1U);
  EXPECT_EQ(presets.fades(60).head, 37);
  EXPECT_EQ(presets.fades(60).tail, 38);
  EXPECT_EQ(presets.fades(60).length, 30);
  // A head of -1 marks a skin that has no fade.
  EXPECT_EQ(presets.fades(59).head, -1);
}

TEST(AllowedColours, AreTheBuilderColoursAndThePlaceholderWhileBuilding) {
  skins::AllowedColours allowed;
  EXPECT_EQ(allowed.ralcsc.count(), 39U);
  EXPECT_FALSE(allowed.inForce().test(36));
  // Colour 40 is the builder's placeholder; it is refused until builder_open is set. Colour 36 is
  // refused here as well, and other tests use it as their disallowed colour.
  EXPECT_FALSE(allowed.inForce().test(40));
  allowed.builder_open = true;
  EXPECT_TRUE(allowed.inForce().test(40));
}

// Dresses a new snake with a wardrobe that is gone when dress() returns, so a test that looks at
// the pool has to keep a wardrobe of its own. The random source is shared by all calls within one
// test.
class Dressing : public ::testing::Test {
 protected:
  gaim::Snake dress(int skin, const Bytes& bytes = {}, bool ios = false) {
    skins::Wardrobe wardrobe(random, ios);
    gaim::Snake snake;
    // The position is set before the skin because the antenna's points start at the snake: the
    // last of the nine, atx[8], is expected at 100.
    snake.xx = 100;
    snake.yy = 200;
    wardrobe.setSkin(snake, skin, bytes);
    return snake;
  }
  zembo::Random random{3};
};

TEST_F(Dressing, PresetSkinsTakeTheirSpecials) {
  const gaim::Snake antenna = dress(45);
  EXPECT_TRUE(antenna.antenna);
  EXPECT_EQ(antenna.bulb, gaim::Emblem::kLeaf);
  EXPECT_EQ(antenna.atpc, 9);
  EXPECT_DOUBLE_EQ(antenna.atx[8], 100);
  EXPECT_DOUBLE_EQ(antenna.eca, 1);
  EXPECT_TRUE(antenna.static_ssds);
  // The repeat length equals the preset's entry count, 14 for skin 45.
  EXPECT_EQ(antenna.rbl, 14);
  EXPECT_EQ(antenna.cv, 7);
  const gaim::Snake one_eye = dress(27);
  EXPECT_TRUE(one_eye.one_eye);
  EXPECT_DOUBLE_EQ(one_eye.swell, 0.06);
  EXPECT_TRUE(dress(60).drez);
  EXPECT_TRUE(dress(40).jyt);
  const gaim::Snake plain = dress(3);
  EXPECT_FALSE(plain.antenna);
  EXPECT_DOUBLE_EQ(plain.eca, 0.75);
}

TEST_F(Dressing, Skin42IsSkin2OnIos) {
  const gaim::Snake snake = dress(42, {}, true);
  // rcv keeps the number that was asked for, while cv holds the skin really worn. The antenna and
  // the repeat length follow cv.
  EXPECT_EQ(snake.rcv, 42);
  EXPECT_EQ(snake.cv, 2);
  EXPECT_FALSE(snake.antenna);
  EXPECT_EQ(snake.rbl, 1);
  EXPECT_TRUE(dress(42).antenna);
}

TEST_F(Dressing, PresetColoursVaryByLessThanTwenty) {
  // The variation is random, so one snake would prove little. Green may be 64 plus 0 to 19, hence
  // the upper bound of 83, and red is already at 255 and stays capped.
  for (int i = 0; i < 50; ++i) {
    const gaim::Snake snake = dress(7);  // 255, 64, 64
    EXPECT_EQ(snake.rr, 255);
    EXPECT_GE(snake.gg, 64);
    EXPECT_LE(snake.gg, 83);
    EXPECT_EQ(snake.cs, skins::Rgb(snake.rr, snake.gg, snake.bb).packed());
  }
}

TEST_F(Dressing, CustomBytesWinOverTheSkinNumber) {
  const gaim::Snake stripes = dress(45, Bytes{1, 2, 5, 7});
  EXPECT_TRUE(stripes.cusk);
  EXPECT_FALSE(stripes.static_ssds);
  EXPECT_FALSE(stripes.antenna);
  // Custom colours get a fixed 10 added instead of a random amount: palette colour 7 is 255, 64,
  // 64, so green and blue become 74 and red stays at 255.
  EXPECT_EQ((skins::Rgb{stripes.rr, stripes.gg, stripes.bb}), (skins::Rgb{255, 74, 74}));
  EXPECT_EQ(stripes.csw, 0xFFAFAFU);
  EXPECT_EQ(stripes.rbl, 5);

  // The fade belongs to the skin number and stays, but the preset's drez does not survive a custom
  // pattern.
  const gaim::Snake faded = dress(60, Bytes{1, 2, 5, 7});
  EXPECT_EQ(faded.fdhc, 37);
  EXPECT_EQ(faded.fdl, 30);
  EXPECT_FALSE(faded.drez);
}

TEST_F(Dressing, BytesThatDecodeToNothingKeepThePreset) {
  // Three ways to end up without entries: no bytes, only a disallowed colour, and a type record
  // with nothing after it.
  for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 5, 36}, Bytes{8, 3}}) {
    const gaim::Snake snake = dress(45, bytes);
    EXPECT_FALSE(snake.cusk);
    EXPECT_TRUE(snake.antenna);
  }
  // The lone type record still has an effect: eca is 1, where skin 3 without bytes has 0.75.
  EXPECT_DOUBLE_EQ(dress(3, Bytes{8, 3}).eca, 1);
  // An accepted record of count 0 fixes the colours (after style 0's floor: 223, 33, 33), and
  // the pattern stays the preset.
  const gaim::Snake lead = dress(3, Bytes{2, 0, 2, 200, 10, 10});
  EXPECT_FALSE(lead.cusk);
  EXPECT_EQ((skins::Rgb{lead.rr, lead.gg, lead.bb}), (skins::Rgb{233, 43, 43}));
  EXPECT_EQ(lead.arrow_color, skins::arrowColour({223, 33, 33}));
}

TEST_F(Dressing, ACustomPatternGoesBackToThePoolWhenReplaced) {
  skins::Wardrobe wardrobe(random, false);
  gaim::Snake snake;
  wardrobe.setSkin(snake, 0, Bytes{1, 2, 3, 7});
  // The first skin is dressed by now, so this is the pool's level while its three entries are in
  // use. Later levels are compared with it.
  const int held = wardrobe.ssds_dp.endPos();
  wardrobe.setSkin(snake, 0, Bytes{1, 2, 1, 9});
  // The new entry is read before the old three go back.
  EXPECT_EQ(wardrobe.ssds_dp.endPos(), held + 3);
  wardrobe.setSkin(snake, 5, {});
  EXPECT_EQ(wardrobe.ssds_dp.endPos(), held + 3);  // A preset never goes to the pool.
}

}  // namespace
