#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/desktop/device_profiles.hpp"
#include "platform/desktop/stage_geometry.hpp"
#include "platform/device.hpp"
#include "platform/stage.hpp"

struct SDL_Window;
union SDL_Event;

namespace platform::desktop {

/// How the window starts.
struct WindowSettings {
  int width = 1280;  ///< Window width, pixels.
  int height = 720;  ///< Window height, pixels.
  std::string title = "Noodleboop";
};

/// What the GL ES context turned out to be.
struct GlInfo {
  std::string renderer;   ///< The driver's renderer name.
  bool software = false;  ///< A software rasteriser, which gets no multisampling.
  int samples = 0;        ///< Multisampling samples of the window's framebuffer, 0: none.
  int stencil_bits = 0;
  bool vsync = false;  ///< Buffer swaps wait for the display.
};

/// The desktop window: an SDL window with a current GL ES 3.0 context, the stage that fills it,
/// and the device extension of the device profile it pretends to be. The loop hands it SDL's
/// events; it turns them into the stage's events.
///
/// The pretended device is upright in portrait. Reshaping the window across square turns it a
/// quarter (a device orientation event, then a resize), whatever the automatic rotation switch
/// says, since a desktop window cannot be held in shape. On a profile that honours orientation
/// requests, an asked-for turn swaps the window's sides when it changes portrait and landscape,
/// and sends a resize either way.
class Window : public Stage, public Device {
 public:
  /// Opens the window; throws std::runtime_error with one line when no display can be used.
  Window(const WindowSettings& settings, const DeviceProfile& profile);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The stage.
  [[nodiscard]] int width() const override { return fit_.width; }
  [[nodiscard]] int height() const override { return fit_.height; }
  [[nodiscard]] double pixelScale() const override { return fit_.pixel_scale; }
  [[nodiscard]] int framebufferWidth() const override { return real_width_; }
  [[nodiscard]] int framebufferHeight() const override { return real_height_; }
  [[nodiscard]] Screen screen() const override;
  [[nodiscard]] std::optional<double> safeAreaTopInset() const override;
  [[nodiscard]] Orientation orientation() const override { return orientation_; }
  void setOrientation(Orientation orientation) override;
  [[nodiscard]] bool autoOrients() const override { return auto_orients_; }
  void setAutoOrients(bool on) override { auto_orients_ = on; }
  void setFrameRate(double frames_per_second) override;

  // The device extension.
  [[nodiscard]] bool supported() const override { return true; }
  [[nodiscard]] std::optional<std::string> productName() const override {
    return std::string(profile_.product_name);
  }
  void requestOrientation(Orientation orientation) override { setOrientation(orientation); }

  // For the renderer and the loop.
  [[nodiscard]] const GlInfo& glInfo() const { return gl_info_; }
  /// False while the window is minimised or hidden.
  [[nodiscard]] bool visible() const { return visible_; }
  /// The frame rate to keep: the one asked for, but no faster than the display.
  [[nodiscard]] double frameRate() const;
  /// Turns one SDL event into stage events.
  void handle(const SDL_Event& event);
  /// Sends what waits for the next turn of the loop (a resize after an asked-for turn).
  void deliverPending();
  /// Shows what was drawn this frame.
  void present();
  /// Gives the window its icon: `pixels` holds width × height straight-alpha 0xAARRGGBB pixels,
  /// row after row. A picture of another size than it says is ignored.
  void setIcon(int width, int height, std::span<const std::uint32_t> pixels);

 private:
  bool open(const WindowSettings& settings, int samples);
  [[nodiscard]] double refreshRate() const;  // Of the window's display, per second.
  void close();
  void chooseSamples(const WindowSettings& settings);
  void measure();
  void handleWindowEvent(const SDL_Event& event);
  void handlePointer(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void hide();
  void show();
  void cancelTouches();
  TouchEvent stagePoint(int id, double window_x, double window_y) const;

  const DeviceProfile& profile_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext.
  GlInfo gl_info_;
  int stage_short_ = 0;  // Stage pixels, kept from the start.
  StageFit fit_;
  int real_width_ = 0;
  int real_height_ = 0;
  int window_width_ = 0;  // SDL's window units, in which the mouse moves.
  int window_height_ = 0;
  Orientation orientation_ = Orientation::kUpright;
  bool auto_orients_ = true;
  bool visible_ = true;
  bool active_ = true;
  bool resize_pending_ = false;
  double frame_rate_ = 120;
  int last_touch_id_ = 0;
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;  // SDL touch, finger -> id.
  std::optional<int> mouse_finger_;  // The touch id of the held mouse, with mouse_as_finger.
};

}  // namespace platform::desktop
