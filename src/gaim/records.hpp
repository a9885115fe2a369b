#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gaim/point_rings.hpp"
#include "gaim/ring.hpp"

namespace gaim {

struct Snake;

/// The emblem at the tip of an antenna; the renderer owns the picture of each.
enum class Emblem : std::uint8_t {
  kNone,
  kAc,
  kCd,
  kTuvo,
  kZorb,
  kPlay,
  kLeaf,
  kSwiss,
  kMoldova,
  kViet,
  kArgentina,
  kGrelby,
  kBonk,
  kHablen,
};

/// One entry of a skin pattern, drawn on body segment k counted from the head.
struct SkinSegmentData {
  int t = 1;                   ///< Kind: 1 a palette colour, 2 a skin style with its own colour.
  int v = 0;                   ///< Palette index (kind 1) or style number (kind 2).
  int rr = 0, gg = 0, bb = 0;  ///< Style colour, 0..255 (kind 2).
  std::uint32_t c = 0;         ///< Style colour packed 0xRRGGBB (kind 2).
  std::uint32_t bc = 0;        ///< Boost-glow tint 0xRRGGBB (kind 2).
  double shine_a = 0;          ///< Shine alpha; 0 none.
  int shine_rr = 0, shine_gg = 0, shine_bb = 0;  ///< Shine tint channels (when shine_a > 0).
  std::uint32_t shine_c = 0;                     ///< Shine tint packed.
  double lm = 1;                                 ///< Length multiplier of the segment spacing.
  bool csh = false;                              ///< The style has a shadow image of its own.
};

using SkinPattern = std::vector<std::shared_ptr<SkinSegmentData>>;

/// One body point of a snake.
struct SnakePoint {
  double xx = 0, yy = 0;    ///< Position, world units.
  double ltn = 1;           ///< Gap to the older point, in units of the snake's msl.
  double smu = 1;           ///< Drawing-density multiplier of the stretch ending here.
  bool dying = false;       ///< Fading out at the tail.
  double da = 0;            ///< Tail fade 0..1.
  int iang = 0;             ///< Direction from the older point, 16-bit wire angle.
  int taq = 0;              ///< The same direction in 252 steps.
  double ebx = 0, eby = 0;  ///< Step from the older point (the renderer's).
  /// Point rings (fxs, fys, fltns, fsmus with fpos, ftg): corrections of x, y, ltn and smu.
  PointRings rings;

  [[nodiscard]] double fx() const { return rings.current[0]; }
  [[nodiscard]] double fy() const { return rings.current[1]; }
  [[nodiscard]] double fltn() const { return rings.current[2]; }
  [[nodiscard]] double fsmu() const { return rings.current[3]; }

  /// How many points ahead of itself a walk over a body asks for them.
  static constexpr int kFetchAhead = 4;

  /// Asks the cache for the fields and the rings, ahead of a walk over the body: each point is
  /// a record of its own, far from its neighbours, and a walk would otherwise wait for each in
  /// turn.
  void fetch() const {
    __builtin_prefetch(&xx);
    __builtin_prefetch(&rings.current);
    __builtin_prefetch(reinterpret_cast<const char*>(&rings.current) + 64);
  }
};

/// One drawn body segment; the renderer makes and keeps them.
struct Segment {
  double ang = 0;                        ///< Segment angle, radians.
  double x = 0, y = 0;                   ///< Position, world units.
  double ox = 0, oy = 0;                 ///< Position before the spacing pass.
  double d = 0;                          ///< Distance to the previous segment.
  double lm = 1;                         ///< Length multiplier of its pattern entry.
  std::shared_ptr<SkinSegmentData> ssd;  ///< Its pattern entry.
  int iiv = 0;  ///< 0 not drawn, 1 the alternate of a double-density skin, 2 drawn.
};

/// One food particle.
struct Food {
  int id = 0;                     ///< Sector and offset online; 0 offline.
  double xx = 0, yy = 0;          ///< Position, world units.
  double rx = 0, ry = 0;          ///< Drawn position.
  int sx = 0, sy = 0;             ///< Sector.
  int cv = 0;                     ///< Colour index 0..9.
  double server_rad = 0;          ///< Radius it was made with.
  double sz = 0;                  ///< Drawn size.
  double rad = 0, lrrad = 0;      ///< Drawn radius factor, and its value when eating began.
  double fr = 0, rsp = 1;         ///< Fade-in 0..1 (also the alpha), and its rate.
  double gfr = 0, gr = 0;         ///< Wiggle phase and its rate per tick.
  double wsp = 0;                 ///< Angular factor of the wiggle.
  bool eaten = false;             ///< Gliding into its eater.
  std::weak_ptr<Snake> eaten_by;  ///< Its eater; expires or is cleared when the eater goes.
  double eaten_fr = 0;            ///< The eaten glide 0..1.
};

/// One moving prey.
struct Prey {
  int id = 0;                ///< Server id.
  double xx = 0, yy = 0;     ///< Position, world units.
  Ring<kEez, 2> ring;        ///< Prey ring (fxs, fys, fpos, ftg; current fx, fy).
  double ang = 0, wang = 0;  ///< Heading and wanted heading, radians.
  int dir = 0;               ///< Turn direction: 0 none, 1 smaller angles, 2 larger.
  double sp = 0;             ///< Speed, world units per 4 ticks.
  double sz = 0;             ///< Size.
  int cv = 0, cv2 = 0;       ///< Colour index 0..9, and prey image index.
  double rad = 0, fr = 0;    ///< Drawn scale, fade-in 0..1.
  bool eaten = false;
  std::weak_ptr<Snake> eaten_by;
  double eaten_fr = 0;

  [[nodiscard]] double fx() const { return ring.current[0]; }
  [[nodiscard]] double fy() const { return ring.current[1]; }
};

/// The last full description of a snake id.
struct PrevSnakeData {
  int cv = 0;                             ///< Skin number.
  std::string nick;                       ///< Name.
  double accessory = -1;                  ///< Accessory, -1 none.
  std::vector<std::uint8_t> custom_skin;  ///< Custom-skin bytes, possibly empty.
};

/// One snake: the own one, another player's, an offline bot or a skin-screen sample.
struct Snake {
  static constexpr int kGoneId = -1234;  ///< The id of a snake that died or left.
  static constexpr int kAntennaSlots = 32;

  // Identity.
  int id = 0;
  std::string nick;
  double accessory = -1;  ///< Accessory number, -1 none.

  // Head and motion.
  double xx = 0, yy = 0;       ///< Head, world units.
  double ang = 0;              ///< Heading, radians.
  double wang = 0;             ///< Wanted heading, radians.
  int dir = 0;                 ///< 0 heading takes wang at once, 1 turning down, 2 turning up.
  double eang = 0;             ///< Look direction of the pupils, radians.
  double sp = 2;               ///< Speed, world units per 4 ticks.
  double spang = 1;            ///< Turn factor from speed, min(1, sp/spangdv).
  double scang = 1;            ///< Turn factor from size.
  double normal_speed = 0;     ///< Speed without boost.
  double msl = 42;             ///< Spacing of body points, world units.
  Ring<kEez, 2> head_ring;     ///< fxs, fys, fpos, ftg; drawn head = (xx + fx, yy + fy).
  Ring<kAfc, 1> heading_ring;  ///< fas, fapos, fatg; drawn heading = ang + fa.

  // Body and length.
  std::vector<std::shared_ptr<SnakePoint>> pts;  ///< Tail first; dying ones at the tail end.
  int sct = 0;                                   ///< Body-part count: the points not dying.
  int rsc = 0;                                   ///< Extra parts in the own shown length.
  double fam = 0;                                ///< Fullness 0..1 toward the next part.
  double tl = 0;                                 ///< Length in parts, sct + min(1, fam).
  double cfl = 0;                                ///< Drawn length in point gaps.
  Ring<kEez, 1> length_ring;                     ///< fls, flpos, fltg; current fl.
  double sc = 1;                                 ///< Scale.
  double sc13 = 1;                               ///< sc to the power 1.3.
  double lsz = 29;                               ///< Body width, 29 sc.
  double bsep = 0;                               ///< Base spacing of drawn segments.
  double wsep = 0;                               ///< Wanted segment spacing.
  double sep = 0;                                ///< Drawn segment spacing.

  // Shown speed.
  double tsp = 0;  ///< Shown speed, following sp.
  double ssp = 0;  ///< Speed without boost, for the boost look.
  double fsp = 0;  ///< ssp + 0.1; the boost look shows above it.
  double msp = 0;  ///< Full boost speed.
  double sfr = 0;  ///< Phase of the boost shimmer.

  // Eyes.
  double ehang = 0, wehang = 0;  ///< Drawn eye heading and its target, radians.
  int edir = 0;                  ///< Turn direction of the eye heading.
  double rex = 0, rey = 0;       ///< Pupil offset.
  double pma = 2.3;              ///< Largest pupil offset.
  double er = 6;                 ///< Eye-white radius.
  std::uint32_t ec = 0xFFFFFF;   ///< Eye-white colour.
  double eca = 0.75;             ///< Eye-white alpha factor.
  double eo = 0;                 ///< Width of a dark rim under each eye; 0 none.
  double ed = 6, esp = 6;        ///< Eye distance ahead and to each side.
  double pr = 3.5;               ///< Pupil radius.
  std::uint32_t ppc = 0x000000;  ///< Pupil colour.
  double ppa = 1;                ///< Pupil alpha factor.
  bool one_eye = false;          ///< One big eye of its own pictures.
  int ebiw = 0, ebih = 0;        ///< Eyeball picture size (one eye).
  double ebisz = 0;              ///< Drawn eyeball size.
  int epiw = 0, epih = 0;        ///< Pupil picture size (one eye).
  double episz = 0;              ///< Drawn pupil size.
  bool eac = false;              ///< No plain eyes.
  bool jyt = false;              ///< Closed eyes and a mouth.
  bool slg = false;              ///< Eye stalks.
  double swell = 0;              ///< Swelling of the four segments nearest the head.

  // Look.
  int rcv = 0;                        ///< Skin number asked for.
  int cv = 0;                         ///< The first pattern entry's v.
  std::shared_ptr<SkinPattern> ssds;  ///< The pattern; segment i uses entry i mod rbl.
  bool static_ssds = false;           ///< The pattern is a shared preset.
  int rbl = 0;                        ///< Entries of the pattern.
  bool cusk = false;                  ///< Pattern from custom-skin bytes.
  int skin_type = 1;                  ///< Custom-skin type 1..5.
  int rr = 0, gg = 0, bb = 0;         ///< Body colour.
  std::uint32_t cs = 0;               ///< Death-shimmer colour.
  std::uint32_t csw = 0;              ///< Name colour.
  std::uint32_t arrow_color = 0;      ///< Arrow pointer colour.
  bool has_shadow = true;             ///< Segment shadows drawn.
  bool drez = false;                  ///< Double segment density.
  int fdhc = -1, fdtc = -1, fdl = 0;  ///< Head-fade colour, tail-fade colour, fade length.
  bool antenna = false;
  bool antenna_shown = false;  ///< The renderer has laid out the chain.
  int atpc = 0;                ///< Antenna points.
  std::array<double, kAntennaSlots> atx{}, aty{}, atvx{}, atvy{}, atax{}, atay{};
  std::uint32_t atc2 = 0;  ///< Antenna link tint.
  Emblem bulb = Emblem::kNone;
  double bsc = 0;             ///< Emblem scale.
  double blba = 0;            ///< Antenna and emblem alpha.
  double atba = 0;            ///< Emblem angle, radians.
  bool abrot = false;         ///< The emblem turns with the last link.
  std::vector<Segment> segs;  ///< The renderer's drawn segments.
  int sgc = 0;                ///< Drawn segments that exist.
  int lmsgp = -1;             ///< Last segment drawn last frame; -1 re-reads every entry.

  // Fades, view and score.
  bool iiv = false;      ///< In view (set by the renderer).
  bool dead = false;     ///< Dying: the death fade runs.
  double dead_amt = 0;   ///< Death fade 0..1.
  double alive_amt = 0;  ///< Appear fade 0..1.
  double na = 1;         ///< Alpha of the name.
  int fnfr = 0;          ///< Ticks counted for fading the own name.
  int kill_count = 0;
  bool kill_count_changed = true;

  // Offline game.
  bool accelerating = false;
  double acceleration_amount = 0;  ///< Boost ramp 0..1.
  double last_poop_tm = 0;         ///< Last boost cost, ms.
  double cowardice = 0;            ///< Threat radius of a bot, world units.
  bool violent = false;
  double stop_violence_after_tm = 0;  ///< ms.
  bool excited = false;
  double stop_excitement_after_tm = 0;       ///< ms.
  double change_target_after_mtm = 0;        ///< ms.
  double last_avoidance_dir_change_mtm = 0;  ///< ms.
  double avoidance_dir = 0;                  ///< Swerve side: 1 +0.26 rad, else -0.26 rad.
  std::weak_ptr<Food> target_food;
  bool collided = false;
  double ltipx = 0, ltipy = 0;  ///< Head tip at the last collision test.
  bool hlt = false;             ///< That tip is known.

  // Skin screen.
  double csy = 0, cssc = 0, csfr = 0;
  int csi = 0;

  [[nodiscard]] double fx() const { return head_ring.current[0]; }
  [[nodiscard]] double fy() const { return head_ring.current[1]; }
  [[nodiscard]] double fa() const { return heading_ring.current[0]; }
  [[nodiscard]] double fl() const { return length_ring.current[0]; }
};

}  // namespace gaim
