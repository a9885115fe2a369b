/*
 * Works out device values and the stage scale from screen sizes and build flags, keeping no state.
 */
#include "core/build.hpp"

#include <algorithm>

namespace core {
namespace {

constexpr double kPhoneInches = 7;
constexpr double kLogicalShortSide = 480;

}  // namespace

bool isPhone(bool is_mac, double full_width, double full_height, double dpi) {
  // A dpi of zero or less counts as no phone, which also avoids the division.
  if (is_mac || dpi <= 0) return false;
  return std::max(full_width, full_height) / dpi < kPhoneInches;
}

DeviceValues deviceValues(bool phone, const BuildFlags& flags) {
  DeviceValues values;
  if (phone) {
    values.bsep_mult_1 = 8.5 / 6.5;
    values.jofx = 150;
    values.jofy = -130;
    values.bofx1 = -140;
    values.bofy1 = -140;
  }
  if (flags.isIos()) {
    values.forced_rotation_works = false;
    values.tried_forced_rotation = true;
  }
  return values;
}

std::optional<double> forceGameScale(double width, double height) {
  const double short_side = std::min(width, height);
  // A side of zero gives nothing; 960 by 720 gives 720 / 480 = 1.5.
  if (!(short_side > 0)) return std::nullopt;
  return short_side / kLogicalShortSide;
}

}  // namespace core
