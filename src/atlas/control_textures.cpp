/*
 * Registers the textures of the server list and of the on-screen controls, and holds the recipes
 * for those that are drawn in code instead of loaded. The two public functions each wrap the
 * sheets and the library in a Registrar, and every register step passes a picture's symbol or a
 * drawing function together with the sheet it belongs to. The recipes share a pattern: shapes are
 * filled first, and the bevel or glow is applied to the finished shape. The returned structs group
 * the textures as the screens use them.
 */
#include "atlas/control_textures.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "atlas/recipe_steps.hpp"
#include "paint/path.hpp"

namespace atlas {

namespace {

using paint::Bitmap;
using paint::Matrix;
using recipes::kPi;
using recipes::solid;

constexpr int kWorld = TextureSheets::kWorldSheet;
constexpr int kGui = TextureSheets::kGuiSheet;
constexpr int kServerCodeSheet = TextureSheets::kTextSheet;
constexpr int kTeamSheet = 0;

// --- Keypad digits ---

constexpr int kKeySize = 197;
constexpr double kDigitSize = 111;
constexpr std::uint32_t kDigitColour = 0x0F2CAA;
constexpr double kDigitDrop = 30;  ///< px from the top of the key.

Bitmap keypadDigit(const paint::Font* font, int digit) {
  // A null font is refused when a digit is drawn, not when registerServerCode receives it.
  if (font == nullptr) throw std::runtime_error("No font for the keypad digits");
  Bitmap bitmap(kKeySize, kKeySize);
  const std::string text = std::to_string(digit);
  // Measured first so that the digit can be centred: a width of 60 starts at (197 - 60) / 2 =
  // 68.5.
  const double width = font->measure(text, kDigitSize).width;
  font->draw(bitmap, text,
             {.size = kDigitSize,
              .colour = kDigitColour,
              .transform = Matrix::translation((kKeySize - width) / 2, kDigitDrop)});
  paint::bevel(bitmap, {.distance = 3,
                        .angle = 270,
                        .highlight_colour = 0xFFFFFF,
                        .highlight_alpha = 0.5,
                        .shadow_colour = 0x000000,
                        .shadow_alpha = 0.5,
                        .blur_x = 5,
                        .blur_y = 5,
                        .strength = 1,
                        .passes = 3,
                        .edges = paint::BevelEdges::kBoth});
  // Cropped after the bevel, so that the bevel's soft edge counts towards the digit's bounds.
  return recipes::alphaCropped(bitmap);
}

// --- Drawn controls ---

Bitmap joystickBase() {
  Bitmap bitmap(168, 168);
  // The disc reaches 64 px from the centre at 84, which leaves a margin of 20 px for the glow.
  // Enlarge the bitmap along with the radius, or the glow is cut off.
  paint::fillDisc(bitmap, 84, 84, 64, solid(0x808080));
  paint::dropShadow(bitmap, recipes::blackGlow(14));
  return bitmap;
}

Bitmap joystickKnob() {
  Bitmap bitmap(128, 128);
  paint::fillDisc(bitmap, 64, 64, 48, solid(0xFFFFFF));
  paint::dropShadow(bitmap, recipes::blackGlow(14));
  return bitmap;
}

Bitmap alertBadge() {
  Bitmap bitmap(84, 84);
  paint::fillDisc(bitmap, 42, 42, 30, solid(0xFF3030));
  // The mark is drawn about the origin, so it must be scaled before it is moved. Its top at -26
  // lands at 42 - 20.8 = 21.2, inside the disc that begins at 12.
  const Matrix place = Matrix::scaling(0.8).then(Matrix::translation(42, 42));
  paint::Path mark;
  // An exclamation mark: a bar that narrows from 22 to 12 px, and a dot of radius 8 below it.
  mark.polygon({-11, -26, 11, -26, 6, 9, -6, 9}).circle(0, 21, 8);
  paint::fillPath(bitmap, mark, solid(0xFFFFFF), {.transform = place});
  paint::dropShadow(bitmap, recipes::blackGlow(14));
  return bitmap;
}

/// A slice of the rounded green button, the button drawn at (x, 2).
Bitmap buttonSlice(int width, double x) {
  // The height is the button's 52 px with 2 px free above and below. The width and x choose which
  // columns are seen: width 6 at x = -31 shows the button's columns 31 to 37.
  Bitmap bitmap(width, 56);
  paint::Path button;
  button.roundedRectangle(0, 0, 128, 52, 48, 48);
  // The gradient's box is the whole button, turned to run from top to bottom, so slices cut at
  // different x have the same colour in the same row and join without a seam.
  paint::fillPath(
      bitmap, button,
      paint::LinearGradient{{0, 0, 128, 52}, kPi / 2, {{0x56AC81, 1, 0}, {0x387155, 1, 255}}},
      {.transform = Matrix::translation(x, 2)});
  return bitmap;
}

// --- Turning arrows ---

constexpr int kArrowSteps = 200;
// Steps 0 to 149 form the arrow's body and steps 150 to 200 its head. The sweep of 0.8 pi is 144
// degrees, so an arrow and its half-turn copy leave two gaps of 36 degrees.
constexpr int kHeadStart = 150;
constexpr double kArrowSweep = 0.8 * kPi;  ///< radians over the whole arrow.
constexpr double kBodyWidening = 8;        ///< px of half-width over all 200 steps.
constexpr double kHeadHalfWidth = 17;      ///< px at the head's base.

// Step 100 of 200 gives 0.4 pi, or 72 degrees.
double angleOf(int step) { return kArrowSweep * step / kArrowSteps; }
// Falls evenly from 17 at step 150 through 8.5 at step 175 to 0 at the tip. Meant for head steps
// only: below step 150 the result would exceed 17.
double headHalfWidth(int step) {
  return kHeadHalfWidth * (kArrowSteps - step) / (kArrowSteps - kHeadStart);
}

struct Point {
  double x;
  double y;
};

/// One turning arrow about the origin: the outer edge from its point to its tip, then back
/// along the inner edge. A straight head runs on along the chord where its body ends.
paint::Path turningArrow(double r0, bool straight_head) {
  std::vector<Point> outer;
  std::vector<Point> inner;
  // The last step of the body. It and the step before it give the direction in which a straight
  // head continues.
  const double base = angleOf(kHeadStart - 1);
  const Point base_point{r0 * std::cos(base), r0 * std::sin(base)};
  const Point before{r0 * std::cos(angleOf(kHeadStart - 2)),
                     r0 * std::sin(angleOf(kHeadStart - 2))};
  // The movement of a single step, so the head advances at the body's pace: with r0 = 56 that is
  // about 0.7 px a step and 35 px over the head's 50 steps.
  const Point chord{base_point.x - before.x, base_point.y - before.y};
  const Point radial{std::cos(base), std::sin(base)};
  for (int i = 0; i <= kArrowSteps; ++i) {
    const double a = angleOf(i);
    if (i < kHeadStart) {
      // The body starts as a point and widens to about 6 px on each side at step 149. The jump to
      // 17 at the next step makes the barbs of the head.
      const double spread = kBodyWidening * i / kArrowSteps;
      outer.push_back({(r0 + spread) * std::cos(a), (r0 + spread) * std::sin(a)});
      inner.push_back({(r0 - spread) * std::cos(a), (r0 - spread) * std::sin(a)});
    } else if (straight_head) {
      // Zero at step 150, so a straight head starts exactly at base_point.
      const double advance = i - kHeadStart;
      const Point middle{base_point.x + advance * chord.x, base_point.y + advance * chord.y};
      const double half = headHalfWidth(i);
      // The offset keeps the base's radial direction for the whole head. With a middle that moves
      // in a line and a width that shrinks evenly, both sides come out straight.
      outer.push_back({middle.x + half * radial.x, middle.y + half * radial.y});
      inner.push_back({middle.x - half * radial.x, middle.y - half * radial.y});
    } else {
      const double half = headHalfWidth(i);
      // A curved head stays on the circle: its offset turns with the angle of each step.
      outer.push_back({(r0 + half) * std::cos(a), (r0 + half) * std::sin(a)});
      inner.push_back({(r0 - half) * std::cos(a), (r0 - half) * std::sin(a)});
    }
  }
  paint::Path path;
  path.moveTo(outer.front().x, outer.front().y);
  for (const Point& point : outer) path.lineTo(point.x, point.y);
  // The inner edge was collected from start to tip. Reversed, it leads back from the tip, so the
  // outline closes without crossing itself.
  std::reverse(inner.begin(), inner.end());
  for (const Point& point : inner) path.lineTo(point.x, point.y);
  path.close();
  return path;
}

/// Adds the bitmap turned by half a turn about (cx, cy), so two arrows chase each other.
void addHalfTurn(Bitmap& bitmap, double cx, double cy) {
  // The copy is needed because the bitmap is both source and target; drawing from itself would
  // pick up pixels already changed.
  const Bitmap copy = bitmap;
  paint::drawBitmap(bitmap, copy,
                    {.transform = Matrix::translation(-cx, -cy)
                                      .then(Matrix::rotation(kPi))
                                      .then(Matrix::translation(cx, cy)),
                     .smoothed = true});
}

Bitmap connectSpinner() {
  constexpr double kCentre = 85;
  Bitmap bitmap(170, 170);
  const paint::Path arrow = turningArrow(50, false);
  const Matrix place = Matrix::translation(kCentre, kCentre);
  // Filled and outlined before the half turn, so the second arrow gets both as well. At its widest
  // the arrow reaches 50 + 17 px plus half the 3 px outline, which leaves 16.5 px for the glow.
  paint::fillPath(bitmap, arrow, solid(0xFFFFFF), {.transform = place});
  paint::strokePath(bitmap, arrow, {.width = 3, .colour = 0x000000, .transform = place});
  addHalfTurn(bitmap, kCentre, kCentre);
  // The glow follows the half turn, so it is made once from both arrows together.
  paint::dropShadow(bitmap, recipes::blackGlow(8));
  return bitmap;
}

Bitmap rotationPicture(const Library& library) {
  constexpr int kWidth = 275;
  constexpr int kHeight = 244;
  constexpr double kCentreX = 137.5;
  constexpr double kCentreY = 122;
  // The arrows get a bitmap of their own so that the half turn and the glow act on them alone and
  // not on the picture beneath.
  Bitmap arrows(kWidth, kHeight);
  paint::fillPath(arrows, turningArrow(56, true), solid(0xFFFFFF),
                  {.transform = Matrix::translation(kCentreX, kCentreY)});
  addHalfTurn(arrows, kCentreX, kCentreY);
  paint::dropShadow(arrows, recipes::blackGlow(8));
  Bitmap bitmap =
      recipes::onBitmap(recipes::pictureOf(library, "orient_png"), kWidth, kHeight, 0, 40);
  paint::drawBitmap(bitmap, arrows);
  // Cropped last, when picture, arrows and glow together decide the bounds.
  return recipes::alphaCropped(bitmap);
}

// --- Registration ---

using recipes::Registrar;

ServerCodeTextures registerServerCode(Registrar& add, const paint::Font* font) {
  constexpr int kDigitWidth = 54;
  constexpr int kDigitHeight = 67;
  ServerCodeTextures code;
  for (int digit = 0; digit < 10; ++digit) {
    // The array index is the digit, and the screens rely on that: svd_ts[3] comes from "cd3_png".
    code.svd_ts[static_cast<std::size_t>(digit)] = add.picture(
        "cd" + std::to_string(digit) + "_png", kServerCodeSheet, kDigitWidth, kDigitHeight);
  }
  // Registered at the same 54 by 67 px as the digits, so these two match a digit in size.
  code.svb_t = add.picture("cdb_png", kServerCodeSheet, kDigitWidth, kDigitHeight);
  code.svdh_t = add.picture("cdh_png", kServerCodeSheet, kDigitWidth, kDigitHeight);
  // One picture is registered twice at the same size, first as a plate and then as itself; the
  // number key below is handled in the same way.
  code.svabsh_t = add.plate("serverbtn_png", kServerCodeSheet, 217, 116);
  code.svab_t = add.picture("serverbtn_png", kServerCodeSheet, 217, 116);
  code.pingbar_t = add.drawn([] { return recipes::filled(32, 64, 0xFFFFFFFF); }, kServerCodeSheet);
  code.svabh_t = add.picture("serverhilite_png", kServerCodeSheet, 285, 184);
  code.svdbsh_t = add.plate("numkey_png", kServerCodeSheet, kKeySize, kKeySize);
  code.svdb_t = add.picture("numkey_png", kServerCodeSheet, kKeySize, kKeySize);
  for (int digit = 0; digit < 10; ++digit) {
    // The digit is captured by value because the loop variable changes and then goes away; a
    // reference could draw the wrong digit or read a dead variable. The font is held as a pointer,
    // so it must be alive when the recipe runs.
    code.svdb_ts[static_cast<std::size_t>(digit)] =
        add.drawn([font, digit] { return keypadDigit(font, digit); }, kServerCodeSheet);
  }
  return code;
}

LearnButtonTextures registerLearnButton(Registrar& add) {
  LearnButtonTextures learn;
  learn.lrnbsh_t = add.thirdPlate("learnbtn_png", kGui, 500, 170);
  learn.lrnb_t = add.picture("learnbtn_png", kGui);
  // The lights and darks are registered with the factor 0.5, while the button itself goes in
  // without one.
  learn.lrnb_l_t = add.clip("learnbtn_lights_png", 0.5, kGui);
  learn.lrnb_d_t = add.clip("learnbtn_darks_png", 0.5, kGui);
  return learn;
}

IconTextures registerIcons(Registrar& add) {
  // Matched to the struct by position: pj, website, happylock, eraser.
  return {add.clip("icon_pj_png", 1, kWorld), add.clip("website_png", 1, kWorld),
          add.clip("happylock_png", 1, kWorld), add.clip("eraser_png", 1, kWorld)};
}

PanelButtonTextures registerPanelButtons(Registrar& add) {
  PanelButtonTextures buttons;
  buttons.svesi_t = add.clip("enterserverid_png", 1, kGui);
  buttons.svesish_t = add.thirdPlate("enterserverid_png", kGui);
  buttons.svo_t = add.clip("serverok_png", 1, kGui);
  buttons.svosh_t = add.thirdPlate("serverok_png", kGui, 172, 116);
  buttons.svd_t = add.clip("serverdone_png", 1, kGui);
  buttons.uis_t = add.clip("uisetting_png", 1, kGui);
  buttons.uissh_t = add.thirdPlate("uisetting_png", kGui, 254, 204);
  buttons.boostsetting_t = add.clip("boostsetting_png", 1, kGui);
  buttons.boostsettingboost_t = add.clip("boostsettingboost_png", 1, kGui);
  buttons.boostsettingjoystick_t = add.clip("boostsettingjoystick_png", 1, kGui);
  buttons.uisetting_h_t = add.drawn(
      [&library = add.library()] {
        return recipes::atAThird(recipes::pictureOf(library, "uisetting_glow_png"));
      },
      kGui);
  buttons.svcc_t = add.clip("cancel_png", 1, kGui);
  buttons.svccsh_t = add.thirdPlate("cancel_png", kGui);
  buttons.svcx_t = add.clip("servercancelx_png", 1, kGui);
  buttons.svcxsh_t = add.thirdPlate("servercancelx_png", kGui);
  return buttons;
}

}  // namespace

// The keypad font is used only for the ten key labels; the other textures come from the library or
// from plain fills.
ServerListTextures registerServerListTextures(TextureSheets& sheets, const Library& library,
                                              const paint::Font* keypad_font) {
  // The Registrar lives for this call only; the four groups are registered through it one after
  // the other.
  Registrar add(sheets, library);
  ServerListTextures textures;
  textures.server_code = registerServerCode(add, keypad_font);
  textures.learn_button = registerLearnButton(add);
  textures.icons = registerIcons(add);
  textures.panel_buttons = registerPanelButtons(add);
  return textures;
}

ControlTextures registerControlTextures(TextureSheets& sheets, const Library& library) {
  Registrar add(sheets, library);
  ControlTextures textures;
  textures.controls.boost_t = add.picture("boostie", kWorld);
  textures.controls.joystick_bg_t = add.drawn(joystickBase, kWorld);
  textures.controls.joystick_t = add.drawn(joystickKnob, kWorld);
  textures.controls.flippa_t = add.clip("flippa", 1, kWorld);
  // The team buttons and team pictures are registered as blanks, so the menu can ask for them like
  // any other texture.
  textures.teams.ulmorabtn_t = add.blank(kTeamSheet);
  textures.teams.garvobtn_t = add.blank(kTeamSheet);
  textures.trashcan_t = add.clip("trashcan_png", 1, kTeamSheet);
  textures.trashcan_lid_t = add.clip("trashcan_lid_png", 1, kTeamSheet);
  textures.teams.ulmora_t = add.blank(kGui);
  textures.teams.garvo_t = add.blank(kGui);
  textures.teams.rect_t = add.drawn([] { return recipes::filled(16, 16, 0xFFFFFFFF); }, kGui);
  // Set on the returned container, after the texture has been registered.
  textures.teams.rect_t->inset = 2;
  textures.alert_t = add.drawn(alertBadge, kGui);
  // Shows the button's left end: with x = 1 one free column comes first, then the button's first
  // 25 columns.
  textures.btnleftup_t = add.drawn([] { return buttonSlice(26, 1); }, kWorld);
  textures.btnleftup_t->inset = 1;
  // Shows six columns from inside the same button, from 31 to 37.
  textures.btnmidup_t = add.drawn([] { return buttonSlice(6, -31); }, kWorld);
  textures.btnmidup_t->inset = 1;
  textures.orientation_t = add.clip("orient_png", 1, kGui);
  // Uses "orient_png" again, this time with the turning arrows laid over it. The recipe keeps a
  // reference to the library, which must outlive it.
  textures.spinscreen_t = add.drawn([&library] { return rotationPicture(library); }, kGui);
  textures.audiospeaker_t = add.clip("audiospeaker_png", 0.5, kGui);
  textures.audiowaves_t = add.clip("audiowaves_png", 0.5, kGui);
  textures.audiox_t = add.clip("audiox_png", 0.5, kGui);
  textures.music_t = add.clip("music_png", 0.5, kGui);
  textures.connect_spinner_t = add.drawn(connectSpinner, kWorld);
  return textures;
}

}  // namespace atlas
