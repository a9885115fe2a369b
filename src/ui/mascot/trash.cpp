/*
 * Lets buttons be dragged onto a trash can and dropped in. The touch callbacks only record what
 * the finger wants (a target point, whether the lid is open, whether a release would drop), and
 * the frame step does the movement, fading and tinting. One button is held at a time, with its
 * resting place, alpha and scale saved at the press so that it can be put back. trashcan_stm
 * steers the step: 0 is idle, -1 is released, and another value is the time the press or drag
 * began. A dropped button leaves this shared state for its own list, so it finishes its fall while
 * another is being pressed.
 */
#include "ui/mascot/trash.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/factories.hpp"

namespace ui {

namespace {

constexpr double kCanLift = 30;  // The can is drawn this far above its place, logical units.
constexpr double kCanScale = 0.333;
constexpr double kDragAfter = 32;      // Logical units from the press point.
constexpr double kOpenReach = 110;     // The lid opens within this of the can, logical units.
constexpr double kDropReach = 60;      // A release within this drops, logical units.
constexpr double kOpenAfter = 250;     // ms of drag before the lid may open.
constexpr double kSelectRate = 0.085;  // Per tick.
constexpr double kLidRate = 0.03;      // Per tick.
constexpr double kLidRise = 65;        // Logical units.
constexpr double kShrinkOpen = 0.4;    // Alpha and scale lost with the lid fully open.
constexpr double kHomeSnap = 1;        // Logical units.

void placeNode(display::Node& node, double x, double y) {
  node.x = x;
  node.y = y;
}

void scaleNode(display::Node& node, double scale) {
  node.scale_x = scale;
  node.scale_y = scale;
}

// Repeated steps with a share below 1 close in on the target without landing on it, so callers end
// their motion by a threshold.
double easeToward(double value, double target, double share) {
  return value + (target - value) * share;
}

}  // namespace

void Trash::create(display::Container& menu_layer, const display::Texture& trashcan_t,
                   const display::Texture& trashcan_lid_t) {
  trash_holder = display::newSprite();
  // The pivot lifts the contents without moving the holder's own position, which moved() measures
  // distances from. released() subtracts the same lift to aim at the drawn can.
  trash_holder->pivot_y = kCanLift;
  trashcan_ii = display::newImage(trashcan_t);
  trashcan_ii->pivot_x = trashcan_ii->texture.width() / 2;
  scaleNode(*trashcan_ii, kCanScale);
  trashcan_ii->visible = false;
  trashcan_lid_ii = display::newImage(trashcan_lid_t);
  trashcan_lid_ii->pivot_x = trashcan_lid_ii->texture.width() / 2;
  trashcan_lid_ii->pivot_y = trashcan_lid_ii->texture.height() / 2;
  scaleNode(*trashcan_lid_ii, kCanScale);
  trashcan_lid_ii->visible = false;
  trash_holder->addChild(trashcan_ii);
  trash_holder->addChild(trashcan_lid_ii);
  menu_layer.addChild(trash_holder);
}

void Trash::reposition(bool portrait) {
  if (!trash_holder) return;
  const core::Layout& screen = links_.screen;
  // Positions count from the screen centre: with half sizes 400 by 600, portrait gives (330,
  // -450), near the top right. Landscape uses the bottom left.
  if (portrait) {
    placeNode(*trash_holder, screen.mww2 - 70, -screen.mhh2 + 150);
  } else {
    placeNode(*trash_holder, -screen.mww2 + 80, screen.mhh2 - 160);
  }
}

void Trash::makeTrashable(const std::shared_ptr<Button>& button) {
  // The flag makes a repeated call harmless. The callbacks also capture this object, so it must
  // outlive their use.
  if (!button || button->trashable) return;
  button->trashable = true;
  // The callbacks live in the button itself, so it is there whenever they run.
  Button* self = button.get();
  button->touch_down = [this, self](input::TouchRegion& region) { pressed(*self, region); };
  button->touch_move = [this](bool, input::TouchRegion& region) { moved(region); };
  button->touch_up = [this, self](input::TouchRegion&) { released(*self); };
}

std::pair<double, double> Trash::logical(const input::TouchRegion& region) const {
  const core::Layout& screen = links_.screen;
  // Turns screen pixels into units from the centre: pixel 600 at scale 2 with half width 200 gives
  // 100.
  return {region.xx / screen.force_game_scale - screen.mww2,
          region.yy / screen.force_game_scale - screen.mhh2};
}

void Trash::pressed(Button& button, input::TouchRegion& region) {
  trashcan_stm = links_.clock.now();
  if (trasho.get() == &button) {
    // Pressed again while gliding home after a drag: this press may drag on but never click.
    if (trasho_moved) region.canceled = true;
    // Returning here keeps the saved resting place. Reading it again in mid-glide would make a
    // passing position the button's home.
    return;
  }
  // Another button may still be gliding home, and the saved values below are about to be
  // overwritten, so it is restored at once.
  if (trashi) putBack();
  trashcan_ii->visible = true;
  trashcan_lid_ii->visible = true;
  trashcan_a = 0;
  trash_holder->alpha = 0;
  trasho = button.shared_from_this();
  trashi = button.holder ? std::static_pointer_cast<display::Node>(button.holder) : button.ii;
  trashi_sh = button.sh_ii;
  trasho_sx = trasho_dx = trashi->x;
  trasho_sy = trasho_dy = trashi->y;
  trasho_sa = trashi->alpha;
  // Only the x scale is saved and later written to both axes, so a trashable button must be scaled
  // evenly.
  trasho_ssc = trashi->scale_x;
  if (trashi_sh) {
    trashi_sh_ofx = trashi_sh->x - trashi->x;
    trashi_sh_ofy = trashi_sh->y - trashi->y;
    trasho_sh_sa = trashi_sh->alpha;
    trasho_sh_ssc = trashi_sh->scale_x;
  }
  const auto [x, y] = logical(region);
  trash_lxm = x;
  trash_lym = y;
  trasho_moved = false;
}

void Trash::moved(input::TouchRegion& region) {
  const auto [x, y] = logical(region);
  const double now = links_.clock.now();
  if (!trasho_moved && std::hypot(x - trash_lxm, y - trash_lym) > kDragAfter) {
    // Restarting the clock makes the lid's delay count from the start of the drag, not from the
    // press.
    trashcan_stm = now;
    trasho_moved = true;
    region.canceled = true;
  }
  if (!trasho_moved) return;
  // Sets a target only; step() eases the button towards it, so it trails the finger.
  trasho_dx = x;
  trasho_dy = y;
  const double d = std::hypot(x - trash_holder->x, y - trash_holder->y);
  if (d < kOpenReach && now - trashcan_stm > kOpenAfter) {
    trash_open = true;
    trash_selected = d < kDropReach;
  } else {
    trash_open = false;
    trash_selected = false;
  }
}

void Trash::released(Button& button) {
  if (trash_selected && trashi) {
    // Takes the button's current place, size and alpha, since the fall starts from wherever the
    // easing had brought it.
    DroppedButton dropped;
    dropped.x = trashi->x;
    dropped.y = trashi->y;
    dropped.sc = trashi->scale_x;
    dropped.a = trashi->alpha;
    dropped.ii = button.ii;
    dropped.holder = button.holder;
    dropped.sh_ii = trashi_sh;
    if (trashi_sh) {
      dropped.sh_sc = trashi_sh->scale_x;
      dropped.sh_a = trashi_sh->alpha;
    }
    dropped.sh_ofx = trashi_sh_ofx;
    dropped.sh_ofy = trashi_sh_ofy;
    dropped.dx = trash_holder->x;
    dropped.dy = trash_holder->y - kCanLift;
    dtos.push_back(dropped);
    button.deleted = true;
    button.disable();
    trasho.reset();
    trashi.reset();
    trashi_sh.reset();
  } else {
    // If the button is pressed again on its way home, step() resumes its drag branch, which aims
    // at this target. Resetting it keeps the button heading home until the finger moves.
    trasho_dx = trasho_sx;
    trasho_dy = trasho_sy;
  }
  trashcan_stm = -1;
  trash_open = false;
  trash_selected = false;
}

// Needs trashi to be set; the callers check it.
void Trash::putBack() {
  placeNode(*trashi, trasho_sx, trasho_sy);
  trashi->alpha = trasho_sa;
  scaleNode(*trashi, trasho_ssc);
  if (trashi_sh) {
    placeNode(*trashi_sh, trasho_sx + trashi_sh_ofx, trasho_sy + trashi_sh_ofy);
    scaleNode(*trashi_sh, trasho_sh_ssc);
    trashi_sh->alpha = trasho_sh_sa;  // The lid may have faded it.
  }
}

void Trash::followWithShadow() {
  if (trashi_sh) placeNode(*trashi_sh, trashi->x + trashi_sh_ofx, trashi->y + trashi_sh_ofy);
}

void Trash::step() {
  // Runs before the idle test, so falls go on after the can has gone idle.
  if (!dtos.empty()) stepDropped();
  if (trashcan_stm == 0) return;
  const core::Tables& tables = links_.tables;
  const int ticks = links_.frame.vfrb;
  const double vfr = links_.frame.vfr;
  const double ease = tables.p05[static_cast<std::size_t>(ticks)];

  if (trashcan_stm != -1) {
    if (trasho_moved) {
      trashcan_a = easeToward(trashcan_a, 1, ease);
      if (trashi)
        placeNode(*trashi, easeToward(trashi->x, trasho_dx, ease),
                  easeToward(trashi->y, trasho_dy, ease));
    } else if (trashi) {
      placeNode(*trashi, easeToward(trashi->x, trasho_sx, ease),
                easeToward(trashi->y, trasho_sy, ease));
    }
    if (trashi) followWithShadow();
  } else if (trasho_moved) {
    trashcan_a = easeToward(trashcan_a, 0, ease);
    if (trashi) {
      placeNode(*trashi, easeToward(trashi->x, trasho_sx, ease),
                easeToward(trashi->y, trasho_sy, ease));
      followWithShadow();
      // Both the can's fade and the button's glide must be nearly done before the snap home, which
      // hides the remaining gap of under one unit.
      if (trashcan_a < 0.01 && std::abs(trashi->x - trasho_sx) < kHomeSnap &&
          std::abs(trashi->y - trasho_sy) < kHomeSnap) {
        putBack();
        trashcan_ii->visible = false;
        trashcan_lid_ii->visible = false;
        trashcan_stm = 0;
        trasho.reset();
        trashi.reset();
        trashi_sh.reset();
        trasho_moved = false;
      }
    }
  } else {
    // A press that never became a drag ends here, with no glide.
    if (trashi) putBack();
    trashcan_stm = 0;
    trasho.reset();
    trashi.reset();
    trashi_sh.reset();
  }

  trash_holder->alpha = trashcan_a;
  scaleNode(*trash_holder, 0.8 + 0.2 * trashcan_a);

  if (trash_selected) {
    trash_sela = std::min(1.0, trash_sela + kSelectRate * vfr);
  } else if (trash_sela != 0) {
    trash_sela = std::max(0.0, trash_sela - kSelectRate * vfr);
  }
  // Fully selected gives floor(255 * 0.45) = 114 in each channel, or 0x727272.
  const auto grey = static_cast<std::uint32_t>(std::floor(255 * (1 - 0.55 * trash_sela)));
  trashcan_ii->tint = trashcan_lid_ii->tint = grey << 16 | grey << 8 | grey;

  const double opening = trash_oa;
  if (trash_open) {
    trash_oa = std::min(1.0, trash_oa + kLidRate * vfr);
  } else if (trash_oa != 0) {
    trash_oa = std::max(0.0, trash_oa - kLidRate * vfr);
  }
  // Alpha and scale are touched only while the lid moves. Half open, the lid is about 46 units up
  // and the button keeps 0.8 of its saved alpha and scale.
  if (trash_oa != opening) {
    trashcan_lid_ii->y = -std::sin(trash_oa * std::numbers::pi / 2) * kLidRise;
    const double keep = 1 - kShrinkOpen * trash_oa;
    if (trashi) {
      trashi->alpha = trasho_sa * keep;
      scaleNode(*trashi, trasho_ssc * keep);
    }
    if (trashi_sh) {
      trashi_sh->alpha = trasho_sh_sa * keep;
      scaleNode(*trashi_sh, trasho_sh_ssc * keep);
    }
  }
}

void Trash::stepDropped() {
  const core::Tables& tables = links_.tables;
  const auto ticks = static_cast<std::size_t>(links_.frame.vfrb);
  const double across = tables.p035[ticks];
  const double down = tables.p05[ticks];
  // Goes backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = dtos.size(); i-- > 0;) {
    DroppedButton& dropped = dtos[i];
    dropped.x = easeToward(dropped.x, dropped.dx, across);
    dropped.y = easeToward(dropped.y, dropped.dy, down);
    dropped.sc = easeToward(dropped.sc, 0, across);
    dropped.a = easeToward(dropped.a, 0, across);
    dropped.sh_sc = easeToward(dropped.sh_sc, 0, across);
    dropped.sh_a = easeToward(dropped.sh_a, 0, across);
    display::Node* object =
        dropped.holder ? static_cast<display::Node*>(dropped.holder.get()) : dropped.ii.get();
    if (object != nullptr) {
      placeNode(*object, dropped.x, dropped.y);
      scaleNode(*object, dropped.sc);
      object->alpha = dropped.a;
    }
    if (dropped.sh_ii) {
      placeNode(*dropped.sh_ii, dropped.x + dropped.sh_ofx, dropped.y + dropped.sh_ofy);
      scaleNode(*dropped.sh_ii, dropped.sh_sc);
      dropped.sh_ii->alpha = dropped.sh_a;
    }
    if (dropped.a < 0.003) {
      if (object != nullptr) object->visible = false;
      if (dropped.sh_ii) dropped.sh_ii->visible = false;
      // Erasing invalidates the reference to this entry, so it must stay the last use.
      dtos.erase(dtos.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace ui
