/*
 * Turns the payloads of motion, fullness, tail and extra-parts messages into changes of the snakes
 * in the world. decode picks a handler by type. For motion, the letter and payload length then
 * select a table row, which says how the snake is addressed, which values follow and which turn
 * direction results. Protocol versions below 22 use a second table and another angle scale. Each
 * handler reads its whole message and checks the reader before it changes a snake, so a short
 * payload changes none.
 */
#include "net/motion_messages.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace net {
namespace {

// Bit flags, so one form can hold several. motion reads the values present in this order, one byte
// each.
enum Field : std::uint8_t { kHeading = 1, kWanted = 2, kSpeed = 4 };
constexpr int kUnchanged = -1;  // The form does not set the turn direction.
constexpr int kAnyLength = -1;  // The form takes any payload length not named before it.

/// One motion form: its letter and payload length select its snake, fields and turn direction.
struct MotionForm {
  char letter;
  // Counts the address and one byte per field: "e" with 5 has three fields and so a two-byte id,
  // "7" with 4 has three fields and a one-byte index.
  int p;
  Address address;
  std::uint8_t fields;
  int dir;
};

constexpr Address kOwn = Address::kOwn;
constexpr Address kIndex = Address::kIndex;
constexpr Address kId = Address::kId;

/// The forms from protocol version 22 on, by letter and payload length.
constexpr MotionForm kForms[] = {
    {'e', 1, kOwn, kHeading, kUnchanged},
    {'e', 2, kOwn, kHeading | kSpeed, kUnchanged},
    {'e', 3, kId, kHeading, kUnchanged},
    {'e', 4, kId, kHeading | kSpeed, kUnchanged},
    {'e', 5, kId, kHeading | kWanted | kSpeed, 1},
    {'E', 1, kOwn, kWanted, 1},
    {'E', 2, kOwn, kWanted | kSpeed, 1},
    {'E', 3, kId, kWanted, 1},
    {'E', 4, kId, kWanted | kSpeed, 1},
    {'4', 2, kOwn, kWanted | kSpeed, 2},
    {'4', 3, kId, kWanted, 2},
    {'4', 4, kId, kWanted | kSpeed, 2},
    {'4', 5, kId, kHeading | kWanted | kSpeed, 2},
    {'3', 1, kOwn, kSpeed, kUnchanged},
    {'3', 2, kOwn, kHeading | kWanted, 1},
    {'3', 3, kId, kSpeed, kUnchanged},
    {'3', 4, kId, kHeading | kWanted, 1},
    {'5', 2, kOwn, kHeading | kWanted, 2},
    {'5', 3, kIndex, kHeading | kSpeed, kUnchanged},
    {'5', 4, kId, kHeading | kWanted, 2},
    {'d', 3, kOwn, kHeading | kWanted | kSpeed, 1},
    {'d', kAnyLength, kIndex, kHeading | kWanted | kSpeed, 1},
    {'7', 2, kIndex, kHeading, kUnchanged},
    {'7', 3, kOwn, kHeading | kWanted | kSpeed, 2},
    {'7', 4, kIndex, kHeading | kWanted | kSpeed, 2},
    {'1', 2, kIndex, kWanted, 1},
    {'1', 3, kIndex, kHeading | kWanted, 1},
    {'2', 2, kIndex, kWanted, 2},
    {'2', 3, kIndex, kHeading | kWanted, 2},
    {'8', 2, kIndex, kSpeed, kUnchanged},
    {'8', 3, kIndex, kWanted | kSpeed, 1},
    {'9', 3, kIndex, kWanted | kSpeed, 2},
};

/// The forms below protocol version 22, by letter and whole length (payload plus letter).
struct OldMotionForm {
  char letter;
  // Either length matches. In {5, 3} the two fields follow a two-byte id or stand alone; a form
  // with a single length repeats it.
  std::array<int, 2> lengths;
  std::uint8_t fields;
  int dir;
};
constexpr OldMotionForm kOldForms[] = {
    {'e', {6, 6}, kHeading | kWanted | kSpeed, 1},
    {'E', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'3', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'4', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'5', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'d', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'7', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'1', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'2', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'8', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'9', {6, 6}, kHeading | kWanted | kSpeed, 2},
    {'e', {5, 3}, kHeading | kSpeed, kUnchanged},
    {'E', {5, 3}, kWanted | kSpeed, 1},
    {'4', {5, 3}, kWanted | kSpeed, 2},
    {'3', {5, 3}, kHeading | kWanted, 1},
    {'5', {5, 3}, kHeading | kWanted, 2},
    {'e', {4, 2}, kHeading, kUnchanged},
    {'E', {4, 2}, kWanted, 1},
    {'4', {4, 2}, kWanted, 2},
    {'3', {4, 2}, kSpeed, kUnchanged},
    {'d', {4, 2}, kHeading | kWanted | kSpeed, 1},
    {'7', {4, 2}, kHeading | kWanted | kSpeed, 2},
};

constexpr int kNewForms = 22;

/// A motion form looked up in one table step: entry [letter][p], p up to 7, with "d"'s wildcard.
struct FormTable {
  static constexpr int kLongest = 7;
  // Indexed by p itself, hence one slot more than kLongest. A row added to kForms with a longer
  // payload would index past the array and stop the build, because the table is a compile-time
  // constant.
  std::array<std::array<std::optional<MotionForm>, kLongest + 1>, 128> by_letter{};
  std::array<std::optional<MotionForm>, 128> any_length{};

  constexpr FormTable() {
    for (const MotionForm& form : kForms) {
      const auto index = static_cast<std::size_t>(static_cast<unsigned char>(form.letter));
      auto& letter = by_letter[index];
      if (form.p == kAnyLength) {
        any_length[index] = form;
      } else {
        letter[static_cast<std::size_t>(form.p)] = form;
      }
    }
  }
  // An exact length wins over the wildcard: "d" with 3 is the own snake's form, while "d" with 4
  // has no exact entry and takes the index form. Types outside 0 to 127 are turned away first,
  // since they would index outside both arrays.
  [[nodiscard]] constexpr std::optional<MotionForm> find(int type, int p) const {
    if (type < 0 || type >= 128 || p < 0) return {};
    const auto t = static_cast<std::size_t>(type);
    if (p <= kLongest && by_letter[t][static_cast<std::size_t>(p)]) {
      return by_letter[t][static_cast<std::size_t>(p)];
    }
    return any_length[t];
  }
};
constexpr FormTable kFormTable;

std::optional<MotionForm> oldForm(int type, int p) {
  for (const OldMotionForm& form : kOldForms) {
    // p leaves the letter out and the old lengths count it, so "e" with p = 4 matches the row {5,
    // 3}.
    if (form.letter != type || (form.lengths[0] != p + 1 && form.lengths[1] != p + 1)) continue;
    // One or two bytes leave no room for an id beside a value, so they mean the own snake. Three
    // bytes are an id and one value for the other letters but three values for "d" and "7", which
    // is why those two are told apart by letter.
    const bool own = type == 'd' || type == '7' || p <= 2;
    return MotionForm{form.letter, p, own ? kOwn : kId, form.fields, form.dir};
  }
  return {};
}

/// The turn from `from` to `to` the short way, in (-pi, pi].
double shortTurn(double from, double to) {
  // fmod keeps the sign of the difference, so a negative result is first lifted by a full circle.
  // From 6.0 to 0.2 the difference is -5.8, which becomes about 0.48: a short turn across zero.
  double d = std::fmod(to - from, wire::kPi2);
  if (d < 0) d += wire::kPi2;
  if (d > core::Tables::pi1) d -= wire::kPi2;
  return d;
}

}  // namespace

// True means that the type belongs here, not that the message took effect: a motion letter whose
// length fits no form also returns true and changes nothing.
bool MotionMessages::decode(int type, zembo::ByteReader& in, int p) {
  switch (type) {
    case 'e':
    case 'E':
    case '3':
    case '4':
    case '5':
    case 'd':
    case '1':
    case '2':
    case '7':
    case '8':
    case '9': motion(type, in, p); return true;
    case 'h': fullness(in); return true;
    case 'H': fullnesses(in); return true;
    case 'r': tail(in, p); return true;
    case 'R': extraParts(in); return true;
    default: return false;
  }
}

void MotionMessages::motion(int type, zembo::ByteReader& in, int p) {
  const bool modern = d_.protocol_version >= kNewForms;
  const auto form = modern ? kFormTable.find(type, p) : oldForm(type, p);
  if (!form) return;
  // Each call takes one byte off the reader, so the reads below must stay in wire order: address,
  // heading, wanted heading, speed.
  auto angle = [&] { return modern ? wire::angleByte(in.u8()) : wire::oldAngleByte(in.u8()); };
  core::SnakePtr snake = readSnake(in, form->address, d_, links_.world);
  std::optional<double> heading, wanted, speed;
  if ((form->fields & kHeading) != 0) heading = angle();
  if ((form->fields & kWanted) != 0) wanted = angle();
  if ((form->fields & kSpeed) != 0) speed = wire::speedByte(in.u8());
  if (!in.ok() || !snake) return;
  gaim::Snake& s = *snake;
  if (form->dir != kUnchanged) s.dir = form->dir;
  if (heading) {
    // The turn is measured from the old s.ang and must be loaded before the next statement
    // overwrites it.
    if (s.iiv) s.heading_ring.load({shortTurn(s.ang, *heading)}, links_.tables.afas, false);
    s.ang = *heading;
  }
  if (wanted) {
    s.wang = *wanted;
    // Only snakes other than world.snake take the wanted heading into eang as well.
    if (snake != links_.world.snake) s.eang = *wanted;
  }
  if (speed) {
    s.sp = *speed;
    // Capped at 1, so speeds above spangdv have no further effect on spang.
    s.spang = std::min(1.0, *speed / links_.world.spangdv);
  }
}

void MotionMessages::fullness(zembo::ByteReader& in) {
  core::SnakePtr snake = readSnake(in, Address::kId, d_, links_.world);
  const double fam = wire::fullness24(in.u24());
  if (!in.ok() || !snake) return;
  snake->fam = fam;
  links_.world.snl(*snake);
}

// The payload is a count, that many mask bytes, then one value byte for each set bit, lowest bit
// first. Masks 0x05 and 0x02 name the snakes 0, 2 and 9 of iaw_snakes, which take the three values
// in that order.
void MotionMessages::fullnesses(zembo::ByteReader& in) {
  const int count = in.u8();
  const auto masks = in.bytes(static_cast<std::size_t>(count));
  int set = 0;
  for (const std::uint8_t mask : masks) set += std::popcount(mask);
  const auto values = in.bytes(static_cast<std::size_t>(set));
  if (!in.ok()) return;
  std::size_t next = 0;
  for (std::size_t m = 0; m < masks.size(); ++m) {
    for (int j = 0; j < 8; ++j) {
      if ((masks[m] >> j & 1) == 0) continue;
      const std::size_t index = m * 8 + static_cast<std::size_t>(j);
      // The value is taken before the index is tested, so a bit beyond the end of the list still
      // uses up its byte and the values stay in step with the bits.
      const double fam = wire::fullnessByte(values[next++]);
      if (index >= d_.iaw_snakes.size()) continue;
      gaim::Snake& s = *d_.iaw_snakes[index];
      s.fam = fam;
      links_.world.snl(s);
    }
  }
}

void MotionMessages::tail(zembo::ByteReader& in, int p) {
  constexpr int kWithFullness = 4;
  core::SnakePtr snake = readSnake(in, Address::kId, d_, links_.world);
  std::optional<double> fam;
  // A shorter payload carries no fullness, and the snake then keeps the fam it has.
  if (p >= kWithFullness) fam = wire::fullness24(in.u24());
  if (!in.ok() || !snake) return;
  gaim::Snake& s = *snake;
  if (fam) s.fam = *fam;
  const int tail_point = core::World::firstLivePoint(s);
  if (tail_point >= 0) {
    // The point is only marked here and stays in pts, while sct stops counting it. sizeRefresh
    // comes after the decrement so that it sees the new count.
    s.pts[static_cast<std::size_t>(tail_point)]->dying = true;
    --s.sct;
    links_.world.sizeRefresh(s);
  }
  links_.world.snl(s);
}

void MotionMessages::extraParts(zembo::ByteReader& in) {
  const int parts = in.u8();
  // The message names no snake and applies to world.snake; without one it is dropped.
  if (!in.ok() || !links_.world.snake) return;
  links_.world.snake->rsc = parts;
}

}  // namespace net
