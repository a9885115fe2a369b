/*
 * Fills a mesh batch with border pieces along the arc facing the camera, hands it to on_render to
 * be drawn into a texture, and shows that texture as one image centred on the camera. makeTexture
 * comes first; without its image, draw only keeps border_visible false. The arc is laid from the
 * camera's angle and distance, so the camera has to step before the ring is drawn.
 */
#include "render/border_ring.hpp"

#include <algorithm>
#include <cmath>

#include "display/factories.hpp"

namespace render {
namespace {

constexpr double kNear = 4000;  // The ring is drawn within this distance of the border.
constexpr double kArc = 2000;   // Pieces reach this far along the arc either way.
constexpr double kSmallWorld = 3000;
constexpr double kStep = 50;  // Arc between pieces, world units.
constexpr double kSmallStep = 18;
constexpr double kWholeTurn = 6.29;  // A row stops after this much arc, radians.
constexpr double kPieceLength = 40;
constexpr double kPieceWidth = 15;
constexpr double kOuterScale = 160;
constexpr double kOuterGap = 14;  // The second row's radius beyond the border.
constexpr double kShownAlpha = 0.8;

}  // namespace

void BorderRing::makeTexture() {
  border_rt =
      display::Texture::renderTarget(kTextureSize, kTextureSize).value_or(display::Texture());
  border_rt_ii = display::newImage(border_rt);
  border_rt_ii->pivot_x = border_rt_ii->pivot_y = kTextureSize / 2.0;
  border_rt_ii->alpha = kShownAlpha;
  border_rt_ii->visible = false;
  links_.border_layer.addChild(border_rt_ii);
}

void BorderRing::draw() {
  const double flux = links_.world.fluxGrd();
  const core::View& view = links_.view;
  // The negated test also turns away a NaN radius and keeps the divisions by flux below from
  // meeting zero.
  if (!(flux > 0) || std::abs(flux - links_.camera.view_dist) >= kNear || !border_rt_ii) {
    if (border_visible && border_rt_ii) border_rt_ii->visible = false;
    border_visible = false;
    return;
  }
  display::MeshBatch& batch = links_.border_batch;
  batch.clear();
  const double half = kTextureSize / 2.0;
  // Texture pixels per world unit. A longer screen side of 1024 px at zoom 0.5 spans 2048 units,
  // so q is 2048 / 1024 * 0.5 = 1.
  const double q = kTextureSize / std::max(links_.layout.mww, links_.layout.mhh) * view.gsc;
  const bool small = flux < kSmallWorld;
  const double h = small ? kSmallStep : kStep;
  const double grd = links_.world.grd;
  const double angle = links_.camera.view_ang;
  auto row = [&](display::Image& piece, double first, double radius) {
    for (double l = first; l <= kArc; l += h) {
      // A small ring would lap itself: at flux 300 the row is 4000 units long but a turn takes
      // about 1887, so the pieces stop there.
      if ((l - first) / flux > kWholeTurn) break;
      const double theta = angle + l / flux;
      piece.x = (grd + std::cos(theta) * radius - view.view_xx) * q + half;
      piece.y = (grd + std::sin(theta) * radius - view.view_yy) * q + half;
      piece.rotation = theta;
      batch.add(piece);
    }
  };
  display::Image& piece = *links_.images.border_ii;
  piece.scale_x = kPieceLength;
  piece.scale_y = kPieceWidth;
  piece.tint = 0xFFFFFF;
  piece.alpha = 1;
  row(piece, -kArc, flux);
  if (small) {
    display::Image& outer = *links_.images.border2_ii;
    outer.scale_x = outer.scale_y = kOuterScale;
    outer.tint = 0xFFFFFF;
    outer.alpha = 1;
    // Starting half a step later, 9 units, sets the outer pieces between the inner ones.
    row(outer, h / 2 - kArc, flux + kOuterGap);
  }
  border_rt_ii->x = view.view_xx;
  border_rt_ii->y = view.view_yy;
  // Undoes q, so that pieces placed in texture pixels appear at their world positions.
  border_rt_ii->scale_x = border_rt_ii->scale_y = 1 / q;
  on_render(batch, border_rt);
  border_rt_ii->visible = true;
  border_visible = true;
}

}  // namespace render
