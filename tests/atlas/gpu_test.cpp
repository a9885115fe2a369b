// Tests that need a real GL ES context: the sheets on the GPU and the stencil-mask self-test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "atlas/asset_folder.hpp"
#include "atlas/display_layers.hpp"
#include "atlas/fakes.hpp"
#include "atlas/sheet_checks.hpp"
#include "atlas/startup_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "display/factories.hpp"
#include "display/renderer.hpp"
#include "paint/png.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"

namespace {

using atlas::TextureSheets;
using atlas_testing::MemoryLibrary;
using atlas_testing::MemoryPrebuilt;
using atlas_testing::RecordingTrace;

// Member order matters: the GL context is made first and destroyed last, so it outlives the
// renderer and the nodes, and the clock exists before the renderer that takes it.
class OnTheGpu : public testing::Test {
 protected:
  display_testing::OffscreenGl gl_;
  fakes::FakeClock clock_;
  display::Renderer renderer_{clock_};
  std::shared_ptr<display::Container> root_ = display::newSprite();

  /// What `texture` shows, drawn at its size.
  paint::Bitmap drawn(const display::Texture& texture) {
    auto stage = display::newSprite();
    stage->addChild(display::newImage(texture));
    // The bitmap takes the size of the texture, so pixels can be compared one to one with the
    // source picture.
    paint::Bitmap bitmap(static_cast<int>(texture.width()), static_cast<int>(texture.height()));
    EXPECT_TRUE(renderer_.drawToBitmap(*stage, bitmap));
    return bitmap;
  }
};

TEST_F(OnTheGpu, MaskSelfTestSeesTheMaskClipAndLeavesTheStageAsItWas) {
  root_->addChild(display::newSprite());
  EXPECT_EQ(atlas::maskProbeBlue(*root_, renderer_), 0);
  EXPECT_FALSE(atlas::masksAreBroken(*root_, renderer_));
  // Without the clip the probe pixel shows the blue quad: what a GPU ignoring masks shows.
  EXPECT_EQ(atlas::maskProbeBlue(*root_, renderer_, false), 11);
  // Only the sprite added at the top is left, so the probes have taken their own nodes off the
  // stage again.
  EXPECT_EQ(root_->childCount(), 1u);
}

TEST_F(OnTheGpu, NormalStartCutsEveryTextureFromTheBuiltSheets) {
  atlas::AssetFolder assets(ASSET_DIR);
  RecordingTrace trace;
  // Mode 0 is the normal start: textures are cut from the built sheets, and the recipes need not
  // draw them.
  TextureSheets sheets(0, assets, trace);
  sheets.startTextures();
  atlas::StartupTextures startup;
  const std::optional<std::vector<double>> metrics = assets.glyphMetrics();
  // Ends the test if the metrics are absent, since the next statement dereferences them.
  ASSERT_TRUE(metrics);
  startup.registerAll(sheets, {nullptr, *metrics, [] { return 0.25; }});
  sheets.finishTextures(assets);

  // Each texture must cover the region that its container was given by the placement list.
  for (const auto& container : sheets.textures()) {
    ASSERT_TRUE(container->texture);
    const atlas::Region region = atlas::regionOf(*container);
    EXPECT_EQ(container->texture.region().x, region.x);
    EXPECT_EQ(container->texture.region().width, region.width);
  }
  // The heavy outlined "W" on the GPU is the picture on the built sheet image.
  const atlas::GameTextureContainer& glyph = *startup.glyphs.ochars_b['W']->t;
  // Level 0 is the full-size image, the one to which the glyph's x and y refer.
  const std::optional<paint::Bitmap> sheet = assets.sheetImage(3, 0);
  ASSERT_TRUE(sheet);
  const paint::Bitmap expected =
      atlas_testing::cut(*sheet, glyph.x, glyph.y, glyph.width, glyph.height);
  const paint::Bitmap shown = drawn(glyph.texture);
  ASSERT_EQ(shown.pixels.size(), expected.pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = static_cast<int>(shown.pixels[i] >> shift & 0xFF);
      const int b = static_cast<int>(expected.pixels[i] >> shift & 0xFF);
      // Allows a difference of 2 in each channel for rounding on the GPU; the count is of
      // channels, so one wrong pixel can add up to four.
      if (std::abs(a - b) > 2) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);

  // The sheets are already finished, so a second call is expected to leave an error in the trace.
  sheets.finishTextures(assets);
  EXPECT_TRUE(trace.has("textures error"));
}

TEST_F(OnTheGpu, RunTimeSheetIsMadeOnceThenUploadedAgain) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(0, library, trace);
  sheets.startTextures();
  MemoryPrebuilt nothing_at_start;
  // Nothing was registered before the finish, so the list is given as present but empty.
  nothing_at_start.placement = std::vector<double>();
  sheets.finishTextures(nothing_at_start);
  // The background registers its two pictures once the start-up sheets are done.
  atlas::GameTextureContainer& tile =
      sheets.prepareTexture([] { return atlas_testing::solid(880, 890, 0xFF204060); }, 2, true);
  atlas::GameTextureContainer& overlay =
      sheets.prepareTexture([] { return atlas_testing::solid(100, 100, 0xFFFFFFFF); }, 2, true);
  // An inset of 1 takes one pixel off each side of the visible region: 880 becomes 878 in width
  // and 100 becomes 98 in height, as checked below.
  tile.inset = overlay.inset = 1;
  EXPECT_FALSE(sheets.sheetTexture(2)) << "sheet 2 gets no texture at the start";

  sheets.updateTextureSheet(2, 1024);
  ASSERT_TRUE(sheets.sheetTexture(2));
  // Kept to show later that the second update reuses this GPU texture and doesn't make another.
  const auto gpu = sheets.sheetTexture(2).gpu();
  EXPECT_EQ(tile.texture.width(), 878);
  EXPECT_EQ(overlay.texture.height(), 98);
  EXPECT_EQ(drawn(overlay.texture).at(50, 50), 0xFFFFFFFFu);

  // Swaps the picture for a tiny one in another colour, so that the second update has to pack and
  // upload afresh.
  overlay.bm = atlas_testing::solid(2, 2, 0xFFFF0000);
  sheets.updateTextureSheet(2, 1024);
  EXPECT_EQ(sheets.sheetTexture(2).gpu(), gpu) << "uploaded into the same GPU texture";
  EXPECT_EQ(tile.texture.width(), 878);
  // With the inset, a 2 px picture has 2 - 2 = 0 px left to show. The width is tested first so
  // that an empty texture is never drawn; if there is something to show, it must be the new red.
  EXPECT_TRUE(overlay.texture.width() == 0 || drawn(overlay.texture).at(0, 0) == 0xFFFF0000u);
  atlas_testing::expectInsideAndApart(sheets, 2, 1024);
}

TEST_F(OnTheGpu, GeneratorModeTwoHandsOnEverySheetsSevenImages) {
  MemoryLibrary library;
  RecordingTrace trace;
  TextureSheets sheets(2, library, trace);
  std::map<std::string, paint::Bitmap> written;
  // Set before the run starts, so that no image is handed on before there is someone to take it.
  sheets.on_sheet_image = [&](const std::string& name, const paint::Bitmap& image) {
    written[name] = image;
  };
  sheets.startTextures();
  sheets.prepareTexture([] { return atlas_testing::solid(40, 30); }, 0);
  sheets.prepareTexture([] { return atlas_testing::solid(40, 30); }, 3);
  // The prebuilt sheets are empty, with neither images nor a placement list: this mode has to pack
  // and draw by itself.
  sheets.finishTextures(MemoryPrebuilt());

  const std::vector<std::string> wanted = {
      "sheet0_a.png", "sheet0_b.png", "sheet0_c.png", "sheet0_d.png", "sheet0_e.png",
      "sheet0_f.png", "sheet0_g.png", "sheet3_a.png", "sheet3_b.png", "sheet3_c.png",
      "sheet3_d.png", "sheet3_e.png", "sheet3_f.png", "sheet3_g.png"};
  std::vector<std::string> names;
  // The map gives its keys in sorted order, so the comparison doesn't depend on the order in which
  // the images were handed on. Two sheets with a picture give 2 × 7 = 14 names, and the unused
  // sheets give none.
  for (const auto& entry : written) names.push_back(entry.first);
  EXPECT_EQ(names, wanted);
  EXPECT_TRUE(trace.has("qelto 0"));
  EXPECT_EQ(written["sheet3_g.png"].width, 32);
  EXPECT_TRUE(sheets.textures()[0]->texture);
}

}  // namespace
