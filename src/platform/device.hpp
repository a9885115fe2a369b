#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/stage.hpp"

namespace platform {

/// The device extension: the physical device's turns and its product name.
class Device {
 public:
  virtual ~Device() = default;

  /// False where the device offers none of this; then no orientation event ever arrives.
  [[nodiscard]] virtual bool supported() const = 0;
  /// The device's product name, such as a model code; nothing when it cannot be read.
  [[nodiscard]] virtual std::optional<std::string> productName() const = 0;
  /// Asks the device to turn the app's screen; a device may ignore it.
  virtual void requestOrientation(Orientation orientation) = 0;

  /// The device was turned (not called for turns that the app asked for).
  std::function<void(Orientation)> on_orientation_change = [](Orientation) {};
};

}  // namespace platform
