#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gaim/pool.hpp"
#include "gaim/records.hpp"
#include "skins/palette.hpp"

namespace skins {

/// The colour a custom skin's first accepted record gives the snake's lead colour.
struct LeadColour {
  bool from_palette = false;  ///< A stripe: palette colour `palette_index`.
  int palette_index = 0;
  Rgb colour;  ///< A style record: its colour after the style floor.
};

/// What reading custom-skin bytes yields.
struct CustomSkin {
  gaim::SkinPattern entries;       ///< Possibly empty.
  int type = 1;                    ///< The skin type, 1 when none was read.
  std::optional<LeadColour> lead;  ///< From the first accepted record.
  bool opaque_eyes = false;        ///< A type record named type 3.
};

/// Reads custom-skin bytes; a fault ends reading and keeps what was decoded before it. Stripe
/// colours must be allowed in `allowed`; entries come from `pool` or are made new.
[[nodiscard]] CustomSkin readCustomSkin(std::span<const std::uint8_t> bytes,
                                        const std::bitset<256>& allowed,
                                        gaim::Deadpool<gaim::SkinSegmentData>& pool);

/// One segment of the skin builder.
struct BuildSegment {
  int kind = 1;    ///< 1 a palette colour, 2 a style with its own colour.
  int colour = 0;  ///< Palette index (kind 1).
  int style = 0;   ///< Style (kind 2).
  Rgb rgb;         ///< Style colour (kind 2).
};

/// getBuildSkinData: writes the builder's segments and type; `preview` appends the placeholder.
[[nodiscard]] std::vector<std::uint8_t> writeCustomSkin(std::span<const BuildSegment> segments,
                                                        int type, bool preview);

/// The stored form of older versions ("custom_skin") in today's form ("custom_skin2").
[[nodiscard]] std::vector<std::uint8_t> convertOldCustomSkin(std::span<const std::uint8_t> old);

}  // namespace skins
