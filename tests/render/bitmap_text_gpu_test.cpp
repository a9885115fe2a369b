// Text drawn with the glyph set that the build made, on a real GL context.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "atlas/asset_folder.hpp"
#include "atlas/startup_textures.hpp"
#include "display/factories.hpp"
#include "display/renderer.hpp"
#include "render/bitmap_text.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/display/png.hpp"
#include "support/platform/fake_clock.hpp"

namespace {

class SilentTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

/// The leftmost and rightmost columns with ink on row band [top, bottom).
std::pair<int, int> inkColumns(const paint::Bitmap& bitmap, int top, int bottom) {
  // Both start outside the picture, so a band without ink comes back as (width, -1), with left
  // beyond right.
  int left = bitmap.width;
  int right = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // The top byte is alpha. Only pixels more than about half opaque count, so that faint
      // smoothed edges do not widen the range.
      if ((bitmap.at(x, y) >> 24) > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

TEST(BitmapTextOnTheGpu, InkStartsEndsAndCentresOnThePointGiven) {
  // Made first, so that a GL context exists before the renderer and the textures, and destroyed
  // last, after them.
  display_testing::OffscreenGl gl;
  fakes::FakeClock clock;
  display::Renderer renderer(clock);
  atlas::AssetFolder assets(ASSET_DIR);
  SilentTrace trace;
  atlas::TextureSheets sheets(0, assets, trace);
  // The order matters: glyphs are registered between startTextures() and finishTextures(), and
  // makeImages() runs once the sheets are finished.
  sheets.startTextures();
  atlas::StartupTextures startup;
  const std::optional<std::vector<double>> metrics = assets.glyphMetrics();
  ASSERT_TRUE(metrics);
  startup.registerAll(sheets, {nullptr, *metrics, [] { return 0.25; }});
  sheets.finishTextures(assets);
  startup.glyphs.makeImages();
  render::BitmapText text(startup.glyphs);

  auto stage = display::newSprite();
  auto batch = display::newMeshBatch();
  stage->addChild(batch);
  // The three aligned texts share this x and start 50 px apart, more than a line's 35.4 px, so
  // each 40 px band measured below holds the ink of one text.
  constexpr double kPoint = 200;
  const std::string words = "Noodle 42!";
  text.drawText(words, *batch,
                {.x = kPoint, .y = 10, .size = 26, .bold = true, .colour = 0xFFFFFF, .outline = 0});
  text.drawText(words, *batch,
                {.x = kPoint,
                 .y = 60,
                 .size = 26,
                 .colour = 0xFFD040,
                 .outline = 0,
                 .align = render::TextAlign::kCentre});
  text.drawText(words, *batch,
                {.x = kPoint,
                 .y = 110,
                 .size = 26,
                 .bold = true,
                 .colour = 0x80FF80,
                 .outline = 0,
                 .align = render::TextAlign::kRight});
  // Byte 2 takes the next three bytes as a colour, here 0x18FC18, and byte 1 goes back to the
  // colour in the options. Neither draws a glyph.
  const render::TextLayout wrapped = text.drawText(
      std::string("\x02\x0c\x7e\x0c") + "Wrapped\x01 text, outlined, in lines", *batch,
      {.x = 20,
       .y = 160,
       .size = 26,
       .bold = true,
       .colour = 0xFFFFFF,
       .outline = 1,
       .max_width = 180,
       .wrap = true});
  paint::Bitmap shot(400, 300);
  ASSERT_TRUE(renderer.drawToBitmap(*stage, shot));
  // With this variable set to a folder, the picture is also saved there to be looked at; the
  // checks are the same either way.
  if (const char* look = std::getenv("NOODLEBOOP_LOOK")) {
    display_testing::writePng(shot, std::string(look) + "/bitmap_text.png");
  }

  const auto [left_start, left_end] = inkColumns(shot, 10, 50);
  EXPECT_NEAR(left_start, kPoint, 2);
  const auto [right_start, right_end] = inkColumns(shot, 110, 150);
  EXPECT_NEAR(right_end, kPoint, 3);
  const auto [centre_start, centre_end] = inkColumns(shot, 60, 100);
  EXPECT_NEAR((centre_start + centre_end) / 2.0, kPoint, 3);
  EXPECT_GT(wrapped.h, 2 * 35.0);  // Broken into three lines or more, 35.4 px apart.
  EXPECT_LE(wrapped.w, 180);
}

}  // namespace
