/*
 * Turns the texture tables into images with their pivots already set. The constructor does nearly
 * all the work: for each texture it derives a pivot, from the picture's size or from numbers in
 * the tables, and hands both to imageOf, partly through helpers for centred, emblem and style
 * pictures. A missing container still yields an image, except for the accessories and one emblem,
 * whose slots stay null. After that, emblem only looks images up.
 */
#include "render/world_images.hpp"

#include <cstddef>

#include "display/factories.hpp"

namespace render {
namespace {

// The caps count as circles 21 px across, so their centres lie 10.5 px in from either end. This
// value and the pin below have to change together.
constexpr double kAntennaCaps = 21;    // The link's two round end caps, px.
constexpr double kAntennaPinX = 10.5;  // The link turns about the centre of its first cap, px.
constexpr double kStemPinY = 0.5;      // Share of the height of every pin but the accessories'.
constexpr double kStalkPinX = 0.266666;

display::Texture textureOf(const atlas::GameTextureContainer* texture) {
  return texture != nullptr ? texture->texture : display::Texture();
}

std::shared_ptr<display::Image> emblemImage(const atlas::Emblem& emblem) {
  const display::Texture texture = textureOf(emblem.texture);
  return imageOf(emblem.texture, emblem.anchor_x * texture.width(),
                 emblem.anchor_y * texture.height());
}

/// A skin style is pinned at the centre of its leftmost square: its shape trails off to +x.
std::shared_ptr<display::Image> styleImage(const atlas::GameTextureContainer* texture) {
  // Half the height serves both axes because the leftmost square is as wide as the picture is
  // high: a 200 by 64 texture is pinned at (32, 32), not (100, 32).
  const double half = textureOf(texture).height() / 2;
  return imageOf(texture, half, half);
}

}  // namespace

std::shared_ptr<display::Image> imageOf(const atlas::GameTextureContainer* texture, double pivot_x,
                                        double pivot_y) {
  auto image = display::newImage(textureOf(texture));
  image->pivot_x = pivot_x;
  image->pivot_y = pivot_y;
  return image;
}

std::shared_ptr<display::Image> centredImageOf(const atlas::GameTextureContainer* texture) {
  const display::Texture shown = textureOf(texture);
  return imageOf(texture, shown.width() / 2, shown.height() / 2);
}

WorldImages::WorldImages(const atlas::WorldTextures& world, const atlas::FoodTextures& food) {
  foimg_ii = centredImageOf(food.foimg_t);
  for (const atlas::PerColor& colour : food.per_color_imgs) {
    PerColorImages& images = per_color_imgs.emplace_back();
    images.cs = colour.cs;
    images.bcs = colour.bcs;
    images.img_ii = imageOf(colour.img_t, colour.fw2, colour.fh2);
    images.cimg_ii = imageOf(colour.cimg_t, colour.cfw2, colour.cfh2);
    for (std::size_t i = 0; i < colour.pr_textures.size(); ++i) {
      // The pivot lists may be shorter than the texture list; a prey image without an entry is
      // pinned at 0 on that axis instead of reading past the end.
      const double pivot_x = i < colour.pr_fw2s.size() ? colour.pr_fw2s[i] : 0;
      const double pivot_y = i < colour.pr_fh2s.size() ? colour.pr_fh2s[i] : 0;
      images.pr_imgs.push_back(imageOf(colour.pr_textures[i], pivot_x, pivot_y));
    }
  }

  const display::Texture border = textureOf(world.border.border_t);
  border_ii = imageOf(world.border.border_t, 0, border.height() * kStemPinY);
  const display::Texture border2 = textureOf(world.border.border2_t);
  border2_ii = imageOf(world.border.border2_t, 0, border2.height() * kStemPinY);

  const atlas::FaceTextures& face = world.face;
  eye_ii = centredImageOf(face.eye_t);
  closed_eye_ii = centredImageOf(face.closed_eye_t);
  jmouth_ii = centredImageOf(face.jmouth_t);
  const display::Texture stalk = textureOf(face.sest_t);
  sest_ii = imageOf(face.sest_t, stalk.width() * kStalkPinX, stalk.height() * kStemPinY);

  const atlas::AntennaTextures& antenna = world.antenna;
  auto put = [this](gaim::Emblem which, const atlas::Emblem& emblem) {
    emblems[static_cast<std::size_t>(which)] = emblemImage(emblem);
  };
  put(gaim::Emblem::kAc, antenna.acbulb_t);
  put(gaim::Emblem::kCd, antenna.cdbulb_t);
  put(gaim::Emblem::kTuvo, antenna.tuvobulb_t);
  put(gaim::Emblem::kZorb, antenna.zorbbulb_t);
  // Without its texture this slot stays null, and emblem() returns null for it; the other emblems
  // get an image either way.
  if (antenna.playbulb_t.texture != nullptr) put(gaim::Emblem::kPlay, antenna.playbulb_t);
  put(gaim::Emblem::kLeaf, antenna.leafbulb_t);
  put(gaim::Emblem::kSwiss, antenna.swissbulb_t);
  put(gaim::Emblem::kMoldova, antenna.moldovabulb_t);
  put(gaim::Emblem::kViet, antenna.vietbulb_t);
  put(gaim::Emblem::kArgentina, antenna.argentinabulb_t);
  put(gaim::Emblem::kGrelby, antenna.grelbybulb_t);
  put(gaim::Emblem::kBonk, antenna.bonkbulb_t);
  put(gaim::Emblem::kHablen, antenna.hablenbulb_t);
  const display::Texture link = textureOf(antenna.antenna_segment_t);
  antenna_segment_ii = imageOf(antenna.antenna_segment_t, kAntennaPinX, link.height() * kStemPinY);
  // A link 61 px wide gives 40, the distance from its pin to the centre of the cap at the far end.
  antenna_width = link.width() - kAntennaCaps;

  for (std::size_t i = 0; i < accessories.size(); ++i) {
    const atlas::AccessoryRecord& accessory = world.accessories.accessory_os[i];
    if (accessory.t == nullptr) continue;
    const display::Texture picture = textureOf(accessory.t);
    // px counts from the left edge but py_from_middle from mid-height: in a picture 100 px high,
    // -20 gives a pivot y of 30.
    accessories[i] =
        imageOf(accessory.t, accessory.px, picture.height() / 2 + accessory.py_from_middle);
  }

  const atlas::SkinStyleTables& styles = world.styles;
  ksmc_ii = centredImageOf(styles.ksmc_t);
  const atlas::SegmentTables& segments = world.segments;
  for (const auto& frames : segments.kmc_ts) {
    auto& images = kmc_iis.emplace_back();
    // A null frame still adds an image, so positions here match those in kmc_ts and the outer
    // index stays the colour number.
    for (const atlas::GameTextureContainer* frame : frames) images.push_back(centredImageOf(frame));
  }
  kls = segments.kls;
  kl2s = segments.kl2s;
  klps = segments.klps;
  kmc_cs = segments.kmc_cs;
  for (const auto* texture : styles.nsk_ts) nsk_iis.push_back(styleImage(texture));
  for (const auto* texture : styles.nsk_sh_ts) nsk_sh_iis.push_back(styleImage(texture));
  for (const auto* texture : styles.nsk_shine_ts) nsk_shine_iis.push_back(styleImage(texture));
  kmc_add_ii = centredImageOf(segments.kmc_add_t);
  jsebi_ii = centredImageOf(face.jsebi_t);
  jsepi_ii = centredImageOf(face.jsepi_t);
}

display::Image* WorldImages::emblem(gaim::Emblem which) const {
  // A negative enumerator would turn into a very large unsigned index, so the one comparison
  // covers both ends of the array. The returned pointer is borrowed; the array keeps ownership.
  const auto index = static_cast<std::size_t>(which);
  return index < emblems.size() ? emblems[index].get() : nullptr;
}

}  // namespace render
