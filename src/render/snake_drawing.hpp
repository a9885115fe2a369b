#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/view.hpp"
#include "display/mesh_batch.hpp"
#include "gaim/records.hpp"
#include "render/world_images.hpp"
#include "zembo/random.hpp"

namespace render {

/// What drawing one snake depends on besides the snake and its segments.
struct SnakeFrame {
  core::WorldRect antenna_rect;  ///< apx1..apy2: an antenna whose base is outside is not drawn.
  bool skin_screen = false;      ///< The skin screen is open: antennas wave in a wind.
  double fr = 0;                 ///< The running tick clock, for the wind.
};

/// Turns a snake's laid-out segments into images: shadows, body with pattern, shine and fades,
/// antenna and emblem, boost glow and death shimmer, eyes and accessory. Every image is one of
/// the shared ones, placed and written into a batch; nothing is allocated.
class SnakeDrawing {
 public:
  /// The accessory drawing scale by accessory number.
  static const std::array<double, atlas::AccessoryTextures::kCount> kAccessoryScales;

  struct Links {
    WorldImages& images;
    display::MeshBatch& snake_batch;        ///< Normal blending.
    display::MeshBatch& snake_add_batch;    ///< Additive: boost glow and death shimmer.
    display::MeshBatch& accessories_batch;  ///< Above preys and glows.
    zembo::Random& random;                  ///< Jitters the antenna chain.
  };
  explicit SnakeDrawing(const Links& links) : links_(links) {}

  /// Draws a snake whose first `count` segments were laid out this frame.
  void draw(gaim::Snake& snake, int count, const SnakeFrame& frame);
  /// The two regular eyes into the snake batch, at `angle`, scaled by `scale`; `eye_factor` and
  /// `pupil_factor` weaken whites and pupils.
  void drawEyes(const gaim::Snake& snake, double angle, double scale, double alpha,
                double eye_factor, double pupil_factor);
  /// The two-team mode's pass over every body: the eyes of every snake in view with regular
  /// eyes, last to first, weakened, so they show through bodies drawn later.
  void drawSecondEyes(const std::vector<std::shared_ptr<gaim::Snake>>& snakes);

 private:
  struct Snapshot;  // The per-snake values of one draw.
  void drawShadows(const gaim::Snake& snake, const Snapshot& look);
  void drawShadow(const gaim::Snake& snake, int index, double alpha, bool below_head,
                  const Snapshot& look);
  void drawBody(const gaim::Snake& snake, int index, const Snapshot& look);
  void drawAntenna(gaim::Snake& snake, int count, const SnakeFrame& frame, const Snapshot& look);
  void drawGlows(const gaim::Snake& snake, const Snapshot& look);
  void drawFace(const gaim::Snake& snake, const Snapshot& look);
  void drawAccessory(const gaim::Snake& snake, const Snapshot& look);

  Links links_;
};

}  // namespace render
