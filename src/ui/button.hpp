#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/preferences.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "input/touch_regions.hpp"

namespace ui {

/// Pins an image's pivot at the centre of its texture, as most button pictures turn and scale.
void centrePivot(display::Image& image);
/// A new image of `texture` pivoted at its centre, at `scale` and at (`x`, `y`) in its parent.
std::shared_ptr<display::Image> centredImage(const display::Texture& texture, double scale = 1,
                                             double x = 0, double y = 0);

class Buttons;
class Button;

/// The shown width of a button's picture, logical units; 0 when its picture is no image.
[[nodiscard]] double shownWidth(const Button& b);
/// The shown height of a button's picture, logical units; 0 when its picture is no image.
[[nodiscard]] double shownHeight(const Button& b);
/// Sets a button's resting place and moves its picture there.
void moveTo(Button& b, double x, double y);

/// One control of the menus: a plain record that its screen fills with display objects and
/// settings and hands to Buttons::makeBtn, which completes it. Touches reach it only through its
/// touch region. Records are shared: a region, the pressed list and the screen may all hold one,
/// so a callback may kill or disable its own button while it runs.
class Button : public input::TouchTarget, public std::enable_shared_from_this<Button> {
 public:
  // Set by the creator; makeBtn fills what is missing.
  std::shared_ptr<display::Node> ii;                ///< The display object: bounds and tint.
  std::vector<std::shared_ptr<display::Node>> iis;  ///< Instead of ii: bounds of the first.
  std::shared_ptr<display::Container> holder;       ///< Holds several images.
  std::optional<double> sc;                         ///< Scale at rest.
  std::optional<double> xsc, ysc;                   ///< Scales at rest that the press multiplies.
  bool bouncy = false;                              ///< A press scales down; a click bounces back.
  bool depresses = false;                           ///< A press scales down; no bounce.
  std::optional<double> depth;                      ///< Scale factor at full press (0.92).
  std::shared_ptr<display::Node> bounce_obj;        ///< What the press scales: holder, else ii.
  std::optional<double> uvdr;   ///< Press rate per tick while pressed or after no click.
  std::optional<double> uvur;   ///< Press rate per tick after a click.
  std::optional<double> uvtdr;  ///< Tint rate per tick while pressed or after no click.
  std::optional<double> uvtur;  ///< Tint rate per tick after a click.
  int rr = -1, gg = 0, bb = 0;  ///< Base colour of the tint, 0..255; rr -1: a grey.
  double down_tint_amt = 0.6;   ///< Darkening at full press.
  /// The images that take the tint; an empty list turns the tint off; none: ii, else iis.
  std::optional<std::vector<std::shared_ptr<display::Node>>> colorable;
  double touch_padding = 0;                   ///< Reach added on every side, logical units.
  bool atae = false;                          ///< The region may reach the screen's edges.
  bool allow_keyboard = false;                ///< A press leaves the on-screen keyboard open.
  bool stay_down = false;                     ///< Looks pressed while the finger is outside.
  std::shared_ptr<display::Container> layer;  ///< The layer that holds the button.

  // Callbacks; each does nothing until set, before or after makeBtn.
  std::function<void(input::TouchRegion&)> touch_down = [](input::TouchRegion&) {};
  std::function<void(bool inside, input::TouchRegion&)> touch_move = [](bool, input::TouchRegion&) {
  };
  std::function<void(input::TouchRegion&)> touch_up = [](input::TouchRegion&) {};
  std::function<void()> down_frame = [] {};  ///< Every frame while the press animates.
  std::function<void()> clicked = [] {};
  std::function<void()> killed = [] {};  ///< At the end of kill.

  // Kept by the framework.
  double uv = 1;    ///< Press amount: 0 fully pressed, 1 at rest.
  double wuv = 1;   ///< Target of uv.
  double ruv = 1;   ///< Press amount for down_frame: uv, or min(1, 4 uv) in a bounce.
  double tuv = 1;   ///< Tint amount: 0 full tint, 1 none.
  double wtuv = 1;  ///< Target of tuv.
  double bounce_apparent_amt = 1;   ///< (scale factor - depth) / (1 - depth).
  std::optional<double> rmr_depth;  ///< 1 - depth, fixed at the first animated frame.
  bool singular = true;             ///< Pressing it releases any other pressed button.
  bool down_tint = true;            ///< Tinted while pressed.
  bool down = false;                ///< Pressed now.
  bool did_click = false;           ///< The last release was a click.
  bool in_downs = false;            ///< In the pressed list.

  // Kept by screens by convention; the framework reads none of these.
  std::shared_ptr<display::Node> sh_ii;          ///< Shadow below the button.
  std::shared_ptr<display::Container> sh_layer;  ///< The shadow's layer.
  double ssy = 0;                                ///< The shadow's resting y, logical units.
  double sh_a = 1;                               ///< The shadow's alpha base.
  double sx = 0, sy = 0;                         ///< Resting centre, logical units.
  double ww = 0, hh = 0;                         ///< Unscaled size of the image, px.
  bool deleted = false;                          ///< Thrown into the trash.
  bool trashable = false;

  /// Clears the disabled mark; the next touch start gives the button a region.
  void enable();
  /// Takes the button's regions and ends a press without a click; it settles on its own.
  void disable();
  /// Ends the record: out of every list, no more touches, then `killed`.
  void kill();
  /// The usual down_frame of a shadowed button: the shadow follows the bounce object's scale
  /// times `k`, fades to 0.4 of `base` and rises `lift` logical units at full press.
  void followShadow(double k, double base, double lift) const;

  // The touch region's side (touchDown_internal, touchMove_internal, touchUp_internal).
  [[nodiscard]] bool disabled() const override { return disabled_; }
  [[nodiscard]] std::optional<input::StageRect> stageBounds() const override;
  [[nodiscard]] double touchPadding() const override { return touch_padding; }
  [[nodiscard]] bool allowsEdgeTouches() const override { return atae; }
  [[nodiscard]] bool allowsKeyboard() const override { return allow_keyboard; }
  void touchDown(input::TouchRegion& region) override;
  void touchMove(input::TouchRegion& region) override;
  void touchUp(input::TouchRegion& region) override;

 private:
  friend class Buttons;

  bool disabled_ = false;
  Buttons* buttons_ = nullptr;  // Set by makeBtn; the framework outlives every record.
};

/// The button framework: every live button (in the touch regions' list), the pressed one, and
/// the press animation of those that still move. Its frame step: step (after external_oef).
class Buttons {
 public:
  Buttons(input::TouchRegions& regions, const core::FrameClock& clock,
          const core::Preferences& prefs)
      : regions_(regions), clock_(clock), prefs_(prefs) {}
  Buttons(const Buttons&) = delete;
  Buttons& operator=(const Buttons&) = delete;
  ~Buttons() { releaseKilled(); }

  /// Completes `button` in place with its defaults and appends it to the buttons.
  void makeBtn(const std::shared_ptr<Button>& button);
  /// The pressed-button step: press depth, bounce and tint of every animating button.
  void step();

  /// Every live button, in creation order.
  [[nodiscard]] const std::vector<std::shared_ptr<input::TouchTarget>>& btns() const {
    return regions_.btns;
  }

  std::vector<std::shared_ptr<Button>> down_btns;  ///< Buttons whose press animation runs.
  std::shared_ptr<Button> current_down_btn;        ///< The one pressed now, or none.

  /// A click: the button sound, from its start at volume 0.25 (only while sounds are on).
  std::function<void()> on_button_sound = [] {};

  static constexpr double kDepth = 0.92;
  static constexpr double kRate = 0.04;         ///< Press and tint rate per tick.
  static constexpr double kBouncyRate = 0.019;  ///< Release rate of a bouncy button's click.

 private:
  friend class Button;

  void animate(Button& button, double vfr);
  void releaseCurrent();
  void removeFromDowns(const Button& button);
  void releaseKilled();

  input::TouchRegions& regions_;
  const core::FrameClock& clock_;
  const core::Preferences& prefs_;
  std::vector<std::shared_ptr<Button>> walk_;  // This frame's pressed list; kept for its memory.
  // Killed records whose callbacks are dropped at the next step: a callback that kills its own
  // button is still running then, and a callback that holds its own record would keep it alive.
  std::vector<std::shared_ptr<Button>> killed_;
};

}  // namespace ui
