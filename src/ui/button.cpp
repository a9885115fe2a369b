/*
 * Runs buttons from touch to animation. Touch handlers only set targets, wuv for the press and
 * wtuv for the tint, with 0 pressed and 1 at rest; Buttons::step then eases uv and tuv towards
 * them and applies scale and tint. A touched button joins down_btns and leaves once it is back at
 * rest, so idle buttons cost nothing per frame. Callbacks may kill or release buttons at any
 * point, which is why references are held, lists are copied and the clean-up of killed buttons
 * waits for the next step.
 */
#include "ui/button.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/factories.hpp"
#include "zembo/to_int.hpp"

namespace ui {
namespace {

constexpr double kShadowMinimum = 0.4;  // A fully pressed button's shadow keeps this share.

// A tint channel: rounded to the nearest, halves up, and kept to 0..255.
int channel(double value) { return std::clamp(zembo::toInt(std::floor(value + 0.5)), 0, 255); }

std::uint32_t rgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

}  // namespace

void centrePivot(display::Image& image) {
  image.pivot_x = image.texture.width() / 2;
  image.pivot_y = image.texture.height() / 2;
}

std::shared_ptr<display::Image> centredImage(const display::Texture& texture, double scale,
                                             double x, double y) {
  auto image = display::newImage(texture);
  centrePivot(*image);
  image->scale_x = image->scale_y = scale;
  image->x = x;
  image->y = y;
  return image;
}

// Gives 0 when ii is null or is not an Image, so a button drawn only through iis has no width
// here.
double shownWidth(const Button& b) {
  const auto* image = dynamic_cast<const display::Image*>(b.ii.get());
  return image != nullptr ? image->width() : 0;
}

double shownHeight(const Button& b) {
  const auto* image = dynamic_cast<const display::Image*>(b.ii.get());
  return image != nullptr ? image->height() : 0;
}

// Needs a button with ii; sx and sy keep the position apart from the node's own.
void moveTo(Button& b, double x, double y) {
  b.sx = x;
  b.sy = y;
  b.ii->x = x;
  b.ii->y = y;
}

void Button::enable() { disabled_ = false; }

// The button stays in down_btns if it was there, so step eases it back to rest instead of letting
// it snap.
void Button::disable() {
  if (disabled_) return;
  disabled_ = true;
  if (buttons_ == nullptr) return;
  buttons_->regions_.clearTouchRegion(*this);
  down = false;
  wuv = wtuv = 1;
  if (buttons_->current_down_btn.get() == this) buttons_->current_down_btn.reset();
}

void Button::kill() {
  // Held here: the lists below may hold the last references to this record.
  const std::shared_ptr<Button> self = shared_from_this();
  if (buttons_ != nullptr) {
    Buttons& buttons = *buttons_;
    buttons.regions_.clearTouchRegion(*this);
    std::erase_if(buttons.regions_.btns, [this](const auto& b) { return b.get() == this; });
    buttons.removeFromDowns(*this);
    if (buttons.current_down_btn.get() == this) buttons.current_down_btn.reset();
    // Keeps the record and its callbacks alive until the next step, since kill may be running
    // inside one of them.
    buttons.killed_.push_back(self);
  }
  // Tells a walk in progress in step to skip this button, and animate to stop after down_frame.
  in_downs = false;
  killed();
}

void Button::followShadow(double k, double base, double lift) const {
  if (!sh_ii || !bounce_obj) return;
  sh_ii->scale_x = bounce_obj->scale_x * k;
  sh_ii->scale_y = bounce_obj->scale_y * k;
  // At rest (1) the alpha is base; fully pressed (0) it is 0.4 of base, and the shadow sits lift
  // higher.
  sh_ii->alpha = base * (kShadowMinimum + (1 - kShadowMinimum) * bounce_apparent_amt);
  sh_ii->y = ssy - (1 - bounce_apparent_amt) * lift;
}

std::optional<input::StageRect> Button::stageBounds() const {
  const display::Node* node = ii ? ii.get() : (iis.empty() ? nullptr : iis.front().get());
  if (node == nullptr) return std::nullopt;
  // The root of the tree is the stage, in stage pixels.
  const std::optional<display::Rect> rect = node->boundsIn(nullptr);
  if (!rect) return std::nullopt;
  return input::StageRect{rect->x, rect->y, rect->right(), rect->bottom()};
}

void Button::touchDown(input::TouchRegion& region) {
  if (disabled_ || down || buttons_ == nullptr) return;
  Buttons& buttons = *buttons_;
  // Only one button is held at a time; the earlier one gets its touch_up but no click.
  if (buttons.current_down_btn) buttons.releaseCurrent();
  buttons.current_down_btn = shared_from_this();
  down = true;
  wuv = wtuv = 0;
  did_click = false;
  // Guards against a second entry when the button is pressed again while still easing back.
  if (!in_downs) {
    in_downs = true;
    buttons.down_btns.push_back(shared_from_this());
  }
  touch_down(region);
}

void Button::touchMove(input::TouchRegion& region) {
  if (!down) return;
  touch_move(region.inside, region);
  // Read after touch_move, so that callback can cancel the press by setting region.canceled.
  const bool pressed_look = region.inside && !region.canceled;
  wuv = wtuv = pressed_look ? 0 : 1;
  if (stay_down && !region.canceled) wuv = wtuv = 0;
}

void Button::touchUp(input::TouchRegion& region) {
  if (down) {
    down = false;
    if (buttons_ != nullptr && buttons_->current_down_btn.get() == this) {
      buttons_->current_down_btn.reset();
    }
    touch_up(region);
    // Also tested after the callback, which gives touch_up a last chance to cancel the click.
    if (region.inside && !region.canceled) {
      // Jumps to fully pressed, so even a very quick tap plays the whole release animation.
      uv = ruv = tuv = 0;
      did_click = true;
      if (buttons_ != nullptr && buttons_->prefs_.sound_enabled) buttons_->on_button_sound();
      clicked();
    }
    region.canceled = false;
    wuv = wtuv = 1;
  }
  region.id = -1;
}

// Fills in only the optional settings the caller left unset, so set them beforehand. Call it once
// per button: each call adds to btns.
void Buttons::makeBtn(const std::shared_ptr<Button>& button) {
  Button& b = *button;
  b.buttons_ = this;
  regions_.btns.push_back(button);
  b.uv = b.ruv = b.wuv = b.tuv = b.wtuv = b.bounce_apparent_amt = 1;
  const double rest = b.sc.value_or(1);
  if (!b.xsc) b.xsc = rest;
  if (!b.ysc) b.ysc = rest;
  if (!b.bounce_obj) b.bounce_obj = b.holder ? b.holder : b.ii;
  if (!b.uvdr) b.uvdr = kRate;
  if (!b.uvur) b.uvur = b.bouncy ? kBouncyRate : kRate;
  if (!b.uvtdr) b.uvtdr = kRate;
  if (!b.uvtur) b.uvtur = kRate;
  b.singular = true;
  b.down_tint = true;
}

void Buttons::releaseCurrent() {
  // Taken out first: the handlers below may drop every other reference to it.
  const std::shared_ptr<Button> held = std::move(current_down_btn);
  current_down_btn.reset();
  // A copy, because the handlers run by touchUp may change the list.
  const auto regions = regions_.regions;
  for (std::size_t i = regions.size(); i-- > 0;) {
    input::TouchRegion& region = *regions[i];
    if (region.tgo.get() != held.get()) continue;
    // Makes touchUp treat the finger as outside, so no click follows.
    region.inside = false;
    held->touchUp(region);
  }
  held->down = false;
}

void Buttons::removeFromDowns(const Button& button) {
  std::erase_if(down_btns, [&button](const auto& b) { return b.get() == &button; });
}

// Callbacks may capture a reference to their own button, a cycle that would keep it alive for
// good; replacing them breaks it.
void Buttons::releaseKilled() {
  for (const auto& button : killed_) {
    Button& b = *button;
    b.touch_down = [](input::TouchRegion&) {};
    b.touch_move = [](bool, input::TouchRegion&) {};
    b.touch_up = [](input::TouchRegion&) {};
    b.down_frame = b.clicked = b.killed = [] {};
  }
  killed_.clear();
}

void Buttons::step() {
  releaseKilled();
  const double vfr = clock_.vfr;
  // A down_frame may kill or press any button: walk a copy, skipping those that left.
  walk_.assign(down_btns.begin(), down_btns.end());
  for (std::size_t i = walk_.size(); i-- > 0;) {
    Button& button = *walk_[i];
    if (!button.in_downs) continue;
    animate(button, vfr);
  }
  walk_.clear();
}

void Buttons::animate(Button& b, double vfr) {
  // The min and max stop exactly on the target, which the == 1 test at the end of animate depends
  // on.
  const auto ease = [vfr](double& value, double target, double rate) {
    if (value < target) value = std::min(target, value + vfr * rate);
    else if (value > target) value = std::max(target, value - vfr * rate);
  };
  ease(b.uv, b.wuv, b.did_click ? *b.uvur : *b.uvdr);
  ease(b.tuv, b.wtuv, b.did_click ? *b.uvtur : *b.uvtdr);
  b.ruv = b.uv;
  if (b.bouncy || b.depresses) {
    if (!b.depth) b.depth = kDepth;
    // Worked out once and then kept, so a later change of depth needs rmr_depth changed too. depth
    // must not be 1, as this value is a divisor below.
    if (!b.rmr_depth) b.rmr_depth = 1 - *b.depth;
    if (b.bounce_obj) {
      double f = 0;
      if (b.down || !b.did_click || (b.depresses && !b.bouncy)) {
        f = *b.depth + *b.rmr_depth * b.uv;
      } else {
        // A released bouncy button swings twice around full size while the swing dies out: with
        // depth 0.8, f is 0.8 at uv 0, about 1.13 at 0.25 and 1 at the end. bounce_apparent_amt
        // therefore passes 1 on the way.
        f = 1 - *b.rmr_depth * std::cos(4 * std::numbers::pi * b.uv) * std::pow(1 - b.uv, 1.5);
        b.ruv = std::min(1.0, 4 * b.uv);
      }
      b.bounce_apparent_amt = (f - *b.depth) / *b.rmr_depth;
      b.bounce_obj->scale_x = f * *b.xsc;
      b.bounce_obj->scale_y = f * *b.ysc;
    }
  }
  b.down_frame();
  if (!b.in_downs) return;  // Killed by its own down_frame.
  // With down_tint_amt 0.3 a full press gives m 0.7, so an uncoloured button (rr is -1) is tinted
  // 179 per channel; at rest 256 is clamped to 255, plain white.
  const double m = 1 - b.down_tint_amt + b.down_tint_amt * b.tuv;
  const std::uint32_t tint = b.rr != -1
                                 ? rgb(channel(m * b.rr), channel(m * b.gg), channel(m * b.bb))
                                 : rgb(channel(m * 256), channel(m * 256), channel(m * 256));
  if (b.colorable) {
    for (const auto& image : *b.colorable) image->tint = tint;
  } else if (b.ii) {
    b.ii->tint = tint;
  } else {
    for (const auto& image : b.iis) image->tint = tint;
  }
  // Both values must be back at 1, as press and tint can ease at different rates.
  if (!b.down && b.uv == 1 && b.tuv == 1) {
    removeFromDowns(b);
    b.in_downs = false;
  }
}

}  // namespace ui
