#pragma once

#include <optional>

namespace core {

/// The build flags, fixed by the app entry.
struct BuildFlags {
  bool final_build = true;  ///< False turns on the development extras.
  bool is_android = true;
  bool is_kindle = false;
  bool has_ads = false;  ///< Adverts; never on in this build.
  int gnsh = 0;          ///< Generator mode: 0 prebuilt sheets, 1 draw all art, 2 also write it.
  bool is_mac = false;   ///< The desktop test build.

  [[nodiscard]] bool isIos() const { return !is_android && !is_kindle; }
};

/// The values that differ between phones and tablets.
struct DeviceValues {
  double bsep_mult_1 = 1;          ///< Body-spacing factor.
  double jofx = 100, jofy = -100;  ///< Joystick offset from the lower-left corner, logical units.
  double bofx1 = -100, bofy1 = -100;  ///< Boost button with the minimap at the top left.
  double bofx2 = -140, bofy2 = -140;  ///< Boost button with the minimap elsewhere.
  bool tried_forced_rotation = false;
  bool forced_rotation_works = false;
};

/// isPhone: never on the desktop test build; otherwise a longer screen side under 7 inches.
[[nodiscard]] bool isPhone(bool is_mac, double full_width, double full_height, double dpi);
/// The values of a phone or a tablet for this build.
[[nodiscard]] DeviceValues deviceValues(bool phone, const BuildFlags& flags);

/// The scene's stage pixels per logical unit, from the stage size when the root exists; nothing
/// while the stage has no size yet (start-up waits for the first real one).
[[nodiscard]] std::optional<double> forceGameScale(double width, double height);

}  // namespace core
