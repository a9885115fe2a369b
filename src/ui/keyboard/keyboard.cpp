/*
 * Runs an on-screen keyboard that edits a working copy of the nickname, kbs, and passes it to the
 * nickname box. create builds the key records and must run before the keyboard is opened or
 * touched; place fits them to the screen. start finds the key under a touch and changes text, caps
 * mode or layout, while move and end follow the finger that holds OK. stepKeys animates presses
 * and repeats delete, and stepFade shows or hides the layer. kbv says whether the keyboard is
 * open, kbrv whether its layer is still shown during the fade.
 */
#include "ui/keyboard/keyboard.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "display/factories.hpp"
#include "ui/keyboard/remove_children.hpp"

namespace ui {
namespace {

constexpr double kPitch = 1280.0 / 9;  // One key of a row, design units.
// Half a key. Each row has one symbol fewer than it has letters or digits, so this shift keeps the
// shorter row centred: nine symbols stand at 0.5 to 8.5 keys where ten letters stood at 0 to 9.
constexpr double kSymbolShift = 1280.0 / 18;
constexpr double kLabelSize = 82;
constexpr double kWordSize = 50;
constexpr double kLowerLabelY = -64;
constexpr double kUpperLabelY = -58;
constexpr double kWordLabelY = -40;
constexpr double kRest = 0.4;     // Key alpha before the first focus.
constexpr double kFocused = 0.7;  // Key and backdrop alpha from the first focus on.
constexpr double kPressRate = 0.03;
constexpr double kOkHeld = 0.6;
constexpr double kFadeRate = 0.04;
constexpr double kSlide = 16;
constexpr std::uint32_t kGreyKey = 0x909090;
constexpr std::uint32_t kBlueKey = 0x0404FF;
constexpr std::uint32_t kOkTint = 0x4444FF;

struct Row {
  const char* letters;
  const char* symbols;  // One per key but the last, which is none in the symbols layout.
  double y;
  double first_x;  // In keys.
  bool digits;
};
// The symbols of the second and third letter rows: backslash, backquote, + - * = ' / and
// " : ; , . ?
constexpr Row kRows[] = {
    {"qwertyuiop", "[{(>_<)}]", 304, 0, false},
    {"asdfghjkl", "\\`+-*='/", 500, 0.5, false},
    {"zxcvbnm", "\":;,.?", 696, 1.5, false},
};
constexpr Row kDigitRow = {"1234567890", "!@#$%^&~|", 108, 0, true};

std::string upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Characters, not bytes: a stored nickname may hold any UTF-8.
std::size_t characterCount(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é" count
  // as one.
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The clamp comes before the cast, because converting a double outside the range of the target
// type is undefined.
std::uint8_t channel(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::floor(value), 0.0, 255.0));
}

std::uint32_t rgb(double r, double g, double b) {
  return static_cast<std::uint32_t>(channel(r)) << 16 |
         static_cast<std::uint32_t>(channel(g)) << 8 | channel(b);
}

}  // namespace

Keyboard::Keyboard(const Links& links, const KeyboardTextures& textures)
    : links_(links), textures_(textures) {}

KeyboardKey& Keyboard::addKey(const display::Texture& texture, double x, double y, double w2,
                              double h2) {
  KeyboardKey& key = kbks.emplace_back();
  key.x = key.x1 = x;
  key.x2 = x + kSymbolShift;
  key.y = y;
  key.w2 = w2;
  key.h2 = h2;
  key.ii = display::newImage(texture);
  key.ii->pivot_x = texture.width() / 2;
  key.ii->pivot_y = texture.height() / 2;
  key.ii->x = x;
  key.ii->y = y;
  key.ii->alpha = kRest;
  key.chh = display::newSprite();
  key.chh->x = x;
  key.chh->y = y;
  key.chh->alpha = 0.75;
  // Pictures and labels go into separate holders, so that no key's picture can cover a neighbour's
  // label.
  kbbh->addChild(key.ii);
  kblh->addChild(key.chh);
  return key;
}

void Keyboard::create() {
  kbbh = display::newSprite();
  kblh = display::newSprite();
  kbb_ii = display::newImage(textures_.kbb_t);
  kbb_ii->x = -320;
  kbb_ii->setWidth(kbw + 480);
  kbb_ii->setHeight(kbh + 10);
  kbb_ii->alpha = 0;
  kbbh->addChild(kbb_ii);
  // 26 letters, caps, delete, space, layout, OK and 10 digits make 41 keys. The references taken
  // below stay valid only while the vector does not reallocate, so a new key needs a larger
  // reserve.
  kbks.reserve(41);
  auto add_row = [this](const Row& row) {
    const std::string letters = row.letters;
    const std::string symbols = row.symbols;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      KeyboardKey& key =
          addKey(textures_.kbk_t, (static_cast<double>(i) + row.first_x) * kPitch, row.y, 72, 100);
      key.och = key.ch = letters.substr(i, 1);
      key.och2 = i < symbols.size() ? symbols.substr(i, 1) : "";
      key.regular = key.has_char = true;
      key.digit = row.digits;
      key.abc = !row.digits;
      key.label_y = row.digits ? kUpperLabelY : kLowerLabelY;
      drawLabel(key);
    }
  };
  for (const Row& row : kRows) add_row(row);

  KeyboardKey& caps = addKey(textures_.kbsqk_t, 0.17 * kPitch, 696, 100, 100);
  caps.cap = true;
  caps.am = 0.75;
  caps.ii->tint = kGreyKey;
  caps.ch_ii = display::newImage(textures_.chcaps1_t);
  KeyboardKey& del = addKey(textures_.kbsqk_t, (9 - 0.17) * kPitch, 696, 100, 100);
  del.del = true;
  del.am = 0.75;
  del.ii->tint = kGreyKey;
  del.ch_ii = display::newImage(textures_.chdel_t);
  del.ch_ii->x = -6;
  for (KeyboardKey* key : {&caps, &del}) {
    key->ch_ii->pivot_x = key->ch_ii->texture.width() / 2;
    key->ch_ii->pivot_y = key->ch_ii->texture.height() / 2;
    key->chh->addChild(key->ch_ii);
  }

  KeyboardKey& space = addKey(textures_.kbsp_t, 640, 892, 373, 100);
  // Space has a character but is not marked regular, so updateKeys leaves it alone and it types
  // the same in both layouts.
  space.has_char = true;
  space.ch = space.och = " ";
  space.scx = space.scy = 2;
  space.damx = 0.128;
  KeyboardKey& layout = addKey(textures_.kb123_t, 0.77 * kPitch, 892, 188, 100);
  layout.altchars = true;
  layout.scx = layout.scy = 2;
  layout.damx = layout.damy = 0;
  layout.ch = "!@#";
  layout.label_y = kWordLabelY;
  KeyboardKey& ok = addKey(textures_.kb123_t, (9 - 0.77) * kPitch, 892, 176, 88);
  ok.done = true;
  ok.scx = ok.scy = 2;
  ok.ii->tint = kOkTint;
  ok.ch = "OK";
  ok.label_y = kWordLabelY;
  for (KeyboardKey* key : {&space, &layout, &ok}) {
    key->ii->scale_x = key->scx;
    key->ii->scale_y = key->scy;
  }
  drawLabel(layout);
  drawLabel(ok);
  add_row(kDigitRow);

  links_.keyboard_layer.addChild(kbbh);
  links_.keyboard_layer.addChild(kblh);
  links_.keyboard_layer.visible = false;
}

void Keyboard::drawLabel(KeyboardKey& key) {
  // Caps and delete hold their icon in chh, and clearing it here would remove the icon. Space has
  // nothing to draw.
  if (key.cap || key.del || key.ch == " ") return;
  removeAllChildren(*key.chh);
  const bool word = key.altchars || key.done;
  links_.text.drawText(key.ch, *key.chh,
                       {.y = key.label_y,
                        .size = word ? kWordSize : kLabelSize,
                        .bold = true,
                        .colour = key.done ? 0xFFFFFFU : 0x000000U,
                        .alpha = 1,
                        .outline = 0,
                        .align = render::TextAlign::kCentre});
}

void Keyboard::open() {
  // Editing starts from the box's present text; later key presses change this copy and send it
  // back.
  kbs = links_.box.nick_txs;
  kbb_ii->alpha = kFocused;
  for (KeyboardKey& key : kbks) key.ii->alpha = kFocused;
  kbv = true;
  // Caps is reset before the layout. updateCaps writes letters into the letter keys, and
  // updateKeys then sets their final character, place and visibility.
  if (kbcm != 0) {
    kbcm = 0;
    updateCaps();
  }
  if (kblm != 0) {
    kblm = 0;
    updateKeys();
  }
}

bool Keyboard::inside(const KeyboardKey& key, double px, double py) const {
  // w2 and h2 are half extents in design units, scaled to the screen. Letter keys reach 72 to each
  // side but stand about 142.2 apart, so neighbours overlap slightly and start has to choose the
  // nearest centre.
  return std::abs(px - (kbx + key.x * kbsc)) < key.w2 * kbsc &&
         std::abs(py - (kby + key.y * kbsc)) < key.h2 * kbsc;
}

input::KeyboardTouches::Start Keyboard::start(const input::TouchPoint& touch) {
  if (!kbv) return Start::kNotShown;
  // Touches count from the screen's corner, while the keyboard is placed from the screen's centre.
  const double px = touch.x - links_.screen.ww / 2;
  const double py = touch.y - links_.screen.hh / 2;
  KeyboardKey* hit = nullptr;
  double nearest = 0;
  // From the end of the list: on a tie the key later in the list wins.
  for (std::size_t i = kbks.size(); i-- > 0;) {
    KeyboardKey& key = kbks[i];
    if (!inside(key, px, py)) continue;
    const double d = std::hypot(px - (kbx + key.x * kbsc), py - (kby + key.y * kbsc));
    if (hit == nullptr || d < nearest) {
      hit = &key;
      nearest = d;
    }
  }
  if (hit == nullptr) {
    // A touch between keys counts as inside. Only landscape tests the sides, where the keyboard
    // need not fill the width.
    const bool outside = py < kby || (links_.screen.landscape &&
                                      (px < kbx - 240 * kbsc || px > kbx + (kbw + 80) * kbsc));
    return outside ? Start::kOutside : Start::kInside;
  }
  KeyboardKey& key = *hit;
  // A hidden key still takes the touch but types nothing and changes no mode.
  if (!key.v) return Start::kKeyHit;
  const double now = links_.clock.now();
  const bool focused = links_.box.nick_has_focus;
  bool changed = false;
  // The limit counts characters, not bytes. At the limit the key still shows its press, and a
  // single-letter caps still ends.
  if (key.has_char && focused && characterCount(kbs) < kMaxLength) {
    kbs += key.ch;
    changed = true;
  } else if (key.del && !kbs.empty()) {
    removeLast();
    // The first character goes at once; the touch id and time let stepKeys repeat the deletion
    // while the finger stays down. With empty text no repeat is armed.
    del_touch_id = touch.id;
    del_reps = 0;
    last_del_tm = now;
    changed = true;
  }
  if (changed && focused) textChanged();
  if (key.cap) {
    // Caps goes from off to one letter, then to locked if the second tap comes within kCapsLockMs,
    // else back to off. A tap while locked turns it off. The tap time is stored only after this
    // comparison, which needs the previous one.
    if (kbcm == 0) kbcm = 1;
    else if (kbcm == 1) kbcm = now - key.lttm < kCapsLockMs ? 2 : 0;
    else kbcm = 0;
    updateCaps();
    key.lttm = now;
  } else if (key.altchars) {
    kblm = 1 - kblm;
    key.dv = 1;
    updateKeys();
  } else if (key.done) {
    // OK does not act on touch down. It is held at a partial press, and end closes the keyboard
    // only if the finger lifts on the key.
    key.wdv = kOkHeld;
    done_touch_id = touch.id;
  } else {
    // One-letter caps ends after the key has typed, so the capital is already in kbs. In the
    // symbols layout this must wait, because updateCaps would write letters over the symbols.
    if (kblm == 0 && kbcm == 1) {
      kbcm = 0;
      updateCaps();
    }
    key.dv = 1;
  }
  return Start::kKeyHit;
}

void Keyboard::move(const input::TouchPoint& touch) {
  if (touch.id != done_touch_id || !kbv) return;
  KeyboardKey* ok = findKey(&KeyboardKey::done);
  const double px = touch.x - links_.screen.ww / 2;
  const double py = touch.y - links_.screen.hh / 2;
  // Sliding off OK lets it rise, and sliding back presses it again.
  ok->wdv = inside(*ok, px, py) ? kOkHeld : 0;
}

void Keyboard::end(const input::TouchPoint& touch) {
  // Lifting the delete finger ends the repeat, even if the keyboard has closed meanwhile.
  if (touch.id == del_touch_id) del_touch_id = -1;
  if (touch.id != done_touch_id) return;
  done_touch_id = -1;
  if (!kbv) return;
  KeyboardKey* ok = findKey(&KeyboardKey::done);
  ok->wdv = 0;
  if (inside(*ok, touch.x - links_.screen.ww / 2, touch.y - links_.screen.hh / 2)) close();
}

void Keyboard::close() {
  // The layer stays visible for now; stepFade sees kbv false and fades it out.
  kbv = false;
  del_touch_id = done_touch_id = -1;
  links_.box.endEditing();
}

// Takes the flag to look for as a member pointer. Callers use the result without a null test, so
// create must have made the caps and OK keys.
KeyboardKey* Keyboard::findKey(bool KeyboardKey::*kind) {
  for (KeyboardKey& key : kbks) {
    if (key.*kind) return &key;
  }
  return nullptr;
}

void Keyboard::removeLast() {
  // A whole character: its continuation bytes and its lead byte.
  while (!kbs.empty() && (static_cast<unsigned char>(kbs.back()) & 0xC0) == 0x80) kbs.pop_back();
  // For "aé" the loop above drops the continuation byte and this drops the lead byte, leaving "a".
  // Empty text passes through both steps unchanged.
  if (!kbs.empty()) kbs.pop_back();
}

void Keyboard::textChanged() { links_.box.setText(kbs); }

void Keyboard::updateCaps() {
  KeyboardKey* caps = findKey(&KeyboardKey::cap);
  const display::Texture* icons[] = {&textures_.chcaps1_t, &textures_.chcaps2_t,
                                     &textures_.chcaps3_t};
  caps->ch_ii->texture = *icons[kbcm];
  caps->ch_ii->pivot_x = caps->ch_ii->texture.width() / 2;
  caps->ch_ii->pivot_y = caps->ch_ii->texture.height() / 2;
  caps->ii->tint = kbcm == 0 ? kGreyKey : kBlueKey;
  // Locked caps is reached only from one-letter caps, whose labels are already capitals, so just
  // the icon changes.
  if (kbcm == 2) return;
  for (KeyboardKey& key : kbks) {
    if (!key.abc) continue;
    key.ch = kbcm == 0 ? key.och : upper(key.och);
    key.label_y = kbcm == 0 ? kLowerLabelY : kUpperLabelY;
    drawLabel(key);
  }
}

void Keyboard::updateKeys() {
  for (KeyboardKey& key : kbks) {
    if (key.cap) {
      key.v = kblm == 0;
      key.ii->visible = key.chh->visible = key.v;
      continue;
    }
    if (key.altchars) {
      key.ch = kblm == 0 ? "!@#" : "ABC";
      drawLabel(key);
      continue;
    }
    if (!key.regular) continue;
    const std::string& c = kblm == 0 ? key.och : key.och2;
    // A key without a symbol is hidden in the symbols layout; start checks v, so it cannot type
    // either.
    key.v = !c.empty();
    key.ii->visible = key.chh->visible = key.v;
    if (!key.v) continue;
    key.x = kblm == 0 ? key.x1 : key.x2;
    key.ii->x = key.chh->x = key.x;
    key.ch = c;
    key.label_y = kblm == 0 && key.abc ? kLowerLabelY : kUpperLabelY;
    drawLabel(key);
  }
  // The loop has just restored lower-case letters, so caps must return to off to match what the
  // keys show and type.
  if (kblm == 0 && kbcm != 0) {
    kbcm = 0;
    updateCaps();
  }
}

void Keyboard::place() {
  const core::Layout& s = links_.screen;
  kbsc = keyboardScale(s.portrait);
  kbx = s.portrait ? -s.mww2 + 80 * kbsc : -(kbw / 2) * kbsc;
  kby = s.mhh2 - kbh * kbsc;
  // The holders are null until create runs; scale and position are still worked out before that.
  for (const auto& holder : {kbbh, kblh}) {
    if (!holder) continue;
    holder->x = kbx;
    holder->y = kby;
    holder->scale_x = holder->scale_y = kbsc;
  }
}

void Keyboard::animate(KeyboardKey& key, double vfr) {
  // A wdv of -1 means no target, and the press simply decays to 0. Otherwise dv moves towards wdv,
  // and min and max stop it from overshooting: at 0.03 a tick, 0 to 0.6 takes about 20 ticks.
  if (key.wdv != -1) {
    key.dv = key.dv < key.wdv ? std::min(key.wdv, key.dv + kPressRate * vfr)
                              : std::max(key.wdv, key.dv - kPressRate * vfr);
  } else {
    key.dv = std::max(0.0, key.dv - kPressRate * vfr);
  }
  const double lit = key.am * (1 - key.dv);
  // With am at 1, a resting OK key gives 68, 68, 255, the same as kOkTint. Other keys lose red and
  // green as they are pressed but keep their blue, so a full press looks blue.
  key.ii->tint = key.done ? rgb(34 + 34 * lit, 34 + 34 * lit, 68 + 187 * lit)
                          : rgb(255 * lit, 255 * lit, 255 * key.am);
  const double sx = 1 - key.damx * key.dv;
  const double sy = 1 - key.damy * key.dv;
  key.ii->scale_x = sx * key.scx;
  key.ii->scale_y = sy * key.scy;
  key.chh->scale_x = sx;
  key.chh->scale_y = sy;
  key.chh->alpha = 0.75 + 0.25 * key.dv;
}

void Keyboard::stepKeys() {
  if (!kbv) return;
  const double vfr = links_.frame_clock.vfr;
  for (KeyboardKey& key : kbks) {
    // Resting keys are skipped. The call that brings dv to 0 also applies the resting look, so
    // nothing is left half pressed.
    if (key.dv > 0 || (key.wdv != -1 && key.wdv != key.dv)) animate(key, vfr);
  }
  if (del_touch_id == -1) return;
  const double now = links_.clock.now();
  // The wait before the first repeat has its own length. At most one character goes per frame,
  // however late the frame is.
  const double wait = del_reps == 0 ? kFirstRepeatMs : kRepeatMs;
  if (now - last_del_tm > wait && !kbs.empty()) {
    last_del_tm = now;
    ++del_reps;
    removeLast();
    if (links_.box.nick_has_focus) textChanged();
  }
}

void Keyboard::stepFade() {
  const int vfrb = links_.frame_clock.vfrb;
  display::Container& layer = links_.keyboard_layer;
  if (kbv) {
    if (!kbrv) {
      layer.visible = true;
      kbrv = true;
    }
    // kba carries on from its present value, so reopening during a fade-out does not jump. A full
    // fade takes about 25 ticks.
    kba = std::min(1.0, kba + kFadeRate * vfrb);
    layer.alpha = kba;
    // The slide eases out: at half alpha the keys are about 2.8 units below their place, against 8
    // in the linear slide on closing.
    const double y = kby + std::pow(1 - kba, 2.5) * kSlide;
    kbbh->y = kblh->y = y;
    return;
  }
  if (!kbrv) return;
  kba = std::max(0.0, kba - kFadeRate * vfrb);
  layer.alpha = kba;
  kbbh->y = kblh->y = kby + (1 - kba) * kSlide;
  // The max above yields exactly 0 at the end, so this equality test is reliable.
  if (kba == 0) {
    layer.visible = false;
    kbrv = false;
  }
}

}  // namespace ui
