/*
 * Moves the view with the own snake and derives from it what the drawing steps read: layer places
 * and scales, name and food sizes, and cull rectangles. The parts of step run in a fixed order, as
 * the later ones read the zoom and centre that the earlier ones wrote. stepLookAhead prepares the
 * offset view_lav separately, and follow applies it. A change of zoom has to be followed by grsz,
 * or the layers keep the old scale.
 */
#include "render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace render {
namespace {

constexpr double kLeastZoom = 0.35;
constexpr double kZoomParts = 16;  // The zoom falls as (parts + 16) / 36 grows past 1.
constexpr double kZoomPartsScale = 36;
constexpr double kNameSize = 13;
constexpr double kFoodScaleHigh = 1.2;
constexpr double kFoodScaleLow = 2.2;
constexpr double kSegmentMargin = 84;
constexpr double kFoodMargin = 84;
constexpr double kNameSideMargin = 244;
constexpr double kNameBottomMargin = 84;
constexpr double kAntennaMargin = 210;
constexpr double kFarMargin = 1500;
constexpr double kMostLookAheadChange = 160;
constexpr double kLookAheadBoosting = 125;
constexpr double kLookAheadCruising = 75;
constexpr double kLookAheadRise = 0.5;   // Per tick while boosting.
constexpr double kLookAheadFall = 0.25;  // Per tick otherwise.

core::WorldRect around(double x, double y, double half_w, double half_h, double left, double top,
                       double right, double bottom) {
  return {x - half_w - left, y - half_h - top, x + half_w + right, y + half_h + bottom};
}

// The table needs at least one entry, or the clamp's bounds would cross. Frames with more ticks
// than the table covers use its last entry.
std::size_t tickIndex(int vfrb, std::size_t size) {
  return static_cast<std::size_t>(std::clamp(vfrb, 0, static_cast<int>(size) - 1));
}

}  // namespace

// Up to 20 parts the divisor stays 1. At 56 parts it is 72 / 36 = 2, which gives 0.35 + 0.175 =
// 0.525.
double Camera::wantedZoom(int parts) {
  return kLeastZoom + kLeastZoom / std::max(1.0, (parts + kZoomParts) / kZoomPartsScale);
}

void Camera::step() {
  if (!links_.world.snake) return;
  stepZoom();
  follow();
  scrollBackground();
  placeRectangles();
}

void Camera::stepZoom() {
  core::View& view = links_.view;
  dgsc = wantedZoom(links_.world.snake->sct);
  if (view.gsc == dgsc) return;
  // Above 1 the zoom jumps straight to the wanted value. Otherwise min and max stop the small step
  // exactly at the target, so that the equality test above ends the easing.
  if (view.gsc > 1) {
    view.gsc = dgsc;
  } else if (view.gsc < dgsc) {
    view.gsc = std::min(view.gsc + kZoomStep, dgsc);
  } else {
    view.gsc = std::max(view.gsc - kZoomStep, dgsc);
  }
  grsz();
}

void Camera::follow() {
  core::View& view = links_.view;
  const gaim::Snake& own = *links_.world.snake;
  view.camera_ring.takeOne();
  const double fvx = view.camera_ring.current[0];
  const double fvy = view.camera_ring.current[1];
  // The last centre has to be kept before it is overwritten, since scrollBackground works from the
  // difference.
  view.lvx = view.view_xx;
  view.lvy = view.view_yy;
  view.view_xx = own.xx + own.fx() + fvx;
  view.view_yy = own.yy + own.fy() + fvy;
  const bool look_ahead = links_.prefs.look_ahead;
  const bool along_x = links_.layout.portrait;  // The screen's short axis.
  // view_lav is not in world units, hence the division: 75 at zoom 0.5 moves the centre by 150
  // units.
  if (look_ahead) {
    (along_x ? view.view_xx : view.view_yy) += view.view_lav / view.gsc;
  }
  // Replaces the followed centre, so it has to come before the layer is placed from it.
  if (links_.state.choosing_skin) {
    view.view_xx = skin_centre_x;
    view.view_yy = skin_centre_y;
    if (view.gsc != 1) {
      view.gsc = 1;
      grsz();
    }
    dgsc = 1;
  }
  atlas::DisplayLayers& layers = links_.layers;
  layers.game_layer->x = -view.view_xx;
  layers.game_layer->y = -view.view_yy;
  // The arrows take the same offset the other way, undivided by the zoom.
  if (look_ahead) {
    for (auto* batch : {layers.arrow_batch.get(), layers.arrow_add_batch.get()}) {
      (along_x ? batch->x : batch->y) = -view.view_lav;
    }
  }
  const double grd = links_.world.grd;
  view_ang = std::atan2(view.view_yy - grd, view.view_xx - grd);
  view_dist = std::hypot(view.view_xx - grd, view.view_yy - grd);
}

void Camera::scrollBackground() {
  core::View& view = links_.view;
  // The tile moves against the camera and wraps by its own size: with bgw 256, a bgx of 140
  // becomes -116. One wrap is enough while the centre moves at most a tile per frame.
  view.bgx -= view.view_xx - view.lvx;
  view.bgy -= view.view_yy - view.lvy;
  if (view.bgx > bgw2) {
    view.bgx -= bgw;
  } else if (view.bgx < -bgw2) {
    view.bgx += bgw;
  }
  if (view.bgy > bgh2) {
    view.bgy -= bgh;
  } else if (view.bgy < -bgh2) {
    view.bgy += bgh;
  }
  links_.layers.bg_layer->x = view.bgx;
  links_.layers.bg_layer->y = view.bgy;
}

void Camera::placeRectangles() {
  core::View& view = links_.view;
  const double x = view.view_xx, y = view.view_yy;
  // Half the screen in world units, so the rectangles grow as the camera zooms out.
  const double half_w = links_.layout.mww2 / view.gsc;
  const double half_h = links_.layout.mhh2 / view.gsc;
  auto even = [&](double margin) {
    return around(x, y, half_w, half_h, margin, margin, margin, margin);
  };
  view.sgp = even(kSegmentMargin);
  view.fp = even(kFoodMargin);
  name_rect = around(x, y, half_w, half_h, kNameSideMargin, kNameSideMargin, kNameSideMargin,
                     kNameBottomMargin);
  antenna_rect = even(kAntennaMargin);
  view.sp = even(kFarMargin);
}

void Camera::grsz() {
  const core::View& view = links_.view;
  const double gsc = view.gsc;
  atlas::DisplayLayers& layers = links_.layers;
  layers.gameholder_layer->scale_x = layers.gameholder_layer->scale_y = gsc;
  layers.bg_fg_layer->scale_x = layers.bg_fg_layer->scale_y = 1 / gsc;
  txsc = kNameSize / (gsc + (view.max_gsc - gsc) * 0.25);
  // Equal zoom bounds leave no range to spread the food scale over.
  const double range = view.max_gsc - view.min_gsc;
  // Runs from 0 at max_gsc to 1 at min_gsc, where foods come out a quarter larger.
  const double spread = range != 0 ? (view.max_gsc - gsc) / range : 0;
  fgsc = (links_.prefs.high_quality ? kFoodScaleHigh : kFoodScaleLow) * (1 + 0.25 * spread);
}

void Camera::stepLookAhead(double vfr, int vfrb) {
  const auto& own = links_.world.snake;
  if (!links_.prefs.look_ahead || !own || own->dead) return;
  core::View& view = links_.view;
  double e = links_.layout.portrait ? std::cos(own->eang) : std::sin(own->eang);
  // Squares the component but keeps its sign: -0.5 becomes -0.25, so slanted headings look ahead
  // less.
  e = (e < 0 ? -1 : 1) * e * e;
  const bool boosting = links_.world.snake_wmd;
  // The reach takes 100 ticks to grow from 75 to 125 and 200 ticks to shrink back.
  if (boosting) {
    view.lav_d = std::min(view.lav_d + kLookAheadRise * vfr, kLookAheadBoosting);
  } else {
    view.lav_d = std::max(view.lav_d - kLookAheadFall * vfr, kLookAheadCruising);
  }
  view.view_wlav = e * view.lav_d;
  const double change =
      std::clamp(view.view_wlav - view.view_lav, -kMostLookAheadChange, kMostLookAheadChange);
  const core::Tables& tables = links_.tables;
  const core::EasingTable& easing = boosting ? tables.p01 : tables.p005;
  view.view_lav += change * easing[tickIndex(vfrb, easing.size())];
}

void Camera::resetGame() {
  core::View& view = links_.view;
  view.view_lav = view.view_wlav = 0;
  atlas::DisplayLayers& layers = links_.layers;
  for (auto* batch : {layers.arrow_batch.get(), layers.arrow_add_batch.get()}) {
    batch->x = batch->y = 0;
  }
}

}  // namespace render
