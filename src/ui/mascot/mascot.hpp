#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atlas/mascot_textures.hpp"
#include "atlas/menu_textures.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "display/node.hpp"
#include "display/renderer.hpp"
#include "display/shape.hpp"
#include "input/participants.hpp"
#include "ui/mascot/bubbles.hpp"
#include "zembo/random.hpp"

namespace ui {

/// One of the 301 discs of the mascot's body, tail first.
struct BodyDisc {
  std::shared_ptr<display::Image> ii;
  double x = 0;    ///< Mascot units.
  double y = 0;    ///< Mascot units.
  double ang = 0;  ///< Phase angle of the sway, radians.
  double axx = 0;  ///< cos(ang + 0.4).
  double ayy = 0;  ///< sin(ang + 0.4).
  double bxx = 0;  ///< cos(ang + 1.1).
};

/// The mascot record `pj`: its body, its face parts and the state of its eyes. Eye 1 lies at
/// positive x, eye 2 at negative x.
struct MascotRecord {
  bool exists = false;  ///< Set once createPJ has built everything.
  double sb_a = -1;     ///< Starburst amount last applied; -1 so the first call applies it.
  double sb_ang = 0;    ///< Starburst turn, radians.
  atlas::MascotSizes sizes;
  double esc = 0.86;   ///< Eye scale.
  double msc = 0.435;  ///< Mouth scale.
  std::vector<BodyDisc> os;
  double e1ba = 0, e2ba = 0;               ///< Blink phase, 0..1; 1 open and at rest.
  int e1bo = 0, e2bo = 0;                  ///< Tap blink: 0 none, 1 running, -1 waiting to rejoin.
  double e1bu = 0.8, e2bu = 0.8;           ///< Where the lids meet, 0..1.
  double e1x = 0, e1y = 0;                 ///< Eye 1's centre, mascot units.
  double e2x = 0, e2y = 0;                 ///< Eye 2's centre, mascot units.
  std::shared_ptr<display::Image> e1, e2;  ///< Eye whites, drawn into the render texture.
  std::shared_ptr<display::Image> p1, p2;  ///< Pupils, drawn into the render texture.
  std::shared_ptr<display::Image> r1, r2;  ///< Glints.
  std::shared_ptr<display::Image> lr1, lr2;            ///< Soft reflections.
  std::shared_ptr<display::Image> et1, et2;            ///< Eye rims.
  std::shared_ptr<display::Image> l1, l2;              ///< Lower lids.
  std::shared_ptr<display::Image> ul1, ul2;            ///< Upper lids.
  std::shared_ptr<display::Image> m1;                  ///< Mouth.
  std::shared_ptr<display::Image> t1;                  ///< Tongue.
  std::shared_ptr<display::Shape> mm_mesh;             ///< The mouth's outline, masking the tongue.
  std::shared_ptr<display::Shape> em1_mesh, em2_mesh;  ///< Eye discs, masking glints.
  std::shared_ptr<display::Shape> lm1, lm2;            ///< Lower-lid shapes.
  std::shared_ptr<display::Shape> ulm1, ulm2;          ///< Upper-lid shapes.
};

/// One letter of the waving logo.
struct LogoGlyph {
  std::shared_ptr<display::Image> ii;     ///< The letter.
  std::shared_ptr<display::Image> sh_ii;  ///< Its shadow.
  double x = 0;                           ///< Design position.
  double y = 0;                           ///< Design position.
  double dfp = 0;  ///< Arc distance from the previous letter; 0 for the first.
  double tx = 0;   ///< Wave position, design units.
  double ty = 0;   ///< Wave position, design units.
  double ang = 0;  ///< Wave slope, radians.
};

/// Where the ten letters stand for one phase of the wave.
struct WaveLayout {
  std::array<double, 10> xs{}, ys{}, angs{};
};

/// The main menu's mascot PJ: a swaying snake of 301 discs with a blinking face, the waving
/// logo with its shine, a turning starburst and an adaptive drop shadow, all drawn into render
/// textures. Frame steps: stepLag (right after the elapsed time is measured), step (the mascot
/// clock, after the message lines), adjustStarburst (in the menu animations). Its eye test is
/// the touch pipeline's mascot part.
class Mascot : public input::MascotTouches {
 public:
  struct Textures {
    const atlas::MascotTextures& mascot;
    const atlas::LogoTextures& logo;
    const atlas::GameTextureContainer* starburst_t;
  };
  struct Links {
    const core::FrameClock& frame;
    const core::GameState& state;
    const core::Layout& screen;   ///< force_game_scale, mww2, mhh2.
    const double& lsttm;          ///< The last touch start, ms.
    bool masks_are_broken;        ///< The stencil-mask self-test failed.
    display::Renderer* renderer;  ///< Draws the render textures; null with no GPU.
    Textures textures;
    Bubbles& bubbles;
    zembo::Random& random;
  };
  explicit Mascot(const Links& links);

  /// Makes the ten logo glyph records; the main menu calls it once while it is built.
  void createLogo();
  /// createPJ: builds the layers, images, masks and discs once, into `layer` (the main menu's
  /// mascot layer) when one is given, and lays it out.
  void createPJ(const std::shared_ptr<display::Container>& layer = nullptr);
  /// adjustPJ: lays out the mascot for the current clocks, to be drawn by drawTargets.
  void adjustPJ();
  /// Draws the picture and the shine into their render textures when adjustPJ has changed them
  /// since; the frame's drawing calls it before the stage, so that several layouts between two
  /// drawn frames cost one render.
  void drawTargets();
  /// adjustStarburst: fades, shrinks and turns the starburst with the blend.
  void adjustStarburst();
  /// The layout's part: the mascot's scale and height for the screen, whose height is given in
  /// logical units, unrounded.
  void reposition(bool portrait, double screen_height, double pmaa, double pmsf);

  /// The lag pause and the doze check, before the elapsed time is clamped.
  void stepLag();
  /// The mascot clock: its rate, the body, blink and wave clocks, then a layout.
  void step();
  /// The eye test of a touch start that no control took, at (x, y) logical units from the
  /// screen's top-left corner.
  void start(double x, double y) override;

  /// Writes a development line ("pause_pj_1"); development builds send it to the debug lines.
  std::function<void(const std::string&)> on_debug_line = [](const std::string&) {};

  MascotRecord pj;
  std::shared_ptr<display::Container> pj_layer;  ///< Its own until createPJ is given the menu's.
  std::shared_ptr<display::Container> pj_sb_h;   ///< The starburst.
  std::vector<std::shared_ptr<display::Image>> pj_sb_iis;
  std::shared_ptr<display::Image> pj_rt_ii;      ///< The mascot's picture, with its shadow.
  std::shared_ptr<display::Image> lshine_rt_ii;  ///< The shine over the letters, added.
  std::shared_ptr<display::Container> pj_face_layer;
  std::shared_ptr<display::MeshBatch> pj_batch;       ///< Body, eye whites, pupils, logo.
  std::shared_ptr<display::MeshBatch> lshine_batch;   ///< Shine stripes.
  std::shared_ptr<display::MeshBatch> lshine2_batch;  ///< The letters again, erasing.
  std::shared_ptr<display::Image> lshine3_rt_ii;      ///< The letters' cut-out, erasing.
  std::shared_ptr<display::Quad> lshine_qbg;
  std::shared_ptr<display::Quad> lshine_clip;  ///< Holds the stripes to the letters' box.
  std::shared_ptr<display::Image> lshine_ii;
  display::Texture pj_rt, lshine_rt, lshine3_rt;  ///< Empty without a renderer.
  std::vector<LogoGlyph> lgls;
  std::vector<std::optional<WaveLayout>> wgos;  ///< The 419 wave layouts, made on first use.

  double pj_sc = 0.5;             ///< The mascot's scale: mascot units to half logical units.
  double pj_y = 0;                ///< Its height, logical units from the screen centre.
  double pjrr = 0;                ///< Animation rate, 0..1.
  double pjfr = 0;                ///< Body phase, turns.
  double pjebfr = 0;              ///< Common blink clock.
  double lwfr = 0;                ///< Logo wave clock, ticks, 0..419.
  int lwfrb = 0;                  ///< Its whole part.
  double lshine_x = 0;            ///< Shine offset, mascot units.
  bool pause_pj_1 = false;        ///< The lag pause was taken in this blend.
  bool pause_pj_2 = false;        ///< Dozing.
  bool just_unpaused_pj = false;  ///< The doze just ended.
  int pj_lag = 0;                 ///< Slow frames of the blends.
  double pj_sha = 1;              ///< Shadow alpha.
  int pj_gros = 0;                ///< Slow frames less fast frames on the idle menu.
  bool pj_sha_locked = false;     ///< The shadow's fate is decided.

  static constexpr int kDiscCount = 301;
  static constexpr int kWaveLayouts = 419;         ///< wgoc.
  static constexpr double kRestClock = 0.8 / 4.3;  ///< R: the blink clock of a dozing mascot.

 private:
  void buildStarburst();
  void buildFace();
  void placeBody();
  /// Steps b and c: the face parts around the head disc, and the bubble at the mouth.
  void placeFace(const BodyDisc& head);
  void stepBlinks();
  /// Lid closure of an eye from its blink phase: -1 open, 1 shut.
  [[nodiscard]] double lidClosure(double phase, double share) const;
  /// Steps f: the lid shapes for a closure (after its factor 1.01) and meeting point.
  void drawLids(display::Shape& upper, display::Shape& lower, bool shown, double closure,
                double meeting) const;
  void tintEye(int eye, double closure) const;
  void placeGlints();
  void placeLogo();
  void moveShine();
  /// The letters' box in the render textures' pixels.
  [[nodiscard]] display::Rect shineBox() const;
  void adjustShadow();
  void applyShadow();
  [[nodiscard]] std::shared_ptr<display::Image> faceImage(const atlas::GameTextureContainer* from,
                                                          double scale) const;
  [[nodiscard]] const WaveLayout& waveLayout(int index);

  Links links_;
  display::DropShadow shadow_;
  bool targets_stale_ = false;  ///< adjustPJ ran since the render textures were drawn.
};

}  // namespace ui
