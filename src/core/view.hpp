#pragma once

#include "gaim/ring.hpp"

namespace core {

/// A world-unit rectangle.
struct WorldRect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  [[nodiscard]] bool contains(double x, double y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
};

/// The camera's values and the cull rectangles: the game reads them, the renderer writes them.
struct View {
  static constexpr double kResetZoom = 1.01;

  double gsc = kResetZoom;                ///< Zoom: logical units per world unit.
  double sgsc = 0.7;                      ///< Zoom of the skin screen's view.
  double min_gsc = 0.4;                   ///< Smallest zoom (setMscps changes it).
  double max_gsc = 0.8;                   ///< Largest zoom (setMscps changes it).
  double view_xx = 0, view_yy = 0;        ///< Camera centre, world units.
  double lvx = 0, lvy = 0;                ///< Camera centre before the last move.
  double bgx = 0, bgy = 0;                ///< Background offsets.
  gaim::Ring<gaim::kVfc, 2> camera_ring;  ///< fvxs, fvys, fvpos, fvtg; current fvx, fvy.
  double view_lav = 0, view_wlav = 0;     ///< Look-ahead offset and its target.
  double lav_d = 75;                      ///< Look-ahead distance.
  WorldRect sgp;  ///< sgpx1..sgpy2: the visible world, for the in-view test.
  WorldRect fp;   ///< fpx1..fpy2: the visible world widened by 84, for food drawing.
  WorldRect sp;   ///< spx1..spy2: the keep box, half a screen plus 1,500 units each way.

  /// mwsep: the least wanted segment spacing at this zoom.
  [[nodiscard]] double mwsep() const { return 4.5 / gsc; }
};

}  // namespace core
