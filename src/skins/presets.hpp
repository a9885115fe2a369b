#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

#include "gaim/pool.hpp"
#include "gaim/records.hpp"

namespace skins {

inline constexpr int kSkinNumbers = 256;
inline constexpr int kMaxSkinCv = 65;       ///< max_skin_cv: the last preset pattern.
inline constexpr int kCustomSkinSlot = 66;  ///< max_skin_select_cv: the chooser's custom slot.

/// The head and tail fades of a skin number.
struct Fades {
  int head = -1;   ///< fdhc: palette colour faded in at the head, -1 none.
  int tail = -1;   ///< fdtc: at the tail, -1 none.
  int length = 0;  ///< fdl: fade length in segments.
};

/// The preset patterns of every skin number (ssds_pre, fdhc_pre, fdtc_pre, fdl_pre), built once.
/// The patterns are shared by every snake that wears them and never go back to the pool.
class PresetSkins {
 public:
  /// Takes every entry from `pool` (new ones when it is empty).
  explicit PresetSkins(gaim::Deadpool<gaim::SkinSegmentData>& pool);

  [[nodiscard]] const std::shared_ptr<gaim::SkinPattern>& pattern(int skin) const {
    return patterns_[skin & 255];
  }
  [[nodiscard]] const Fades& fades(int skin) const { return fades_[skin & 255]; }

 private:
  std::array<std::shared_ptr<gaim::SkinPattern>, kSkinNumbers> patterns_;
  std::array<Fades, kSkinNumbers> fades_;
};

/// Which palette colours a custom skin may use (alcsc): ralcsc normally, falcsc (which adds the
/// placeholder black) while the builder is open.
struct AllowedColours {
  AllowedColours();

  [[nodiscard]] const std::bitset<256>& inForce() const { return builder_open ? falcsc : ralcsc; }

  std::bitset<256> ralcsc;    ///< The builder's colours.
  std::bitset<256> falcsc;    ///< The same and the placeholder.
  bool builder_open = false;  ///< Puts falcsc in force.
};

}  // namespace skins
