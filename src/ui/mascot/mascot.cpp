/*
 * Animates the menu's mascot, a chain of discs with a blinking face, together with the waving logo
 * and the starburst behind them. createPJ builds the parts once; step, start and reposition do
 * nothing before that. step advances the clocks for sway, blinking and logo wave, then adjustPJ
 * poses the parts, refills the mesh batches and marks the off-screen textures stale, and
 * drawTargets renders those batches later. Lids, mouth and glints stay live images in
 * pj_face_layer over that picture, so both must share one placement. Taps enter through start,
 * which begins a blink and asks the bubbles for a line.
 */
#include "ui/mascot/mascot.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "display/factories.hpp"
#include "ui/button.hpp"
#include "zembo/to_int.hpp"

namespace ui {

namespace {

constexpr double kPi = std::numbers::pi;

// Design units become mascot units by pjrtsc; the logo is set larger by lglsc.
constexpr double kPjrtsc = 0.75;
constexpr double kLglsc = 1.35;
constexpr double kLogoPlace = kLglsc * kPjrtsc;         // 1.0125.
constexpr double kLogoScale = 0.25 * kLglsc * kPjrtsc;  // 0.253125: texture px to mascot units.

// The render textures: mascot units are drawn at twice their size about the centre.
constexpr int kRenderSize = 1024;  // pj_rt_sz, px.
constexpr double kRenderCentre = 512;
constexpr double kRenderScale = 2;

// The drop shadow of the mascot's picture.
constexpr double kShadowDistance = 16;
constexpr double kShadowAngle = 0.27 * kPi;
constexpr std::uint32_t kShadowColour = 0x300060;
constexpr double kShadowBlur = 16;

// The starburst behind the mascot.
constexpr int kRayCount = 11;
constexpr double kStarburstSize = 1400;  // pj_sb_sz: the burst's size on the menu, logical units.
constexpr double kStarburstAlpha = 0.15;
constexpr double kStarburstTurnPerTick = 0.001;  // Radians.
constexpr double kStarburstDrop = 14;            // Below the mascot's height, logical units.

// The body: an S-wave along a vertical axis of design units from -340 to 340.
constexpr double kAxisHalf = 340;
constexpr double kSwayWidth = 400;
constexpr double kBodyShrink = 0.375;  // 0.5 x pjrtsc.

// The face, in design units times c around the head disc.
constexpr double kEyeSpread = 0.6;  // Radians either side of the face angle.
constexpr double kEyeReachX = 72;
constexpr double kEyeReachY = 60;
constexpr double kEyeLift = 38;
constexpr double kEyeScale = 0.645;  // esc x pjrtsc.
constexpr double kRimScale = 1.01;
constexpr double kPupilScale = 0.32625;  // msc x pjrtsc.
constexpr double kGlintScale = 0.6525;
constexpr double kReflectionAlpha = 0.44;
constexpr std::uint32_t kEyeOneLidTint = 0xF8D8B4;
constexpr double kEyeMaskRadius = 44;
constexpr double kTapReach = 52;  // Mascot units around an eye centre.
constexpr double kMeetingPoint = 0.8;
constexpr double kDozeMeetingPoint = 0.93;

// Clocks, per tick.
constexpr double kBlinkUnits = 4.3;      // The common clock times this: one blink in four.
constexpr double kTapBlinkRate = 0.015;  // About 67 ticks.
constexpr double kClockRate = 0.0017;    // Body and blink clocks at full rate.
constexpr double kDozeClockRate = 0.00017;
constexpr double kWakeRate = 0.01;
constexpr double kDozeRate = 0.002;
constexpr double kDozeAfter = 240000;  // ms without a touch start.
constexpr double kLagTicks = 8.4;      // A frame over 67.2 ms.
constexpr double kShineSpeed = 1.1;    // Mascot units per tick.

// The logo's ten letters between these design positions.
constexpr double kLogoLeft = -156;
constexpr double kLogoRight = 153;
constexpr double kLogoY = -24;
constexpr double kLogoPivotRise = 104;    // Texture px above the letter's bottom edge.
constexpr double kShadowPivotRise = 161;  // Texture px above the shadow's bottom edge.
constexpr double kWaveHeight = 20;
constexpr double kWaveLength = 60;
constexpr double kWaveStep = 0.1;

// The adaptive shadow.
constexpr double kSlowFrame = 33;  // ms.
constexpr double kFastFrame = 30;  // ms.
constexpr int kShadowVerdict = 10;

// A null container gives a default texture, so each part is still created and the posing code need
// not test for it.
display::Texture textureOf(const atlas::GameTextureContainer* container) {
  return container != nullptr ? container->texture : display::Texture{};
}

/// A cubic curve laid as short edges, from where the outline stands at `from`.
void cubicTo(display::Shape& shape, display::Point from, display::Point c1, display::Point c2,
             display::Point to) {
  constexpr int kSegments = 12;
  for (int i = 1; i <= kSegments; ++i) {
    const double t = static_cast<double>(i) / kSegments;
    const double s = 1 - t;
    shape.lineTo(
        s * s * s * from.x + 3 * s * s * t * c1.x + 3 * s * t * t * c2.x + t * t * t * to.x,
        s * s * s * from.y + 3 * s * s * t * c1.y + 3 * s * t * t * c2.y + t * t * t * to.y);
  }
}

/// The open mouth in its 66-pixel box: a wide bowl, flat on top.
void drawMouthOutline(display::Shape& shape, double box) {
  const double k = box / 66;  // The outline's points are set in a 66-pixel box.
  shape.beginFill(0x000000);
  shape.moveTo(65 * k, 5 * k);
  shape.curveTo(65 * k, 51.48 * k, 33 * k, 51.48 * k);
  shape.curveTo(1 * k, 51.48 * k, 1 * k, 5 * k);
  shape.curveTo(33 * k, -4 * k, 65 * k, 5 * k);
  shape.endFill();
}

// A 48-sided polygon stands in for the circle; at radius 44 its edges fall short of the true
// circle by less than 0.1 unit.
void drawDisc(display::Shape& shape, double radius) {
  constexpr int kCorners = 48;
  shape.beginFill(0x000000);
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 2 * kPi * i / kCorners;
    if (i == 0) {
      shape.moveTo(radius * std::cos(angle), radius * std::sin(angle));
    } else {
      shape.lineTo(radius * std::cos(angle), radius * std::sin(angle));
    }
  }
  shape.endFill();
}

/// 255 moved toward `target` by `share`, channel by channel.
std::uint32_t towardWhite(int red, int green, int blue, double share) {
  auto channel = [share](int target) {
    // Share 0 gives white and 1 gives the target: 240 at 0.5 is 255 + floor(-7.5) = 247. The floor
    // also covers a share just below 0, which the enlarged lid closure can produce: for target 160
    // at -0.0045 the product is +0.43 and floors to 0, so the channel stays at 255 and does not
    // spill into its neighbour.
    return static_cast<std::uint32_t>(255 + zembo::toInt(std::floor((target - 255) * share)));
  };
  return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

void placeAt(display::Node& node, double x, double y, double scale) {
  node.x = x;
  node.y = y;
  node.scale_x = scale;
  node.scale_y = scale;
}

}  // namespace

Mascot::Mascot(const Links& links)
    : pj_layer(display::newSprite()),
      links_(links),
      shadow_{.offset_x = kShadowDistance * std::cos(kShadowAngle),
              .offset_y = kShadowDistance * std::sin(kShadowAngle),
              .blur = kShadowBlur,
              .color = kShadowColour,
              .alpha = 1} {
  // One empty slot for each wave position; waveLayout fills a slot the first time it is asked for.
  wgos.resize(kWaveLayouts);
}

void Mascot::createLogo() {
  if (!lgls.empty()) return;
  const atlas::LogoTextures& logo = links_.textures.logo;
  constexpr int kCount = atlas::LogoTextures::kGlyphCount;
  // The letters set as one word: each centre half a letter on from the last, in the letters'
  // own widths, then stretched to the logo's span.
  std::array<double, kCount> centres{};
  for (int k = 1; k < kCount; ++k) {
    const double before = textureOf(logo.logo_ts[k - 1]).width();
    const double now = textureOf(logo.logo_ts[k]).width();
    // The minimum step of 1 keeps the centres rising even for textures of zero width, so the
    // division by span below stays defined.
    centres[k] = centres[k - 1] + std::max(1.0, (before + now) / 2);
  }
  const double span = centres[kCount - 1];
  for (int k = 0; k < kCount; ++k) {
    LogoGlyph glyph;
    glyph.ii = display::newImage(textureOf(logo.logo_ts[k]));
    glyph.ii->pivot_x = glyph.ii->texture.width() / 2;
    glyph.ii->pivot_y = glyph.ii->texture.height() - kLogoPivotRise;
    glyph.sh_ii = display::newImage(textureOf(logo.logo_sh_ts[k]));
    glyph.sh_ii->pivot_x = glyph.sh_ii->texture.width() / 2;
    glyph.sh_ii->pivot_y = glyph.sh_ii->texture.height() - kShadowPivotRise;
    // Maps the first centre to -156 and the last to 153; a letter a third of the way along lands
    // at -156 + 309 / 3 = -53.
    glyph.x = kLogoLeft + (kLogoRight - kLogoLeft) * centres[k] / span;
    glyph.y = kLogoY;
    if (k > 0) {
      const LogoGlyph& previous = lgls.back();
      // The distance to the letter before, which waveLayout later measures along the curve so that
      // the spacing holds while the word waves.
      glyph.dfp = 1 + std::hypot(glyph.x - previous.x, glyph.y - previous.y);
    }
    lgls.push_back(glyph);
  }
}

// Builds once; a second call returns at the exists test. The order of the addChild calls is the
// drawing order: starburst, picture, added shine, live face. The letters must exist before the
// closing adjustPJ, because waveLayout keeps the layouts it computes from them.
void Mascot::createPJ(const std::shared_ptr<display::Container>& layer) {
  if (pj.exists) return;
  if (layer) pj_layer = layer;
  createLogo();
  buildStarburst();

  if (links_.renderer != nullptr) {
    // A target that cannot be made becomes a default texture, and without a renderer drawTargets
    // returns before drawing, so the rest of the setup runs either way.
    pj_rt = display::Texture::renderTarget(kRenderSize, kRenderSize).value_or(display::Texture{});
    lshine_rt =
        display::Texture::renderTarget(kRenderSize, kRenderSize).value_or(display::Texture{});
    lshine3_rt =
        display::Texture::renderTarget(kRenderSize, kRenderSize).value_or(display::Texture{});
  }
  pj_rt_ii = display::newImage(pj_rt);
  // The picture holds each mascot unit as two pixels about pixel 512, so this pivot and a scale of
  // 0.5 bring it back to one unit about the layer's origin.
  pj_rt_ii->pivot_x = pj_rt_ii->pivot_y = kRenderCentre;
  pj_rt_ii->scale_x = pj_rt_ii->scale_y = 0.5;
  applyShadow();
  pj_layer->addChild(pj_rt_ii);
  lshine_rt_ii = display::newImage(lshine_rt);
  lshine_rt_ii->pivot_x = lshine_rt_ii->pivot_y = kRenderCentre;
  lshine_rt_ii->scale_x = lshine_rt_ii->scale_y = 0.5;
  lshine_rt_ii->blend = display::BlendMode::kAdd;
  pj_layer->addChild(lshine_rt_ii);
  pj_face_layer = display::newSprite();
  pj_layer->addChild(pj_face_layer);

  pj_batch = display::newMeshBatch();
  lshine_batch = display::newMeshBatch();
  lshine2_batch = display::newMeshBatch();
  lshine2_batch->blend = display::BlendMode::kErase;
  for (display::MeshBatch* batch : {pj_batch.get(), lshine_batch.get(), lshine2_batch.get()}) {
    // Local 0 falls on pixel 512 and local 256 on pixel 1024, so whatever lies beyond 256 units
    // from the centre is cut off by the target.
    placeAt(*batch, kRenderCentre, kRenderCentre, kRenderScale);
  }
  lshine3_rt_ii = display::newImage(lshine3_rt);
  lshine3_rt_ii->blend = display::BlendMode::kErase;
  if (!links_.masks_are_broken) {
    // Starts empty; drawTargets sizes it to the letters' box before each render.
    lshine_clip = std::make_shared<display::Quad>(0, 0, 0x000000);
    lshine_batch->setMask(lshine_clip);
  }
  // Two pixels larger than the target on each side, so the sheet covers it fully when there is no
  // clip. With a clip, drawTargets shrinks it to the letters' box.
  lshine_qbg = std::make_shared<display::Quad>(kRenderSize + 4, kRenderSize + 4, 0x000000);
  lshine_qbg->x = lshine_qbg->y = -2;
  lshine_ii = display::newImage(textureOf(links_.textures.logo.lshine_t));
  centrePivot(*lshine_ii);
  lshine_ii->setWidth(384);
  lshine_ii->setHeight(1000);
  lshine_ii->rotation = kPi / 4;

  // The body: thin at the tail, swelling toward the head, in bands of warmer colour that are
  // stronger toward the tail.
  const atlas::MascotSizes& sizes = pj.sizes;
  pj.os.resize(kDiscCount);
  for (int i = 0; i < kDiscCount; ++i) {
    const double v = i / 300.0;
    // f is the disc's relative thickness: 0.1275 at v = 0 and about 3.72 at v = 1. The fourth-root
    // term fills out quickly and stops growing at v = 0.5, while the 13th power matters only close
    // to the head.
    const double f = (3 * (0.05 + 0.95 * v) + 0.5 * std::pow(std::min(1.0, v / 0.5), 0.25)) * 0.85 *
                     (1 + 0.25 * std::pow(v, 13));
    BodyDisc& disc = pj.os[static_cast<std::size_t>(i)];
    disc.ii = display::newImage(textureOf(links_.textures.mascot.pjc_t));
    centrePivot(*disc.ii);
    disc.ii->scale_x = disc.ii->scale_y = 0.5 * kPjrtsc * f * 100 / sizes.csz;
    // The remainder is a sawtooth that makes the bands, and the second term fades from 1 at the
    // tail to 0 at v = 1. At v = 0, q is 1.75, which gives green 192 and blue 141; at v = 1 it is
    // about 0.15, which gives 249 and 245.
    const double q = std::fmod(0.5 + 7.6 * std::pow(v, 1.35), 1.0) * 1.5 + (1 - std::pow(v, 1.25));
    const int green = std::max(0, 255 + zembo::toInt(std::floor(-36 * q)));
    const int blue = std::max(0, 255 + zembo::toInt(std::floor(-65 * q)));
    disc.ii->tint =
        0xFF0000u | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
  }
  buildFace();
  // Must be set before adjustPJ, which returns at once while exists is false.
  pj.exists = true;
  adjustPJ();
}

// Spaces the rays 360 / 11, about 32.7 degrees, apart round the holder's origin. The holder starts
// invisible, and adjustStarburst gives it its opacity and size.
void Mascot::buildStarburst() {
  pj_sb_h = display::newSprite();
  pj_sb_h->alpha = 0;
  for (int k = 1; k <= kRayCount; ++k) {
    auto ray = display::newImage(textureOf(links_.textures.starburst_t));
    ray->pivot_y = ray->texture.height() / 2;
    ray->rotation = 2 * kPi * k / kRayCount;
    pj_sb_h->addChild(ray);
    pj_sb_iis.push_back(ray);
  }
  pj_layer->addChild(pj_sb_h);
}

std::shared_ptr<display::Image> Mascot::faceImage(const atlas::GameTextureContainer* from,
                                                  double scale) const {
  auto image = display::newImage(textureOf(from));
  centrePivot(*image);
  image->scale_x = image->scale_y = scale;
  return image;
}

// The whites and pupils are created here but not added to the face layer: adjustPJ puts them into
// the picture's batch, beneath the live parts. The mask shapes join the face layer so that they
// share its scale and position with the images they clip.
void Mascot::buildFace() {
  const atlas::MascotTextures& t = links_.textures.mascot;
  pj.e1 = faceImage(t.pje_t, 1);
  pj.e2 = faceImage(t.pje_t, 1);
  pj.p1 = faceImage(t.pjp_t, kPupilScale);
  pj.p2 = faceImage(t.pjp_t, kPupilScale);
  pj.r1 = faceImage(t.pjr_t, kGlintScale);
  pj.r2 = faceImage(t.pjr_t, kGlintScale);
  pj.lr1 = faceImage(t.pjlr_t, kGlintScale);
  pj.lr2 = faceImage(t.pjlr_t, kGlintScale);
  pj.lr1->alpha = pj.lr2->alpha = kReflectionAlpha;
  pj.et1 = faceImage(t.pjet_t, 1);
  pj.et2 = faceImage(t.pjet_t, 1);
  pj.l1 = faceImage(t.pjl_t, 1);
  pj.l2 = faceImage(t.pjl_t, 1);
  pj.ul1 = faceImage(t.pjl_t, 1);
  pj.ul2 = faceImage(t.pjl_t, 1);
  pj.l1->tint = pj.ul1->tint = kEyeOneLidTint;
  pj.m1 = faceImage(t.pjm_t, kPupilScale);
  pj.t1 = faceImage(t.pjt_t, kGlintScale);

  display::Container& face = *pj_face_layer;
  // This path leaves the mask shapes unset, so placeFace, placeGlints and adjustPJ test
  // masks_are_broken before they touch them.
  if (links_.masks_are_broken) {
    // Without masks the lids, tongue and soft reflections would show whole: leave them out.
    for (const auto& part : {pj.m1, pj.r2, pj.et2, pj.r1, pj.et1}) face.addChild(part);
    return;
  }
  auto mask = [] {
    auto shape = std::make_shared<display::Shape>();
    shape->alpha = 0;
    return shape;
  };
  pj.mm_mesh = mask();
  drawMouthOutline(*pj.mm_mesh, pj.sizes.mm_sz);
  pj.mm_mesh->pivot_x = pj.mm_mesh->pivot_y = pj.sizes.mm_sz / 2;
  pj.em1_mesh = mask();
  pj.em2_mesh = mask();
  drawDisc(*pj.em1_mesh, kEyeMaskRadius);
  drawDisc(*pj.em2_mesh, kEyeMaskRadius);
  pj.lm1 = mask();
  pj.lm2 = mask();
  pj.ulm1 = mask();
  pj.ulm2 = mask();

  face.addChild(pj.mm_mesh);
  face.addChild(pj.em1_mesh);
  face.addChild(pj.em2_mesh);
  face.addChild(pj.m1);
  face.addChild(pj.t1);
  pj.t1->setMask(pj.mm_mesh);
  // Eye two comes first, so eye one covers it where they overlap. Within an eye the lids come last
  // and close over the rim and glints.
  for (const auto& part :
       {pj.lr2, pj.r2, pj.et2, pj.l2, pj.ul2, pj.lr1, pj.r1, pj.et1, pj.l1, pj.ul1}) {
    face.addChild(part);
  }
  pj.lr2->setMask(pj.em2_mesh);
  pj.r2->setMask(pj.em2_mesh);
  pj.lr1->setMask(pj.em1_mesh);
  pj.r1->setMask(pj.em1_mesh);
  for (const auto& shape : {pj.lm1, pj.lm2, pj.ulm1, pj.ulm2}) face.addChild(shape);
  pj.l1->setMask(pj.lm1);
  pj.l2->setMask(pj.lm2);
  pj.ul1->setMask(pj.ulm1);
  pj.ul2->setMask(pj.ulm2);
}

// Picture and shine take the same place and scale, or the stripes would slide off the letters. The
// face layer holds plain mascot units while the picture holds them doubled, hence its 2 x pj_sc.
// In landscape at height 800 the scale is 1.3 x 550 / 1024, about 0.70; in portrait with pmaa and
// pmsf at 0 it is 1.3 x 450 / 1024, about 0.57, with pj_y at -175.
void Mascot::reposition(bool portrait, double screen_height, double pmaa, double pmsf) {
  if (!pj.exists) return;
  const double shown = std::min(800.0, screen_height);
  if (portrait) {
    const double lift = 350 + pmaa + pmsf;
    pj_sc = 1.3 * (shown - lift) / 1024;
    pj_y = -lift / 2;
  } else {
    pj_sc = 1.3 * (shown - 250) / 1024;
    pj_y = -125;
  }
  placeAt(*pj_rt_ii, 0, pj_y, pj_sc);
  placeAt(*lshine_rt_ii, 0, pj_y, pj_sc);
  placeAt(*pj_face_layer, 0, pj_y, 2 * pj_sc);
  pj_sb_h->y = pj_y - kStarburstDrop;
}

// The order of the calls matters. placeBody yields the head that placeFace hangs the eyes on,
// stepBlinks sets the phases that the lids read, and the glints need the eye centres. The batch
// draws in the order of its add calls, so body, eyes and logo stack that way. Besides posing, a
// call moves tapped blinks and the shine on by one frame.
void Mascot::adjustPJ() {
  if (!pj.exists) return;
  pj_batch->clear();
  lshine_batch->clear();
  lshine2_batch->clear();

  placeBody();
  const BodyDisc& head = pj.os.back();
  placeFace(head);
  stepBlinks();

  // Lids and the colours of the eyes as they close; a lid that is all but open draws nothing.
  const double closure1 = lidClosure(pj.e1ba, 0.4);
  const double closure2 = lidClosure(pj.e2ba, 0.42);
  const bool lids1 = closure1 > -0.999;
  const bool lids2 = closure2 > -0.999;
  // One percent too much makes shut lids overlap instead of just touching: with a meeting point of
  // 0.8 the upper edge reaches 0.808 x 2.01 / 2.02 = 0.804 of the height and the lower edge 0.799.
  const double drawn1 = lids1 ? 1.01 * closure1 : closure1;
  const double drawn2 = lids2 ? 1.01 * closure2 : closure2;
  if (!links_.masks_are_broken) {
    drawLids(*pj.ulm1, *pj.lm1, lids1, drawn1, pj.e1bu);
    drawLids(*pj.ulm2, *pj.lm2, lids2, drawn2, pj.e2bu);
    tintEye(1, drawn1);
    tintEye(2, drawn2);
  }

  // Pupils look a little inward as the lids close; the whites and pupils go into the picture.
  const double c = pj.sizes.csc * kPjrtsc;
  // Must match the angle in placeFace, or the pupils would drift off the whites. The sideways
  // reach shrinks from 72 with open lids to about 70 with shut ones.
  const double beta = kPi / 2 - 0.45 * head.axx;
  pj.p1->x = head.x + (std::cos(beta - kEyeSpread) * (kEyeReachX - (drawn1 + 1)) + 3) * c -
             3 * c * std::cos(beta);
  pj.p1->y = pj.e1y;
  pj.p2->x = head.x + (std::cos(beta + kEyeSpread) * (kEyeReachX - (drawn2 + 1)) - 3) * c -
             3 * c * std::cos(beta);
  pj.p2->y = pj.e2y;
  pj_batch->add(*pj.e1);
  pj_batch->add(*pj.p1);
  pj_batch->add(*pj.e2);
  pj_batch->add(*pj.p2);

  placeGlints();
  placeLogo();
  moveShine();
  // Rendering waits for drawTargets, so several calls before it cost only one render.
  targets_stale_ = true;
  adjustShadow();
}

void Mascot::drawTargets() {
  display::Renderer* renderer = links_.renderer;
  if (!targets_stale_ || renderer == nullptr) return;
  targets_stale_ = false;
  renderer->drawToTexture(*pj_batch, pj_rt, true);
  // A black sheet with the letters cut out, then the stripes with everything but the letters
  // cut away. Beyond the letters' box nothing is left of the stripes, so the passes keep to it:
  // the sheet covers only the box, and the stencil holds the stripes to it.
  if (lshine_clip) {
    const display::Rect box = shineBox();
    lshine_qbg->x = box.x;
    lshine_qbg->y = box.y;
    lshine_qbg->width = box.width;
    lshine_qbg->height = box.height;
    // Turns target pixels back into the batch's units, the reverse of its placement: a box
    // starting at pixel 200 gives (200 - 512) / 2 = -156.
    lshine_clip->x = (box.x - kRenderCentre) / kRenderScale;
    lshine_clip->y = (box.y - kRenderCentre) / kRenderScale;
    lshine_clip->width = box.width / kRenderScale;
    lshine_clip->height = box.height / kRenderScale;
    // Only the box was redrawn in the sheet, so only that part may be used to cut the stripes, set
    // down at the place it was taken from.
    lshine3_rt_ii->texture = lshine3_rt.sub(box);
    lshine3_rt_ii->x = box.x;
    lshine3_rt_ii->y = box.y;
  }
  // The passes depend on each other: lshine2_batch erases the letters from the sheet just drawn,
  // and the sheet then erases the stripes around them, so it has to be finished before the last
  // pass.
  renderer->drawToTexture(*lshine_qbg, lshine3_rt, true);
  renderer->drawToTexture(*lshine2_batch, lshine3_rt, false);
  renderer->drawToTexture(*lshine_batch, lshine_rt, true);
  renderer->drawToTexture(*lshine3_rt_ii, lshine_rt, false);
}

// theta places a disc on the wave: 1.2 turns separate t = 0 from t = 1, and the pose repeats when
// pjfr grows by 1. The sway reaches 63 units at the tail and 150 at t = 1, and u packs the discs
// closer near the tail. axx and bxx run ahead of the sway by fixed angles, so the face and the
// bubble turn slightly out of step with it.
void Mascot::placeBody() {
  for (int i = 0; i < kDiscCount; ++i) {
    BodyDisc& disc = pj.os[static_cast<std::size_t>(i)];
    const double t = i / 300.0;
    const double u = std::pow(t, 1.25);
    const double theta = 2 * kPi * (1.2 * t + pjfr);
    disc.ang = theta;
    disc.axx = std::cos(theta + 0.4);
    disc.ayy = std::sin(theta + 0.4);
    disc.bxx = std::cos(theta + 1.1);
    disc.x = kBodyShrink * kSwayWidth * std::sin(theta) * (0.42 + 0.58 * u);
    disc.y = kBodyShrink * (-kAxisHalf + 2 * kAxisHalf * u +
                            0.25 * (1 + std::cos(2 * theta + kPi / 4)) * (100 + 125 * u));
  }
  // Centres the mascot a little on its head, which sways most.
  const double shift_x = pj.os.back().x / 4;
  const double shift_y = pj.os.back().y / 4;
  for (BodyDisc& disc : pj.os) {
    disc.x -= shift_x;
    disc.y -= shift_y;
    disc.ii->x = disc.x;
    disc.ii->y = disc.y;
    pj_batch->add(*disc.ii);  // Tail first, so the head lies on top.
  }
}

void Mascot::placeFace(const BodyDisc& head) {
  const double c = pj.sizes.csc * kPjrtsc;
  const double beta = kPi / 2 - 0.45 * head.axx;
  pj.e1x = head.x + (kEyeReachX * std::cos(beta - kEyeSpread) + 3) * c;
  pj.e1y = head.y - kEyeLift * c + kEyeReachY * std::sin(beta - kEyeSpread) * c;
  pj.e2x = head.x + (kEyeReachX * std::cos(beta + kEyeSpread) - 3) * c;
  pj.e2y = head.y - kEyeLift * c + kEyeReachY * std::sin(beta + kEyeSpread) * c;
  // The eye on the far side of a turned head shrinks. With axx = 1, beta is about 1.12 and the
  // scales are about 0.609 and 0.644; facing front, both are about 0.633.
  const double scale1 = kEyeScale * (0.89 + 0.11 * std::sin(beta - kEyeSpread));
  const double scale2 = kEyeScale * (0.89 + 0.11 * std::sin(beta + kEyeSpread));
  placeAt(*pj.e1, pj.e1x, pj.e1y, scale1);
  placeAt(*pj.e2, pj.e2x, pj.e2y, scale2);
  placeAt(*pj.et1, pj.e1x, pj.e1y, kRimScale * scale1);
  placeAt(*pj.et2, pj.e2x, pj.e2y, kRimScale * scale2);

  const double mouth_x = head.x + 88 * std::cos(beta) * c;
  const double mouth_y = head.y - 34 * c + (91 * std::sin(beta) + (pj.sizes.mh - 63) / 2) * c;
  pj.m1->x = mouth_x;
  pj.m1->y = mouth_y;
  pj.m1->rotation = -0.225 * head.axx;
  // Full width when the face looks straight ahead, where cos(2 x beta) is -1, and narrower as it
  // turns aside.
  pj.m1->scale_x = kPupilScale * (0.88 - 0.12 * std::cos(2 * beta));
  pj.m1->scale_y = kPupilScale;

  // The bubble hangs below the mouth, swings with the head and drifts away as it ages.
  if (const std::shared_ptr<SpeechBubble> bubble = links_.bubbles.pj_bub) {
    // Age runs from 0 to 1 over the bubble's duration and past 1 while it fades. Halfway, the
    // distance is 64 + 60 = 124 and the swing factor 0.335. The mouth's position is taken through
    // the face layer's scale and offset first, because bubbles live in the outer units.
    const double age = (links_.frame.ctm - bubble->start_mtm) / bubble->etm;
    const display::Container& face = *pj_face_layer;
    links_.bubbles.moveBubble(*bubble, mouth_x * face.scale_x + face.x,
                              mouth_y * face.scale_y + face.y,
                              kPi / 2 - head.bxx * (0.45 - 0.23 * age), 64 + 120 * age);
  }
  if (links_.masks_are_broken) return;

  // Lids and masks take the same pose as the eye; a mask left behind would clip its image in the
  // wrong place.
  for (display::Node* part : std::initializer_list<display::Node*>{
           pj.l1.get(), pj.ul1.get(), pj.em1_mesh.get(), pj.lm1.get(), pj.ulm1.get()}) {
    placeAt(*part, pj.e1x, pj.e1y, scale1);
  }
  for (display::Node* part : std::initializer_list<display::Node*>{
           pj.l2.get(), pj.ul2.get(), pj.em2_mesh.get(), pj.lm2.get(), pj.ulm2.get()}) {
    placeAt(*part, pj.e2x, pj.e2y, scale2);
  }
  pj.mm_mesh->x = mouth_x;
  pj.mm_mesh->y = mouth_y;
  pj.mm_mesh->rotation = pj.m1->rotation;
  pj.mm_mesh->scale_x = pj.m1->scale_x;
  pj.mm_mesh->scale_y = pj.m1->scale_y;
  // The tongue reaches 65 sideways where the mouth reaches 88, so it shifts inside the mouth as
  // the head turns, and mm_mesh trims what sticks out.
  pj.t1->x = head.x + 65 * std::cos(beta) * c;
  pj.t1->y = head.y - 18 * c + 107 * std::sin(beta) * c;
}

// Each eye has a tap state: 0 follows the shared blink, 1 plays its own after a tap, and -1 has
// finished and waits to rejoin. If both eyes have left the shared blink, its clock is set to the
// point where a blink ends, so they need not wait out a cycle.
void Mascot::stepBlinks() {
  if (pj.e1bo != 0 && pj.e2bo != 0) pjebfr = 1 / kBlinkUnits;  // Both rejoin together.
  const double vfr = links_.frame.vfr;
  // In units of one blink the clock runs from 0 to 4: the phase climbs to 1 during the first unit
  // and stays there, eyes open, for the other three.
  const double common = std::min(1.0, std::fmod(pjebfr * kBlinkUnits, 4.0));
  auto blink = [&](double& phase, int& tap, double& meeting) {
    if (tap == 1) {
      phase += kTapBlinkRate * vfr;
      if (phase >= 1) {
        phase = 1;
        tap = -1;
      }
      return;
    }
    // An eye rejoins only while the shared phase rests at 1, the phase it holds itself, so it
    // cannot jump into the middle of a blink. The random meeting point is dropped at the same
    // moment.
    if (tap == -1 && common == 1) {
      tap = 0;
      meeting = kMeetingPoint;
    }
    if (tap == 0) phase = common;
  };
  blink(pj.e1ba, pj.e1bo, pj.e1bu);
  blink(pj.e2ba, pj.e2bo, pj.e2bu);
}

// For share 0.4, phase 0 gives s = 0.6 and closure -1. The lids are shut from a phase of about
// 0.33, where the min caps closing at 1, until 0.4, and then open again to -1 at phase 1. Both
// branches give 1 at the shut end and -1 at s = 1 - share, so rounding at the seams does not show.
double Mascot::lidClosure(double phase, double share) const {
  const double s = std::fmod(1 - share + phase, 1.0);
  double closure = 0;
  if (s < 1 - share) {
    const double opening = s / (1 - share);
    closure = (std::cos(kPi * opening) + 1 - 2 * opening) / 2;
  } else {
    const double closing = std::min(1.0, 0.5 + 0.6 * (s - (1 - share)) / share);
    const double k = std::cos(2 * kPi * closing);
    closure = (k + std::sin(k * kPi / 2)) / 2;
  }
  // The eyes open as the game view blends in.
  return closure + (-1 - closure) * std::pow(links_.state.jcfr, 0.35);
}

void Mascot::drawLids(display::Shape& upper, display::Shape& lower, bool shown, double closure,
                      double meeting) const {
  upper.clear();
  lower.clear();
  if (!shown) return;
  const double size = pj.sizes.lmsz;
  const double half = size / 2;
  auto edge = [size](double m, double& d, double& q) {
    d = size * (m - 0.5);
    q = m <= 0.5 ? 2 * m : 2 * (1 - m);
  };
  double d = 0;
  double q = 0;
  // The upper edge travels from 0 at the top of the lid box to the meeting point: with meeting 0.8
  // and closure 1, m is 0.8, d is 0.3 x size below the middle and q is 0.4. q is largest at
  // mid-height, where it draws the control points inward and rounds the curve most.
  edge((closure * meeting - (1 - meeting) + 1) / 2, d, q);
  upper.beginFill(0x000000);
  upper.moveTo(-half, 0);
  cubicTo(upper, {-half, 0}, {-half, 0}, {size * (0.25 * q - 0.5), d}, {0, d});
  cubicTo(upper, {0, d}, {0, d}, {-size * (0.25 * q - 0.5), d}, {half, 0});
  upper.lineTo(half + 10, -size);
  upper.lineTo(-half - 10, -size);
  upper.endFill();

  // The lower edge comes the other way, from 1 with the eye open to the same meeting point when it
  // is shut.
  edge((-closure * (1 - meeting) + meeting + 1) / 2, d, q);
  lower.beginFill(0x000000);
  lower.moveTo(half, 0);
  cubicTo(lower, {half, 0}, {half, 0}, {-size * (0.25 * q - 0.5), d}, {0, d});
  cubicTo(lower, {0, d}, {0, d}, {size * (0.25 * q - 0.5), d}, {-half, 0});
  lower.lineTo(-half - 10, size);
  lower.lineTo(half + 10, size);
  lower.endFill();
}

void Mascot::tintEye(int eye, double closure) const {
  // An open eye has share 0 and stays white; a shut one has share 1 and takes the full target
  // colours. Glint and reflection share the pupil's tint so that they darken with it.
  const double share = 0.5 * (1 + closure);
  if (eye == 1) {
    pj.e1->tint = towardWhite(240, 224, 208, share);
    const std::uint32_t inner = towardWhite(208, 192, 176, share);
    pj.p1->tint = pj.r1->tint = pj.lr1->tint = inner;
  } else {
    pj.e2->tint = towardWhite(240, 208, 176, share);
    const std::uint32_t inner = towardWhite(224, 192, 160, share);
    pj.p2->tint = pj.r2->tint = pj.lr2->tint = inner;
  }
}

void Mascot::placeGlints() {
  // Toward one light up and to the left: 31.5 is half the pupil times the face factor.
  const double reach = 0.5 * pj.sizes.psz * pj.sizes.csc;
  auto place = [reach](double ex, double ey, display::Image& glint, display::Image& reflection) {
    const double dx = -ex - 115;
    const double dy = -ey - 140;
    // The fraction stays below 1 in size, so the glint cannot leave the pupil's reach on either
    // axis. For an eye at x = 0 it is -115 / 665, which moves the glint about 5.4 units left at a
    // reach of 31.5; the reflection then lies about 15 units right.
    glint.x = ex + dx * reach / (550 + std::abs(dx));
    glint.y = ey + dy * reach / (550 + std::abs(dy));
    reflection.x = ex + 2.75 * (ex - glint.x);
    reflection.y = ey + 2.75 * (ey - glint.y);
  };
  place(pj.e1x, pj.e1y, *pj.r1, *pj.lr1);
  place(pj.e2x, pj.e2y, *pj.r2, *pj.lr2);
  if (links_.masks_are_broken) return;
  // The tilt of the line from eye two to eye one, 0 when they are level, so the lids follow the
  // head. The 0.3 radians slant the two pairs in opposite directions.
  const double gamma = std::atan2(pj.e1y - pj.e2y, pj.e1x - pj.e2x);
  pj.lm1->rotation = pj.ulm1->rotation = gamma - 0.3;
  pj.lm2->rotation = pj.ulm2->rotation = gamma + 0.3;
}

// Walks along a sine in steps of 0.1 and sets a letter down each time the arc length passes that
// letter's dfp. A layout is kept after its first use, so the letters must be in place beforehand.
// The index must lie in 0 to kWaveLayouts - 1; over that range the phase makes one full turn, so
// the last layout leads back to the first.
const WaveLayout& Mascot::waveLayout(int index) {
  std::optional<WaveLayout>& cached = wgos[static_cast<std::size_t>(index)];
  if (cached) return *cached;
  WaveLayout layout;
  const double phase = 2 * kPi * index / kWaveLayouts;
  double arc = 0;
  std::size_t next = 0;
  for (int step = 0; next < lgls.size(); ++step) {
    const double x = step * kWaveStep;
    // Ends the walk if the letters cannot all be placed.
    if (x >= 9999) break;
    const double y0 = kWaveHeight * std::sin(phase - (x - kWaveStep) / kWaveLength);
    const double y1 = kWaveHeight * std::sin(phase - x / kWaveLength);
    arc += std::sqrt(kWaveStep * kWaveStep + (y1 - y0) * (y1 - y0));
    if (arc > lgls[next].dfp) {
      // Carries the overshoot into the next gap, so the step size does not add up to an error
      // along the word.
      arc -= lgls[next].dfp;
      layout.xs[next] = kLogoLeft + x;
      layout.ys[next] = kLogoY + y1;
      layout.angs[next] = std::atan2(y1 - y0, kWaveStep);
      ++next;
    }
  }
  cached = layout;
  return *cached;
}

void Mascot::placeLogo() {
  if (lgls.empty()) return;
  const WaveLayout& layout = waveLayout(lwfrb % kWaveLayouts);
  for (std::size_t k = 0; k < lgls.size(); ++k) {
    LogoGlyph& glyph = lgls[k];
    glyph.tx = layout.xs[k];
    glyph.ty = layout.ys[k];
    glyph.ang = layout.angs[k];
    for (display::Image* image : {glyph.ii.get(), glyph.sh_ii.get()}) {
      placeAt(*image, kLogoPlace * glyph.tx, kLogoPlace * glyph.ty, kLogoScale);
      image->rotation = glyph.ang;
    }
  }
  // The shadows go in before the letters, so none falls on a neighbouring letter. Both loops run
  // backwards, which leaves earlier letters on top of later ones.
  for (std::size_t k = lgls.size(); k-- > 0;) pj_batch->add(*lgls[k].sh_ii);
  for (std::size_t k = lgls.size(); k-- > 0;) {
    pj_batch->add(*lgls[k].ii);
    // The same letters, in the same pose, become the cut-out that confines the shine.
    lshine2_batch->add(*lgls[k].ii);
  }
}

// The stripes lie 600 apart, so the jump by 600 hides itself: at -700.5 the copies stand at
// -700.5, -100.5 and 499.5, and after it at -100.5, 499.5 and 1099.5. Two of the three have not
// moved.
void Mascot::moveShine() {
  lshine_x -= kShineSpeed * links_.frame.vfr;
  if (lshine_x <= -700) lshine_x += 600;
  for (const double offset : {0.0, 600.0, 1200.0}) {
    lshine_ii->x = lshine_x + offset;
    lshine_ii->y = 0;
    lshine_batch->add(*lshine_ii);
  }
}

display::Rect Mascot::shineBox() const {
  const std::optional<display::Rect> letters = lshine2_batch->localBounds();
  if (!letters) return {0, 0, 0, 0};
  // Whole target pixels around the letters, with a margin for their edges' filtering.
  constexpr double kMargin = 2;
  auto pixel = [](double local) { return kRenderCentre + kRenderScale * local; };
  // Rounds outward: a left edge at -158.3 units is pixel 195.4, floored to 195 and then 193 with
  // the margin. Right and bottom are clamped from left and top upward, so the size cannot be
  // negative.
  const double left = std::clamp(std::floor(pixel(letters->x)) - kMargin, 0.0, 1.0 * kRenderSize);
  const double top = std::clamp(std::floor(pixel(letters->y)) - kMargin, 0.0, 1.0 * kRenderSize);
  const double right =
      std::clamp(std::ceil(pixel(letters->right())) + kMargin, left, 1.0 * kRenderSize);
  const double bottom =
      std::clamp(std::ceil(pixel(letters->bottom())) + kMargin, top, 1.0 * kRenderSize);
  return {left, top, right - left, bottom - top};
}

void Mascot::adjustShadow() {
  if (pj_sha_locked) {
    if (pj_sha > 0) applyShadow();
    return;
  }
  // Frame times count only while the menu is fully shown. Frames from 30 to 33 ms leave the tally
  // alone, and it takes a net 11 slow or fast ones to decide, so a single hitch changes nothing.
  if (links_.state.jcfr == 0) {
    const double frame_ms = links_.frame.fretm;
    if (frame_ms > kSlowFrame) ++pj_gros;
    if (frame_ms < kFastFrame) --pj_gros;
  }
  const double vfr = links_.frame.vfr;
  if (pj_gros > kShadowVerdict) {
    pj_gros = 10000;  // Slow for good: the shadow fades and never returns.
    // A full shadow fades over about 120 ticks; below 0.01 it is dropped and the lock ends the
    // measuring.
    pj_sha -= vfr / 120;
    if (pj_sha <= 0.01) {
      pj_sha = 0;
      pj_sha_locked = true;
    }
  } else if (pj_gros < -kShadowVerdict) {
    pj_sha = std::min(1.0, pj_sha + vfr / 120);
    pj_sha_locked = true;
  }
  applyShadow();
}

void Mascot::applyShadow() {
  // Clears the shadow altogether at zero strength instead of leaving a fully transparent one
  // attached.
  if (pj_sha <= 0) {
    pj_rt_ii->shadow.reset();
    return;
  }
  shadow_.alpha = pj_sha;
  pj_rt_ii->shadow = shadow_;
}

void Mascot::adjustStarburst() {
  if (!pj.exists) return;
  const double amount = 1 - links_.state.jcfr;
  // Opacity and size are recomputed only when the blend has changed. At jcfr 0.5 the opacity is
  // 0.075 and the scale about 0.62 of full. The turning goes on regardless, one revolution in
  // about 6283 ticks.
  if (pj.sb_a != amount) {
    pj.sb_a = amount;
    pj_sb_h->alpha = kStarburstAlpha * amount;
    const double scale = kStarburstSize / atlas::MenuSizes{}.starburst_sz * std::pow(amount, 0.7);
    pj_sb_h->scale_x = pj_sb_h->scale_y = scale;
  }
  pj.sb_ang += kStarburstTurnPerTick * links_.frame.vfr;
  pj_sb_h->rotation = pj.sb_ang;
}

void Mascot::stepLag() {
  if (!pj.exists) return;
  const core::GameState& state = links_.state;
  const bool blending = state.jcfr > 0 && state.jcfr < 1;
  if (links_.frame.raw_vfr > kLagTicks) {
    if (blending && !state.deathPending()) {
      // Slow frames during a blend add up and quick ones take away, so two close together are
      // needed before the pause.
      ++pj_lag;
      if (pj_lag >= 2 && !pause_pj_1) {
        // A stalling blend: the mascot stops so the game view gets the frames.
        pjrr = 0;
        // Phase 0 is an open eye in lidClosure, so the adjustPJ call below draws eyes on the
        // shared blink open.
        pjebfr = 0;
        pause_pj_1 = true;
        adjustPJ();
        on_debug_line("pause_pj_1");
      }
    } else if (pause_pj_1 && state.jcfr == 0) {
      pause_pj_1 = false;
    }
  } else {
    if (blending && pj_lag > 0) --pj_lag;
    if (state.jcfr == 0) pause_pj_1 = false;
  }

  const bool dozing = state.jcfr == 0 && links_.frame.ctm - links_.lsttm > kDozeAfter;
  if (dozing && !pause_pj_2) {
    pause_pj_2 = true;
    pj.e1bu = pj.e2bu = kDozeMeetingPoint;
    // The clock grows without wrapping, and at the doze rate the way back from a large value would
    // take many thousands of ticks. Capping it at the end of the first blink, where the eyes are
    // open as well, lets step ease it to kRestClock from nearby.
    pjebfr = std::min(pjebfr, 1 / kBlinkUnits);
  } else if (!dozing && pause_pj_2) {
    pause_pj_2 = false;
    // Leaves the doze meeting point in place for now; step restores the usual one once pjrr is
    // back at 1, 100 ticks after a full stop.
    just_unpaused_pj = true;
  }
}

void Mascot::step() {
  if (!pj.exists || links_.state.jcfr == 1) return;
  const double vfr = links_.frame.vfr;
  if (pause_pj_2) {
    pjrr = std::max(0.0, pjrr - kDozeRate * vfr);
    if (pjebfr < kRestClock) {
      // The min and max make the clock land exactly on kRestClock. The test at the end of step
      // relies on that: with pjrr at 0 as well, adjustPJ is no longer called and the last rendered
      // picture stays.
      pjebfr = std::min(kRestClock, pjebfr + kDozeClockRate * vfr);
    } else if (pjebfr > kRestClock) {
      pjebfr = std::max(kRestClock, pjebfr - kDozeClockRate * vfr);
    }
  } else {
    pjrr = std::min(1.0, pjrr + kWakeRate * vfr);
    if (pjrr == 1 && just_unpaused_pj) {
      just_unpaused_pj = false;
      pj.e1bu = pj.e2bu = kMeetingPoint;
    }
    pjebfr += pjrr * vfr * kClockRate;
  }
  pjfr += pjrr * vfr * kClockRate;
  lwfr += pjrr * vfr;
  // The wave position wraps here, and the modulo in placeLogo covers a value that equals
  // kWaveLayouts.
  if (lwfr > kWaveLayouts) lwfr -= kWaveLayouts;
  lwfrb = std::max(0, zembo::toInt(lwfr));
  if (pjrr != 0 || pjebfr != kRestClock) adjustPJ();
}

void Mascot::start(double x, double y) {
  if (!pj.exists || links_.state.jcfr != 0) return;
  const core::Layout& screen = links_.screen;
  // Undoes the face layer's offset and its scale of 2 x pj_sc: with pj_sc 0.7, a tap 140 units
  // right of the centre is at mascot x = 100.
  const double mx = 0.5 * (x - screen.mww2) / pj_sc;
  const double my = 0.5 * (y - screen.mhh2 - pj_y) / pj_sc;
  // A phase of 1 means the eye is at rest, so taps during a blink are ignored. The random draw
  // lowers the point where the lids meet: 0.5 gives 0.8 - 0.2 = 0.6.
  if (std::hypot(mx - pj.e1x, my - pj.e1y) < kTapReach && pj.e1ba == 1) {
    pj.e1ba = 0;
    pj.e1bo = 1;
    pj.e1bu = kMeetingPoint - 0.4 * links_.random.next();
    links_.bubbles.speakPJ();
  }
  if (std::hypot(mx - pj.e2x, my - pj.e2y) < kTapReach && pj.e2ba == 1) {
    pj.e2ba = 0;
    pj.e2bo = 1;
    // Both eyes tapped at once blink alike.
    pj.e2bu = pj.e1ba == 0 ? pj.e1bu : kMeetingPoint - 0.4 * links_.random.next();
    links_.bubbles.speakPJ();
  }
}

}  // namespace ui
