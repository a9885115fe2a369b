#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "atlas/texture_sheets.hpp"
#include "platform/trace.hpp"
#include "skins/palette.hpp"

namespace atlas {

/// The two pieces of the world border, stretched along it.
struct BorderTextures {
  GameTextureContainer* border_t = nullptr;   ///< 64 × 16, its red edge at x = 0.
  GameTextureContainer* border2_t = nullptr;  ///< 16 × 16.
};

/// Eyes, mouth and head decoration of the snakes.
struct FaceTextures {
  GameTextureContainer* jsebi_t = nullptr;       ///< Eyeball of the single big eye.
  GameTextureContainer* jsepi_t = nullptr;       ///< Its pupil.
  GameTextureContainer* eye_t = nullptr;         ///< White disc: eye whites and pupils, tinted.
  GameTextureContainer* closed_eye_t = nullptr;  ///< A black crescent.
  GameTextureContainer* jmouth_t = nullptr;      ///< The mouth of the closed-eyed skin.
  GameTextureContainer* sest_t = nullptr;        ///< A head decoration shown twice.
};

/// The skin styles (0 and 1 plain, 2 round fluffy, 3 dragon scales, 4 teardrop, 5 egg) with the
/// common segment shadow that the plain styles use.
struct SkinStyleTables {
  static constexpr int kShadowFlagCount = 1024;
  GameTextureContainer* ksmc_t = nullptr;           ///< The common segment shadow.
  GameTextureContainer* blank_t = nullptr;          ///< Fully transparent: the plain styles' shine.
  std::vector<GameTextureContainer*> nsk_ts;        ///< Shape by style.
  std::vector<GameTextureContainer*> nsk_sh_ts;     ///< Shadow by style.
  std::vector<GameTextureContainer*> nsk_shine_ts;  ///< Shine by style.
  /// Non-zero (the style number) where the style has a shadow of its own.
  std::vector<int> nsk_shs = std::vector<int>(kShadowFlagCount, 0);
};

/// The body-segment frames of the palette colours and how they cycle, by colour 0..41.
struct SegmentTables {
  std::vector<std::vector<GameTextureContainer*>> kmc_ts;  ///< Frames, frame 0 first.
  std::vector<int> kls;                                    ///< Frames per colour.
  std::vector<int> kl2s;              ///< Twice the frames: the period of a back-and-forth pass.
  std::vector<bool> klps;             ///< The frames run back and forth; false only for colour 36.
  std::vector<std::uint32_t> kmc_cs;  ///< Boost-glow tint, 0xRRGGBB.
  GameTextureContainer* kmc_add_t = nullptr;  ///< The white boost glow, tinted by `kmc_cs`.
};

/// An antenna emblem and the point of it pinned to the antenna's tip, as shares of its size.
struct Emblem {
  GameTextureContainer* texture = nullptr;
  double anchor_x = 0.5;  ///< Share of the width.
  double anchor_y = 0.5;  ///< Share of the height.
  int skin = 0;           ///< The skin whose antenna carries it.
};

/// The antenna emblems, in registration order, and the antenna's segment.
struct AntennaTextures {
  Emblem acbulb_t, cdbulb_t, tuvobulb_t, zorbbulb_t, playbulb_t, bonkbulb_t, leafbulb_t,
      swissbulb_t, moldovabulb_t, vietbulb_t, argentinabulb_t, hablenbulb_t, grelbybulb_t;
  GameTextureContainer* antenna_segment_t = nullptr;  ///< Pinned at (10.5, h/2).
};

/// An accessory picture and its pivot, the point ahead of the head that it is pinned by.
struct AccessoryRecord {
  GameTextureContainer* t = nullptr;  ///< `a_tamrix_t` and so on.
  double px = 0;                      ///< Pivot x, px; may lie beyond the width.
  double py_from_middle = 0;          ///< Pivot y less half the texture's height, px.
};

/// The accessories by accessory number 0..31 ("a_tamrix" first), then the no-accessory picture.
struct AccessoryTextures {
  static constexpr int kCount = 32;
  std::array<AccessoryRecord, kCount> accessory_os{};
  GameTextureContainer* a_none_t = nullptr;  ///< Registered last; never made into an image.
};

/// Every texture of the world block and the tables that go with them.
struct WorldTextures {
  BorderTextures border;
  FaceTextures face;
  SkinStyleTables styles;
  SegmentTables segments;
  AntennaTextures antenna;
  AccessoryTextures accessories;
};

/// One food colour: its tints and its food and prey textures with their sizes, px.
struct PerColor {
  std::uint32_t cs = 0;                   ///< The colour, 0xRRGGBB.
  std::uint32_t bcs = 0;                  ///< Its bright variant.
  GameTextureContainer* img_t = nullptr;  ///< The glowing food, drawn additively.
  double fw = 70, fh = 70, fw2 = 35, fh2 = 35;
  GameTextureContainer* cimg_t = nullptr;  ///< The small core of low quality.
  double cfw = 70, cfh = 70, cfw2 = 35, cfh2 = 35;
  std::vector<GameTextureContainer*> pr_textures;  ///< The one prey texture.
  std::vector<double> pr_fws, pr_fhs, pr_fw2s, pr_fh2s;
};

/// The food backing and the ten food colours.
struct FoodTextures {
  static constexpr int kColourCount = 10;
  GameTextureContainer* foimg_t = nullptr;  ///< Dark backing under every food.
  std::vector<PerColor> per_color_imgs;
};

/// The number of palette colours.
inline constexpr int kPaletteSize = skins::kPaletteSize;
/// Palette colour `colour` (0..41) as 0xRRGGBB.
[[nodiscard]] std::uint32_t paletteColour(int colour);

/// Registers the world border, eyes, skin styles, segment frames, boost glow, emblems,
/// antenna and accessories in their fixed order on the world sheet. `trace` hears the plain
/// colours that could be drawn brighter.
WorldTextures registerWorldTextures(TextureSheets& sheets, const Library& library,
                                    platform::Trace& trace);

/// Registers the food backing and the food and prey textures of the ten food colours.
FoodTextures registerFoodTextures(TextureSheets& sheets);

}  // namespace atlas
