#include "ui/text_button.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/frame_clock.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "display/factories.hpp"
#include "input/touch_regions.hpp"
#include "rig.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"

namespace {

int alphaOf(std::uint32_t argb) { return static_cast<int>(argb >> 24); }
int greenOf(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

TEST(TextButtonTest, ThePillIsRoundedGradedAndShadowed) {
  const ui::TextButtonStyle style;  // 52 high: corners of 50 px at twice the size.
  const paint::Bitmap pill = ui::drawPill(100, style);
  ASSERT_EQ(pill.width, 240);
  ASSERT_EQ(pill.height, 144);
  EXPECT_EQ(alphaOf(pill.at(120, 72)), 255);
  // Just inside the top edge the top colour, just inside the bottom edge most of the way to
  // the bottom colour (the gradient runs on 40 px further).
  EXPECT_NEAR(greenOf(pill.at(120, 21)), 0xDC, 2);
  const double share = 103.5 / 144.0;
  EXPECT_NEAR(greenOf(pill.at(120, 123)), 0xDC + (0x71 - 0xDC) * share, 3);
  // The square corner lies outside the rounded one; the straight side is 4 px long.
  EXPECT_LT(alphaOf(pill.at(22, 22)), 128);
  EXPECT_EQ(alphaOf(pill.at(21, 72)), 255);
  EXPECT_LT(alphaOf(pill.at(21, 40)), 255);
  // The shadow falls below the pill, black.
  const std::uint32_t below = pill.at(120, 127);
  EXPECT_GT(alphaOf(below), 0);
  EXPECT_EQ(below & 0xFFFFFF, 0U);
}

TEST(TextButtonTest, ALabelledPillClicksAndIsReleasedWhenKilled) {
  display_testing::OffscreenGl gl;
  ui_testing::Glyphs glyphs;
  render::BitmapText text{glyphs.set};
  fakes::FakeClock clock;
  core::FrameClock frame_clock{clock};
  core::Preferences prefs;
  core::Layout layout;
  layout.force_game_scale = 1;
  layout.true_ww = 800;
  layout.true_hh = 600;
  input::TouchRegions regions{layout};
  ui::Buttons buttons{regions, frame_clock, prefs};
  auto stage_layer = display::newSprite();
  stage_layer->x = 400;
  stage_layer->y = 300;
  auto button = std::make_shared<ui::Button>();
  button->bouncy = true;
  auto parts = ui::makeTextBtn(buttons, text, button, stage_layer, " OK ");
  display::MeshBatch probe;
  const double label_width = text.drawText(" OK ", probe, {.size = 21, .bold = true}).w;
  EXPECT_EQ(parts->bm.width, 2 * std::ceil(label_width + 35) + 40);
  EXPECT_EQ(button->bounce_obj, button->holder);
  int clicks = 0;
  button->clicked = [&clicks] { ++clicks; };
  bool first = false;
  parts->killed2 = [&first, &parts] { first = parts->up1 != nullptr; };
  regions.refresh();
  ASSERT_NE(regions.press(1, 400, 300), nullptr);
  regions.release(1, 400, 300, false);
  EXPECT_EQ(clicks, 1);
  button->kill();
  EXPECT_TRUE(first);  // killed2 ran before anything was released.
  EXPECT_EQ(stage_layer->childCount(), 0U);
  EXPECT_EQ(parts->up1, nullptr);
  EXPECT_EQ(button->layer, nullptr);
}

}  // namespace
