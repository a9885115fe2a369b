/*
 * Turns food and prey messages into changes of the world's food and prey lists. The payload length
 * tells which fields are present, and fields left out of a food or food-eaten message come from
 * the last one that had them, so messages must be decoded in arrival order. Foods have no number
 * on the wire: their id is packed from sector and offset, and the same packing finds them again
 * when eaten. Fields are read first and checked with `in.ok()` before remembered values change.
 */
#include "net/food_messages.hpp"

#include <optional>

namespace net {
namespace {

constexpr int kSectorFoodBytes = 4;
constexpr int kSectorClearFromVersion = 8;
constexpr int kKeep = 1;
constexpr double kRadiusStep = 5;
constexpr double kShownAtOnce = 0.99999;

/// A food's id: its sector and offset bytes, most significant first.
int foodId(int sx, int sy, int rx, int ry) {
  // Sector 1, 2 with offset 3, 4 gives 0x01020304. The shifts are done unsigned because a sector
  // of 128 or more reaches the top bit; the id may then be negative, which does no harm as ids are
  // only compared for equality.
  const std::uint32_t id =
      static_cast<std::uint32_t>(sx & 0xFF) << 24 | static_cast<std::uint32_t>(sy & 0xFF) << 16 |
      static_cast<std::uint32_t>(rx & 0xFF) << 8 | static_cast<std::uint32_t>(ry & 0xFF);
  return static_cast<int>(id);
}

/// Where the fields of a prey update stand, by payload length.
struct PreyForm {
  int p;
  bool dir, heading, wanted, speed;
};
// The length is 6 bytes for id, x and y, plus 1 for dir, 3 each for heading and wanted, 2 for
// speed: 12 = 6 + 1 + 3 + 2. No two forms share a length.
constexpr PreyForm kPreyForms[] = {
    {6, false, false, false, false}, {8, false, false, false, true}, {9, false, true, false, false},
    {10, true, false, true, false},  {11, false, true, false, true}, {12, true, false, true, true},
    {13, true, true, true, false},   {15, true, true, true, true},
};

}  // namespace

// True means the type belongs here, even if the payload was rejected, so the caller offers it to
// no other family.
bool FoodMessages::decode(int type, zembo::ByteReader& in, int p) {
  switch (type) {
    case 'F': sectorFood(in, p); return true;
    case 'b':
    case 'f': food(type, in, p); return true;
    case 'w': sectorClear(in); return true;
    case 'c':
    case 'C':
    case '<': eaten(type, in, p); return true;
    case 'j': preyUpdate(in, p); return true;
    case 'y': preyList(in, p); return true;
    default: return false;
  }
}

// With a sector size of 512, ssd256 is 2, so sector 3 and offset 128 give 3 * 512 + 256 = 1792.
// The sector is stored too, for sectorClear to compare.
void FoodMessages::makeFood(int sx, int sy, int rx, int ry, double radius, bool fast, int colour) {
  core::World& world = links_.world;
  gaim::Food& food =
      world.newFood(foodId(sx, sy, rx, ry), sx * world.sector_size + rx * world.ssd256,
                    sy * world.sector_size + ry * world.ssd256, radius, fast, colour);
  food.sx = sx;
  food.sy = sy;
}

void FoodMessages::sectorFood(zembo::ByteReader& in, int p) {
  if (p < 2 || (p - 2) % kSectorFoodBytes != 0) return;  // A food cut short: not a whole message.
  const int sx = in.u8();
  const int sy = in.u8();
  while (in.remaining() >= kSectorFoodBytes) {
    const int colour = in.u8();
    const int rx = in.u8();
    const int ry = in.u8();
    const double radius = in.u8() / kRadiusStep;
    makeFood(sx, sy, rx, ry, radius, true, colour);
    // Relies on newFood putting the new food last in the list.
    links_.world.foods.back()->fr = kShownAtOnce;
  }
}

void FoodMessages::food(int type, zembo::ByteReader& in, int p) {
  constexpr int kOffsetOnly = 3, kWithColour = 4, kWithSector = 5, kWhole = 6;
  // Three bytes are offset and radius; four add a colour, five a sector, six both.
  if (p < kOffsetOnly || p > kWhole) return;
  std::optional<int> sx, sy, colour;
  if (p >= kWithSector) {
    sx = in.u8();
    sy = in.u8();
  }
  const int rx = in.u8();
  const int ry = in.u8();
  if (p == kWithColour || p == kWhole) colour = in.u8();
  const double radius = in.u8() / kRadiusStep;
  if (!in.ok()) return;
  // Remembered only after the read succeeded. A six-byte message with sector 10, 12 and colour 3
  // makes a following three-byte one land in that sector with that colour.
  if (sx) {
    d_.lfsx = *sx;
    d_.lfsy = *sy;
  }
  if (colour) d_.lfcv = *colour;
  makeFood(d_.lfsx, d_.lfsy, rx, ry, radius, type == 'b', d_.lfcv);
}

void FoodMessages::sectorClear(zembo::ByteReader& in) {
  int keep = 0, sx = 0, sy = 0;
  // This layout has two sector bytes; the older one has a flag byte and two 16-bit numbers.
  if (d_.protocol_version >= kSectorClearFromVersion) {
    sx = in.u8();
    sy = in.u8();
  } else {
    keep = in.u8();
    sx = in.u16();
    sy = in.u16();
  }
  if (!in.ok() || keep == kKeep) return;
  auto& foods = links_.world.foods;
  // Backwards, so that a removal does not disturb the indexes still to be visited.
  for (int i = static_cast<int>(foods.size()) - 1; i >= 0; --i) {
    const gaim::Food& f = *foods[static_cast<std::size_t>(i)];
    if (f.sx == sx && f.sy == sy) links_.world.removeFood(i);
  }
}

void FoodMessages::eaten(int type, zembo::ByteReader& in, int p) {
  // The short form has no sector; '<' is two bytes longer for its eater's number.
  const bool short_form = type == '<' ? p == 4 : p == 2;
  std::optional<int> sx, sy;
  if (!short_form) {
    sx = in.u8();
    sy = in.u8();
  }
  const int rx = in.u8();
  const int ry = in.u8();
  int eater = -1;
  if (type == '<') eater = in.u16();
  if (!in.ok()) return;
  // '<' sets the eater, 'C' repeats it and 'c' has none, which removes the food at once instead of
  // marking it eaten.
  if (type == '<') d_.lfesid = eater;
  if (type == 'C') eater = d_.lfesid;
  if (sx) {
    d_.lfvsx = *sx;
    d_.lfvsy = *sy;
  }
  const int id = foodId(d_.lfvsx, d_.lfvsy, rx, ry);
  core::World& world = links_.world;
  for (int i = static_cast<int>(world.foods.size()) - 1; i >= 0; --i) {
    gaim::Food& f = *world.foods[static_cast<std::size_t>(i)];
    if (f.id != id) continue;
    f.eaten = true;
    if (eater >= 0) {
      f.eaten_by = world.snakes_by_id[static_cast<std::size_t>(eater)];
      f.eaten_fr = 0;
    } else {
      world.removeFood(i);
    }
    return;
  }
}

// Gives -1 when no prey has the id; of duplicates, the last in the list wins.
int FoodMessages::findPrey(int id) const {
  const auto& preys = links_.world.preys;
  for (int i = static_cast<int>(preys.size()) - 1; i >= 0; --i) {
    if (preys[static_cast<std::size_t>(i)]->id == id) return i;
  }
  return -1;
}

void FoodMessages::preyUpdate(zembo::ByteReader& in, int p) {
  const PreyForm* form = nullptr;
  for (const PreyForm& f : kPreyForms) {
    if (f.p == p) form = &f;
  }
  if (!form) return;
  const int id = in.u16();
  const double x = 1 + 3 * in.u16();
  const double y = 1 + 3 * in.u16();
  std::optional<int> dir;
  std::optional<double> heading, wanted, speed;
  if (form->dir) dir = wire::direction(in.u8());
  if (form->heading) heading = wire::angle24(in.u24());
  if (form->wanted) wanted = wire::angle24(in.u24());
  if (form->speed) speed = wire::speed16(in.u16());
  const int index = findPrey(id);
  // Checked after the last read, so a prey changes completely or not at all.
  if (!in.ok() || index < 0) return;
  gaim::Prey& prey = *links_.world.preys[static_cast<std::size_t>(index)];
  if (dir) prey.dir = *dir;
  if (heading) prey.ang = *heading;
  if (wanted) prey.wang = *wanted;
  if (speed) prey.sp = *speed;
  // Takes the jump from the old position, so it must come before xx and yy are overwritten: from
  // 100 to 103 it loads 3.
  prey.ring.load({x - prey.xx, y - prey.yy}, links_.tables.rfas);
  prey.xx = x;
  prey.yy = y;
}

void FoodMessages::preyList(zembo::ByteReader& in, int p) {
  constexpr int kRemoved = 2, kEaten = 4;
  core::World& world = links_.world;
  const int id = in.u16();
  if (p == kRemoved) {
    const int index = findPrey(id);
    if (in.ok() && index >= 0) world.removePrey(index);
    return;
  }
  if (p == kEaten) {
    const int eater = in.u16();
    const int index = findPrey(id);
    if (!in.ok() || index < 0) return;
    gaim::Prey& prey = *world.preys[static_cast<std::size_t>(index)];
    prey.eaten = true;
    core::SnakePtr by = world.snakes_by_id[static_cast<std::size_t>(eater)];
    prey.eaten_by = by;
    // Without a live snake of that number there is no eater, and the prey goes at once.
    if (by) {
      prey.eaten_fr = 0;
    } else {
      world.removePrey(index);
    }
    return;
  }
  // The new-prey form needs 19 bytes in all. Here the wanted angle comes before the heading, the
  // reverse of preyUpdate.
  const int colour = in.u8();
  const double x = wire::coordinate24(in.u24());
  const double y = wire::coordinate24(in.u24());
  const double size = in.u8() / kRadiusStep;
  const int dir = wire::direction(in.u8());
  const double wanted = wire::angle24(in.u24());
  const double heading = wire::angle24(in.u24());
  const double speed = wire::speed16(in.u16());
  if (!in.ok()) return;
  world.newPrey(id, x, y, size, colour, dir, wanted, heading, speed);
}

}  // namespace net
