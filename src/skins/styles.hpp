#pragma once

#include <array>

namespace skins {

inline constexpr int kStyleCount = 6;   ///< nsk_count: styles 0 and 1 plain, 2 to 5 patterned.
inline constexpr int kMaxSkinType = 5;  ///< max_supported_skin_type.

/// What one skin style brings to a custom-skin entry.
struct SkinStyle {
  double lm;             ///< nsk_lms: spacing multiplier.
  int min2c;             ///< nsk_min2c: floor of the two strongest channels.
  double default_shine;  ///< nsk_default_shine_a: shine when no shine record was read.
  double min_shine;      ///< nsk_min_shine_a.
  double max_shine;      ///< nsk_max_shine_a.
  bool own_shadow;       ///< Has a shadow image of its own.
};

inline constexpr std::array<SkinStyle, kStyleCount> kStyles = {{
    {1, 255, 0, 0, 0, false},
    {1, 255, 0, 0, 0, false},
    {2, 128, 0.8, 0.65, 1, true},
    {2.3, 128, 0.8, 0.65, 1, true},
    {2.3, 128, 0.7, 0.65, 1, true},
    {2.3, 128, 0.55, 0.65, 1, true},
}};

/// nsk_is_valid_type: type 1 allows styles 0 and 1, types 2..5 only their own style.
[[nodiscard]] constexpr bool styleAllowed(int type, int style) {
  return type == 1 ? (style == 0 || style == 1) : style == type;
}
/// nsk_first_valid_type: the style that replaces one the type does not allow.
[[nodiscard]] constexpr int firstAllowedStyle(int type) { return type == 1 ? 0 : type; }

}  // namespace skins
