/*
 * Records touches as a list of fingers and turns that list, once a frame, into the heading twang.
 * start, move and end store positions, drags and roles and switch the world's acceleration at
 * once; stepFingers later works on that record, and steering() hands the result on. Modes 1 and 3
 * steer by the mean position of fingers, mode 2 by adding drags to a steering point that stays
 * between frames. A released finger remains in the list with dead set until its fade runs out, so
 * a search for held fingers has to test live() or steering().
 */
#include "input/fingers.hpp"

#include <algorithm>
#include <cmath>

namespace input {
namespace {

constexpr double kBoostReachMapTop = 160;  // Boost button reach with the minimap top left.
constexpr double kBoostReach = 150;        // ... and with it elsewhere, logical units.
constexpr double kFlippaReach2 = 900;      // Flip toggle reach squared: 30 units.
constexpr double kPortraitCorner = 44;     // Portrait corner that takes no touch, logical units.
constexpr double kEdgeMark = 42;           // A touch this near an edge is marked, logical units.
constexpr double kEdgeClear = 62;          // ... and loses the mark beyond this, logical units.
constexpr double kClassicReach = 180;      // Classic mode: a farther new finger does not steer.
constexpr double kBoosterTakeover = 74;    // Drag after which a booster finger steers.
constexpr double kDoubleTapMs = 400;       // Second tap within this time ...
constexpr double kDoubleTapReach = 92;     // ... and this near in x and in y, logical units.
constexpr double kTapDrift = 40;           // A move this far from the tap forgets it.
constexpr double kLiveRise = 0.03, kLiveTop = 0.85;  // Finger life while down, per tick.
constexpr double kDeadFall = 0.01;                   // Finger life after release, per tick.
constexpr double kDmSink = 1.3;         // dm lost per whole tick while no finger steers (arrow).
constexpr double kPointerFollow = 0.6;  // Share of the way the pointer moves each frame.

double squared(double v) { return v * v; }

}  // namespace

bool Fingers::anySteering() const {
  return std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.steering(); });
}

bool Fingers::ownSnakeAlive() const { return links_.world.snake && !links_.world.snake->dead; }

// Puts the steering point at sc * gsc * 58 units from the centre along the present heading, so
// that the next drag in mode 2 turns the snake from where it heads now. With sc and gsc both 1, a
// drag of 58 units square to the heading turns it by 45 degrees.
void Fingers::restartOnHeading() {
  const double s = links_.world.snake ? links_.world.snake->sc * links_.view.gsc * kArd : 0;
  fings_xx = std::cos(twang) * s;
  fings_yy = std::sin(twang) * s;
  has_steering_point = true;
  fings_rx = fings_xx;
  fings_ry = fings_yy;
}

bool Fingers::start(const TouchPoint& touch) {
  const core::Layout& layout = links_.layout;
  Controls& controls = links_.controls;
  const double x = touch.x;
  const double y = touch.y;
  const int side = x < layout.mww2 ? 1 : 2;

  bool steering_exists = anySteering();
  const bool steering_booster = std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) {
    return f.steering() && f.act_as_booster != 0;
  });

  bool ignore_motion = false;
  if (layout.landscape && (mode() == 2 || mode() == 3) && !boosting) {
    const double limit = controls.playing_as_map_top_left ? kBoostReachMapTop : kBoostReach;
    const double distance =
        std::hypot(x - (layout.mww2 + controls.bsx), y - (layout.mhh2 + controls.bsy));
    if (distance < limit) {
      boosting = true;
      double_tap_accel = false;
      setAcceleration(true);
      boost_touch_id = touch.id;
      // In mode 3 the boosting finger does not steer. In mode 2 it steers as well, unless an
      // earlier finger already does.
      ignore_motion = mode() == 3 || steering_exists;
    }
  }

  move_controls_touch_id = -1;
  if (layout.landscape &&
      squared(x - layout.mww2 - controls.flippa_x) + squared(y - layout.mhh2 - controls.flippa_y) <
          kFlippaReach2) {
    move_controls_touch_id = touch.id;
    controls.flippa.alpha = Controls::kFlippaHeld;
  }

  if (mode() == 3) joystick_side = links_.prefs.flipped_controls ? 2 : 1;

  // The two edge distances are added, so the corner is a triangle: 20 from the side and 20 from
  // the top make 40 and end the touch, 30 and 20 make 50 and pass.
  if (layout.portrait &&
      std::min(x, layout.mww - x) + std::min(y, layout.mhh - y) < kPortraitCorner) {
    return true;
  }

  Finger fing;
  fing.touch_id = touch.id;
  fing.ignore_motion = ignore_motion;
  if (boosting && boost_touch_id == touch.id) fing.act_as_booster = 2;
  if (x < kEdgeMark) fing.ppt = 1;
  else if (layout.mww - x < kEdgeMark) fing.ppt = 2;
  else if (layout.mhh - y < kEdgeMark) fing.ppt = 3;

  // A new finger without an edge mark takes the steering over from the boost finger, whose dm
  // restarts at 0 so that it needs a full drag to steer again. steering_exists is read again
  // because it may now be false, which makes the pointer restart on the heading below.
  if (mode() == 2 && fing.ppt == 0 && steering_booster) {
    for (Finger& f : fingers) {
      if (f.steering() && f.act_as_booster == 2) {
        f.ignore_motion = true;
        f.dm = 0;
      }
    }
    steering_exists = anySteering();
  }

  // Steering fingers that still carry an edge mark give way to the new touch; the first one found
  // without a mark keeps its place and ends the new touch.
  if (mode() == 3 && side == joystick_side) {
    bool free = true;
    for (std::size_t i = fingers.size(); i-- > 0;) {
      Finger& f = fingers[i];
      if (!f.steering()) continue;
      if (f.ppt != 0) {
        f.dead = true;
      } else {
        free = false;
        break;
      }
    }
    if (!free) return true;
    fing.joystick_touch = true;
  }

  fing.xm = x - layout.mww2;
  fing.ym = y - layout.mhh2;

  // side and ppt share the numbers 1 and 2, so a touch on the right half puts aside fingers marked
  // 2, or 3 for the bottom. This comes before the extra-finger test, which counts live fingers.
  if (layout.portrait && fing.ppt == 0) {
    for (Finger& f : fingers) {
      if (f.live() && (f.ppt == side || f.ppt == 3)) f.dead = true;
    }
  }

  if (mode() == 1 && steering_exists && has_steering_point &&
      std::hypot(fing.xm - fings_xx, fing.ym - fings_yy) > kClassicReach) {
    fing.ignore_motion = true;
  }

  if (mode() == 2 && layout.portrait && !multi_finger_accel &&
      std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.live(); })) {
    multi_finger_accel = true;
    setAcceleration(true);
  }

  if (!steering_exists) {
    if (mode() == 2) {
      restartOnHeading();
    } else {
      fings_xx = fing.xm;
      fings_yy = fing.ym;
      has_steering_point = true;
      fings_rx = fings_xx;
      fings_ry = fings_yy;
    }
  }

  fing.a = 0;
  fingers.push_back(fing);
  if (mode() == 2) had_fingers = true;
  return false;
}

void Fingers::move(const TouchPoint& touch) {
  const core::Layout& layout = links_.layout;
  Controls& controls = links_.controls;
  const double x = touch.x;
  const double y = touch.y;

  if (move_controls_touch_id == touch.id &&
      squared(x - layout.mww2 - controls.flippa_x) + squared(y - layout.mhh2 - controls.flippa_y) >
          kFlippaReach2) {
    move_controls_touch_id = -1;
    controls.flippa.alpha = Controls::kFlippaA;
  }

  const bool steering_before = anySteering();
  for (Finger& f : fingers) {
    if (!f.live() || f.touch_id != touch.id) continue;
    const double mx = x - layout.mww2 - f.xm;
    const double my = y - layout.mhh2 - f.ym;
    f.dx += mx;
    f.dy += my;
    f.dm += std::abs(mx) + std::abs(my);
    f.xm = x - layout.mww2;
    f.ym = y - layout.mhh2;
    // Only start sets the mark, so once cleared it does not return when the finger goes back to an
    // edge.
    if (x > kEdgeClear && layout.mww - x > kEdgeClear && layout.mhh - y > kEdgeClear) f.ppt = 0;
    // A boost finger takes over when dm passes 74 while none steers. stepFingers drains 1.3 per
    // whole tick meanwhile, so the drag must be brisk: at 10 units a tick dm is 70.9 after the
    // eighth move and 79.6 after the ninth.
    if (mode() == 2 && !steering_before && f.act_as_booster != 0 && f.dm > kBoosterTakeover) {
      if (ownSnakeAlive()) restartOnHeading();
      f.act_as_booster = 2;
      f.ignore_motion = false;
    }
  }
}

bool Fingers::end(const TouchPoint& touch) {
  const core::Layout& layout = links_.layout;
  Controls& controls = links_.controls;
  const double x = touch.x;
  const double y = touch.y;

  if (move_controls_touch_id == touch.id) {
    move_controls_touch_id = -1;
    controls.flippa.alpha = Controls::kFlippaA;
    if (squared(x - layout.mww2 - controls.flippa_x) +
            squared(y - layout.mhh2 - controls.flippa_y) <
        kFlippaReach2) {
      links_.prefs.flipped_controls = !links_.prefs.flipped_controls;
      links_.settings.setSo("flipped_controls",
                            std::string(links_.prefs.flipped_controls ? "yes" : "no"),
                            links_.clock.now());
      on_controls_flipped();
    }
  }

  bool was_finger = false;
  for (Finger& f : fingers) {
    if (f.live() && f.touch_id == touch.id) {
      f.dead = true;
      was_finger = true;
    }
  }
  const bool steering_left = anySteering();

  if (links_.state.playing) {
    if (layout.portrait && mode() == 2 && multi_finger_accel) {
      // If the steering finger lifted, the one with a booster role is fixed at 2: the boost goes
      // on and steerArrow stops choosing roles. If the booster itself lifted, none is found and
      // the boost ends.
      auto booster = std::find_if(fingers.rbegin(), fingers.rend(), [](const Finger& f) {
        return f.live() && f.act_as_booster != 0;
      });
      if (booster != fingers.rend()) {
        booster->act_as_booster = 2;
      } else {
        multi_finger_accel = false;
        setAcceleration(false);
      }
    }
    if (boosting) {
      if (touch.id == boost_touch_id) {
        boosting = false;
        setAcceleration(false);
        was_finger = true;
      } else if (layout.landscape && mode() == 2 && !steering_left) {
        // Starts the takeover count afresh, so drags made while the other finger steered do not
        // let the boost finger take over at once.
        for (Finger& f : fingers) {
          if (f.live() && f.touch_id == boost_touch_id) f.dm = 0;
        }
      }
    }
    if (!steering_left && double_tap_accel) {
      double_tap_accel = false;
      setAcceleration(false);
    }
  }
  return was_finger;
}

// The reach is a square, not a circle: after a tap at (100, 100), one 350 ms later at (150, 180)
// is 50 and 80 away and can boost, provided exactly one finger is live. The tap is recorded
// whether it boosts or not.
void Fingers::doubleTapStart(const TouchPoint& touch) {
  const core::GameState& state = links_.state;
  const double now = links_.clock.now();
  const bool allowed = mode() == 1 || links_.prefs.double_tap_boost_enabled;
  if ((state.connected || state.single_player) && ownSnakeAlive() && allowed &&
      now - last_touch_mtm < kDoubleTapMs && std::abs(touch.x - ltgx) < kDoubleTapReach &&
      std::abs(touch.y - ltgy) < kDoubleTapReach) {
    const auto live =
        std::count_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.live(); });
    if (live == 1 && !multi_finger_accel) {
      double_tap_accel = true;
      setAcceleration(true);
    }
  }
  last_touch_mtm = now;
  ltgx = touch.x;
  ltgy = touch.y;
}

void Fingers::forgetFarTap(const TouchPoint& touch) {
  if (std::abs(touch.x - ltgx) > kTapDrift || std::abs(touch.y - ltgy) > kTapDrift) {
    ltgx = kFar;
    ltgy = kFar;
  }
}

void Fingers::doubleTapEnd() {
  if (links_.world.snake_wmd && double_tap_accel) {
    double_tap_accel = false;
    setAcceleration(false);
  }
}

void Fingers::stepBoostIndicator() {
  const double vfr = links_.frame_clock.vfr;
  if (boosting || double_tap_accel || multi_finger_accel) {
    boost_a = std::min(0.4, boost_a + 0.01 * vfr);
    accel_a = std::min(1.0, accel_a + 0.02 * vfr);
    accel_fr += 0.15 * vfr;
  } else {
    boost_a = std::max(0.2, boost_a - 0.01 * vfr);
  }
  links_.controls.boost.alpha = boost_a;
}

void Fingers::stepFingers() {
  const double vfr = links_.frame_clock.vfr;
  have_fingers_for_motion = anySteering();
  // Walked from the back because a removal copies the last finger into the gap, and that one has
  // already been stepped this frame. Removing A from A, B, C leaves C, B.
  for (std::size_t i = fingers.size(); i-- > 0;) {
    Finger& f = fingers[i];
    if (f.live()) {
      f.a = std::min(kLiveTop, f.a + kLiveRise * vfr);
      continue;
    }
    f.a -= kDeadFall * vfr;
    if (f.a <= 0) {
      f = fingers.back();
      fingers.pop_back();
    }
  }

  if (mode() == 2 && !have_fingers_for_motion) {
    for (Finger& f : fingers) {
      if (f.live()) f.dm = std::max(0.0, f.dm - kDmSink * links_.frame_clock.vfrb);
    }
  }

  if (!have_fingers_for_motion) {
    arrow_dead_fr = std::min(1.0, arrow_dead_fr + 0.01 * vfr);
    arrow_a = std::max(0.0, arrow_a - 0.01 * vfr);
  } else {
    arrow_dead_fr = 0;
    arrow_a = std::min(kLiveTop, arrow_a + 0.03 * vfr);
  }

  if (!links_.world.snake) return;
  if (mode() == 1 || mode() == 3) {
    double sum_x = 0, sum_y = 0;
    int count = 0;
    for (const Finger& f : fingers) {
      if (!f.steering() || (mode() == 3 && !f.joystick_touch)) continue;
      sum_x += f.xm;
      sum_y += f.ym;
      ++count;
    }
    // Fingers at (100, 0) and (100, 100) give the point (100, 50) and, in mode 1, a heading of
    // about 0.46 radians. With no finger counted, the last point and heading stay.
    if (count > 0) {
      fings_xx = sum_x / count;
      fings_yy = sum_y / count;
      has_steering_point = true;
      const Controls& controls = links_.controls;
      twang = mode() == 1 ? std::atan2(fings_yy, fings_xx)
                          : std::atan2(fings_yy - controls.jsy, fings_xx - controls.jsx);
    }
  } else {
    steerArrow();
  }
  fings_rx += (fings_xx - fings_rx) * kPointerFollow;
  fings_ry += (fings_yy - fings_ry) * kPointerFollow;
}

// Sets the live finger that moved most apart for steering and makes the least moved of the rest
// the booster; on a tie the one later in the list wins. With dm 50, 3 and 0, the last boosts and
// the other two steer.
void Fingers::giveRolesInPortrait() {
  Finger* steering_pick = nullptr;
  for (std::size_t i = fingers.size(); i-- > 0;) {
    Finger& f = fingers[i];
    if (f.live() && f.dm > 0 && (!steering_pick || f.dm > steering_pick->dm)) steering_pick = &f;
  }
  const auto live =
      std::count_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.live(); });
  if (live < 2) return;
  Finger* booster_pick = nullptr;
  for (std::size_t i = fingers.size(); i-- > 0;) {
    Finger& f = fingers[i];
    if (f.live() && &f != steering_pick && (!booster_pick || f.dm < booster_pick->dm)) {
      booster_pick = &f;
    }
  }
  if (!booster_pick || booster_pick->act_as_booster != 0) return;
  booster_pick->act_as_booster = 1;
  booster_pick->ignore_motion = true;
  for (Finger& f : fingers) {
    if (&f == booster_pick) continue;
    f.act_as_booster = 0;
    f.ignore_motion = false;
  }
}

void Fingers::steerArrow() {
  if (links_.layout.portrait && multi_finger_accel &&
      std::none_of(fingers.begin(), fingers.end(),
                   [](const Finger& f) { return f.live() && f.act_as_booster == 2; })) {
    giveRolesInPortrait();
  }
  double sum_x = 0, sum_y = 0;
  bool moved = false;
  for (Finger& f : fingers) {
    if (!f.live() || (f.dx == 0 && f.dy == 0)) continue;
    const double mx = f.dx;
    const double my = f.dy;
    // Cleared for ignored fingers too, or a booster that takes over would bring its earlier drags
    // along.
    f.dx = 0;
    f.dy = 0;
    if (f.ignore_motion) continue;
    moved = true;
    if (f.ind) {
      f.ind = false;
      continue;
    }
    sum_x += mx;
    sum_y += my;
  }
  if (!moved) return;
  // The sum is not capped, and a farther point turns less: a drag of 50 units square to the
  // heading turns it 45 degrees from 50 units out, about 14 from 200.
  fings_xx += sum_x;
  fings_yy += sum_y;
  twang = std::atan2(fings_yy, fings_xx);
}

void Fingers::stepBoostGlow() {
  const auto& snake = links_.world.snake;
  if (!snake) return;
  const double vfr = links_.frame_clock.vfr;
  if (links_.world.snake_wmd && snake->tsp > snake->fsp) {
    accel_a = std::min(1.0, accel_a + 0.02 * vfr);
    accel_fr += 0.15 * vfr;
  } else if (accel_a > 0) {
    accel_a = std::max(0.0, accel_a - 0.03 * vfr);
    accel_fr += 0.15 * vfr;
  }
}

void Fingers::skipNextDrags() {
  for (Finger& f : fingers) f.ind = true;
}

// twang, the steering point and the last tap keep their values, and the world's acceleration is
// not switched here.
void Fingers::reset() {
  boosting = false;
  double_tap_accel = false;
  multi_finger_accel = false;
  boost_a = 0;
  accel_a = 0;
  accel_fr = 0;
  arrow_dead_fr = 0;
  arrow_a = 0;
  fings_rx = 0;
  fings_ry = 0;
  fingers.clear();
}

core::Steering Fingers::steering() const {
  core::Steering out;
  out.twang = twang;
  if (has_steering_point) {
    out.fings_xx = fings_xx;
    out.fings_yy = fings_yy;
  }
  out.playing_as_control_mode = mode();
  return out;
}

}  // namespace input
