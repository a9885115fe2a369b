/*
 * Runs the skin-building controls that grow in over the skin screen, edits a list of segments and
 * shows each edit on the world's snake at once. Opening reads the stored skin into segments and
 * makes new controls, the frame step moves them by a progress amount, and finishing writes the
 * result to the settings. Closing ends in the step that brings the amount to 0, which also
 * destroys the controls. The segments, their type and the builder colour are shared by the clicks,
 * the wheel drags and the preview, while the opening amount and the closing flag live in the
 * shared skin state.
 */
#include "ui/skin/skin_builder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "display/factories.hpp"
#include "skins/colour_wheel.hpp"
#include "ui/skin/skin_screen.hpp"
#include "zembo/to_int.hpp"

namespace ui {
namespace {

constexpr double kRate = 0.02;  // Amount per tick: 50 ticks, 400 ms.
constexpr double kStart = 0.01;
constexpr double kListScale = 0.75;
constexpr double kStyleScale = 0.75;
constexpr double kShineAlpha = 0.8;
constexpr double kEraseScale = 0.4;
constexpr double kEraseX = -150;
constexpr double kModeInset = 70;
constexpr double kModePicture = 0.25;
constexpr double kModePadding = 10;
constexpr double kLabelSize = 14;
constexpr double kLabelWidth = 100;
constexpr double kLabelDrop = 30;
constexpr double kLabelLines = 0.75;
constexpr double kShiftLandscape = 120;
constexpr double kShiftPortrait = 150;
// These offsets and the pointer and disc sizes below are lengths before scaling: a wheel unit
// becomes 0.7 of a layout unit once the wheel is at rest.
constexpr double kWheelXLandscape = -150, kWheelYLandscape = -70;
constexpr double kWheelYPortrait = -190;
constexpr double kWheelHalf = 128;    // The wheel picture's radius, wheel units.
constexpr double kRingBacking = 146;  // The backing disc's half size, wheel units.
constexpr double kHighlightScale = 1.005;
constexpr double kHueReach = 107;  // 128 - 24 + 3: a little into the saturated rim.
constexpr double kRingRadius = 151;
constexpr double kPointerHolder = 0.333;
constexpr double kPointerShadow = 0.999;
constexpr double kPointerShadowAlpha = 0.7;
constexpr double kPointerShadowDrop = 3;
constexpr double kPointerDepth = 0.9;
constexpr double kPointerPadding = 4;
constexpr double kWhiteRing = 0.9;
constexpr double kInnerDisc = 0.83;
constexpr double kArcNarrowing = 0.95;
constexpr double kColumnGap = 55;
constexpr double kRowGap = 62;
constexpr double kFirstRowLandscape = 16;
constexpr double kFirstRowPortrait = 72;
constexpr double kStyleGap = 84;
constexpr double kStyleXLandscape = 150;
constexpr double kStyleAboveWheel = 31;
constexpr double kStyleBelowWheel = 40;

void setScale(display::Node& node, double scale) { node.scale_x = node.scale_y = scale; }

void setEnabled(Button& b, bool on) {
  if (on) b.enable();
  else b.disable();
}

double wheelScale(double amount) { return (0.1 + 0.9 * std::pow(amount, 0.25)) * 0.7; }

/// The node that a button's amount scales and fades: its holder, else its image.
display::Node& body(const Button& b) { return b.holder ? *b.holder : *b.ii; }

}  // namespace

// Only keeps the start values. The wheel colour, the brightness and the pointer places are derived
// from the colour when open calls setBskColor.
SkinBuilder::SkinBuilder(const Links& links, const SkinBuilderTextures& textures, int mode,
                         skins::Rgb colour)
    : build_skin_mode(mode),
      bsk_rr(colour.r),
      bsk_gg(colour.g),
      bsk_bb(colour.b),
      links_(links),
      textures_(textures) {}

void SkinBuilder::createButton() {
  links_.skin.buildskinbtn = SkinScreen::makeSideButton(links_.buttons, links_.skin_front_layer,
                                                        textures_.buildskin_t, [this] { open(); });
}

// Edits stop as soon as finish sets the ending flag, although the controls are still fading out:
// the result has been stored by then, and a later edit would change the preview alone.
bool SkinBuilder::editable() const {
  const core::GameState& state = links_.state;
  return state.choosing_skin && !state.ending_skin && links_.skin.building_skin &&
         !links_.skin.ending_build_skin;
}

// Appends to build_segments, so the caller clears the list and sets the type to -1 first. With
// nothing stored, or an empty value, both stay that way and the build starts empty.
void SkinBuilder::loadStoredSkin() {
  const auto stored = links_.settings.bytes("custom_skin2");
  if (!stored || stored->empty()) return;
  // The same reader as every snake's, against the builder's own colours: stripes only while the
  // type is 1, styles corrected for the type, dark colours lifted.
  skins::Wardrobe& wardrobe = links_.wardrobe;
  skins::CustomSkin read = skins::readCustomSkin(*stored, wardrobe.alcsc.ralcsc, wardrobe.ssds_dp);
  for (const auto& entry : read.entries) {
    skins::BuildSegment segment;
    segment.kind = entry->t;
    // Kind 1 is a palette segment, where v is the colour number. For the other kinds v is the
    // style number and the segment carries its own colour.
    if (entry->t == 1) {
      segment.colour = entry->v;
    } else {
      segment.style = entry->v;
      segment.rgb = {entry->rr, entry->gg, entry->bb};
    }
    build_segments.push_back(segment);
    // The entry goes to the ssds_dp pool only after its values have been copied into the segment.
    wardrobe.ssds_dp.add(entry);
  }
  // A type outside 1 to kMaxSkinType falls back to 1, so styleAllowed is not asked about a type
  // read out of range.
  build_skin_type = read.type >= 1 && read.type <= skins::kMaxSkinType ? read.type : 1;
}

// Rebuilds the whole skin from the segments after each edit, so erasing needs no undo step. These
// bytes are for display: finish writes its own with the last argument false.
void SkinBuilder::preview() {
  if (!links_.world.snake) return;
  const std::vector<std::uint8_t> bytes =
      skins::writeCustomSkin(build_segments, build_skin_type, true);
  links_.wardrobe.setSkin(*links_.world.snake, 0, bytes);
}

void SkinBuilder::open() {
  SkinState& skin = links_.skin;
  const core::GameState& state = links_.state;
  // Refuses to open while the accessory picker is up or while the builder is already open. The
  // second case includes the closing fade, because building_skin stays set until the controls are
  // destroyed, so two sets of controls never exist together.
  if (!state.choosing_skin || state.ending_skin || skin.selecting_cosmetic || !state.playing ||
      skin.building_skin) {
    return;
  }
  build_segments.clear();
  build_skin_type = -1;
  loadStoredSkin();
  links_.wardrobe.alcsc.builder_open = true;
  links_.carousel.cs_vy = links_.carousel.cs_avy = 0;
  preview();
  // Must be set before the two reposition calls at the end, which return at once while it is
  // false.
  skin.building_skin = true;
  skin.ending_build_skin = false;
  skin.forEachSideButton([](Button& b) { b.disable(); });
  links_.settings.setSo("want_custom_skin", true, links_.clock.now());
  makeColourButtons();
  makeStyleButtons();
  // The wheel is destroyed at each close, so it is made anew here. setBskColor follows because new
  // pointers have no place or tint yet, and this is how the colour chosen in an earlier opening is
  // kept.
  if (!bsk_cw) {
    makeWheel();
    setBskColor(bsk_rr, bsk_gg, bsk_bb);
  }
  makeModeButtons();
  // The mode survives from the last opening. The controls of the other mode are left at scale
  // 0.01, and applyAmount does not grow them; the mode change does that later.
  if (build_skin_mode == 1) {
    for (const auto& b : n_bskbtns) {
      b->disable();
      setScale(*b->holder, kStart);
      b->holder->alpha = 0;
    }
    hue.button->disable();
    brightness.button->disable();
    bsk_cw->visible = false;
    bsk_cwm_btn->holder->visible = true;
    bsk_clm_btn->disable();
    bsk_clm_btn->holder->visible = false;
  } else {
    for (const auto& b : c_bskbtns) {
      b->disable();
      setScale(*b->ii, kStart);
      b->ii->alpha = 0;
    }
    bsk_clm_btn->enable();
    bsk_clm_btn->holder->visible = true;
    bsk_clm_btn->holder->alpha = 1;
    bsk_cwm_btn->disable();
    bsk_cwm_btn->holder->visible = false;
    bsk_cw->visible = true;
    bsk_cw->alpha = 1;
  }
  repositionBuildSkinButtons();
  repositionBuildSkinColors();
  updateEnabledBuildSkinButtons();
}

// The buttons follow the order of kBuilderColours, while the picture and the click use the colour
// number itself, so a button's index in the list is not its colour.
void SkinBuilder::makeColourButtons() {
  for (const int colour : skins::kBuilderColours) {
    auto image = centredImage(textures_.colours[static_cast<std::size_t>(colour)], kStart);
    image->rotation = std::numbers::pi;
    image->alpha = 0;
    links_.skin_front_layer.addChild(image);
    auto b = std::make_shared<Button>();
    b->ii = image;
    b->clicked = [this, colour] { addColour(colour); };
    links_.buttons.makeBtn(b);
    c_bskbtns.push_back(b);
  }
}

void SkinBuilder::makeStyleButtons() {
  for (int style = 0; style < skins::kStyleCount; ++style) {
    auto holder = display::newSprite();
    auto picture = centredImage(textures_.styles[static_cast<std::size_t>(style)], 1);
    picture->rotation = std::numbers::pi;
    auto shine = centredImage(textures_.shines[static_cast<std::size_t>(style)], 1);
    shine->rotation = std::numbers::pi;
    shine->alpha = kShineAlpha;
    // Picture and shine are separate children, so updateBuildSkinColors can tint the picture and
    // leave the shine as it is.
    holder->addChild(picture);
    holder->addChild(shine);
    setScale(*holder, kStart);
    holder->alpha = 0;
    links_.skin_front_layer.addChild(holder);
    auto b = std::make_shared<Button>();
    b->ii = picture;
    b->holder = holder;
    b->bounce_obj = holder;
    b->colorable = std::vector<std::shared_ptr<display::Node>>{picture};
    b->clicked = [this, style] { addStyle(style); };
    links_.buttons.makeBtn(b);
    n_bskbtns.push_back(b);
  }
  // The pointers may not exist yet at this point of open, which is why updateBuildSkinColors
  // checks their inner images for null.
  updateBuildSkinColors();
}

// Stacks the same picture three times, each smaller than the one below: black as the outline,
// white at 0.9 and the tinted disc at 0.83. The holder's 0.333, the picture's 0.8 / 0.7 and the
// wheel's 0.7 multiply to about 0.266, so the 0.7 cancels out at rest.
void SkinBuilder::makePointer(WheelPointer& pointer, bool on_ring) {
  const display::Texture& picture = on_ring ? textures_.cwbp_t : textures_.cwp_t;
  const double narrowing = on_ring ? kArcNarrowing : 1;
  auto holder = display::newSprite();
  auto black = centredImage(picture, bsk_cw_btns_sc);
  black->tint = 0x000000;
  auto white = centredImage(picture, bsk_cw_btns_sc * kWhiteRing * narrowing);
  pointer.inner = centredImage(picture, bsk_cw_btns_sc * kInnerDisc * narrowing);
  holder->addChild(black);
  holder->addChild(white);
  holder->addChild(pointer.inner);
  setScale(*holder, kPointerHolder);
  // The shadow is not a child of the holder, so each place that moves the pointer must move the
  // shadow too, 3 wheel units lower.
  auto shadow = centredImage(on_ring ? textures_.cwbpsh_t : textures_.svcxsh_t, kPointerShadow);
  shadow->alpha = kPointerShadowAlpha;
  auto b = std::make_shared<Button>();
  b->ii = black;
  b->holder = holder;
  b->bounce_obj = holder;
  b->sh_ii = shadow;
  b->sh_a = kPointerShadowAlpha;
  b->sc = kPointerHolder;
  b->touch_padding = kPointerPadding;
  b->stay_down = true;
  b->bouncy = true;
  b->depth = kPointerDepth;
  b->colorable = std::vector<std::shared_ptr<display::Node>>{};
  // The callbacks hold a plain pointer because the button owns them: a shared pointer to itself
  // would form a cycle, and the button would never be freed.
  Button* raw = b.get();
  b->down_frame = [raw] { raw->followShadow(3, raw->sh_a, kPointerShadowDrop); };
  // Points at the hue or brightness member, whose address is stable because the builder cannot be
  // copied.
  WheelPointer* p = &pointer;
  // Records where the finger and the pointer were. Drags add the finger's whole movement to this
  // rest place, so the pointer does not jump to the finger when it is grabbed off centre.
  b->touch_down = [p, raw](input::TouchRegion& region) {
    p->touch_x = region.xx;
    p->touch_y = region.yy;
    p->rest_x = raw->sx;
    p->rest_y = raw->sy;
  };
  if (on_ring) {
    b->touch_move = [this](bool, input::TouchRegion& region) { dragBrightness(region); };
  } else {
    b->touch_move = [this](bool, input::TouchRegion& region) { dragHue(region); };
  }
  b->touch_up = [raw](input::TouchRegion& region) {
    // A drag ends as a click wherever the finger is: the pointer came along.
    region.inside = true;
    // During a drag only the holder and the shadow move. Here the final place becomes the rest
    // place in sx and sy, which the next touch_down reads; without this the next drag would start
    // from the old position.
    raw->sx = raw->holder->x;
    raw->sy = raw->holder->y;
    raw->ssy = raw->sy + kPointerShadowDrop;
    raw->sh_ii->x = raw->sx;
    raw->sh_ii->y = raw->ssy;
  };
  links_.buttons.makeBtn(b);
  pointer.button = b;
}

void SkinBuilder::makeWheel() {
  bsk_cw = display::newSprite();
  bsk_cwb_ii = centredImage(textures_.cwb_t, 1);
  auto highlight = [this](double turn, std::uint32_t tint, double alpha) {
    auto image = display::newImage(textures_.cwbo_t);
    // The picture is half a ring, so its pivot is the middle of its lower edge, which is the
    // wheel's centre. Turning it by pi then gives the other half.
    image->pivot_x = image->texture.width() / 2;
    image->pivot_y = image->texture.height();
    setScale(*image, kHighlightScale);
    image->rotation = turn;
    image->tint = tint;
    image->alpha = alpha;
    return image;
  };
  bsk_cw_ii_ = centredImage(textures_.cw_t, 1);
  // The 292-pixel disc is reused as the brightness overlay. 1.005 * 128 / 146 is about 0.881,
  // which brings its radius to about 128.6, just over the wheel picture's 128.
  bsk_cwt_ii = centredImage(textures_.cwb_t, kHighlightScale * kWheelHalf / kRingBacking);
  bsk_cw->addChild(bsk_cwb_ii);
  bsk_cw->addChild(highlight(0, 0xFFFFFF, 1));
  bsk_cw->addChild(highlight(std::numbers::pi, 0x000000, 0.5));
  bsk_cw->addChild(bsk_cw_ii_);
  bsk_cw->addChild(bsk_cwt_ii);
  makePointer(hue, false);
  makePointer(brightness, true);
  // Both shadows go in before both holders, so neither pointer is covered by the other's shadow.
  bsk_cw->addChild(hue.button->sh_ii);
  bsk_cw->addChild(brightness.button->sh_ii);
  bsk_cw->addChild(brightness.button->holder);
  bsk_cw->addChild(hue.button->holder);
  bsk_cw->alpha = 0;
  // open lays out the style buttons before any step has scaled the wheel, so in portrait they use
  // this scale: 0.1 + 0.9 * 0.915 is about 0.923, and the first row lands at about -190 + 128 *
  // 0.923 + 40 = -32.
  setScale(*bsk_cw, 0.1 + 0.9 * std::pow(0.7, 0.25));
  links_.skin_front_layer.addChild(bsk_cw);
}

std::shared_ptr<Button> SkinBuilder::makeModeButton(const display::Texture& picture,
                                                    const char* label) {
  auto holder = display::newSprite();
  auto image = centredImage(picture, kModePicture);
  holder->addChild(image);
  auto text = display::newSprite();
  render::TextOptions options;
  options.size = kLabelSize;
  options.bold = true;
  options.colour = 0xFFFFFF;
  options.alpha = 1;
  options.outline = -1;
  options.align = render::TextAlign::kCentre;
  options.max_width = kLabelWidth;
  options.wrap = true;
  options.line_mul = kLabelLines;
  // A wrapped text is laid out from its left edge: its pivot is the middle of its top.
  const render::TextLayout drawn = links_.text.drawText(label, *text, options);
  text->pivot_x = drawn.w / 2;
  text->y = kLabelDrop;
  holder->addChild(text);
  setScale(*holder, kStart);
  holder->alpha = 0;
  links_.skin_front_layer.addChild(holder);
  auto b = std::make_shared<Button>();
  b->ii = image;
  b->holder = holder;
  b->bounce_obj = holder;
  b->sc = 1;
  b->touch_padding = kModePadding;
  b->bouncy = true;
  links_.buttons.makeBtn(b);
  return b;
}

void SkinBuilder::makeModeButtons() {
  bsk_cwm_btn = makeModeButton(textures_.cw_t, "More Colors");
  bsk_cwm_btn->clicked = [this] { toWheelMode(); };
  bsk_clm_btn = makeModeButton(textures_.buildclassic_t, "Classic Colors");
  bsk_clm_btn->clicked = [this] { toListMode(); };
  auto image = centredImage(textures_.eraser_t, kEraseScale);
  image->alpha = 0;
  links_.skin_front_layer.addChild(image);
  eraseskinbtn = std::make_shared<Button>();
  eraseskinbtn->ii = image;
  eraseskinbtn->sc = kEraseScale;
  eraseskinbtn->bouncy = true;
  eraseskinbtn->clicked = [this] { erase(); };
  links_.buttons.makeBtn(eraseskinbtn);
}

void SkinBuilder::addColour(int colour) {
  // At 66 segments further clicks are ignored and the build stays as it is.
  if (!editable() || build_segments.size() >= kMaxSegments) return;
  build_segments.push_back({.kind = 1, .colour = colour});
  // The first segment fixes the type, and with it which styles may follow. A palette colour makes
  // it type 1.
  if (build_segments.size() == 1) {
    build_skin_type = 1;
    updateEnabledBuildSkinButtons();
  }
  preview();
}

void SkinBuilder::addStyle(int style) {
  if (!editable() || build_segments.size() >= kMaxSegments) return;
  skins::BuildSegment segment;
  segment.kind = 2;
  segment.style = style;
  segment.rgb = {zembo::toInt(bsk_rr), zembo::toInt(bsk_gg), zembo::toInt(bsk_bb)};
  build_segments.push_back(segment);
  if (build_segments.size() == 1) {
    build_skin_type = 1;
    // Searches from the highest type down and takes the first that allows this style. If none
    // does, the type stays 1.
    for (int type = skins::kMaxSkinType; type >= 1; --type) {
      if (skins::styleAllowed(type, style)) {
        build_skin_type = type;
        break;
      }
    }
    updateEnabledBuildSkinButtons();
  }
  preview();
}

void SkinBuilder::erase() {
  if (!editable()) return;
  if (!build_segments.empty()) {
    build_segments.pop_back();
    // Only removing the last remaining segment frees the type. Until then it stays as the first
    // segment set it, whichever segments are left.
    if (build_segments.empty()) {
      build_skin_type = -1;
      updateEnabledBuildSkinButtons();
    }
  }
  preview();
}

// An empty build allows every style, since its type is still open. "Classic Colors" needs an empty
// build or type 1, because a palette segment belongs to type 1. A null check covers calls made
// before the mode buttons exist.
void SkinBuilder::updateEnabledBuildSkinButtons() {
  const bool empty = build_segments.empty();
  for (std::size_t s = 0; s < n_bskbtns.size(); ++s) {
    const bool on = empty || skins::styleAllowed(build_skin_type, static_cast<int>(s));
    setEnabled(*n_bskbtns[s], on);
    n_bskbtns[s]->holder->alpha = on ? 1 : bskdba;
  }
  if (build_skin_mode == 2 && bsk_clm_btn) {
    const bool on = empty || build_skin_type == 1;
    setEnabled(*bsk_clm_btn, on);
    bsk_clm_btn->holder->alpha = on ? 1 : bskdba;
  }
}

void SkinBuilder::toWheelMode() {
  // A second click during a change is ignored, so bskcha always runs from 0 to 1 for one
  // direction.
  if (!links_.skin.building_skin || links_.skin.ending_build_skin || changing_build_skin_mode) {
    return;
  }
  bsk_cwm_btn->disable();
  bsk_clm_btn->enable();
  bsk_clm_btn->holder->visible = true;
  bsk_clm_btn->holder->alpha = 0;
  changing_build_skin_mode = true;
  build_skin_mode = 2;
  bskcha = 0;
  bsk_cw->visible = true;
  bsk_cw->alpha = 0;
  for (const auto& b : c_bskbtns) b->disable();
  for (const auto& b : n_bskbtns) b->holder->alpha = 0;
  // The fade reads disabled() to choose each button's final alpha, so the enabled states are
  // settled before it begins.
  updateEnabledBuildSkinButtons();
}

void SkinBuilder::toListMode() {
  if (!links_.skin.building_skin || links_.skin.ending_build_skin || changing_build_skin_mode) {
    return;
  }
  bsk_clm_btn->disable();
  bsk_cwm_btn->enable();
  bsk_cwm_btn->holder->visible = true;
  bsk_cwm_btn->holder->alpha = 0;
  changing_build_skin_mode = true;
  build_skin_mode = 1;
  bskcha = 0;
  for (const auto& b : n_bskbtns) b->disable();
  // The pointers leave with their wheel; they come back with the next change to the wheel.
  hue.button->disable();
  brightness.button->disable();
  for (const auto& b : c_bskbtns) b->ii->alpha = 0;
}

// Takes every derived value from one builderColour result, so the tints, the stored colour, the
// pointer places and the shadows agree. The null checks let it work with whichever parts of the
// wheel exist.
void SkinBuilder::setBskColor(double r, double g, double b) {
  const skins::BuilderColour c = skins::builderColour(r, g, b);
  bsk_orr = c.bsk_orr;
  bsk_ogg = c.bsk_ogg;
  bsk_obb = c.bsk_obb;
  bsk_br = c.bsk_br;
  if (bsk_cwt_ii) {
    bsk_cwt_ii->tint = c.overlay_tint;
    bsk_cwt_ii->alpha = c.overlay_alpha;
  }
  if (bsk_cwb_ii) bsk_cwb_ii->tint = c.backing_tint;
  bsk_rr = c.bsk_rr;
  bsk_gg = c.bsk_gg;
  bsk_bb = c.bsk_bb;
  updateBuildSkinColors();
  if (hue.button) {
    Button& h = *hue.button;
    h.sx = c.hue_x;
    h.sy = c.hue_y;
    h.holder->x = h.sx;
    h.holder->y = h.sy;
    h.ssy = c.hue_ssy;
    h.sh_ii->x = h.sx;
    h.sh_ii->y = h.ssy;
  }
  if (brightness.button) {
    Button& p = *brightness.button;
    p.sx = c.brightness_x;
    p.sy = c.brightness_y;
    p.holder->x = p.sx;
    p.holder->y = p.sy;
    p.ssy = c.brightness_ssy;
    p.sh_ii->x = p.sx;
    p.sh_ii->y = p.ssy;
    p.holder->rotation = p.sh_ii->rotation = c.brightness_rotation;
  }
}

void SkinBuilder::updateBuildSkinColors() {
  const int r = zembo::toInt(bsk_rr), g = zembo::toInt(bsk_gg), b = zembo::toInt(bsk_bb);
  const std::uint32_t tint = skins::Rgb{r, g, b}.packed();
  for (const auto& button : n_bskbtns) {
    button->rr = r;
    button->gg = g;
    button->bb = b;
    button->ii->tint = tint;
  }
  for (WheelPointer* p : {&hue, &brightness})
    if (p->inner) p->inner->tint = tint;
}

void SkinBuilder::placePointer(WheelPointer& pointer, double x, double y) {
  Button& b = *pointer.button;
  b.holder->x = x;
  b.holder->y = y;
  b.ssy = y + kPointerShadowDrop;
  b.sh_ii->x = x;
  b.sh_ii->y = b.ssy;
}

void SkinBuilder::dragHue(const input::TouchRegion& region) {
  // Finger movement is in stage pixels and the pointer lives in wheel units. With a game scale of
  // 1, 35 pixels are 35 / 0.7 = 50 units.
  const double k = links_.screen.force_game_scale * bsk_cwsc;
  double x = hue.rest_x + (region.xx - hue.touch_x) / k;
  double y = hue.rest_y + (region.yy - hue.touch_y) / k;
  const double r = std::hypot(x, y);
  // Beyond the reach the pointer slides along the rim in the finger's direction: (214, 0) becomes
  // (107, 0). The division is reached only for r above 107, so the centre cannot divide by zero.
  if (r > kHueReach) {
    x *= kHueReach / r;
    y *= kHueReach / r;
  }
  placePointer(hue, x, y);
  const skins::WheelColour wheel = skins::wheelColour(x, y);
  const skins::Rgb shown = skins::rounded(wheel);
  // The wheel colour is kept apart from the builder colour, which has the brightness blended in.
  // dragBrightness starts from it each time, so a drag to black and back brings the hue back.
  bsk_orr = shown.r;
  bsk_ogg = shown.g;
  bsk_obb = shown.b;
  if (bsk_cwb_ii) bsk_cwb_ii->tint = shown.packed();
  const skins::Rgb colour = skins::rounded(skins::blendBrightness(wheel, bsk_br));
  bsk_rr = colour.r;
  bsk_gg = colour.g;
  bsk_bb = colour.b;
  updateBuildSkinColors();
}

void SkinBuilder::dragBrightness(const input::TouchRegion& region) {
  const double k = links_.screen.force_game_scale * bsk_cwsc;
  const double x = brightness.rest_x + (region.xx - brightness.touch_x) / k;
  const double y = brightness.rest_y + (region.yy - brightness.touch_y) / k;
  // Only the direction from the centre counts; the pointer is put back on the ring at radius 151.
  // At the exact centre atan2 gives 0.
  const double a = std::atan2(y, x);
  placePointer(brightness, kRingRadius * std::cos(a), kRingRadius * std::sin(a));
  brightness.button->holder->rotation = brightness.button->sh_ii->rotation = a;
  bsk_br = skins::brightnessOfAngle(a);
  if (bsk_cwt_ii) {
    // The overlay whitens for positive brightness and blackens for negative, with the strength as
    // its alpha. At 0 it is fully transparent, so its tint does not matter.
    bsk_cwt_ii->tint = bsk_br > 0 ? 0xFFFFFF : 0x000000;
    bsk_cwt_ii->alpha = std::abs(bsk_br);
  }
  const skins::Rgb colour =
      skins::rounded(skins::blendBrightness({bsk_orr, bsk_ogg, bsk_obb}, bsk_br));
  bsk_rr = colour.r;
  bsk_gg = colour.g;
  bsk_bb = colour.b;
  updateBuildSkinColors();
}

void SkinBuilder::finish() {
  SkinState& skin = links_.skin;
  skin.ending_build_skin = true;
  skin.forEachSideButton([](Button& b) { b.enable(); });
  std::vector<std::uint8_t> result;
  // An emptied build does not delete the stored skin: the stored bytes are read again and chosen.
  // Only when neither exists does the screen go back to a numbered skin.
  if (!build_segments.empty()) {
    result = skins::writeCustomSkin(build_segments, build_skin_type, false);
  } else if (auto stored = links_.settings.bytes("custom_skin2")) {
    result = std::move(*stored);
  }
  // One time is read for all the settings written below, so they carry the same stamp.
  const double now = links_.clock.now();
  int number = SkinCarousel::kCustomSlot;
  if (!result.empty()) {
    std::string line = "ca = [";
    for (std::size_t i = 0; i < result.size(); ++i) {
      if (i > 0) line += ",";
      line += std::to_string(result[i]);
    }
    links_.trace.write(line + "];");
    skin.custom_skin = result;
    skin.want_custom_skin = true;
    links_.settings.setSo("custom_skin2", result, now);
    links_.settings.setSo("want_custom_skin", true, now);
    links_.settings.setSo("build_skin_type", static_cast<double>(build_skin_type), now);
  } else {
    // The argument of value_or is evaluated even when a stored number exists, so the random source
    // advances in both cases.
    number = storedSkinNumber(links_.settings).value_or(links_.random.below(9));
    skin.want_custom_skin = false;
    // open had already set this to true, so it has to be taken back when no custom skin results.
    links_.settings.setSo("want_custom_skin", false, now);
    links_.settings.setSo("build_skin_type", 1.0, now);
  }
  links_.carousel.recentre(number);
}

void SkinBuilder::destroyControls() {
  for (auto* list : {&c_bskbtns, &n_bskbtns}) {
    for (const auto& b : *list) {
      body(*b).removeFromParent();
      b->kill();
    }
    list->clear();
  }
  // The pointers' holders and shadows are children of the wheel and leave the display with it, so
  // here only the buttons are ended and the references dropped.
  for (WheelPointer* p : {&hue, &brightness}) {
    if (p->button) p->button->kill();
    p->button.reset();
    p->inner.reset();
  }
  if (bsk_cw) bsk_cw->removeFromParent();
  bsk_cw.reset();
  bsk_cw_ii_.reset();
  bsk_cwb_ii.reset();
  bsk_cwt_ii.reset();
  // The list holds addresses, because reset must act on the members and not on copies.
  for (auto* b : {&eraseskinbtn, &bsk_cwm_btn, &bsk_clm_btn}) {
    if (*b) {
      body(**b).removeFromParent();
      (*b)->kill();
    }
    b->reset();
  }
}

// The three branches exclude each other, and a mode change comes first. An OK click halfway
// through one therefore waits: at one unit of vfr per step, 25 more steps finish the change, and
// then the closing takes its 50.
void SkinBuilder::step() {
  SkinState& skin = links_.skin;
  const double vfr = links_.frame_clock.vfr;
  if (changing_build_skin_mode) {
    bskcha = std::min(1.0, bskcha + kRate * vfr);
    // min returns exactly 1, so the comparison is reliable. The change ends before the last
    // drawing pass because that pass reads the final enabled states.
    if (bskcha == 1) endModeChange();
    applyModeChange();
  } else if (skin.ending_build_skin) {
    // If OK comes before the first opening step the amount is still 0, and the builder closes in
    // this same step.
    if (skin.bdska > 0) skin.bdska = std::max(0.0, skin.bdska - kRate * vfr);
    const bool closed = skin.bdska == 0;
    if (closed) {
      skin.building_skin = false;
      skin.ending_build_skin = false;
      links_.wardrobe.alcsc.builder_open = false;
    }
    // Calls applyLayout directly, since repositionBuildSkinButtons does nothing once building_skin
    // is cleared. This last pass at amount 0 puts the view shift back to 0 and the side buttons to
    // full alpha.
    applyLayout();
    applyAmount();
    if (closed) destroyControls();
  } else if (skin.building_skin && skin.bdska < 1) {
    skin.bdska = std::min(1.0, skin.bdska + kRate * vfr);
    applyLayout();
    applyAmount();
  }
}

void SkinBuilder::endModeChange() {
  changing_build_skin_mode = false;
  if (build_skin_mode == 1) {
    for (const auto& b : c_bskbtns) b->enable();
    bsk_clm_btn->holder->visible = false;
  } else {
    // Enables all the styles first; the next call then disables those that the build's type rules
    // out.
    for (const auto& b : n_bskbtns) b->enable();
    updateEnabledBuildSkinButtons();
    hue.button->enable();
    brightness.button->enable();
    bsk_cwm_btn->holder->visible = false;
  }
}

void SkinBuilder::applyModeChange() {
  // b is the colour list's share in both directions, and the styles and the wheel get the rest. On
  // the way to the wheel, bskcha 0.25 gives b = 0.75: the list is at scale 0.5625 and the styles
  // are at 0.1875.
  const double b = build_skin_mode == 1 ? bskcha : 1 - bskcha;
  for (const auto& c : c_bskbtns) {
    setScale(*c->ii, kListScale * b);
    c->ii->alpha = b;
  }
  for (const auto& s : n_bskbtns) {
    setScale(*s->holder, kStyleScale * (1 - b));
    s->holder->alpha = (1 - b) * (s->disabled() ? bskdba : 1);
  }
  if (bsk_cw) {
    setScale(*bsk_cw, wheelScale(1 - b));
    bsk_cw->alpha = 1 - b;
  }
  bsk_cwm_btn->holder->alpha = b;
  bsk_clm_btn->holder->alpha = (1 - b) * (bsk_clm_btn->disabled() ? bskdba : 1);
}

void SkinBuilder::applyAmount() {
  const double a = links_.skin.bdska;
  // The side buttons fade out as the builder's controls fade in, so one amount serves both.
  links_.skin.forEachSideButton([a](Button& b) { b.ii->alpha = 1 - a; });
  if (eraseskinbtn) {
    eraseskinbtn->ii->alpha = a;
    setScale(*eraseskinbtn->ii, kEraseScale * (0.01 + 0.99 * a));
  }
  // Both mode buttons get the amount, but their visible flags decide which one is seen.
  for (const auto& m : {bsk_cwm_btn, bsk_clm_btn}) {
    if (!m) continue;
    setScale(*m->holder, 0.01 + 0.99 * a);
    m->holder->alpha = a * (m == bsk_clm_btn && m->disabled() ? bskdba : 1);
  }
  if (build_skin_mode == 1) {
    for (const auto& c : c_bskbtns) {
      setScale(*c->ii, kListScale * a);
      c->ii->alpha = a;
    }
  } else {
    for (const auto& s : n_bskbtns) {
      setScale(*s->holder, kStyleScale * a);
      s->holder->alpha = a * (s->disabled() ? bskdba : 1);
    }
  }
  if (bsk_cw) {
    setScale(*bsk_cw, wheelScale(a));
    bsk_cw->alpha = a;
  }
}

void SkinBuilder::repositionBuildSkinButtons() {
  if (links_.skin.building_skin) applyLayout();
}

void SkinBuilder::applyLayout() {
  SkinState& skin = links_.skin;
  const core::Layout& s = links_.screen;
  // The cosine eases the shift at both ends: amount 0.25 gives about 0.146, or 17.6 of the 120 in
  // landscape, and 0.5 gives exactly half.
  const double e = 0.5 * (1 - std::cos(std::numbers::pi * skin.bdska));
  skin.bskoy = e * (s.portrait ? kShiftPortrait : kShiftLandscape);
  // The OK button is placed before the erase button, which copies its sy to stand on the same
  // line.
  if (skin.skinokbtn) repositionSkinOkButton(*skin.skinokbtn, skin, s, links_.layout);
  if (eraseskinbtn && skin.skinokbtn) {
    eraseskinbtn->sx = eraseskinbtn->ii->x = kEraseX;
    eraseskinbtn->sy = eraseskinbtn->ii->y = skin.skinokbtn->sy;
  }
  for (const auto& m : {bsk_cwm_btn, bsk_clm_btn}) {
    if (!m) continue;
    m->sx = m->holder->x = s.mww2 - kModeInset;
    m->sy = m->holder->y = s.mhh2 - kModeInset;
  }
  if (bsk_cw) {
    bsk_cw->x = s.portrait ? 0 : kWheelXLandscape;
    bsk_cw->y = s.portrait ? kWheelYPortrait : kWheelYLandscape;
  }
}

void SkinBuilder::repositionBuildSkinColors() {
  // Besides skipping needless work, this keeps a closed builder out, whose lists are empty: the
  // landscape correction below needs a filled colour list to give valid indices.
  if (!links_.skin.building_skin) return;
  const bool portrait = links_.screen.portrait;
  const int rows = portrait ? 6 : 4;
  const int count = static_cast<int>(c_bskbtns.size());
  std::vector<int> ends;
  ends.reserve(static_cast<std::size_t>(rows));
  // Integer division spreads the remainder over the rows, and the last end is always the full
  // count. In landscape 24 colours give ends 6, 12, 18, 24, corrected to 5, 10, 17, 24, so the
  // rows hold 5, 5, 7 and 7.
  for (int i = 0; i < rows; ++i) ends.push_back(count * (i + 1) / rows);
  if (!portrait && rows == 4) {
    // The two lowest rows give one button each to the two highest.
    ends[0] -= 1;
    ends[1] -= 2;
    ends[2] -= 1;
  }
  int start = 0;
  for (int r = 0; r < rows; ++r) {
    const int n = ends[static_cast<std::size_t>(r)] - start;
    const double y = (portrait ? kFirstRowPortrait : kFirstRowLandscape) - kRowGap * r;
    for (int c = 0; c < n; ++c) {
      const int index = start + c;
      Button& b = *c_bskbtns[static_cast<std::size_t>(index)];
      // Centres each row whatever its length: five buttons stand at -110, -55, 0, 55 and 110. The
      // 2.0 keeps the half step that an even row needs.
      b.sx = b.ii->x = kColumnGap * (c - (n - 1) / 2.0);
      b.sy = b.ii->y = y;
    }
    start = ends[static_cast<std::size_t>(r)];
  }
  // The wheel's place for this orientation, not where it stood: the layout pass places the
  // colours before the wheel.
  const double wheel_y = portrait ? kWheelYPortrait : kWheelYLandscape;
  const double wheel_scale = bsk_cw ? bsk_cw->scale_y : 0;
  const double x0 = portrait ? 0 : kStyleXLandscape;
  // In portrait the styles hang below the wheel's lower edge at its current scale, so the result
  // depends on when this runs; at rest the first row is at -190 + 89.6 + 40 = -60.4. In landscape
  // they stand beside the wheel at -101 and -39, whatever its scale.
  const double y0 =
      portrait ? wheel_y + kWheelHalf * wheel_scale + kStyleBelowWheel : wheel_y - kStyleAboveWheel;
  for (std::size_t i = 0; i < n_bskbtns.size(); ++i) {
    const int c = static_cast<int>(i % 3);
    const int r = static_cast<int>(i / 3);
    Button& b = *n_bskbtns[i];
    b.sx = b.holder->x = x0 + kStyleGap * (c - 1);
    b.sy = b.holder->y = y0 + kRowGap * r;
  }
}

}  // namespace ui
