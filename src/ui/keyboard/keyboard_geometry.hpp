#pragma once

namespace ui {

/// The on-screen keyboard's design size: its keys are laid out in these units.
inline constexpr double kbw = 1440;  ///< Design width, design units.
inline constexpr double kbh = 1078;  ///< Design height, design units.

/// kbsc: logical units per design unit. Portrait fills the 480-unit short side; landscape
/// draws it at 0.8 of that.
[[nodiscard]] constexpr double keyboardScale(bool portrait) {
  return portrait ? 480 / kbw : 480 / kbw * 0.8;
}

}  // namespace ui
