/*
 * Computes the shared screen sizes from the stage, has the menu, the game view and the controls
 * placed by them, and runs the orientation button. resize reads the turn, then the stage size in
 * pixels, then divides by force_game_scale to get logical units, calling the hooks in a fixed
 * order along the way. The button's first click tries to force a turn; resize judges through
 * testForcedRotation whether that worked, and later clicks either step through the four turns or
 * toggle a rotation lock.
 */
#include "ui/layout.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>

#include "zembo/to_int.hpp"

namespace ui {
namespace {

constexpr double kSideInset = 0.057;       // wdxo, as a share of the short side.
constexpr double kMinimapShown = 0.75;     // The minimap's drawn scale.
constexpr double kMinimapEdge = 8;         // Its gap to the screen's edges, logical units.
constexpr double kMinimapHudGap = 19;      // Room for the score line under it, logical units.
constexpr double kTeamMinimapShift = 19;   // Lower in the two-team mode, logical units.
constexpr double kLowQualityShift = 6;     // Further into the corner in low quality.
constexpr double kUpsideDownMinimap = 20;  // Extra y of the minimap upside down.
constexpr double kTopLeftX = 24;           // Top-left minimap from the left edge, px.
constexpr double kTopLeftY = 8;            // ... and from the top edge, px.
constexpr double kTeamBarsY = 100;         // The team bars' holder, unflipped.
constexpr int kJoystickMode = 3;

// Math.round: to the nearest whole number, halves up.
double roundHalfUp(double value) { return std::floor(value + 0.5); }

platform::Orientation stageTurn(int n) {
  switch (n) {
    case 1: return platform::Orientation::kTurnedRight;
    case 2: return platform::Orientation::kUpsideDown;
    case 3: return platform::Orientation::kTurnedLeft;
    default: return platform::Orientation::kUpright;
  }
}

int nextOrientation(int n) { return (n + 1) % 4; }

// Two characters that are both digits, read as a number.
std::optional<int> twoDigits(char a, char b) {
  if (std::isdigit(static_cast<unsigned char>(a)) == 0) return std::nullopt;
  if (std::isdigit(static_cast<unsigned char>(b)) == 0) return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

NotchRule notchRule(const std::string& phone_type) {
  std::string lower = phone_type;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!lower.starts_with("iphone") || lower.size() < 8) return NotchRule::kKeepAll;
  // In "iPhone14,7" characters 6 and 7 are the model and character 9 is the first digit after the
  // comma. That name gives kZeroAll, "iPhone14,2" gives kZeroServerCancel, and "iPhone9,1" gives
  // kKeepAll because "9," is not two digits.
  const std::optional<int> model = twoDigits(lower[6], lower[7]);
  if (!model) return NotchRule::kKeepAll;
  std::optional<int> sub;
  if (lower.size() > 9 && std::isdigit(static_cast<unsigned char>(lower[9])) != 0) {
    sub = lower[9] - '0';
  }
  if (*model >= 15 || (*model == 14 && sub && *sub >= 7)) return NotchRule::kZeroAll;
  if (*model >= 11 || (*model == 10 && sub && (*sub == 3 || *sub == 6))) {
    return NotchRule::kZeroServerCancel;
  }
  return NotchRule::kKeepAll;
}

Layout::Layout(const Links& links, const core::BuildFlags& flags) : links_(links), flags_(flags) {
  if (links_.device != nullptr && links_.device->supported()) {
    try {
      phone_type = links_.device->productName().value_or("");
    } catch (const std::exception&) {
      phone_type.clear();
    }
  }
}

void Layout::resize() {
  if (!built_game) {
    want_resize = true;
    return;
  }
  want_resize = false;
  const int orv_before = orv;
  readOrientation();
  testForcedRotation(orv_before);
  if (links_.state.playing) on_skip_finger_drags();

  core::Layout& s = links_.screen;
  platform::Stage& stage = links_.stage;
  s.true_ww = aww = s.ww = stage.width();
  s.true_hh = ahh = s.hh = stage.height();
  on_stage_size();

  ratio = s.hh < 1 ? 1 : s.ww / s.hh;
  s.portrait = ratio < kPortraitRatio;
  s.landscape = !s.portrait;
  if (links_.state.jcfr > 0) on_map_placement();
  squarish = ratio < kSquarishRatio;

  // From here on ww and hh are logical units; true_ww and true_hh keep the pixels for the stage
  // centre below.
  s.ww /= s.force_game_scale;
  s.hh /= s.force_game_scale;
  wdxo = roundHalfUp(kSideInset * std::min(s.ww, s.hh));
  readNotch();

  s.mww = std::ceil(s.ww);
  s.mhh = std::ceil(s.hh);
  // Halves the already rounded size and rounds up again: ww = 412.5 gives mww = 413 and mww2 =
  // 207.
  s.mww2 = std::ceil(s.mww / 2);
  s.mhh2 = std::ceil(s.mhh / 2);
  // Needs the fresh notch_size, and must come before on_place_menu_parts, since the nickname box's
  // portrait target subtracts pmaa.
  pmaa = orv == 2 ? notch_size : 0;

  on_hud_jump();
  on_place_menu_parts();
  on_place_menu_corners();
  links_.controls.applyModeInForce(links_.prefs);
  on_control_mode();
  links_.controls.setVisibilities(links_.state);
  on_place_screens();
  on_place_menu_buttons();
  on_place_server_code();

  on_zoom_and_background();
  all_x = s.true_ww / 2;
  all_y = s.true_hh / 2;
  on_centre(all_x, all_y);
  on_place_game_view();
  repositionControls();
  on_layout_done();
}

void Layout::readOrientation() {
  platform::Stage& stage = links_.stage;
  const platform::Orientation turn = stage.orientation();
  // A wide stage whose turn is neither left nor right leaves orv and worv as they were; a square
  // one is treated as upright or upside down.
  if (stage.width() > stage.height()) {
    if (turn == platform::Orientation::kTurnedLeft) orv = worv = 3;
    else if (turn == platform::Orientation::kTurnedRight) orv = worv = 1;
  } else {
    orv = worv = turn == platform::Orientation::kUpsideDown ? 2 : 0;
  }
}

void Layout::testForcedRotation(int orv_before) {
  core::DeviceValues& d = links_.device_values;
  // Only a turn seen while automatic rotation is off counts, since otherwise the player turning
  // the device could pass for success. The first layout and an unchanged orientation prove nothing
  // either.
  if (orv_before == -1 || orv == pre_force_orv || d.forced_rotation_works ||
      !d.tried_forced_rotation || links_.stage.autoOrients()) {
    return;
  }
  if (links_.clock.now() - tried_forced_rotation_tm >= kForceTestMs) return;
  d.forced_rotation_works = true;
  storeOrientation(orv);
}

void Layout::readNotch() {
  std::optional<double> inset;
  try {
    inset = links_.stage.safeAreaTopInset();
  } catch (const std::exception&) {
    inset.reset();
  }
  // With no reading the previous notch_size stays. At a scale of 2 an inset of 100 becomes 50; a
  // result above 90 is cut to 90.
  if (inset) notch_size = std::min(kMaxNotch, *inset / links_.screen.force_game_scale);
  // The four offsets start from the notch on every pass and the phone model then zeroes some; the
  // reverse order would undo the zeroing.
  minimap_portrait_ofy = servercancelx_portrait_ofy = notch_size;
  changebg_portrait_ofy = cosmetic_portrait_ofy = notch_size;
  applyPhoneModel();
}

void Layout::applyPhoneModel() {
  switch (notchRule(phone_type)) {
    case NotchRule::kZeroAll:
      minimap_portrait_ofy = changebg_portrait_ofy = cosmetic_portrait_ofy = 0;
      servercancelx_portrait_ofy = 0;
      break;
    case NotchRule::kZeroServerCancel: servercancelx_portrait_ofy = 0; break;
    case NotchRule::kKeepAll: break;
  }
}

void Layout::repositionControls() {
  const core::Layout& s = links_.screen;
  input::Controls& controls = links_.controls;
  const bool top_left = controls.playing_as_map_top_left;
  controls.place({top_left, fc_dist, team_mode, squarish});

  // With mmsz = 24 this is (24 + 24) x 0.75 = 36, so mmx starts at mww2 - 44 and mmy at mhh2 - 63.
  const double framed = (mmsz + 2 * mm_pad) * kMinimapShown;
  mmw = framed;
  mmx = s.mww2 - mmw - kMinimapEdge;
  mmy = s.mhh2 - framed - kMinimapHudGap - kMinimapEdge;
  double e = 0;
  if (s.portrait && orv == 0) e = minimap_portrait_ofy;
  else if (s.portrait && orv == 2) e = kUpsideDownMinimap;
  if (!top_left) {
    if (team_mode) mmy += kTeamMinimapShift;
    if (!links_.prefs.high_quality) {
      mmx -= kLowQualityShift;
      mmy -= kLowQualityShift;
    }
  }
  // Slides the minimap from the right corner to the left edge with the flip: at fc_dist = 1 mmx is
  // -mww2, whatever shifts came before, and at 0.5 it is halfway.
  mmx += (-s.mww2 - mmx) * fc_dist;
  sbmc_y = links_.prefs.control_mode == kJoystickMode ? 0 : kTeamBarsY * (1 - fc_dist);

  const double scale = s.force_game_scale;
  minimap.scale = kMinimapShown * scale;
  // The top-left place is measured in stage pixels, so only the notch offset e is scaled; the
  // other place is in logical units and is scaled whole.
  if (top_left) {
    minimap.x = kTopLeftX - aww / 2;
    minimap.y = kTopLeftY + e * scale - ahh / 2;
  } else {
    minimap.x = mmx * scale;
    minimap.y = (mmy + e) * scale;
  }
  minimap.layer_x = mm_pad;
  minimap.layer_y = mm_pad + mtl_offset;
  on_controls_placed();
}

void Layout::showGame() {
  on_show_minimap(!links_.state.choosing_skin);
  links_.state.jcfr = 0;
}

void Layout::forceOrientation(int n) {
  // stageTurn maps unknown numbers to upright, so without this check -1 would turn the screen
  // instead of asking nothing.
  if (n < 0 || n > 3) return;
  try {
    links_.stage.setOrientation(stageTurn(n));
    if (links_.device != nullptr && links_.device->supported()) {
      // The same turn: a stage turned right is the device's "rotated left", and the values
      // name the turn, not the word either side uses for it.
      links_.device->requestOrientation(stageTurn(n));
    }
  } catch (const std::exception&) {
    on_debug_line("forceOrientation error " + std::to_string(n));
  }
}

void Layout::storeOrientation(int value) {
  links_.settings.setSo("force_orv", static_cast<double>(value), links_.clock.now());
}

// The first click forces the next turn as a test, and clicks within kForceTestMs of it are ignored
// so that resize can settle the outcome. After that, where forcing works, a click steps to the
// next turn and stores it; elsewhere it toggles between automatic rotation and a lock.
void Layout::orientationClicked() {
  core::DeviceValues& d = links_.device_values;
  const double now = links_.clock.now();
  if (!d.tried_forced_rotation) {
    d.tried_forced_rotation = true;
    tried_forced_rotation_tm = now;
    pre_force_orv = orv;
    orv = worv = nextOrientation(orv);  // -1 (never laid out) steps to 0.
    forceOrientation(orv);
    return;
  }
  if (now - tried_forced_rotation_tm < kForceTestMs) return;
  platform::Stage& stage = links_.stage;
  if (d.forced_rotation_works) {
    orv = worv = nextOrientation(orv);
    storeOrientation(orv);
    forceOrientation(orv);
    return;
  }
  if (!stage.autoOrients()) {
    // restoreOrientation rejects -1, so a start that reads this value forces no turn.
    if (flags_.is_android) storeOrientation(-1);
    stage.setAutoOrients(true);
    on_lock_look(false);
    on_lock_text(false);
    return;
  }
  if (flags_.isIos()) {
    stage.setAutoOrients(false);
  } else {
    storeOrientation(worv);
    forceOrientation(worv);
    stage.setAutoOrients(false);
    forceOrientation(worv);
  }
  on_lock_look(true);
  on_lock_text(true);
}

void Layout::restoreOrientation(const platform::StoreValue& stored) {
  platform::Stage& stage = links_.stage;
  // The range and whole-number checks come before toInt, so a fraction, a NaN or a stored value of
  // another type is left alone.
  if (const double* n = std::get_if<double>(&stored);
      n != nullptr && *n >= 0 && *n <= 3 && *n == std::floor(*n)) {
    orv = worv = zembo::toInt(*n);
    stage.setAutoOrients(false);
    forceOrientation(orv);
  }
  // Turning automatic rotation off before the first click lets testForcedRotation count that
  // click's result.
  if (!links_.device_values.tried_forced_rotation && stage.autoOrients()) {
    stage.setAutoOrients(false);
  }
}

void Layout::applyStartLook() const {
  const core::DeviceValues& d = links_.device_values;
  if (links_.stage.autoOrients() || !d.tried_forced_rotation || d.forced_rotation_works) return;
  on_lock_look(true);
  on_lock_text(true);
}

}  // namespace ui
