#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "atlas/world_textures.hpp"
#include "display/image.hpp"
#include "gaim/records.hpp"

namespace render {

/// The shared images of one food colour.
struct PerColorImages {
  std::uint32_t cs = 0;   ///< The colour, 0xRRGGBB; also the leaderboard rows' colour.
  std::uint32_t bcs = 0;  ///< Its bright variant.
  std::shared_ptr<display::Image> img_ii;                ///< The food glow, about its centre.
  std::shared_ptr<display::Image> cimg_ii;               ///< The food core, about its centre.
  std::vector<std::shared_ptr<display::Image>> pr_imgs;  ///< The prey images, about their centre.
};

/// The one shared image per texture of the game view, pivoted once: each use places, scales,
/// turns, tints and fades it, then writes it into a batch. Made when the sheets are finished.
class WorldImages {
 public:
  static constexpr int kEmblems = 14;  ///< Slots by gaim::Emblem; kNone has no image.

  WorldImages(const atlas::WorldTextures& world, const atlas::FoodTextures& food);

  // Foods and preys.
  std::shared_ptr<display::Image> foimg_ii;  ///< The dark backing under a food.
  std::vector<PerColorImages> per_color_imgs;

  // The border pieces, pinned at their left end, mid-height.
  std::shared_ptr<display::Image> border_ii, border2_ii;

  // Faces, emblems and antenna.
  std::shared_ptr<display::Image> eye_ii, closed_eye_ii, jmouth_ii, sest_ii;
  std::array<std::shared_ptr<display::Image>, kEmblems> emblems;  ///< By gaim::Emblem.
  std::shared_ptr<display::Image> antenna_segment_ii;
  double antenna_width = 0;  ///< The link's length without its two end caps, px.

  /// The accessories by number, pinned at the head; null where the texture is missing.
  std::array<std::shared_ptr<display::Image>, atlas::AccessoryTextures::kCount> accessories;

  // Bodies.
  std::shared_ptr<display::Image> ksmc_ii;                            ///< Common shadow.
  std::vector<std::vector<std::shared_ptr<display::Image>>> kmc_iis;  ///< Frames per colour.
  std::vector<int> kls;                                               ///< Frames per colour.
  std::vector<int> kl2s;                                              ///< Twice that.
  std::vector<bool> klps;             ///< The frames run forth and back.
  std::vector<std::uint32_t> kmc_cs;  ///< Boost-glow tint per colour.
  std::vector<std::shared_ptr<display::Image>> nsk_iis, nsk_sh_iis, nsk_shine_iis;  ///< By style.
  std::shared_ptr<display::Image> kmc_add_ii;          ///< White glow silhouette, tinted per use.
  std::shared_ptr<display::Image> jsebi_ii, jsepi_ii;  ///< The single eye and its pupil.

  /// The emblem image of a snake, or null.
  [[nodiscard]] display::Image* emblem(gaim::Emblem which) const;
};

/// The image of a registered texture, pinned at (`pivot_x`, `pivot_y`) in its pixels; an image
/// that draws nothing when the container is missing.
[[nodiscard]] std::shared_ptr<display::Image> imageOf(const atlas::GameTextureContainer* texture,
                                                      double pivot_x, double pivot_y);
/// The image of a registered texture pinned at its centre.
[[nodiscard]] std::shared_ptr<display::Image> centredImageOf(
    const atlas::GameTextureContainer* texture);

}  // namespace render
