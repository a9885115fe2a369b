/*
 * Turns a skin number, or custom-skin bytes, into the complete set of look fields on a snake.
 * setSkin first resets the look, then tries the custom bytes, and falls back to the shared preset
 * pattern and its specials when they yield no entries. Fades and the lead, arrow and name colours
 * are settled last, since they depend on which pattern won. The static_ssds flag records who owns
 * the pattern: shared presets must not be recycled, a snake's own entries may be.
 */
#include "skins/wardrobe.hpp"

#include <algorithm>
#include <cstdint>

#include "skins/custom_skin.hpp"
#include "skins/palette.hpp"

namespace skins {
namespace {

constexpr int kPlayBulbSkin = 42;  // Drawn as skin 2 on iOS and Kindle builds.
constexpr int kLeadLift = 10;      // Added to each channel of a custom lead colour.
constexpr int kPresetTintRange = 20;

// An antenna skin's settings. points must fit the snake's antenna arrays, which applySpecials
// fills up to that count.
struct AntennaSpecial {
  int skin;
  int points;
  std::uint32_t tint;
  gaim::Emblem emblem;
  double scale;
  double alpha;
  bool turns;
};

constexpr AntennaSpecial kAntennas[] = {
    {24, 9, 0x64C8E7, gaim::Emblem::kAc, 0.25, 0.75, false},
    {25, 9, 0x5630D7, gaim::Emblem::kCd, 0.34, 1, true},
    {37, 9, 0xFF6813, gaim::Emblem::kTuvo, 0.45, 1, true},
    {39, 9, 0x44D4FF, gaim::Emblem::kZorb, 0.25, 1, true},
    {42, 9, 0x80D0D0, gaim::Emblem::kPlay, 0.36, 1, true},
    {45, 9, 0xFF4040, gaim::Emblem::kLeaf, 0.33, 1, true},
    {46, 9, 0xFF4040, gaim::Emblem::kSwiss, 0.285, 1, true},
    {47, 9, 0x6060FF, gaim::Emblem::kMoldova, 0.33, 1, true},
    {48, 9, 0xFF4040, gaim::Emblem::kViet, 0.3, 1, true},
    {49, 11, 0x84DCFF, gaim::Emblem::kArgentina, 0.33, 1, true},
    {59, 11, 0xFFE040, gaim::Emblem::kGrelby, 0.33, 1, true},
    {62, 9, 0xFFC20F, gaim::Emblem::kBonk, 0.25, 1, true},
    {65, 11, 0xFFFFFF, gaim::Emblem::kHablen, 0.33, 1, true},
};

// A snake can be dressed more than once, so the look starts from these values each time. Clearing
// cusk matters most: setSkin tests it later to decide whether the preset pattern is still needed.
void setDefaultLook(gaim::Snake& s) {
  s.has_shadow = true;
  s.ed = 6;
  s.esp = 6;
  s.er = 6;
  s.eo = 0;
  s.ec = 0xFFFFFF;
  s.eca = 0.75;
  s.pr = 3.5;
  s.ppc = 0x000000;
  s.ppa = 1;
  s.pma = 2.3;
  s.antenna = false;
  s.one_eye = false;
  s.swell = 0;
  s.drez = false;
  s.eac = false;
  s.jyt = false;
  s.slg = false;
  s.cusk = false;
  s.skin_type = 1;
}

}  // namespace

// Members are initialised in the order of their declaration, so ssds_dp must stay declared before
// presets, which draws entries from it.
Wardrobe::Wardrobe(zembo::Random& random, bool ios_or_kindle)
    : presets(ssds_dp), random_(random), ios_or_kindle_(ios_or_kindle) {}

// Expects setDefaultLook to have run, as it writes only what differs. An antenna skin returns
// before the switch, so a number listed in both places would never reach its case.
void Wardrobe::applySpecials(gaim::Snake& s, int skin) const {
  for (const auto& special : kAntennas) {
    if (special.skin != skin) continue;
    s.antenna = true;
    s.atba = 0;
    s.atpc = special.points;
    // The points start together at the head and at rest; the position must be set beforehand, or
    // the antenna begins elsewhere.
    for (int i = 0; i < s.atpc; ++i) {
      s.atx[i] = s.xx;
      s.aty[i] = s.yy;
      s.atvx[i] = s.atvy[i] = s.atax[i] = s.atay[i] = 0;
    }
    s.atc2 = special.tint;
    s.bulb = special.emblem;
    s.bsc = special.scale;
    s.blba = special.alpha;
    s.abrot = special.turns;
    if (skin == 25) s.ec = 0xFF5609;
    // Skin 24 keeps the default eye opacity of 0.75.
    if (skin != 24) s.eca = 1;
    return;
  }
  switch (skin) {
    case 27:
      s.one_eye = true;
      s.ebiw = s.ebih = 64;
      s.ebisz = 29;
      s.epiw = s.epih = 48;
      s.episz = 14;
      s.pma = 4;
      s.swell = 0.06;
      break;
    case 40:
      s.eac = true;
      s.jyt = true;
      break;
    case 41:
      s.slg = true;
      s.ed = 34;
      s.esp = 14;
      s.er = 8;
      s.eo = 3;
      s.pr = 4.5;
      s.pma = 3;
      s.eca = 1;
      break;
    case 44: s.ec = 0xB4B4B4; break;
    case 60: s.drez = true; break;
    case 63:
      s.ec = 0x000000;
      s.eca = 1;
      s.ppc = 0xCCCCCC;
      s.pr = 2.5;
      break;
    case 64:
      s.ec = 0xFFFF80;
      s.eca = 1;
      break;
    default: break;
  }
}

void Wardrobe::setSkin(gaim::Snake& s, int skin, std::span<const std::uint8_t> custom) {
  skin &= 255;
  s.rcv = s.cv = skin;
  s.lmsgp = -1;
  // Comes after rcv is stored, so rcv still says 42 while pattern, specials and fades are those of
  // skin 2.
  if (skin == kPlayBulbSkin && ios_or_kindle_) skin = 2;
  setDefaultLook(s);

  bool lead_fixed = false;
  if (!custom.empty()) {
    CustomSkin read = readCustomSkin(custom, alcsc.inForce(), ssds_dp);
    if (read.opaque_eyes) s.eca = 1;
    // Handled apart from the entries: a lead without entries still fixes the colours, though the
    // pattern is then the preset one.
    if (read.lead) {
      lead_fixed = true;
      Rgb lead = read.lead->colour;
      if (read.lead->from_palette) {
        s.arrow_color = paletteArrowColour(read.lead->palette_index);
        lead = paletteColour(read.lead->palette_index);
      } else {
        s.arrow_color = arrowColour(lead);
      }
      // Palette colour 7, (255, 64, 64), becomes (255, 74, 74); the arrow colour above uses it
      // without the lift.
      s.rr = std::min(255, lead.r + kLeadLift);
      s.gg = std::min(255, lead.g + kLeadLift);
      s.bb = std::min(255, lead.b + kLeadLift);
    }
    if (!read.entries.empty()) {
      // Only the snake's own entries go back to the pool. Recycling a shared preset's would empty
      // the pattern for every other snake wearing it.
      if (s.ssds && !s.static_ssds) {
        for (auto& entry : *s.ssds) ssds_dp.add(std::move(entry));
      }
      s.ssds = std::make_shared<gaim::SkinPattern>(std::move(read.entries));
      s.static_ssds = false;
      s.rbl = static_cast<int>(s.ssds->size());
      s.cusk = true;
      s.cv = s.ssds->front()->v;
      s.skin_type = read.type;
    }
  }

  // setDefaultLook leaves the antenna's point count alone, so it is cleared here for custom skins
  // and for presets without an antenna.
  s.atpc = 0;
  if (!s.cusk) {
    applySpecials(s, skin);
    s.ssds = presets.pattern(skin);
    s.static_ssds = true;
    s.rbl = static_cast<int>(s.ssds->size());
    s.cv = s.ssds->front()->v;
  }

  // Taken from the skin number even when custom bytes supplied the pattern.
  const Fades& fades = presets.fades(skin);
  s.fdhc = fades.head;
  s.fdtc = fades.tail;
  s.fdl = fades.length;

  // Without a fixed lead, three random draws vary the body colour between snakes of one skin; the
  // arrow keeps the plain palette colour.
  if (!lead_fixed) {
    s.arrow_color = paletteArrowColour(s.cv);
    const Rgb base = paletteColour(s.cv);
    s.rr = std::min(255, base.r + random_.below(kPresetTintRange));
    s.gg = std::min(255, base.g + random_.below(kPresetTintRange));
    s.bb = std::min(255, base.b + random_.below(kPresetTintRange));
  }
  const Rgb body{s.rr, s.gg, s.bb};
  s.cs = body.packed();
  s.csw = nameColour(body);
}

}  // namespace skins
