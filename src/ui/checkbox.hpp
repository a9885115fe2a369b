#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/image.hpp"
#include "display/node.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"

namespace ui {

/// The pictures of a checkbox.
struct CheckboxTextures {
  display::Texture checkbox_t;    ///< The box.
  display::Texture checkboxsh_t;  ///< Its shadow, stored at a third of the size.
  display::Texture checkmark_t;
};

/// A switch: a bouncy box with a checkmark, a shadow and a label drawn beside it. Its touch
/// region covers the box and its margin, not the label. The settings panel builds its switches
/// with it, the main menu its save-nickname switch.
class Checkbox {
 public:
  /// Makes the images and the button record (not yet made into a button, nor on any layer).
  Checkbox(const CheckboxTextures& textures, render::BitmapText& text);

  /// redrawLabel: the label at (0, 0) of its sprite, size 13, light glyphs, left-aligned.
  void redrawLabel(const std::string& text);
  /// Shows or hides the checkmark.
  void setChecked(bool on) { checkmark_ii->visible = on; }
  /// Holder at (x, y), the shadow 4 below it, the label at (x + label_dx, y + label_dy).
  void place(double x, double y, double label_dx, double label_dy);
  /// Shows or hides holder, shadow and label.
  void setVisible(bool visible);

  std::shared_ptr<Button> btn;  ///< The button record; the box is its ii.
  std::shared_ptr<display::Container> holder;
  std::shared_ptr<display::Image> box_ii;
  std::shared_ptr<display::Image> checkmark_ii;
  std::shared_ptr<display::Image> shadow_ii;
  std::shared_ptr<display::Container> label_batch;  ///< The label's glyphs.
  std::string blt;                                  ///< The label's text.
  std::uint32_t txc = 0xFFFFFF;                     ///< Label colour.
  double txa1 = 1;                                  ///< Label alpha.
  double txa2 = 0.66;      ///< Label outline alpha; negative for a shadow pass.
  render::TextLayout txo;  ///< The label's last layout.

  static constexpr double kScale = 0.3;     ///< Holder scale.
  static constexpr double kShadowLift = 4;  ///< Shadow below the holder, logical units.
  static constexpr double kLabelSize = 13;

 private:
  render::BitmapText& text_;
};

}  // namespace ui
