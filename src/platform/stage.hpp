#pragma once

#include <functional>
#include <optional>

namespace platform {

/// Which way the stage is turned, numbered as the game counts orientations.
/// The device is upright in portrait; the two landscape turns are named for the stage.
enum class Orientation : int {
  kUpright = 0,      ///< Portrait, the device's default.
  kTurnedRight = 1,  ///< Landscape, stage turned right (device turned left).
  kUpsideDown = 2,   ///< Portrait, upside down.
  kTurnedLeft = 3,   ///< Landscape, stage turned left (device turned right).
};

/// True for the two landscape orientations.
[[nodiscard]] constexpr bool isLandscape(Orientation orientation) {
  return orientation == Orientation::kTurnedRight || orientation == Orientation::kTurnedLeft;
}

/// One frame of the main loop.
struct FrameEvent {
  double now_ms = 0;    ///< The clock when the frame began, ms.
  bool visible = true;  ///< False while the window is hidden: run the frame, draw nothing.
};

/// One finger on a touch screen (or the mouse standing in for one). Points are in stage pixels.
struct TouchEvent {
  int id = 0;             ///< Stays the same from begin to end; a new touch gets a new id.
  double x = 0;           ///< Stage pixels from the left edge.
  double y = 0;           ///< Stage pixels from the top edge.
  bool canceled = false;  ///< Only on an end: the system took the touch away (no click).
};

/// The mouse on the desktop. Only the primary button presses; moves come with or without it.
struct MouseEvent {
  double x = 0;  ///< Stage pixels from the left edge.
  double y = 0;  ///< Stage pixels from the top edge.
};

/// Key codes that the game compares: ASCII for the text keys, so letter n is kA + n.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int k0 = 48;  ///< The digits follow in order up to k0 + 9.
inline constexpr int kA = 65;  ///< The letters follow in order up to kA + 25.
}  // namespace keys

/// One key press or release; only the keys of `keys` arrive.
struct KeyEvent {
  int code = keys::kSpace;  ///< One of `keys`.
  bool repeat = false;      ///< A press repeated by holding the key.
};

/// The stage's size after a resize, in stage pixels.
struct ResizeEvent {
  int width = 0;
  int height = 0;
};

/// The screen that the app runs on, as its device sees it.
struct Screen {
  int full_width = 0;   ///< The whole screen's width in its own pixels, upright.
  int full_height = 0;  ///< The whole screen's height in its own pixels, upright.
  double dpi = 96;      ///< Pixels per inch of that screen.
};

/// The stage: the surface the game draws on, its size and turn, and the events that reach it.
/// Every event field starts as a function that does nothing; the app replaces what it needs.
class Stage {
 public:
  virtual ~Stage() = default;

  /// Width of the stage in stage pixels.
  [[nodiscard]] virtual int width() const = 0;
  /// Height of the stage in stage pixels.
  [[nodiscard]] virtual int height() const = 0;
  /// Real framebuffer pixels per stage pixel; the renderer scales the stage by it.
  [[nodiscard]] virtual double pixelScale() const = 0;
  /// Width of the framebuffer that the stage is drawn into, real pixels.
  [[nodiscard]] virtual int framebufferWidth() const = 0;
  /// Height of the framebuffer that the stage is drawn into, real pixels.
  [[nodiscard]] virtual int framebufferHeight() const = 0;
  /// The device's screen: full-screen size and DPI.
  [[nodiscard]] virtual Screen screen() const = 0;
  /// The safe-area inset at the notch's edge in stage pixels; nothing when it cannot be told.
  [[nodiscard]] virtual std::optional<double> safeAreaTopInset() const = 0;

  /// How the stage is turned now.
  [[nodiscard]] virtual Orientation orientation() const = 0;
  /// Asks for a turn of the stage; a device may ignore it. A turn that happens sends a resize.
  virtual void setOrientation(Orientation orientation) = 0;
  /// Whether the stage follows the device's rotation by itself.
  [[nodiscard]] virtual bool autoOrients() const = 0;
  /// Switches the stage's automatic rotation on or off.
  virtual void setAutoOrients(bool on) = 0;

  /// Asks for this many frames a second at most; the display may give fewer.
  virtual void setFrameRate(double frames_per_second) = 0;

  std::function<void(const FrameEvent&)> on_frame = [](const FrameEvent&) {};
  std::function<void(const TouchEvent&)> on_touch_begin = [](const TouchEvent&) {};
  std::function<void(const TouchEvent&)> on_touch_move = [](const TouchEvent&) {};
  std::function<void(const TouchEvent&)> on_touch_end = [](const TouchEvent&) {};
  std::function<void(const MouseEvent&)> on_mouse_down = [](const MouseEvent&) {};
  std::function<void(const MouseEvent&)> on_mouse_move = [](const MouseEvent&) {};
  std::function<void(const MouseEvent&)> on_mouse_up = [](const MouseEvent&) {};
  std::function<void(const KeyEvent&)> on_key_down = [](const KeyEvent&) {};
  std::function<void(const KeyEvent&)> on_key_up = [](const KeyEvent&) {};
  std::function<void(const ResizeEvent&)> on_resize = [](const ResizeEvent&) {};
  std::function<void()> on_activate = [] {};    ///< The app came back to the front.
  std::function<void()> on_deactivate = [] {};  ///< The app went to the background.
};

}  // namespace platform
