#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.hpp"
#include "platform/stage.hpp"

namespace fakes {

/// A stage that a test sizes, turns and feeds events into. Asked-for turns are recorded and,
/// when `honours_orientation` is set, taken at once with a resize.
class FakeStage : public platform::Stage {
 public:
  [[nodiscard]] int width() const override { return stage_width; }
  [[nodiscard]] int height() const override { return stage_height; }
  [[nodiscard]] double pixelScale() const override { return pixel_scale; }
  [[nodiscard]] int framebufferWidth() const override {
    return static_cast<int>(stage_width * pixel_scale + 0.5);
  }
  [[nodiscard]] int framebufferHeight() const override {
    return static_cast<int>(stage_height * pixel_scale + 0.5);
  }
  [[nodiscard]] platform::Screen screen() const override { return screen_info; }
  [[nodiscard]] std::optional<double> safeAreaTopInset() const override { return top_inset; }
  [[nodiscard]] platform::Orientation orientation() const override { return stage_orientation; }
  void setOrientation(platform::Orientation orientation) override {
    if (refuses_orientation) throw std::runtime_error("the stage cannot turn");
    asked_orientations.push_back(orientation);
    if (honours_orientation) turn(orientation);
  }
  [[nodiscard]] bool autoOrients() const override { return auto_orients; }
  void setAutoOrients(bool on) override { auto_orients = on; }
  void setFrameRate(double frames_per_second) override { frame_rate = frames_per_second; }

  /// Runs one frame at `now_ms`.
  void frame(double now_ms, bool visible = true) { on_frame({now_ms, visible}); }
  void touchBegin(int id, double x, double y) { on_touch_begin({id, x, y, false}); }
  void touchMove(int id, double x, double y) { on_touch_move({id, x, y, false}); }
  void touchEnd(int id, double x, double y, bool canceled = false) {
    on_touch_end({id, x, y, canceled});
  }
  void mouseDown(double x, double y) { on_mouse_down({x, y}); }
  void mouseMove(double x, double y) { on_mouse_move({x, y}); }
  void mouseUp(double x, double y) { on_mouse_up({x, y}); }
  void keyDown(int code, bool repeat = false) { on_key_down({code, repeat}); }
  void keyUp(int code) { on_key_up({code, false}); }
  /// Gives the stage a new size and sends the resize.
  void resize(int width, int height) {
    stage_width = width;
    stage_height = height;
    on_resize({width, height});
  }
  /// Turns the stage, swapping its sides when the turn changes portrait and landscape.
  void turn(platform::Orientation orientation) {
    stage_orientation = orientation;
    const bool landscape = platform::isLandscape(orientation);
    if (landscape != (stage_width > stage_height)) std::swap(stage_width, stage_height);
    on_resize({stage_width, stage_height});
  }
  void activate() { on_activate(); }
  void deactivate() { on_deactivate(); }

  int stage_width = 1280;
  int stage_height = 720;
  double pixel_scale = 1;
  platform::Screen screen_info{720, 1280, 96};
  std::optional<double> top_inset = 0.0;
  platform::Orientation stage_orientation = platform::Orientation::kTurnedRight;
  bool auto_orients = true;
  bool honours_orientation = false;
  bool refuses_orientation = false;  ///< setOrientation throws, as a platform's call may.
  double frame_rate = 120;
  std::vector<platform::Orientation> asked_orientations;
};

/// A device extension that reports what the test sets and records what it is asked.
class FakeDevice : public platform::Device {
 public:
  [[nodiscard]] bool supported() const override { return is_supported; }
  [[nodiscard]] std::optional<std::string> productName() const override { return product_name; }
  void requestOrientation(platform::Orientation orientation) override {
    asked_orientations.push_back(orientation);
  }

  /// Reports a turn of the device.
  void turn(platform::Orientation orientation) { on_orientation_change(orientation); }

  bool is_supported = true;
  std::optional<std::string> product_name = "Test Phone";
  std::vector<platform::Orientation> asked_orientations;
};

}  // namespace fakes
