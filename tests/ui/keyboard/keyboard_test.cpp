#include "ui/keyboard/keyboard.hpp"

#include <gtest/gtest.h>

#include "ui/settings/rig.hpp"

namespace {

using settings_testing::Rig;

/// The regular key whose letters-layout character is `och`.
const ui::KeyboardKey& keyAt(const Rig& rig, const std::string& och) {
  for (const auto& k : rig.keyboard.kbks) {
    if (k.regular && k.och == och) return k;
  }
  throw std::runtime_error("no such key");
}

void type(Rig& rig, const std::string& letters) {
  for (const char c : letters) rig.tapKey(keyAt(rig, std::string(1, c)));
}

TEST(Keyboard, ANicknameTypedWithShiftSymbolsAndAHeldDeleteReachesTheBox) {
  Rig rig;
  rig.focusBox();
  ASSERT_TRUE(rig.keyboard.kbv);
  ASSERT_TRUE(rig.box.nick_has_focus);
  EXPECT_EQ(rig.menu_locks, 1);

  rig.tapKey(rig.keyOf(&ui::KeyboardKey::cap));  // Shift: one upper-case letter.
  EXPECT_EQ(rig.keyboard.kbcm, 1);
  type(rig, "noo");
  EXPECT_EQ(rig.box.nick_txs, "Noo");
  EXPECT_EQ(rig.keyboard.kbcm, 0);
  EXPECT_EQ(keyAt(rig, "n").ch, "n");
  EXPECT_EQ(keyAt(rig, "n").chh->childCount(), 1U);  // One glyph: the old label went.

  rig.tapKey(rig.keyOf(&ui::KeyboardKey::altchars));
  rig.tapKey(rig.key("!"));
  rig.tapKey(rig.key("_"));
  rig.tapKey(rig.key("?"));
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::altchars));
  type(rig, "dle");
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::has_char) /* q */);
  ASSERT_EQ(rig.box.nick_txs, "Noo!_?dleq");

  // Held delete: one at once, the next after 400 ms, then one every 100 ms.
  const ui::KeyboardKey& del = rig.keyOf(&ui::KeyboardKey::del);
  const auto [dx, dy] = rig.keyCentre(del);
  rig.down(7, dx, dy);
  rig.frames(2);  // The menus take touches two frames late.
  EXPECT_EQ(rig.box.nick_txs, "Noo!_?dle");
  rig.frames(50);  // 400 ms: not yet more than the wait.
  EXPECT_EQ(rig.box.nick_txs, "Noo!_?dle");
  rig.frame();
  EXPECT_EQ(rig.box.nick_txs, "Noo!_?dl");
  rig.frames(13);  // 104 ms.
  EXPECT_EQ(rig.box.nick_txs, "Noo!_?d");
  rig.frames(13);
  EXPECT_EQ(rig.box.nick_txs, "Noo!_?");
  rig.up(7, dx, dy);
  rig.frames(2);
  const std::string held = rig.box.nick_txs;
  rig.frames(60);  // Released: no more.
  EXPECT_EQ(rig.box.nick_txs, held);

  rig.tapKey(rig.keyOf(&ui::KeyboardKey::done));
  EXPECT_FALSE(rig.keyboard.kbv);
  EXPECT_FALSE(rig.box.nick_has_focus);
  EXPECT_EQ(rig.menu_locks, 0);
  EXPECT_EQ(rig.box.nick_txs, held);
  // Saving is off: the name is not kept, and the next start has none.
  EXPECT_EQ(rig.settings.text("nick"), "");
  Rig restarted(1280, 720, "en", &rig.store);
  EXPECT_EQ(restarted.box.nick_txs, "");
}

TEST(Keyboard, TheNicknameIsKeptOnlyWhileSavingIsOn) {
  Rig rig;
  rig.focusBox();
  type(rig, "ab");
  rig.tap(*rig.savenickbtn->btn);  // The switch keeps the keyboard open.
  EXPECT_TRUE(rig.keyboard.kbv);
  EXPECT_TRUE(rig.prefs.save_nick);
  EXPECT_EQ(rig.settings.text("save_nick"), "yes");
  EXPECT_EQ(rig.box.nick_txs, "ab");         // Turning saving on while editing loads nothing.
  EXPECT_EQ(rig.settings.text("nick"), "");  // Kept when the keyboard closes.
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::done));
  EXPECT_EQ(rig.settings.text("nick"), "ab");

  Rig restarted(1280, 720, "en", &rig.store);
  EXPECT_EQ(restarted.box.nick_txs, "ab");
  EXPECT_TRUE(restarted.savenickbtn->checkmark_ii->visible);
  restarted.focusBox();
  EXPECT_EQ(restarted.keyboard.kbs, "ab");
  restarted.tap(*restarted.savenickbtn->btn);  // Off: the stored name goes at once.
  EXPECT_FALSE(restarted.prefs.save_nick);
  EXPECT_EQ(restarted.settings.text("nick"), "");
  restarted.tapKey(restarted.keyOf(&ui::KeyboardKey::done));
  EXPECT_EQ(restarted.settings.text("nick"), "");
  EXPECT_EQ(Rig(1280, 720, "en", &restarted.store).box.nick_txs, "");
}

TEST(Keyboard, CapsLockTheLengthLimitAndTheSymbolsLayoutsHiddenKeys) {
  Rig rig;
  rig.focusBox();
  const ui::KeyboardKey& caps = rig.keyOf(&ui::KeyboardKey::cap);
  rig.tapKey(caps);
  rig.tapKey(caps);  // Within 300 ms: locked.
  EXPECT_EQ(rig.keyboard.kbcm, 2);
  type(rig, "ab");
  EXPECT_EQ(rig.box.nick_txs, "AB");
  rig.tapKey(caps);
  EXPECT_EQ(rig.keyboard.kbcm, 0);
  rig.tapKey(caps);
  rig.clock.now_ms += 400;
  rig.tapKey(caps);  // Too late for a lock: back to lower case.
  EXPECT_EQ(rig.keyboard.kbcm, 0);

  type(rig, "cdefghijklmnopqrstuvwx");
  ASSERT_EQ(rig.box.nick_txs.size(), 24U);
  rig.tapKey(caps);
  rig.tapKey(keyAt(rig, "y"));  // The 25th is refused, still animates and still ends shift.
  EXPECT_EQ(rig.box.nick_txs.size(), 24U);
  EXPECT_EQ(rig.keyboard.kbcm, 0);
  EXPECT_GT(keyAt(rig, "y").dv, 0);

  // In the symbols layout p, l, m, 0 and caps are hidden, and a touch on them does nothing.
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::del));
  const std::string before = rig.box.nick_txs;
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::altchars));
  for (const char* och : {"p", "l", "m", "0"}) {
    const ui::KeyboardKey& k = keyAt(rig, och);
    EXPECT_FALSE(k.v) << och;
    rig.tap(rig.keyboard.kbx + k.x1 * rig.keyboard.kbsc,
            rig.keyboard.kby + k.y * rig.keyboard.kbsc);
  }
  EXPECT_FALSE(caps.v);
  rig.tapKey(caps);
  EXPECT_EQ(rig.box.nick_txs, before);
  EXPECT_TRUE(rig.keyboard.kbv);
  EXPECT_EQ(rig.keyboard.kbcm, 0);
}

TEST(Keyboard, TouchesAboveOrBesideCloseItAndTouchesInItsBandDoNot) {
  struct Case {
    bool portrait;
    double x, y_design;  // x in logical units from the centre; y in design units.
    bool closes;
  };
  // The band below the last row holds no key.
  const Case cases[] = {
      {false, 0, -30, true},     // Above the keyboard.
      {false, 0, 1050, false},   // In the band, on no key.
      {false, 400, 1050, true},  // Beside it in landscape.
      {true, 235, 1050, false},  // Beside the keys in portrait: still its band.
  };
  for (const Case& c : cases) {
    Rig rig(c.portrait ? 720 : 1280, c.portrait ? 1280 : 720);
    rig.focusBox();
    rig.tap(c.x, rig.keyboard.kby + c.y_design * rig.keyboard.kbsc);
    EXPECT_EQ(rig.keyboard.kbv, !c.closes) << c.portrait << " " << c.x << " " << c.y_design;
    EXPECT_EQ(rig.menu_locks, c.closes ? 0 : 1);
  }

  // A button above the keyboard closes it and still clicks; the save switch does not.
  Rig rig;
  auto other = rig.textButton(*rig.layers.login_layer, "X");
  other->holder->y = -150;
  int clicks = 0;
  other->clicked = [&clicks] { ++clicks; };
  rig.focusBox();
  rig.tap(*other);
  EXPECT_FALSE(rig.keyboard.kbv);
  EXPECT_EQ(clicks, 1);
  // And the box itself, above the keyboard, closes it too.
  rig.focusBox();
  ASSERT_TRUE(rig.keyboard.kbv);
  rig.tap(0, rig.box.nick_y);
  EXPECT_FALSE(rig.keyboard.kbv);
}

TEST(Keyboard, TheBoxShowsTheNamesEndThePlaceholderAndSnapsOnALayoutChange) {
  Rig rig;
  EXPECT_EQ(rig.box.nick_txh->childCount(), 8U);  // "Nickname", no outline.
  rig.box.setText(std::string(24, 'W'));
  EXPECT_LT(rig.box.nick_txh->x, 0);
  EXPECT_DOUBLE_EQ(rig.box.nick_tbi->x, 88);
  const auto text = rig.box.nick_txh->boundsIn(rig.box.nick_layer.get());
  ASSERT_TRUE(text);
  EXPECT_NEAR(text->right(), 85, 4);  // Its end meets the box's (the shadow pass adds a little).
  rig.box.setText("");
  rig.focusBox();
  EXPECT_EQ(rig.box.nick_txh->childCount(), 0U);  // Focused and empty: only the caret.
  EXPECT_DOUBLE_EQ(rig.box.nick_tbi->x, -85);
  EXPECT_TRUE(rig.box.nick_tbi->visible);

  rig.stage.resize(720, 1280);  // A turn while editing: the box is at its new place at once.
  EXPECT_TRUE(rig.screen.portrait);
  EXPECT_DOUBLE_EQ(rig.box.nick_y, rig.box.nick_dy);
  EXPECT_DOUBLE_EQ(rig.box.nick_layer->y, rig.box.nick_dy);

  // While the settings panel shows, the box takes no focus.
  Rig blocked;
  blocked.panel.open();
  blocked.frames(25);
  blocked.tap(0, blocked.box.nick_y);
  EXPECT_FALSE(blocked.box.nick_has_focus);
  EXPECT_FALSE(blocked.keyboard.kbv);

  // Nor while a play request holds the menu locked: the editing's end would release it.
  for (const bool connecting : {false, true}) {
    Rig waiting;
    (connecting ? waiting.state.connecting : waiting.state.want_play) = true;
    waiting.tap(0, waiting.box.nick_y);
    EXPECT_FALSE(waiting.box.nick_has_focus);
    EXPECT_EQ(waiting.menu_locks, 0);
  }
}

TEST(Keyboard, KeysFlashAndSettleOkDarkensWhileHeldAndTheKeyboardFadesIn200Ms) {
  Rig rig;
  rig.focusBox();
  ui::KeyboardKey& a = rig.keyboard.kbks[10];  // The a key.
  ASSERT_EQ(a.och, "a");
  const auto [ax, ay] = rig.keyCentre(a);
  rig.down(1, ax, ay);
  rig.frames(3);                        // Pressed, one tick of fall.
  EXPECT_EQ(a.ii->tint & 0xFF, 0xFFU);  // Blue at full, red and green nearly gone.
  EXPECT_LT(a.ii->tint >> 16, 0x10U);
  EXPECT_NEAR(a.ii->scale_x, 1 - 0.3 * a.dv, 1e-12);
  rig.up(1, ax, ay);
  rig.frames(40);
  EXPECT_EQ(a.dv, 0);
  EXPECT_EQ(a.ii->tint, 0xFFFFFFU);
  EXPECT_DOUBLE_EQ(a.ii->scale_x, 1);
  rig.box.setText("abc");
  rig.keyboard.kbs = "abc";
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::del));
  rig.frames(40);
  EXPECT_EQ(rig.keyOf(&ui::KeyboardKey::del).ii->tint, 0xBFBFBFU);  // At rest, a grey of 191.

  const ui::KeyboardKey& ok = rig.keyOf(&ui::KeyboardKey::done);
  const auto [ox, oy] = rig.keyCentre(ok);
  rig.down(2, ox, oy);
  rig.frames(40);
  EXPECT_DOUBLE_EQ(ok.dv, 0.6);
  EXPECT_TRUE(rig.keyboard.kbv);
  rig.stage.touchMove(2, rig.sx(ox), rig.sy(oy - 200));  // Slid off: it lets go.
  rig.frames(40);
  EXPECT_DOUBLE_EQ(ok.dv, 0);
  rig.up(2, ox, oy - 200);  // Lifted outside: the keyboard stays.
  rig.frames(3);
  EXPECT_TRUE(rig.keyboard.kbv);

  rig.tapKey(ok);
  EXPECT_FALSE(rig.keyboard.kbv);
  EXPECT_TRUE(rig.layers.keyboard_layer->visible);  // Fading out, over 25 ticks.
  EXPECT_GT(rig.keyboard.kba, 0.8);
  rig.frames(25);
  EXPECT_FALSE(rig.layers.keyboard_layer->visible);
  EXPECT_EQ(rig.keyboard.kba, 0);
}

}  // namespace
