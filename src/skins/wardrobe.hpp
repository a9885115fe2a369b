#pragma once

#include <cstdint>
#include <span>

#include "gaim/pool.hpp"
#include "gaim/records.hpp"
#include "skins/presets.hpp"
#include "zembo/random.hpp"

namespace skins {

/// Dresses snakes: owns the skin-entry pool, the preset patterns and the allowed custom colours,
/// and gives a snake its whole look with `setSkin`.
class Wardrobe {
 public:
  /// `ios_or_kindle` draws skin 42 as skin 2; `random` tints preset colours.
  Wardrobe(zembo::Random& random, bool ios_or_kindle);

  /// Gives the snake its pattern, colours, eyes, antenna and fades from skin number `skin`
  /// (0..255), or from `custom` when those bytes yield at least one entry. Call it after the
  /// head position is set: the antenna starts there.
  void setSkin(gaim::Snake& snake, int skin, std::span<const std::uint8_t> custom);

  gaim::Deadpool<gaim::SkinSegmentData> ssds_dp;  ///< Spare skin entries.
  PresetSkins presets;                            ///< Built from ssds_dp at start.
  AllowedColours alcsc;                           ///< Custom colours allowed.

 private:
  void applySpecials(gaim::Snake& snake, int skin) const;

  zembo::Random& random_;
  bool ios_or_kindle_;
};

}  // namespace skins
