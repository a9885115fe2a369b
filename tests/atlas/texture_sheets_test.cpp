/*
 * Checks that registered textures get the right place on their sheet in both modes of
 * TextureSheets. In mode 1 the recipes run, the pictures are packed and a list of placements
 * results; in mode 0 unforced recipes stay idle and regions are cut from a prebuilt image by such
 * a list. The first test joins the two, feeding the packed result of one object to another. The
 * usual order is startTextures, registrations with their insets, then placeTextures, after which
 * regions and lists can be read.
 */
#include "atlas/texture_sheets.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "atlas/fakes.hpp"
#include "atlas/sheet_checks.hpp"

namespace {

using atlas::GameTextureContainer;
using atlas::TextureSheets;
using atlas_testing::MemoryLibrary;
using atlas_testing::MemoryPrebuilt;
using atlas_testing::RecordingTrace;

// An inset of -1 means unset. The third value of a row is the sheet, so {90, 90, 3, 1, 2} is a 90
// x 90 picture on sheet 3 with a general inset of 1 and its own inset of 2 on the x axis.
struct Registration {
  int width;
  int height;
  int sheet;
  int inset = -1;
  int inset_x = -1;
};

// Sizes that tie, that differ in one side only, and one that is all of a sheet's width.
const std::vector<Registration> kMix = {
    {64, 64, 0},   {16, 16, 0, 2},  {300, 40, 0}, {64, 64, 0},       {4, 4, 1},
    {700, 158, 1}, {12, 512, 1, 1}, {1, 1, 3},    {90, 90, 3, 1, 2}, {2040, 20, 3},
    {48, 300, 0},  {300, 12, 0},    {33, 7, 3},   {1, 1, 3},         {128, 256, 1},
};

/// Registers kMix, each picture of its own colour; counts the recipes that ran.
std::vector<GameTextureContainer*> registerMix(TextureSheets& sheets, int& recipes_run) {
  std::vector<GameTextureContainer*> made;
  sheets.startTextures();
  for (std::size_t i = 0; i < kMix.size(); ++i) {
    const Registration& r = kMix[i];
    // The largest product, 0x10203 * 15 = 0x0F1E2D, stays below the alpha byte, so all pictures
    // are opaque and no two share a colour. A region showing another texture's picture would fail
    // the pixel comparison.
    const std::uint32_t colour = 0xFF000000 | static_cast<std::uint32_t>(0x10203 * (i + 1));
    GameTextureContainer& container = sheets.prepareTexture(
        [&r, colour, &recipes_run] {
          ++recipes_run;
          return atlas_testing::solid(r.width, r.height, colour);
        },
        r.sheet);
    container.inset = r.inset;
    container.inset_x = r.inset_x;
    // The address is kept while further textures are registered, so containers must not move as
    // their number grows.
    made.push_back(&container);
  }
  return made;
}

// Registers and packs kMix in mode 1. The order of members matters: library and trace must exist
// before sheets, which is built from them, and recipes_run must be 0 before the constructor body
// counts.
struct Drawn {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets{1, library, trace};
  std::vector<GameTextureContainer*> made;
  int recipes_run = 0;

  Drawn() {
    made = registerMix(sheets, recipes_run);
    sheets.placeTextures(MemoryPrebuilt());
  }
};

TEST(TextureSheets, NormalModeCutsTheRegionsThatTheGeneratorPacked) {
  const Drawn drawn;
  ASSERT_EQ(drawn.recipes_run, static_cast<int>(kMix.size()));
  const MemoryPrebuilt prebuilt(drawn.sheets);

  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets normal(0, library, trace);
  int recipes_run = 0;
  // The order must match the first registration, because a record names its texture by an index
  // within the sheet and not by name.
  const std::vector<GameTextureContainer*> made = registerMix(normal, recipes_run);
  normal.placeTextures(prebuilt);

  EXPECT_EQ(recipes_run, 0);
  EXPECT_EQ(library.lookups, 0);
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE("texture " + std::to_string(i));
    const GameTextureContainer& from_list = *made[i];
    const GameTextureContainer& packed = *drawn.made[i];
    EXPECT_FALSE(from_list.bm.has_value());
    EXPECT_EQ(atlas::regionOf(from_list), atlas::regionOf(packed));
    EXPECT_EQ(from_list.inset_x, packed.inset_x);
    EXPECT_EQ(from_list.inset_y, packed.inset_y);
    // The prebuilt sheet shows the texture's own picture at that place.
    const paint::Bitmap& sheet = *normal.sheetBitmap(from_list.sheet);
    // The full rectangle is cut, not the region, because bm still holds the border that the insets
    // leave out.
    EXPECT_EQ(atlas_testing::cut(sheet, from_list.x, from_list.y, from_list.width, from_list.height)
                  .pixels,
              packed.bm->pixels);
  }
}

TEST(TextureSheets, PackedTexturesLieInsideTheirSheetAndApart) {
  const Drawn drawn;
  for (int sheet : {0, 1, 3}) atlas_testing::expectInsideAndApart(drawn.sheets, sheet, 2048);
}

TEST(TextureSheets, PlacementListGoesBySheetWithWidestLastAndIndexZeroForTheLastRegistered) {
  const Drawn drawn;
  // The list is flat, with seven numbers for a texture: index within the sheet, x, y, width,
  // height and the two insets. The 15 textures of kMix make 105 numbers.
  const std::vector<double>& list = drawn.sheets.placementList();
  ASSERT_EQ(list.size(), kMix.size() * TextureSheets::kRecordLength);
  std::size_t position = 0;
  for (int sheet : {0, 1, 3}) {
    SCOPED_TRACE("sheet " + std::to_string(sheet));
    const std::vector<GameTextureContainer*> on_sheet = drawn.sheets.sheetTextures(sheet);
    double last_width = 0;
    double widest = 0;
    for (std::size_t record = 0; record < on_sheet.size(); ++record) {
      const double* numbers = &list[position];
      position += TextureSheets::kRecordLength;
      // Equal widths are allowed, since sheet 0 has ties: two textures of 64 and two of 300.
      EXPECT_GE(numbers[3], last_width) << "widths never decrease";
      last_width = numbers[3];
      widest = std::max(widest, numbers[3]);
      // Indexes count back from the last registered. Sheet 1 holds four textures, so index 0 names
      // on_sheet[3], the 128 x 256 one, and index 3 names on_sheet[0], the 4 x 4 one.
      const GameTextureContainer& named =
          *on_sheet[on_sheet.size() - 1 - static_cast<std::size_t>(numbers[0])];
      EXPECT_EQ(named.x, numbers[1]);
      EXPECT_EQ(named.y, numbers[2]);
      EXPECT_EQ(named.width, numbers[3]);
      EXPECT_EQ(named.height, numbers[4]);
      // The widest texture ends its sheet's records and lies in the corner; on sheet 1 that is the
      // 700 x 158 one.
      if (record + 1 == on_sheet.size()) {
        EXPECT_EQ(numbers[1], 0);
        EXPECT_EQ(numbers[2], 0);
        EXPECT_EQ(numbers[3], widest);
      }
    }
  }
  EXPECT_EQ(position, list.size());
}

TEST(TextureSheets, InsetsResolveAndShrinkTheRegion) {
  // An axis without its own inset takes the general one, or 0 if that is unset too, and regionOf
  // takes the result off both sides. The first row resolves to 2 and 1: x is 100 + 2, y is 200 +
  // 1, the width 16 - 4 = 12 and the height 16 - 2 = 14.
  struct Case {
    int inset, inset_x, inset_y;
    int width, height;
    int want_inset_x, want_inset_y;
    atlas::Region region;
  };
  const Case cases[] = {
      {1, 2, -1, 16, 16, 2, 1, {102, 201, 12, 14}},  // An axis's own inset wins.
      {-1, -1, -1, 4, 4, 0, 0, {100, 200, 4, 4}},    // Unset: the whole rectangle.
      {2, -1, -1, 16, 16, 2, 2, {102, 202, 12, 12}},
      {-1, 0, 3, 10, 10, 0, 3, {100, 203, 10, 4}},
  };
  for (const Case& c : cases) {
    GameTextureContainer container;
    container.x = 100;
    container.y = 200;
    container.width = c.width;
    container.height = c.height;
    container.inset = c.inset;
    container.inset_x = c.inset_x;
    container.inset_y = c.inset_y;
    atlas::resolveInsets(container);
    EXPECT_EQ(container.inset_x, c.want_inset_x);
    EXPECT_EQ(container.inset_y, c.want_inset_y);
    EXPECT_EQ(atlas::regionOf(container), c.region);
  }
}

TEST(TextureSheets, NormalModeTakesTheListsInsetsOverTheRegisteredOnes) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(0, library, trace);
  sheets.startTextures();
  // An empty picture will do, because mode 0 leaves the recipe alone and takes the size from the
  // list.
  GameTextureContainer& container = sheets.prepareTexture([] { return paint::Bitmap(); });
  container.inset = 1;
  MemoryPrebuilt prebuilt;
  prebuilt.placement = std::vector<double>{0, 10, 20, 16, 16, 0, 0};
  prebuilt.levels[0] = {paint::Bitmap(64, 64)};  // Lower levels are made again when missing.
  sheets.placeTextures(prebuilt);
  // With the list's insets of 0 the whole rectangle remains. Had the registered inset of 1 won,
  // the region would be {11, 21, 14, 14}.
  EXPECT_EQ(atlas::regionOf(container), (atlas::Region{10, 20, 16, 16}));
  EXPECT_TRUE(trace.has("sheet 0_b not found"));
}

TEST(TextureSheets, NormalModeRefusesAListThatDoesNotFitTheRegistrations) {
  const std::vector<std::vector<double>> lists = {
      {0, 0, 0, 4, 4, 0, 0},                        // Runs out: two were registered.
      {0, 0, 0, 4, 4, 0, 0, 0, 10, 0, 4, 4, 0, 0},  // Index 0 twice.
      {0, 0, 0, 4, 4, 0, 0, 1, 10, 0, 4, 4, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // One record too many.
      {0, 0, 0, 4, 4, 0, 0, 1, 62, 0, 4, 4, 0, 0},                       // Past the sheet's edge.
  };
  for (const std::vector<double>& list : lists) {
    MemoryLibrary library;
    RecordingTrace trace;
    TextureSheets sheets(0, library, trace);
    sheets.startTextures();
    sheets.prepareTexture([] { return paint::Bitmap(); });
    sheets.prepareTexture([] { return paint::Bitmap(); });
    MemoryPrebuilt prebuilt;
    prebuilt.placement = list;
    // The sheet image is supplied so that the list is the only thing left to refuse. The last list
    // fails on 62 + 4 = 66 against a width of 64.
    prebuilt.levels[0] = {paint::Bitmap(64, 64)};
    EXPECT_THROW(sheets.placeTextures(prebuilt), std::runtime_error) << list.size();
  }
}

TEST(TextureSheets, MissingFullSizeSheetImageStopsTheStart) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(0, library, trace);
  sheets.startTextures();
  sheets.prepareTexture([] { return paint::Bitmap(); }, 3);
  MemoryPrebuilt prebuilt;
  // This list fits the one registration, so the throw comes from the absent image. The trace is
  // read after the throw, so both lines must be written before it.
  prebuilt.placement = std::vector<double>{0, 0, 0, 4, 4, 0, 0};
  EXPECT_THROW(sheets.placeTextures(prebuilt), std::runtime_error);
  EXPECT_TRUE(trace.has("sheet 3_a not found"));
  EXPECT_TRUE(trace.has("bad 3, not found but subs were expected"));
}

TEST(TextureSheets, TextureThatDoesNotFitItsSheetIsNamed) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(1, library, trace);
  sheets.startTextures();
  // Two squares of 1100 need 2200 px along one axis to lie apart, more than the 2048 of a sheet,
  // so only one of the three finds room. The fourth picture is one pixel too wide even for an
  // empty sheet.
  sheets.prepareTexture([] { return atlas_testing::solid(1100, 1100); });
  sheets.prepareTexture([] { return atlas_testing::solid(1100, 1100); });
  sheets.prepareTexture([] { return atlas_testing::solid(1100, 1100); });
  GameTextureContainer& wide = sheets.prepareTexture([] { return atlas_testing::solid(2049, 9); });
  wide.name = "wide_t";
  try {
    sheets.placeTextures(MemoryPrebuilt());
    FAIL() << "packed what cannot fit";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("wide_t (2049 x 9 px)"), std::string::npos) << message;
    EXPECT_NE(message.find("texture 2 of sheet 0"), std::string::npos) << message;
  }
}

TEST(TextureSheets, ClipGetsATransparentMarginAndIsScaled) {
  MemoryLibrary library;
  library.pictures["dot"] = atlas_testing::solid(10, 6, 0xFFFFFFFF);
  RecordingTrace trace;
  TextureSheets sheets(1, library, trace);
  sheets.startTextures();
  // Scale and sheet follow the clip's name. Mode 1 draws at registration, so bm can be read
  // without placeTextures.
  const GameTextureContainer& plain = sheets.prepareTextureFromClip("dot");
  const GameTextureContainer& doubled = sheets.prepareTextureFromClip("dot", 2, 1);
  const GameTextureContainer& reduced = sheets.prepareTextureFromClip("dot", 0.3, 1);
  ASSERT_TRUE(plain.bm && doubled.bm && reduced.bm);
  // A margin of 1 px on each side turns 10 x 6 into 12 x 8, so the opaque pixels run from (1, 1)
  // to (10, 6).
  EXPECT_EQ(plain.bm->width, 12);
  EXPECT_EQ(plain.bm->height, 8);
  EXPECT_EQ(plain.bm->at(0, 0) >> 24, 0u);
  EXPECT_EQ(plain.bm->at(1, 1) >> 24, 0xFFu);
  EXPECT_EQ(plain.bm->at(10, 6) >> 24, 0xFFu);
  EXPECT_EQ(plain.bm->at(11, 7) >> 24, 0u);
  EXPECT_EQ(doubled.bm->width, 24);
  EXPECT_EQ(doubled.bm->height, 16);
  // The margin grows with the picture: at scale 2 it is 2 px wide, so (1, 1) is still transparent.
  EXPECT_EQ(doubled.bm->at(1, 1) >> 24, 0u);
  EXPECT_EQ(doubled.bm->at(3, 3) >> 24, 0xFFu);
  EXPECT_EQ(reduced.bm->width, 4);  // ceil(12 × 0.3)
  EXPECT_EQ(reduced.bm->height, 3);
  EXPECT_EQ(doubled.name, "dot");
  EXPECT_EQ(doubled.sheet, 1);
}

TEST(TextureSheets, MissingClipFailsOnlyWhenItMustBeDrawn) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets normal(0, library, trace);
  normal.startTextures();
  // The library is empty, but mode 0 does not look the clip up, so its absence has no effect until
  // a drawing is forced.
  EXPECT_FALSE(normal.prepareTextureFromClip("sg_egg").bm.has_value());
  EXPECT_EQ(library.lookups, 0);
  try {
    normal.prepareTextureFromClip("sg_egg", 1, 0, true);
    FAIL() << "a forced clip drew nothing";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("sg_egg"), std::string::npos);
  }
  TextureSheets drawing(1, library, trace);
  EXPECT_THROW(drawing.prepareTextureFromClip("sg_egg"), std::runtime_error);
}

TEST(TextureSheets, ForcedTextureKeepsItsPictureInTheNormalMode) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(0, library, trace);
  sheets.startTextures();
  EXPECT_TRUE(sheets.prepareTexture([] { return atlas_testing::solid(2, 2); }, 2, true).bm);
  EXPECT_FALSE(sheets.prepareTexture([] { return atlas_testing::solid(2, 2); }, 2).bm);
}

TEST(TextureSheets, SheetAboveNineIsRefusedButItsTextureRegistered) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(1, library, trace);
  sheets.startTextures();
  sheets.prepareTexture([] { return atlas_testing::solid(4, 4); }, 12);
  EXPECT_TRUE(trace.has("uh oh. why is txs 12?"));
  EXPECT_EQ(sheets.textures().size(), 1u);
  // The texture belongs to no sheet that gets packed, so placing passes over it without a throw
  // and writes no record.
  sheets.placeTextures(MemoryPrebuilt());
  EXPECT_TRUE(sheets.placementList().empty());
}

TEST(NumberList, WritesFourPlacesWithoutTrailingZerosAndReadsItBack) {
  const std::vector<double> numbers = {52, 70.85, -3, 0.5, 28.49996, 1e-6, 1620};
  // Rounding to four places makes 28.49996 into 28.5 and 1e-6 into 0. The last zero of 1620 stays,
  // as it stands before the decimal point.
  const std::string line = atlas::formatNumberList(numbers);
  EXPECT_EQ(line, "52,70.85,-3,0.5,28.5,0,1620");
  const auto read = atlas::parseNumberList(line + "\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), numbers.size());
  // One empty or non-numeric field makes the whole list unreadable; it is not skipped.
  EXPECT_FALSE(atlas::parseNumberList("1,2,,3"));
  EXPECT_FALSE(atlas::parseNumberList("1,x"));
}

}  // namespace
