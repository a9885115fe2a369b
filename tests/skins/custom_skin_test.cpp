/*
 * Checks the byte format of custom skins in both directions, and the conversion of the older
 * layout. Reading turns records into segment entries, taken from a pool where possible and
 * filtered by the colours allowed at the time; writing packs runs of equal segments into the
 * shortest fitting records. The tables of bytes cover malformed input as well, where the reader is
 * expected to return fewer entries or none.
 */
#include "skins/custom_skin.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "skins/presets.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One input and what the reader makes of it. When no entries are expected, style and colour are
// not looked at, so their values in such rows mean nothing.
struct ReadCase {
  const char* what;
  Bytes bytes;
  int entries;
  int style;          // Of the first entry; -1 for a palette entry.
  skins::Rgb colour;  // Of the first entry.
  int type;
};

class ReadingCustomSkins : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingCustomSkins, DecodeWhatTheBytesHold) {
  const ReadCase& c = GetParam();
  gaim::Deadpool<gaim::SkinSegmentData> pool;
  skins::AllowedColours allowed;
  const skins::CustomSkin skin = skins::readCustomSkin(c.bytes, allowed.inForce(), pool);
  ASSERT_EQ(static_cast<int>(skin.entries.size()), c.entries);
  EXPECT_EQ(skin.type, c.type);
  // Stops before front(), which must not be called on an empty list.
  if (c.entries == 0) return;
  const gaim::SkinSegmentData& first = *skin.entries.front();
  // An entry of kind 1 keeps a palette index in v, which the case stores in colour.r. An entry of
  // kind 2 keeps its style in v and its colour in rr, gg and bb.
  if (c.style < 0) {
    EXPECT_EQ(first.t, 1);
    EXPECT_EQ(first.v, c.colour.r);
  } else {
    EXPECT_EQ(first.t, 2);
    EXPECT_EQ(first.v, c.style);
    EXPECT_EQ((skins::Rgb{first.rr, first.gg, first.bb}), c.colour);
  }
}

// A stripe record is 1, a byte length, then pairs of count and palette colour: {1, 4, 2, 7, 1, 9}
// gives two entries of colour 7 and one of colour 9. An odd length can't be split into pairs and
// yields nothing. In {2, 3, 2, 0, 0, 0} the bytes after the 2 are count, style and colour; without
// a type record style 2 falls back to style 0, whose floor lifts black to 128.
INSTANTIATE_TEST_SUITE_P(
    Examples, ReadingCustomSkins,
    ::testing::Values(
        ReadCase{"odd stripe length", {1, 3, 5, 7}, 0, 0, {}, 1},
        ReadCase{"opcode as the last byte", {7}, 0, 0, {}, 1},
        ReadCase{"stripe in a type 2 skin", {8, 2, 1, 2, 5, 9}, 0, 0, {}, 2},
        ReadCase{"dark style 2 lifted", {8, 2, 2, 3, 2, 0, 0, 0}, 3, 2, {65, 65, 65}, 2},
        ReadCase{"style 2 without a type", {2, 3, 2, 0, 0, 0}, 3, 0, {128, 128, 128}, 1},
        ReadCase{
            "second type record is an opcode", {8, 1, 8, 5, 0, 255, 0, 0}, 1, 0, {255, 0, 0}, 1},
        ReadCase{"record cut short", {6, 255, 0}, 0, 0, {}, 1},
        ReadCase{"stripe pairs", {1, 4, 2, 7, 1, 9}, 3, -1, {7, 0, 0}, 1},
        ReadCase{
            "disallowed colour dropped, reading goes on", {1, 4, 3, 36, 1, 9}, 1, -1, {9, 0, 0}, 1},
        ReadCase{"type out of range", {8, 9, 7, 1}, 1, 1, {255, 255, 255}, 1},
        ReadCase{"skip records passed over",
                 {20, 0, 111, 1, 2, 3, 4, 0, 2, 9, 9, 1, 2, 1, 4},
                 1,
                 -1,
                 {4, 0, 0},
                 1},
        ReadCase{
            "a skip record running past the end", {1, 2, 1, 4, 140, 1, 2}, 1, -1, {4, 0, 0}, 1}),
    [](const auto& test_case) {
      // Googletest accepts only letters, digits and underscores here, and the results must differ
      // from each other, so descriptions can't differ in punctuation alone.
      std::string name = test_case.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(CustomSkinEntries, CarryGlowShineAndSpacingOfTheirStyle) {
  gaim::Deadpool<gaim::SkinSegmentData> pool;
  skins::AllowedColours allowed;
  const auto skin = skins::readCustomSkin(Bytes{8, 2, 2, 3, 2, 0, 0, 0}, allowed.inForce(), pool);
  ASSERT_EQ(skin.entries.size(), 3U);
  const auto& e = *skin.entries[0];
  // The black in the bytes is lifted to 65 by style 2's floor before it is used, so the glow is a
  // mid grey and not black.
  EXPECT_EQ(e.bc, 0x7F7F7FU);
  EXPECT_DOUBLE_EQ(e.shine_a, 0.8);
  EXPECT_EQ(e.shine_c, 0xFFFFFFU);
  EXPECT_DOUBLE_EQ(e.lm, 2);
  EXPECT_TRUE(e.csh);
  // A shine record is clamped to the style's bounds; styles 0 and 1 never shine.
  const auto low =
      skins::readCustomSkin(Bytes{8, 3, 9, 51, 5, 3, 0, 0, 0}, allowed.inForce(), pool);
  EXPECT_DOUBLE_EQ(low.entries.at(0)->shine_a, 0.65);
  const auto plain = skins::readCustomSkin(Bytes{9, 200, 5, 0, 0, 0, 0}, allowed.inForce(), pool);
  EXPECT_DOUBLE_EQ(plain.entries.at(0)->shine_a, 0);
}

TEST(CustomSkinEntries, ComeFromThePoolWhenItHasSome) {
  gaim::Deadpool<gaim::SkinSegmentData> pool;
  auto spare = std::make_shared<gaim::SkinSegmentData>();
  // A value that a fresh entry would not have, so the check below shows that a reused entry is
  // reset.
  spare->lm = 9;
  pool.add(spare);
  skins::AllowedColours allowed;
  const auto skin = skins::readCustomSkin(Bytes{1, 2, 2, 7}, allowed.inForce(), pool);
  // Two entries are needed and the pool holds one, so the first is the spare and the second has to
  // be made new.
  ASSERT_EQ(skin.entries.size(), 2U);
  EXPECT_EQ(skin.entries[0], spare);
  EXPECT_DOUBLE_EQ(spare->lm, 1);
  EXPECT_EQ(pool.endPos(), 0);
}

TEST(CustomSkinEntries, PlaceholderNeedsTheBuilderTable) {
  gaim::Deadpool<gaim::SkinSegmentData> pool;
  skins::AllowedColours allowed;
  // Type 3, then a stripe of 250 segments in colour 40. That colour is allowed only while the
  // builder is open, so the same bytes give nothing at first and 250 entries later.
  const Bytes bytes{8, 3, 1, 2, 250, 40};
  EXPECT_TRUE(skins::readCustomSkin(bytes, allowed.inForce(), pool).entries.empty());
  allowed.builder_open = true;
  EXPECT_EQ(skins::readCustomSkin(bytes, allowed.inForce(), pool).entries.size(), 250U);
}

TEST(WritingCustomSkins, MatchesTheFormat) {
  using skins::BuildSegment;
  const std::vector<BuildSegment> stripes{{1, 7}, {1, 7}, {1, 9}};
  EXPECT_EQ(skins::writeCustomSkin(stripes, 1, false), (Bytes{1, 4, 2, 7, 1, 9}));
  const std::vector<BuildSegment> styled{{2, 0, 2, {10, 20, 30}}, {2, 0, 2, {40, 50, 60}}};
  // The first segment needs record 5, with a style and a colour. The second has the same style, so
  // record 6 carries only its colour.
  EXPECT_EQ(skins::writeCustomSkin(styled, 2, false),
            (Bytes{8, 2, 5, 2, 10, 20, 30, 6, 40, 50, 60}));
  // With the last argument true, an empty skin is written as the 250 placeholder segments. With
  // false nothing is written, not even the type record.
  EXPECT_EQ(skins::writeCustomSkin({}, 1, true), (Bytes{1, 2, 250, 40}));
  EXPECT_TRUE(skins::writeCustomSkin({}, 3, false).empty());
  const std::vector<BuildSegment> groups{{2, 0, 2, {1, 2, 3}}, {2, 0, 2, {1, 2, 3}},
                                         {2, 0, 3, {1, 2, 3}}, {2, 0, 3, {1, 2, 3}},
                                         {2, 0, 3, {9, 9, 9}}, {2, 0, 4, {8, 8, 8}}};
  // Four records: {2, 2, 2, 1, 2, 3} is two segments with style and colour, {4, 2, 3} two more in
  // a new style with the colour kept, {6, 9, 9, 9} one with only a new colour, and {5, 4, 8, 8, 8}
  // one with both new. Type 1 is the default and gets no type record.
  EXPECT_EQ(skins::writeCustomSkin(groups, 1, false),
            (Bytes{2, 2, 2, 1, 2, 3, 4, 2, 3, 6, 9, 9, 9, 5, 4, 8, 8, 8}));
}

TEST(WritingCustomSkins, ReadsBackToTheSameEntries) {
  using skins::BuildSegment;
  // Mixes palette and styled segments, so the reader has to go from a stripe record to a styled
  // one and back.
  const std::vector<BuildSegment> segments{{1, 3}, {1, 3}, {2, 0, 1, {200, 10, 10}}, {1, 12}};
  gaim::Deadpool<gaim::SkinSegmentData> pool;
  skins::AllowedColours allowed;
  const auto skin =
      skins::readCustomSkin(skins::writeCustomSkin(segments, 1, false), allowed.inForce(), pool);
  ASSERT_EQ(skin.entries.size(), 4U);
  EXPECT_EQ(skin.entries[1]->v, 3);
  EXPECT_EQ(skin.entries[2]->t, 2);
  EXPECT_EQ(skin.entries[2]->v, 1);
  EXPECT_EQ(skin.entries[3]->v, 12);
}

TEST(OldCustomSkins, BecomeStripesOfAtMost250Bytes) {
  // The first 8 bytes are a header that the conversion drops, which leaves 300 bytes of pairs.
  Bytes old(8 + 300);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i);
  const Bytes converted = skins::convertOldCustomSkin(old);
  // The 300 bytes split into 250 and 50, each behind a 1 and its length. The limit fits in the
  // length byte and is even, so no pair is cut in two.
  ASSERT_EQ(converted.size(), 2 + 250 + 2 + 50U);
  EXPECT_EQ(converted[0], 1);
  EXPECT_EQ(converted[1], 250);
  EXPECT_EQ(converted[2], 8);
  EXPECT_EQ(converted[252], 1);
  EXPECT_EQ(converted[253], 50);
  // The last index, 307, wraps to 51 in a byte.
  EXPECT_EQ(converted.back(), static_cast<std::uint8_t>(307));
  EXPECT_TRUE(skins::convertOldCustomSkin(Bytes(8, 1)).empty());
}

}  // namespace
