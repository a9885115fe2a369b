#pragma once

namespace render {

/// The screen's layout values that the renderer reads, in logical units (the short side is
/// 480); the layout sets them on every resize.
struct Screen {
  double mww = 854, mhh = 480;    ///< Screen width and height.
  double mww2 = 427, mhh2 = 240;  ///< Their halves, rounded up.
  bool portrait = false;          ///< Width over height under 0.95.
  bool landscape = true;          ///< The layout in force is the landscape one.
  double wdxo = 0;                ///< Side inset of the safe area.
  double notch_size = 0;          ///< Safe-area top inset.
  bool upside_down = false;       ///< The orientation is upside down (orv 2).
};

}  // namespace render
