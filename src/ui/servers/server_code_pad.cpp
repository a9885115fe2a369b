/*
 * Runs a keypad panel over the server list, from opening it to handing the list a chosen server.
 * Opening and closing only set flags and button states; stepFade then changes the layer's
 * visibility and alpha, and resets the shared state once the panel is gone. Keys feed
 * enterServercodeDigit, which looks the code up at the last digit and starts either a shake or a
 * short wait. stepCode draws the digits and caret on each frame, plays the shake and, when the
 * wait is over, chooses the server and closes the pad.
 */
#include "ui/servers/server_code_pad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kKeyScale = 0.35;
constexpr double kKeyPitch = 80;  // Between neighbouring keys, logical units.
constexpr double kShadowDrop = 6;
constexpr double kThirdShadow = 3;
constexpr double kPressDepth = 0.85;
constexpr double kPressTint = 0.5;
constexpr double kCancelScale = 0.5;
constexpr double kCancelMargin = 20;
constexpr double kBackdropMargin = 32;
constexpr double kFadeTicks = 20;
constexpr double kBlinkRate = 0.1;  // Radians per tick.
// Share of the shake per tick: a whole one lasts 1 / 0.014, about 71 ticks.
constexpr double kShakeRate = 0.014;
constexpr double kShakeSwings = 8;  // Half swings in a shake: four to and fro.
constexpr double kShakeReach = 32;
constexpr double kCaretRate = 0.05;
constexpr double kDigitStep = 47;    // Between typed digits, batch units.
constexpr double kHalfStep = 23.5;   // Half of it: the row stays centred.
constexpr double kCaretEase = 0.2;   // Share of the way the caret moves each frame.
constexpr double kDigitsEase = 0.1;  // Share of the way the digits move each frame.
constexpr double kApplyAfterMs = 150;

// Where each key stands: a phone keypad, 1 2 3 on top and 0 alone below 8; in key pitches.
struct KeyPlace {
  double column;
  double row;
};
// Indexed by digit, with key 5 at the origin: key 7 at {-1, 1} stands at x -80, y 80.
constexpr std::array<KeyPlace, 10> kKeyPlaces = {{
    {0, 2},    // 0
    {-1, -1},  // 1
    {0, -1},   // 2
    {1, -1},   // 3
    {-1, 0},   // 4
    {0, 0},    // 5
    {1, 0},    // 6
    {-1, 1},   // 7
    {0, 1},    // 8
    {1, 1},    // 9
}};

void scaleTo(display::Node& node, double s) { node.scale_x = node.scale_y = s; }

// The layer must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<display::Container> self(display::Container& layer) {
  return std::dynamic_pointer_cast<display::Container>(layer.shared_from_this());
}

}  // namespace

// The list's callbacks hold a plain pointer to this pad, so it must live as long as the list may
// call them.
ServerCodePad::ServerCodePad(const Links& links, const ServerCodePadTextures& textures)
    : links_(links), textures_(textures) {
  links_.list.servercode_shown = [this] { return servercode_shown; };
  links_.list.on_show_servercode = [this] { showServercode(); };
}

void ServerCodePad::createBackdrop() {
  svcbg_ii = display::newImage(textures_.svbg_t);
  links_.servercode_back_layer.addChild(svcbg_ii);
}

void ServerCodePad::createKeys() {
  // These images join no layer; stepCode adds them to the batch as they are needed.
  for (std::size_t d = 0; d < svdiis.size(); ++d)
    svdiis[d] = display::newImage(textures_.svd_ts[d]);
  svdb_ii = display::newImage(textures_.svb_t);
  for (std::size_t d = 0; d < svcbtns.size(); ++d) {
    auto b = std::make_shared<Button>();
    b->holder = display::newSprite();
    b->sx = kKeyPlaces[d].column * kKeyPitch;
    b->sy = kKeyPlaces[d].row * kKeyPitch;
    b->holder->x = b->sx;
    b->holder->y = b->sy;
    scaleTo(*b->holder, kKeyScale);
    auto face = display::newImage(textures_.svdb_t);
    centrePivot(*face);
    auto digit = display::newImage(textures_.svdb_ts[d]);
    centrePivot(*digit);
    b->holder->addChild(face);
    b->holder->addChild(digit);
    auto shadow = display::newImage(textures_.svdbsh_t);
    centrePivot(*shadow);
    shadow->x = b->sx;
    b->ssy = b->sy + kShadowDrop;
    shadow->y = b->ssy;
    scaleTo(*shadow, kKeyScale);
    // A shadow is about 97 units wide (277 * 0.35) and the keys stand 80 apart, so it reaches over
    // its neighbours. Its place in the back layer keeps it off their faces.
    links_.servercode_back_layer.addChild(shadow);
    links_.servercode_front_layer.addChild(b->holder);
    b->ii = face;
    b->sh_ii = shadow;
    b->sc = kKeyScale;
    b->bouncy = true;
    b->depth = kPressDepth;
    b->down_tint_amt = kPressTint;
    b->ww = textures_.svdb_t.width();
    b->hh = textures_.svdb_t.height();
    b->sh_layer = self(links_.servercode_back_layer);
    b->layer = self(links_.servercode_front_layer);
    // A shared_ptr captured here would make the button own itself and never be freed.
    Button* raw = b.get();  // The record outlives every call of its own callbacks.
    b->down_frame = [raw] { raw->followShadow(1, raw->sh_a, kShadowDrop); };
    const int value = static_cast<int>(d);
    b->clicked = [this, value] {
      if (servercode_shown && !hiding_servercode) enterServercodeDigit(value);
    };
    links_.buttons.makeBtn(b);
    b->disable();
    svcbtns[d] = b;
  }
}

void ServerCodePad::createCancelButton() {
  auto b = std::make_shared<Button>();
  auto image = display::newImage(textures_.svcc_t);
  centrePivot(*image);
  scaleTo(*image, kCancelScale);
  auto shadow = display::newImage(textures_.svccsh_t);
  centrePivot(*shadow);
  // The shadow picture is a third of full size, so it is drawn at 0.5 * 3 = 1.5 to match the
  // button.
  scaleTo(*shadow, kCancelScale * kThirdShadow);
  links_.servercode_back_layer.addChild(shadow);
  links_.servercode_front_layer.addChild(image);
  b->ii = image;
  b->sh_ii = shadow;
  b->sc = kCancelScale;
  b->depresses = true;
  b->depth = kPressDepth;
  b->down_tint_amt = kPressTint;
  b->ww = textures_.svcc_t.width();
  b->hh = textures_.svcc_t.height();
  b->sh_layer = self(links_.servercode_back_layer);
  b->layer = self(links_.servercode_front_layer);
  Button* raw = b.get();
  b->down_frame = [raw] { raw->followShadow(kThirdShadow, raw->sh_a, kShadowDrop); };
  b->clicked = [this] {
    // Ignored while a matched code waits: stepCode applies the choice and closes the pad itself.
    if (!checking_sid) hideServercode();
  };
  links_.buttons.makeBtn(b);
  b->disable();
  servercodecancelbtn = b;
}

// The keys work at once, but the layer and the cancel button wait for the first stepFade. A pad
// that is still fading out counts as shown, so it cannot be reopened until it is gone.
void ServerCodePad::showServercode() {
  if (links_.state.playing || links_.list.settings_shown()) return;
  const ServerListScreen& list = links_.list;
  if (!list.servers_shown || list.hiding_servers || servercode_shown) return;
  servercode_shown = true;
  links_.list.setButtonsEnabled(false);
  for (const auto& key : svcbtns) key->enable();
}

void ServerCodePad::hideServercode() {
  if (!servercode_shown || hiding_servercode) return;
  hiding_servercode = true;
  // Also when closed halfway through the fade-in. stepFade closes only from a value other than 0,
  // so a pad closed before its first fade step would otherwise stay marked as shown.
  svcoa = 1;
  for (const auto& key : svcbtns) key->disable();
  ServerListScreen& list = links_.list;
  // After a match the list is closing too, and its buttons must not come back.
  if (list.servers_shown && !list.hiding_servers) list.setButtonsEnabled(true);
}

bool ServerCodePad::typing() const { return servercode_shown && !hiding_servercode; }

// Sets both positions directly, so that the next code starts in the first slot instead of easing
// there.
void ServerCodePad::clearDigits() {
  svcods.clear();
  svcbx = svcdx = kFirstSlot;
}

void ServerCodePad::enterServercodeDigit(int d) {
  if (!typing() || checking_sid || d < 0 || d > 9) return;
  // A digit typed during the shake drops the wrong code and becomes the first of a new one. The
  // batch is reset here because stepCode writes its x and alpha only while shaking.
  if (svcshk) {
    svcshk = false;
    svcshkv = 0;
    clearDigits();
    links_.sid_batch.x = 0;
    links_.sid_batch.alpha = 1;
    svcba = 0;
  }
  if (static_cast<int>(svcods.size()) >= server_id_digit_count) return;
  svcods.push_back(d);
  if (static_cast<int>(svcods.size()) < server_id_digit_count) return;
  // Leading zeros vanish in the number: 0, 0, 4, 2 gives 42 and matches the entry with sid 42.
  int code = 0;
  for (const int digit : svcods) code = code * 10 + digit;
  const std::vector<net::ServerPtr>& sos = links_.servers.entries();
  const auto match = std::find_if(sos.begin(), sos.end(),
                                  [code](const net::ServerPtr& e) { return e->sid == code; });
  if (match == sos.end()) {
    svcshk = true;
    svcshkv = 0;
    return;
  }
  (*match)->active = true;
  // Keeps the entry, not its index, so a new sort during the wait does not change the choice.
  nso = *match;
  checking_sid = true;
  started_checking_sid_mtm = links_.clock.ctm;
  links_.list.disableServerButtons();
  entered_valid_servercode = true;
  links_.list.hideServers(true);
}

void ServerCodePad::placeBackdrop() {
  if (!svcbg_ii) return;
  const core::Layout& screen = links_.screen;
  svcbg_ii->x = -screen.mww2 - kBackdropMargin;
  svcbg_ii->y = -screen.mhh2 - kBackdropMargin;
  svcbg_ii->setWidth(screen.mww + 2 * kBackdropMargin);
  svcbg_ii->setHeight(screen.mhh + 2 * kBackdropMargin);
}

void ServerCodePad::placeCancelButton() {
  if (!servercodecancelbtn) return;
  Button& b = *servercodecancelbtn;
  const core::Layout& screen = links_.screen;
  const bool upside_down = screen.portrait && links_.layout.orv == 2;
  // Button positions are centres: a picture 100 wide is drawn 50 wide, so its centre lies 20 + 25
  // = 45 units from the right edge.
  b.sx = screen.mww2 - kCancelMargin - kCancelScale * b.ww / 2;
  b.sy = screen.mhh2 - kCancelMargin - kCancelScale * b.hh / 2 -
         (upside_down ? links_.layout.notch_size : 0);
  b.ii->x = b.sx;
  b.ii->y = b.sy;
  b.ssy = b.sy + kShadowDrop;
  b.sh_ii->x = b.sx;
  b.sh_ii->y = b.ssy;
}

void ServerCodePad::stepFade() {
  display::Container& layer = links_.servercode_layer;
  const double vfr = links_.clock.vfr;
  if (hiding_servercode && svcoa != 0) {
    svcoa -= vfr / kFadeTicks;
    if (svcoa <= 0) {
      svcoa = 0;
      layer.visible = false;
      hiding_servercode = false;
      servercode_shown = false;
      clearDigits();
      servercodecancelbtn->disable();
      entered_valid_servercode = false;
    }
    layer.alpha = svcoa;
    return;
  }
  if (!servercode_shown || svcoa >= 1) return;
  // An amount of 0 marks a pad whose fade-in has not begun, which is why closing must end at
  // exactly 0.
  if (svcoa == 0) {
    layer.visible = true;
    layer.alpha = 0;
    servercodecancelbtn->enable();
  }
  svcoa = std::min(1.0, svcoa + vfr / kFadeTicks);
  layer.alpha = svcoa;
}

void ServerCodePad::stepCode() {
  if (!servercode_shown) return;  // Also set while it fades out.
  const double vfr = links_.clock.vfr;
  display::MeshBatch& batch = links_.sid_batch;
  svcba += kBlinkRate * vfr;
  if (svcba >= 2 * std::numbers::pi) svcba -= 2 * std::numbers::pi;
  if (svcshk) {
    svcshkv += kShakeRate * vfr;
    if (svcshkv >= 1) {
      svcshkv = 0;
      svcshk = false;
      clearDigits();
      svcba = 0;
    }
    // When the shake has just ended, p is 0, so this same pass puts the batch back to x 0 and
    // alpha 1.
    const double p = svcshkv;
    // The second sine makes the swing grow from 0 and die away again. At p = 0.4375 the offset is
    // about -31.4 and the alpha 0.81.
    const double swing = std::sin(kShakeSwings * std::numbers::pi * p) * kShakeReach *
                         std::sin(std::numbers::pi * p);
    batch.x = std::round(10 * swing) / 10;
    batch.alpha = 1 - p * p;
  }
  if (static_cast<int>(svcods.size()) >= server_id_digit_count) {
    svcbaa = std::max(0.0, svcbaa - kCaretRate * vfr);
  } else {
    svcbaa = std::min(1.0, svcbaa + kCaretRate * vfr);
  }
  batch.clear();
  // Each digit moves the row left and the caret right by half a step, which keeps them centred.
  // After three digits the row aims at -97.5 and the caret at 43.5, just where the fourth digit
  // goes, so the count stops at 3.
  const double m = std::min<double>(3, static_cast<double>(svcods.size()));
  svcbx += (kFirstSlot + kHalfStep * m - svcbx) * kCaretEase;
  svcdx += (kFirstSlot - kHalfStep * m - svcdx) * kDigitsEase;
  for (std::size_t i = 0; i < svcods.size(); ++i) {
    // There is one image per value: the code 1123 adds the image of 1 twice, with x changed in
    // between.
    display::Image& digit = *svdiis[static_cast<std::size_t>(svcods[i])];
    digit.x = svcdx + kDigitStep * static_cast<double>(i);
    digit.y = 0;
    batch.add(digit);
  }
  svdb_ii->x = svcbx;
  svdb_ii->y = 0;
  // Blinks between 0.1 and 0.9 of the caret's visibility, which falls to 0 once the code is full.
  svdb_ii->alpha = svcbaa * (0.5 + 0.4 * std::sin(svcba));
  batch.add(*svdb_ii);
  // Runs only while the pad is shown, so the pad has to stay open until the choice is made;
  // hideServercode comes after it.
  if (checking_sid && links_.clock.ctm - started_checking_sid_mtm > kApplyAfterMs) {
    checking_sid = false;
    links_.list.chooseServer(nso);
    hideServercode();
  }
}

}  // namespace ui
