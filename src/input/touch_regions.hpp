#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/layout.hpp"

namespace input {

/// A rectangle in stage pixels, edges included.
struct StageRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  [[nodiscard]] bool contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

struct TouchRegion;

/// What a touch region needs of a button; the buttons of the menus implement it.
class TouchTarget {
 public:
  virtual ~TouchTarget() = default;

  /// A disabled button gets no region.
  [[nodiscard]] virtual bool disabled() const = 0;
  /// The bounds of the button's image in stage pixels; nothing while it has none.
  [[nodiscard]] virtual std::optional<StageRect> stageBounds() const = 0;
  /// touch_padding: extra reach on every side, logical units.
  [[nodiscard]] virtual double touchPadding() const { return 0; }
  /// atae: the region may reach the screen's edges.
  [[nodiscard]] virtual bool allowsEdgeTouches() const { return false; }
  /// allow_keyboard: pressing it leaves the on-screen keyboard open.
  [[nodiscard]] virtual bool allowsKeyboard() const { return false; }

  /// touchDown_internal: the region's touch pressed the button.
  virtual void touchDown(TouchRegion& region) = 0;
  /// touchMove_internal: the pressing touch moved; `region.inside` tells where it is.
  virtual void touchMove(TouchRegion& region) = 0;
  /// touchUp_internal: released; a click when `inside` and not `canceled`. Sets `region.id` -1.
  virtual void touchUp(TouchRegion& region) = 0;
};

/// The touch area of one enabled button, and the touch that pressed it.
struct TouchRegion {
  std::shared_ptr<TouchTarget> tgo;  ///< The button.
  StageRect r;                       ///< The area, stage pixels.
  int id = -1;                       ///< The touch pressing the button; -1 none.
  double xx = 0;                     ///< That touch's last x, stage pixels.
  double yy = 0;                     ///< That touch's last y, stage pixels.
  bool inside = false;               ///< (xx, yy) lies in r.
  bool canceled = false;             ///< The press may no longer click.
};

/// Every button and the touch regions of the enabled ones. A region is renewed at every touch
/// start; later regions take a touch before earlier ones.
class TouchRegions {
 public:
  explicit TouchRegions(const core::Layout& layout) : layout_(layout) {}

  /// Region refresh: a region for every enabled button from its bounds and padding, kept
  /// kEdge logical units inside the stage unless the button allows edge touches.
  void refresh();
  /// setTouchRegion: the button's region takes `rect`, or a new region is appended.
  void setTouchRegion(const std::shared_ptr<TouchTarget>& button, const StageRect& rect);
  /// clearTouchRegion: the button loses every region (it was disabled or killed).
  void clearTouchRegion(const TouchTarget& button);

  /// Start step 9: the last region that holds the point takes the touch; nothing when none.
  std::shared_ptr<TouchRegion> press(int id, double sx, double sy);
  /// Move step 6: every region pressed by the touch follows it.
  void track(int id, double sx, double sy, bool cancel);
  /// End step 6: the touch leaves its regions; true when one of them took the release inside.
  bool release(int id, double sx, double sy, bool cancel);

  static constexpr double kEdge = 16;  ///< Margin kept from the stage's edges, logical units.

  std::vector<std::shared_ptr<TouchTarget>> btns;  ///< Every button, in creation order.
  /// touch_regions, in hit order from the back. Shared, so that a handler may clear regions
  /// (its own button's too) while it runs.
  std::vector<std::shared_ptr<TouchRegion>> regions;

 private:
  const core::Layout& layout_;
};

}  // namespace input
