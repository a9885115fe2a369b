/*
 * Drives a trashable button through hand-made touches and a fake clock, and checks when a touch is
 * a click, a drag, a drop into the can or a glide back home. The rig calls the button's touch
 * handlers directly instead of going through hit testing, so a test alone decides where the finger
 * is and whether it counts as inside. Time passes only in frames(), which steps the buttons and
 * then the trash, so a test must run frames before it can see a delay, fade or glide. State
 * carries on from one press to the next within a test, and each test or case builds its own rig.
 */
#include "ui/mascot/trash.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/preferences.hpp"
#include "display/factories.hpp"
#include "input/touch_regions.hpp"
#include "support/platform/fake_clock.hpp"
#include "ui/button.hpp"
#include "ui/rig.hpp"

namespace {

constexpr double kHomeX = 300;  // Where the button rests, logical units.
constexpr double kHomeY = 150;
// 80 units in from the left edge, which lies at -427 on this screen.
constexpr double kCanX = -347;  // The can in landscape on a 854 x 480 screen.
constexpr double kCanY = 80;

/// A trashable button with a holder and a shadow on the menu, driven by hand-made touches.
struct TrashRig {
  fakes::FakeClock clock;
  core::FrameClock frame{clock};
  core::Tables tables;
  core::Layout screen = ui_testing::landscapeScreen();
  core::Preferences prefs;
  input::TouchRegions regions{screen};
  ui::Buttons buttons{regions, frame, prefs};
  ui::Trash trash{{clock, frame, tables, screen}};
  std::shared_ptr<display::Container> menu = display::newSprite();
  std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>();
  input::TouchRegion region;
  int clicks = 0;

  TrashRig() {
    // Both clocks start at the same nonzero time, while the tests read a trashcan_stm of 0 as the
    // can being put away.
    clock.now_ms = frame.ctm = 10000;
    trash.create(*menu, {}, {});
    trash.reposition(false);
    button->holder = display::newSprite();
    button->ii = display::newSprite();
    button->holder->addChild(button->ii);
    button->holder->x = kHomeX;
    button->holder->y = kHomeY;
    button->holder->scale_x = button->holder->scale_y = 0.32;
    button->sh_ii = display::newSprite();
    button->sh_ii->x = kHomeX;
    button->sh_ii->y = kHomeY + 6;
    button->sh_ii->scale_x = button->sh_ii->scale_y = 0.96;
    button->sh_ii->alpha = 0.5;
    button->sc = 0.32;
    button->bouncy = true;
    button->clicked = [this] { ++clicks; };
    menu->addChild(button->sh_ii);
    menu->addChild(button->holder);
    buttons.makeBtn(button);
    trash.makeTrashable(button);
    region.tgo = button;
    region.id = 1;
  }

  // Takes menu units measured from the screen centre, adds half the screen and scales the sum to
  // stage pixels. The inside flag is a fixed box of 40 units either side of home, so it does not
  // follow a button that has been dragged or is gliding.
  void at(double x, double y) {
    region.xx = (x + screen.mww2) * screen.force_game_scale;
    region.yy = (y + screen.mhh2) * screen.force_game_scale;
    region.inside = std::abs(x - kHomeX) < 40 && std::abs(y - kHomeY) < 40;
  }
  void press(double x, double y) {
    at(x, y);
    button->touchDown(region);
  }
  void move(double x, double y) {
    at(x, y);
    button->touchMove(region);
  }
  void release() { button->touchUp(region); }
  // Each frame is one 8 ms tick, so 31 frames make 248 ms and 32 make 256 ms, just either side of
  // the lid's 250 ms wait.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.now_ms += 8;
      frame.ctm = clock.now_ms;
      frame.vfr = 1;
      frame.vfrb = 1;
      buttons.step();
      trash.step();
    }
  }
  /// A drag from home to `x`, `y`, resting there until the lid may open.
  void dragTo(double x, double y) {
    press(kHomeX, kHomeY);
    // 40 units is past the 32-unit tap limit, so the drag and its 250 ms wait start here, near
    // home, and not at the target.
    move(kHomeX - 40, kHomeY);
    frames(1);
    move(x, y);
    frames(32);  // 256 ms.
    // The repeated move has the handler judge the resting finger again now that the wait is over.
    move(x, y);
  }
  [[nodiscard]] double holderX() const { return button->holder->x; }
};

TEST(Trash, ATouchThatMovesAtMost32UnitsIsATapThatClicksAndNeverShowsTheCan) {
  TrashRig rig;
  rig.press(kHomeX, kHomeY);
  EXPECT_TRUE(rig.trash.trashcan_ii->visible);
  // Both offsets are also under 40, so the touch still counts as inside and its release can click.
  rig.move(kHomeX + 20, kHomeY + 24);  // 31.2 units.
  rig.frames(3);
  rig.release();
  EXPECT_EQ(rig.clicks, 1);
  rig.frames(1);
  EXPECT_EQ(rig.trash.trashcan_stm, 0);
  EXPECT_FALSE(rig.trash.trasho);
  EXPECT_EQ(rig.trash.trash_holder->alpha, 0);
  EXPECT_EQ(rig.holderX(), kHomeX);
  EXPECT_EQ(rig.button->sh_ii->y, kHomeY + 6);
}

TEST(Trash, TheLidWaitsForTheFirst250MsOfADragThenADropDeletesTheButton) {
  TrashRig rig;
  rig.press(kHomeX, kHomeY);
  rig.move(kCanX, kCanY);  // The drag starts here, on the can.
  EXPECT_TRUE(rig.trash.trasho_moved);
  // The cancelled region is what later keeps the release from counting as a click.
  EXPECT_TRUE(rig.region.canceled);
  rig.frames(31);  // 248 ms.
  rig.move(kCanX, kCanY);
  EXPECT_FALSE(rig.trash.trash_open);
  EXPECT_GT(rig.trash.trashcan_a, 0.7);
  EXPECT_LT(rig.holderX(), 0);  // Following the finger.
  EXPECT_NEAR(rig.button->sh_ii->x, rig.holderX(), 1e-9);
  rig.frames(1);
  rig.move(kCanX, kCanY);
  EXPECT_TRUE(rig.trash.trash_open);
  EXPECT_TRUE(rig.trash.trash_selected);
  rig.frames(20);
  EXPECT_LT(rig.trash.trashcan_lid_ii->y, -30);
  // Full selection shrinks the button by 0.4 * 0.6 = 0.24, from 0.32 to 0.2432.
  EXPECT_NEAR(rig.button->holder->scale_x, 0.32 * (1 - 0.4 * 0.6), 1e-9);
  EXPECT_EQ(rig.trash.trashcan_ii->tint, 0x727272u);  // Fully darkened as it is selected.

  rig.release();
  EXPECT_EQ(rig.clicks, 0);
  EXPECT_TRUE(rig.button->deleted);
  EXPECT_TRUE(rig.button->disabled());
  ASSERT_EQ(rig.trash.dtos.size(), 1u);
  EXPECT_EQ(rig.trash.dtos[0].dx, kCanX);
  // The deleted button flies to a point 30 units above the can's centre.
  EXPECT_EQ(rig.trash.dtos[0].dy, kCanY - 30);
  EXPECT_FALSE(rig.trash.trasho);
  int ticks = 0;
  // The cap ends the loop if the flight never finishes, and the check below then fails instead of
  // hanging.
  while (!rig.trash.dtos.empty() && ticks < 1000) {
    rig.frames(1);
    ++ticks;
  }
  EXPECT_LT(ticks, 200);
  EXPECT_FALSE(rig.button->holder->visible);
  EXPECT_FALSE(rig.button->sh_ii->visible);
  EXPECT_NEAR(rig.holderX(), kCanX, 2);
  EXPECT_LT(rig.trash.trashcan_a, 0.01);  // The can faded meanwhile.

  // A deleted button takes no press.
  rig.press(kHomeX, kHomeY);
  rig.release();
  EXPECT_EQ(rig.clicks, 0);
}

TEST(Trash, OnlyAReleaseWithin60UnitsOfTheCanDrops) {
  struct Case {
    double off;  // From the can, logical units.
    bool open;
    bool drops;
  };
  // The pairs straddle two limits: a drop needs less than 60 units, while the lid opens up to
  // about 110. At 61 and 109 the lid is therefore open, yet a release sends the button home.
  for (const Case c : {Case{59, true, true}, Case{61, true, false}, Case{109, true, false},
                       Case{111, false, false}}) {
    TrashRig rig;
    rig.dragTo(kCanX + c.off, kCanY);
    EXPECT_EQ(rig.trash.trash_open, c.open) << c.off;
    rig.release();
    EXPECT_EQ(rig.button->deleted, c.drops) << c.off;
    EXPECT_EQ(rig.clicks, 0) << c.off;
    if (c.drops) continue;
    int ticks = 0;
    while (rig.trash.trashcan_stm != 0 && ticks < 2000) {
      rig.frames(1);
      ++ticks;
    }
    EXPECT_LT(ticks, 2000) << c.off;
    // Compared exactly, because the button must land on its resting place and not merely come near
    // it; a small error would otherwise add up over repeated drags.
    EXPECT_EQ(rig.holderX(), kHomeX) << c.off;
    EXPECT_EQ(rig.button->holder->y, kHomeY) << c.off;
    EXPECT_EQ(rig.button->holder->alpha, 1) << c.off;
    EXPECT_EQ(rig.button->sh_ii->alpha, 0.5) << c.off;
    EXPECT_FALSE(rig.trash.trashcan_ii->visible) << c.off;
    EXPECT_FALSE(rig.trash.trasho) << c.off;
  }
}

TEST(Trash, DraggingAwayFromTheCanClosesTheLidAndGivesTheButtonItsLookBack) {
  TrashRig rig;
  rig.dragTo(kCanX, kCanY);
  rig.frames(40);
  EXPECT_LT(rig.button->holder->alpha, 0.7);
  // 200 units is well beyond the lid's reach of about 110, and the finger is still down, so the
  // look must return without a release.
  rig.move(kCanX + 200, kCanY);
  EXPECT_FALSE(rig.trash.trash_open);
  EXPECT_FALSE(rig.trash.trash_selected);
  rig.frames(40);
  EXPECT_EQ(rig.trash.trash_oa, 0);
  EXPECT_EQ(rig.trash.trash_sela, 0);
  EXPECT_EQ(rig.button->holder->alpha, 1);
  EXPECT_NEAR(rig.button->holder->scale_x, 0.32, 1e-9);
  EXPECT_NEAR(rig.button->sh_ii->scale_x, 0.96, 1e-9);
  EXPECT_EQ(rig.trash.trashcan_lid_ii->y, 0);
}

TEST(Trash, PressingAgainWhileItGlidesHomeCannotClickButCanDragOn) {
  TrashRig rig;
  // 300 units from the can is too far to drop, so the release starts the glide home.
  rig.dragTo(kCanX + 300, kCanY);
  rig.release();
  rig.frames(5);
  const double gliding = rig.holderX();
  ASSERT_LT(gliding, kHomeX - 5);
  rig.press(gliding, kHomeY);
  EXPECT_TRUE(rig.region.canceled);
  rig.release();
  EXPECT_EQ(rig.clicks, 0);
  // No frame has run since the last press, so the button is still at the same spot in mid-glide.
  rig.press(gliding, kHomeY);
  rig.move(kCanX, kCanY);
  rig.frames(33);
  rig.move(kCanX, kCanY);
  EXPECT_TRUE(rig.trash.trash_selected);
  rig.release();
  EXPECT_TRUE(rig.button->deleted);
}

}  // namespace
