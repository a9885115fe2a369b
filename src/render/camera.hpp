#pragma once

#include "atlas/display_layers.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/view.hpp"
#include "core/world.hpp"

namespace render {

/// The camera that follows the own snake: zoom, centre with its correction ring and look-ahead,
/// the scroll of the background tile and the cull rectangles that every drawing step tests.
/// It writes the values the game reads back into core::View.
class Camera {
 public:
  static constexpr double kZoomStep = 0.0002;  ///< Zoom change per frame.

  struct Links {
    core::View& view;
    const core::World& world;
    const core::Tables& tables;
    const core::GameState& state;
    const core::Preferences& prefs;
    const core::Layout& layout;
    atlas::DisplayLayers& layers;
  };
  explicit Camera(const Links& links) : links_(links) {}

  /// The wanted zoom for a snake of `parts` body parts: 0.7 up to 20, tending to 0.35.
  [[nodiscard]] static double wantedZoom(int parts);

  /// Step 1 of a redraw, while the own snake exists: zoom, centre, background and rectangles.
  void step();
  /// grsz: applies the zoom to the game layers, the name size and the food scale.
  void grsz();
  /// Just before the redraw: the look-ahead offset eases toward the looking direction.
  void stepLookAhead(double vfr, int vfrb);
  /// The renderer's part of a game reset: no look-ahead, the pointer back at 0.
  void resetGame();

  double dgsc = 0.7;              ///< The wanted zoom.
  double txsc = 13;               ///< Size of the snake names.
  double fgsc = 1.2;              ///< Scale factor of the food images.
  double view_ang = 0;            ///< Angle of the camera centre from the world centre.
  double view_dist = 0;           ///< Its distance from the world centre, world units.
  core::WorldRect name_rect;      ///< nkpx1..nkpy2: names whose anchor lies outside are not drawn.
  core::WorldRect antenna_rect;   ///< apx1..apy2: antennas whose base lies outside are not drawn.
  double bgw = 256, bgh = 256;    ///< The background tile's size, world units.
  double bgw2 = 128, bgh2 = 128;  ///< Its halves, whole.
  /// The skin screen's fixed camera centre: (view_csx, view_csy − (bskoy + secosoy)).
  double skin_centre_x = 0, skin_centre_y = 0;

 private:
  void stepZoom();
  void follow();
  void scrollBackground();
  void placeRectangles();

  Links links_;
};

}  // namespace render
