/*
 * Checks two menu buttons that open links, from their creation and placement through fading,
 * locking and withdrawal to real taps. Taps go through the touch regions to the button, and a fake
 * system records the links opened, so a test can tell a press that was taken from one that had an
 * effect. Both buttons are laid out in units from the screen centre, and the rig's login layer
 * turns these into stage pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "display/factories.hpp"
#include "input/touch_regions.hpp"
#include "rig.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_system.hpp"
#include "ui/button.hpp"
#include "ui/menu/extra_button.hpp"
#include "ui/menu/learn_button.hpp"

namespace {

// The bitmap is left undrawn, since the tests depend only on its size.
display::Texture texture(int width, int height) {
  return *display::Texture::fromBitmap(paint::Bitmap(width, height));
}

/// The menu layer at the centre of a 1280 x 720 stage, 1.5 pixels a unit, with real buttons.
struct RemoteRig {
  // With this offset and scale a menu point x, y lands on pixel 640 + 1.5x, 360 + 1.5y, which is
  // where tap() presses.
  RemoteRig() {
    layouts.lay(1280, 720, platform::Orientation::kTurnedRight);
    root->addChild(login);
    login->x = 640;
    login->y = 360;
    login->scale_x = login->scale_y = 1.5;
  }
  /// A tap on the middle of a button; false when no region took it.
  bool tap(const ui::Button& button) {
    // Refreshed before each tap, so that a button just moved, hidden or locked is judged by its
    // present state.
    regions.refresh();
    const auto bounds = button.stageBounds();
    if (!bounds) return false;
    const double x = (bounds->left + bounds->right) / 2;
    const double y = (bounds->top + bounds->bottom) / 2;
    if (!regions.press(1, x, y)) return false;
    regions.release(1, x, y, false);
    return true;
  }

  // Declared first, so the GL context exists before the other members and is destroyed after them.
  display_testing::OffscreenGl gl;
  ui_testing::LayoutRig layouts;
  fakes::FakeClock clock;
  core::FrameClock clock_{clock};
  fakes::FakeSystem system;
  input::TouchRegions regions{layouts.screen};
  ui::Buttons buttons{regions, clock_, layouts.prefs};
  std::shared_ptr<display::Container> root = display::newSprite();
  std::shared_ptr<display::Container> login = display::newSprite();
};

TEST(LearnButtonTest, OpensItsLinkAndFollowsWithdrawalAndTrash) {
  RemoteRig r;
  ui::LearnButton learn{{r.buttons, *r.login, r.layouts.state, r.clock_, r.layouts.screen,
                         r.layouts.layout, r.system},
                        {texture(400, 200), texture(200, 100), texture(200, 100), texture(140, 70),
                         texture(64, 64), texture(64, 64)}};
  learn.createLearnBtn();
  ASSERT_TRUE(learn.learnbtn);
  // 400 x 200 at 0.32: 128 x 64 units, its right edge 20 from the screen's.
  EXPECT_EQ(learn.learnbtn->holder->x, 427 - 64 - 20);
  EXPECT_EQ(learn.learnbtn->holder->y, 240 - 32 - 130);
  EXPECT_EQ(learn.learnbtn->sh_ii->y, 240 - 32 - 130 + 6);
  r.clock_.vfr = 50;
  learn.step();
  // 50 ticks bring the fade to 0.5, or 0.01 a tick.
  EXPECT_DOUBLE_EQ(learn.a, 0.5);
  EXPECT_DOUBLE_EQ(learn.learnbtn->holder->alpha, 0.5);

  // The press is taken even without a link, so true from tap() does not mean that anything opened.
  EXPECT_TRUE(r.tap(*learn.learnbtn));
  EXPECT_TRUE(r.system.opened_links.empty());  // No link yet.
  learn.lrnb_click_url = "https://example.org/learn";
  EXPECT_TRUE(r.tap(*learn.learnbtn));
  ASSERT_EQ(r.system.opened_links.size(), 1U);
  EXPECT_EQ(learn.ii->tint, ui::LearnButton::kFaceTint);  // Presses do not tint it.

  learn.withdraw();
  EXPECT_FALSE(learn.learnbtn->holder->visible);
  // Unlocking alone must not bring back a withdrawn button; only restored() without false lifts
  // the withdrawal.
  learn.lock(false);
  EXPECT_FALSE(r.tap(*learn.learnbtn));
  learn.restored(false);  // Back from the skin screen: still withdrawn.
  learn.lock(false);
  EXPECT_FALSE(learn.learnbtn->holder->visible);
  EXPECT_FALSE(r.tap(*learn.learnbtn));
  learn.restored();
  learn.lock(false);
  EXPECT_TRUE(learn.learnbtn->holder->visible);
  EXPECT_TRUE(r.tap(*learn.learnbtn));
  // Deletion outranks both the lock and the withdrawal: neither unlocking nor restoring enables
  // the button again.
  learn.learnbtn->deleted = true;  // Thrown into the trash.
  learn.lock(true);
  learn.restored();
  learn.lock(false);
  EXPECT_TRUE(learn.learnbtn->disabled());
  learn.createLearnBtn();  // Once only.
  EXPECT_EQ(r.buttons.btns().size(), 1U);
}

TEST(LearnButtonTest, IsMadeDisabledWhileTheGameViewIsBlendingIn) {
  RemoteRig r;
  // Set before the button is made, since the test is about the state it is created in.
  r.layouts.state.jcfr = 0.3;
  ui::LearnButton learn{{r.buttons, *r.login, r.layouts.state, r.clock_, r.layouts.screen,
                         r.layouts.layout, r.system},
                        {texture(400, 200), {}, {}, {}, {}, {}}};
  learn.createLearnBtn();
  EXPECT_TRUE(learn.learnbtn->disabled());
}

TEST(ExtraButtonTest, NeedsAPictureOverSixteenPixelsAndOpensItsLinkOnTheMenu) {
  RemoteRig r;
  ui::ExtraButton extra{
      {r.buttons, *r.login, r.layouts.state, r.clock_, r.layouts.screen, r.system}};
  // A width of exactly 16 is refused although the height is 40. The refusal does not use up the
  // single creation, so the next picture is accepted.
  EXPECT_FALSE(extra.make(paint::Bitmap(16, 40), false));
  EXPECT_FALSE(extra.extrabtn1);
  ASSERT_TRUE(extra.make(paint::Bitmap(40, 34), false));
  EXPECT_EQ(extra.ii->x, 128 - 427);
  // Half the 34-pixel height is 17, which leaves 8 units between the picture and the bottom edge.
  EXPECT_EQ(extra.ii->y, 240 - 17 - 8);
  r.clock_.vfr = 10;
  extra.step();
  EXPECT_DOUBLE_EQ(extra.ii->alpha, 0.04);  // At most 0.04 a frame.
  extra.extrabtn_click_url = "https://example.org/extra";
  // During play the button still takes the press but opens nothing, whereas the lock further down
  // keeps the press from being taken at all.
  r.layouts.state.playing = true;
  EXPECT_TRUE(r.tap(*extra.extrabtn1));
  EXPECT_TRUE(r.system.opened_links.empty());
  r.layouts.state.playing = false;
  EXPECT_TRUE(r.tap(*extra.extrabtn1));
  EXPECT_EQ(r.system.opened_links.size(), 1U);
  extra.lock(true);
  EXPECT_FALSE(r.tap(*extra.extrabtn1));
  EXPECT_FALSE(extra.make(paint::Bitmap(40, 34), false));  // Once only.

  // Creation is limited per object, so a second one can be made on the same rig. Passing true
  // makes it locked from the start, with no call to lock().
  ui::ExtraButton locked{
      {r.buttons, *r.login, r.layouts.state, r.clock_, r.layouts.screen, r.system}};
  ASSERT_TRUE(locked.make(paint::Bitmap(40, 34), true));
  EXPECT_TRUE(locked.extrabtn1->disabled());
}

}  // namespace
