/*
 * Builds the box with its checkmark, the shadow and the label as three separate display objects,
 * and fills the Button record that gives the box its bounce and tint. The constructor stops there:
 * the owner still has to hand the record to makeBtn and put holder, shadow and label on layers.
 * Since none of the three is a child of another, place and setVisible must treat them together.
 */
#include "ui/checkbox.hpp"

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kDepth = 0.85;
constexpr double kTintAmount = 0.5;
constexpr double kShadowScale = 3;  // The shadow texture is a third of the size.

}  // namespace

Checkbox::Checkbox(const CheckboxTextures& textures, render::BitmapText& text) : text_(text) {
  holder = display::newSprite();
  holder->scale_x = holder->scale_y = kScale;
  box_ii = display::newImage(textures.checkbox_t);
  centrePivot(*box_ii);
  checkmark_ii = display::newImage(textures.checkmark_t);
  centrePivot(*checkmark_ii);
  holder->addChild(box_ii);
  holder->addChild(checkmark_ii);
  shadow_ii = display::newImage(textures.checkboxsh_t);
  centrePivot(*shadow_ii);
  shadow_ii->scale_x = shadow_ii->scale_y = kShadowScale * kScale;
  label_batch = display::newSprite();

  btn = std::make_shared<Button>();
  btn->ii = box_ii;
  btn->holder = holder;
  // The press scales the holder, so the rest scale repeats the holder's own 0.3.
  btn->sc = kScale;
  btn->bouncy = true;
  btn->depth = kDepth;
  btn->down_tint_amt = kTintAmount;
  // With the box alone in this list, the checkmark keeps its colour during a press.
  btn->colorable = std::vector<std::shared_ptr<display::Node>>{box_ii};
  btn->sh_ii = shadow_ii;
  btn->touch_padding = 4;
  // The record is kept by the framework and the regions, which outlive no checkbox: a weak
  // reference keeps the two from holding each other.
  std::weak_ptr<Button> weak = btn;
  btn->down_frame = [weak] {
    if (const auto b = weak.lock()) b->followShadow(kShadowScale, b->sh_a, kShadowLift);
  };
}

void Checkbox::redrawLabel(const std::string& text) {
  blt = text;
  label_batch->removeChildren();
  render::TextOptions options;
  options.size = kLabelSize;
  options.colour = txc;
  options.alpha = txa1;
  options.outline = txa2;
  options.align = render::TextAlign::kLeft;
  txo = text_.drawText(text, *label_batch, options);
}

void Checkbox::place(double x, double y, double label_dx, double label_dy) {
  holder->x = x;
  holder->y = y;
  btn->sx = x;
  btn->sy = y;
  // The record's resting y and the shadow's real y must agree, so both are set here.
  btn->ssy = y + kShadowLift;
  shadow_ii->x = x;
  shadow_ii->y = btn->ssy;
  label_batch->x = x + label_dx;
  label_batch->y = y + label_dy;
}

void Checkbox::setVisible(bool visible) {
  holder->visible = shadow_ii->visible = label_batch->visible = visible;
}

}  // namespace ui
