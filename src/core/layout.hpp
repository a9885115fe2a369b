#pragma once

namespace core {

/// The screen's size in stage pixels and logical units, and its orientation: the values that
/// the layout pass writes at every resize and that touches, controls and drawing read.
struct Layout {
  double force_game_scale = 1;  ///< Stage pixels per logical unit: min(stage w, h) / 480.
  double true_ww = 0;           ///< Stage width, stage pixels.
  double true_hh = 0;           ///< Stage height, stage pixels.
  double ww = 0;                ///< Screen width, logical units.
  double hh = 0;                ///< Screen height, logical units.
  double mww = 0;               ///< ceil(ww), logical units.
  double mhh = 0;               ///< ceil(hh), logical units.
  double mww2 = 0;              ///< ceil(mww / 2): the screen spans -mww2..mww2, logical units.
  double mhh2 = 0;              ///< ceil(mhh / 2): the screen spans -mhh2..mhh2, logical units.
  bool portrait = false;        ///< Width / height under 0.95.
  bool landscape = true;        ///< Not portrait (also before the first layout).
};

}  // namespace core
