#include "ui/button.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/frame_clock.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "display/factories.hpp"
#include "display/image.hpp"
#include "input/touch_regions.hpp"
#include "support/platform/fake_clock.hpp"

namespace {

/// The framework on a 960 x 480 stage (two pixels a logical unit), with buttons that are plain
/// quads on the stage's root, so their bounds need no GPU.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    layout.force_game_scale = 2;
    layout.true_ww = 960;
    layout.true_hh = 480;
    buttons.on_button_sound = [this] { ++sounds; };
  }

  /// A bouncy button of 100 x 50 px with its top-left corner at (x, y) px.
  std::shared_ptr<ui::Button> button(double x, double y) {
    auto quad = std::make_shared<display::Quad>(100, 50, 0xFFFFFF);
    quad->x = x;
    quad->y = y;
    root->addChild(quad);
    auto b = std::make_shared<ui::Button>();
    b->ii = quad;
    b->bouncy = true;
    buttons.makeBtn(b);
    return b;
  }
  /// One frame of the pressed-button step, `ticks` long.
  void frame(double ticks) {
    clock_.vfr = ticks;
    buttons.step();
  }
  void settle() {
    for (int i = 0; i < 100 && !buttons.down_btns.empty(); ++i) frame(1);
  }

  fakes::FakeClock clock;
  core::FrameClock clock_{clock};
  core::Preferences prefs;
  core::Layout layout;
  input::TouchRegions regions{layout};
  ui::Buttons buttons{regions, clock_, prefs};
  std::shared_ptr<display::Container> root = display::newSprite();
  int sounds = 0;
};

TEST_F(ButtonTest, AReleaseInsideClicksOnceWithItsSoundAndTheButtonSettles) {
  auto b = button(100, 100);
  int clicks = 0;
  b->clicked = [&clicks] { ++clicks; };
  regions.refresh();
  ASSERT_EQ(regions.regions.size(), 1U);
  EXPECT_EQ(regions.press(1, 500, 500), nullptr);  // Outside every region.
  ASSERT_NE(regions.press(1, 150, 120), nullptr);
  EXPECT_TRUE(b->down);
  EXPECT_EQ(buttons.current_down_btn, b);
  frame(12.5);  // Half way down at 0.04 a tick.
  EXPECT_DOUBLE_EQ(b->uv, 0.5);
  EXPECT_DOUBLE_EQ(b->ii->scale_x, 0.92 + 0.08 * 0.5);
  EXPECT_TRUE(regions.release(1, 160, 130, false));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_FALSE(b->down);
  EXPECT_EQ(buttons.current_down_btn, nullptr);
  EXPECT_DOUBLE_EQ(b->uv, 0);  // A quick tap bounces from full depth.
  EXPECT_EQ(regions.regions[0]->id, -1);
  settle();
  EXPECT_TRUE(buttons.down_btns.empty());
  EXPECT_FALSE(b->in_downs);
  EXPECT_DOUBLE_EQ(b->ii->scale_x, 1);
  EXPECT_EQ(b->ii->tint, 0xFFFFFFU);
}

TEST_F(ButtonTest, AReleaseOutsideOrCancelledGivesNoClickAndNoSound) {
  for (const bool cancel : {false, true}) {
    auto b = button(100, 100);
    int clicks = 0;
    b->clicked = [&clicks] { ++clicks; };
    regions.refresh();
    ASSERT_NE(regions.press(7, 150, 120), nullptr);
    regions.track(7, 400, 400, false);  // Out: the resting look, still pressed.
    EXPECT_TRUE(b->down);
    EXPECT_EQ(b->wuv, 1);
    regions.track(7, 150, 120, false);  // Back in: pressed again.
    EXPECT_EQ(b->wuv, 0);
    if (cancel) {
      regions.release(7, 150, 120, true);
    } else {
      regions.release(7, 400, 400, false);
    }
    EXPECT_EQ(clicks, 0) << cancel;
    EXPECT_EQ(sounds, 0) << cancel;
    EXPECT_FALSE(b->down);
    EXPECT_FALSE(b->did_click);
    settle();
    b->kill();
  }
}

TEST_F(ButtonTest, AClickThatKillsItsOwnButtonLeavesNothingBehind) {
  auto b = button(100, 100);
  auto other = button(300, 100);
  bool killed = false;
  b->killed = [&killed] { killed = true; };
  b->clicked = [b] { b->kill(); };
  regions.refresh();
  ASSERT_NE(regions.press(1, 150, 120), nullptr);
  frame(3);
  EXPECT_TRUE(regions.release(1, 150, 120, false));
  EXPECT_TRUE(killed);
  EXPECT_EQ(buttons.btns().size(), 1U);
  EXPECT_EQ(buttons.btns()[0], other);
  for (const auto& region : regions.regions) EXPECT_NE(region->tgo, b);
  EXPECT_TRUE(buttons.down_btns.empty());
  frame(1);  // Nothing left to animate it.
  regions.refresh();
  EXPECT_EQ(regions.press(2, 150, 120), nullptr);
  EXPECT_NE(regions.press(3, 350, 120), nullptr);
}

TEST_F(ButtonTest, ADownFrameMayKillItsButtonAndAnother) {
  auto a = button(100, 100);
  auto b = button(300, 100);
  regions.refresh();
  regions.press(1, 150, 120);
  regions.press(2, 350, 120);  // Releases a without a click.
  EXPECT_FALSE(a->down);
  EXPECT_TRUE(b->down);
  EXPECT_EQ(a->wuv, 1);
  ASSERT_EQ(buttons.down_btns.size(), 2U);
  // Walked from the last: b's frame kills itself and a, which then is not animated.
  b->down_frame = [a, b] {
    b->kill();
    a->kill();
  };
  const double a_scale = a->ii->scale_x;
  frame(1);
  EXPECT_TRUE(buttons.down_btns.empty());
  EXPECT_TRUE(buttons.btns().empty());
  EXPECT_EQ(a->ii->scale_x, a_scale);
}

TEST_F(ButtonTest, ABouncyClickOvershootsAndDipsOnItsWayBack) {
  auto b = button(100, 100);
  b->sc = 0.5;
  b->xsc = b->ysc = 0.5;
  regions.refresh();
  regions.press(1, 150, 120);
  regions.release(1, 150, 120, false);
  struct Step {
    double uv;
    double factor;
  };
  // f = 1 - 0.08 cos(4 pi uv) (1 - uv)^1.5, reached at the click rate of 0.019 a tick.
  const Step steps[] = {{0.125, 1}, {0.25, 1.0519615}, {0.5, 0.9717157}, {0.75, 1.01}};
  double uv = 0;
  for (const Step& step : steps) {
    frame((step.uv - uv) / 0.019);
    uv = step.uv;
    EXPECT_NEAR(b->uv, step.uv, 1e-12);
    EXPECT_NEAR(b->ii->scale_x / 0.5, step.factor, 1e-6) << step.uv;
  }
  EXPECT_DOUBLE_EQ(b->ruv, 1);  // min(1, 4 uv) in the bounce.
}

TEST_F(ButtonTest, ThePressTintIsGreyFromAColourOrNone) {
  struct Case {
    int rr, gg, bb;
    bool empty_list;
    std::uint32_t pressed;
  };
  // At full press with the default amount 0.6: colour times 0.4, grey 256 x 0.4 = 102.4.
  const Case cases[] = {
      {-1, 0, 0, false, 0x666666}, {200, 100, 51, false, 0x502814}, {-1, 0, 0, true, 0xFFFFFF}};
  for (const Case& c : cases) {
    auto b = button(100, 100);
    b->rr = c.rr;
    b->gg = c.gg;
    b->bb = c.bb;
    if (c.empty_list) b->colorable = std::vector<std::shared_ptr<display::Node>>{};
    regions.refresh();
    regions.press(1, 150, 120);
    frame(30);
    EXPECT_EQ(b->ii->tint, c.pressed) << c.rr;
    b->disable();  // Ends the press without a click; it settles on its own.
    EXPECT_FALSE(b->down);
    settle();
    EXPECT_FALSE(b->in_downs);
    b->kill();
  }
  EXPECT_EQ(sounds, 0);
}

TEST_F(ButtonTest, ADisabledButtonHasNoRegionAndSoundsOffStillClick) {
  prefs.sound_enabled = false;
  auto b = button(100, 100);
  int clicks = 0;
  b->clicked = [&clicks] { ++clicks; };
  b->disable();
  regions.refresh();
  EXPECT_EQ(regions.press(1, 150, 120), nullptr);
  b->enable();
  regions.refresh();
  ASSERT_NE(regions.press(2, 150, 120), nullptr);
  regions.release(2, 150, 120, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 0);
}

}  // namespace
