#pragma once

#include <span>
#include <string_view>

namespace platform::desktop {

/// One device that the desktop build can pretend to be: its build flags, screen and habits.
struct DeviceProfile {
  std::string_view name;             ///< The `--device` name.
  bool is_android = false;           ///< The Android build flag.
  bool is_kindle = false;            ///< The Kindle build flag; neither flag means iOS.
  std::string_view runtime_version;  ///< The runtime's version text ("MAC..." on the desktop).
  std::string_view product_name;     ///< The device extension's product name.
  int screen_width = 0;   ///< Full-screen width, device pixels, upright; 0: the real display's.
  int screen_height = 0;  ///< Full-screen height, device pixels, upright; 0: the real display's.
  double dpi = 0;         ///< Pixels per inch of that screen; 0: the real display's.
  int notch_inset = 0;    ///< Safe-area inset at the notch, device pixels of that screen.
  bool honours_orientation_requests = false;  ///< A requested turn turns the window.
  bool mouse_as_finger = false;               ///< The mouse arrives as one touch, not as a mouse.
  bool minimise_deactivates = false;          ///< Minimising sends deactivate, restoring activate.
};

/// Every profile, the desktop first.
[[nodiscard]] std::span<const DeviceProfile> deviceProfiles();
/// The profile of that name, or nullptr.
[[nodiscard]] const DeviceProfile* findDeviceProfile(std::string_view name);

}  // namespace platform::desktop
