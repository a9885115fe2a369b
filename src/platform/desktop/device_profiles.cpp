/*
 * Holds a fixed, compile-time table of devices to imitate and looks entries up by name. A field
 * left out of an entry keeps its default from DeviceProfile, so the desktop entry has a zero
 * screen and dpi, which stand for the real display. The longer side divided by dpi gives the size
 * in question: 2400 / 420 is about 5.7 inches for android-phone and 2532 / 460 about 5.5 for
 * iphone, against 2560 / 320 = 8 for android-tablet and 1920 / 224, about 8.6, for kindle. A
 * changed screen or dpi must keep its entry on the same side of 7.
 */
#include "platform/desktop/device_profiles.hpp"

#include <algorithm>
#include <array>

namespace platform::desktop {
namespace {

// The phone and tablet screens are typical of their class: what matters is that the longer side
// in inches lands on the right side of 7, and that the iPhone's inset is its notch's.
constexpr std::array kProfiles{
    DeviceProfile{.name = "desktop",
                  .is_android = true,
                  .runtime_version = "MAC 1.0 noodleboop desktop",
                  .product_name = "Desktop"},
    DeviceProfile{.name = "android-phone",
                  .is_android = true,
                  .runtime_version = "AND 1.0 noodleboop",
                  .product_name = "Noodle Phone",
                  .screen_width = 1080,
                  .screen_height = 2400,
                  .dpi = 420,
                  .honours_orientation_requests = true,
                  .mouse_as_finger = true,
                  .minimise_deactivates = true},
    DeviceProfile{.name = "android-tablet",
                  .is_android = true,
                  .runtime_version = "AND 1.0 noodleboop",
                  .product_name = "Noodle Tablet",
                  .screen_width = 1600,
                  .screen_height = 2560,
                  .dpi = 320,
                  .honours_orientation_requests = true,
                  .mouse_as_finger = true,
                  .minimise_deactivates = true},
    DeviceProfile{.name = "kindle",
                  .is_kindle = true,
                  .runtime_version = "AND 1.0 noodleboop",
                  .product_name = "Kindle Tablet",
                  .screen_width = 1200,
                  .screen_height = 1920,
                  .dpi = 224,
                  .honours_orientation_requests = true,
                  .mouse_as_finger = true,
                  .minimise_deactivates = true},
    DeviceProfile{.name = "iphone",
                  .runtime_version = "IOS 1.0 noodleboop",
                  .product_name = "iPhone14,2",
                  .screen_width = 1170,
                  .screen_height = 2532,
                  .dpi = 460,
                  .notch_inset = 141,
                  .mouse_as_finger = true,
                  .minimise_deactivates = true},
};

}  // namespace

std::span<const DeviceProfile> deviceProfiles() { return kProfiles; }

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid for the whole run and must not be freed.
const DeviceProfile* findDeviceProfile(std::string_view name) {
  auto found = std::ranges::find(kProfiles, name, &DeviceProfile::name);
  return found == kProfiles.end() ? nullptr : &*found;
}

}  // namespace platform::desktop
