/*
 * Applies the messages that add, move, grow and remove snakes to the shared world and decoder
 * state. decode() picks a handler by type; the two point handlers look up a form by letter and
 * length, read its fields in wire order and pass a NewPoint to addPoint(), which appends it to the
 * body and moves the head there. The handlers test the reader after their reads and before they
 * alter a snake, so a message cut short leaves the snakes as they were.
 */
#include "net/snake_messages.hpp"

#include <algorithm>
#include <cmath>

namespace net {
namespace {

constexpr int kNewForms = 22;
constexpr int kNoDescription = 255;  // Skin byte: take the id's last description.
constexpr int kNoAccessory = 255;
constexpr int kLongestRemove = 6;  // A longer "s" adds a snake.
constexpr int kDied = 1;
constexpr double kRelativeCentre = 127;
constexpr int kLastSmu = 96;

/// One point form from protocol version 22 on.
struct PointForm {
  char letter;
  // Length of the message, which selects the form together with the letter. It is the sum of the
  // parts: 0, 1 or 2 bytes of address, 1 for taq, 4 for xy, then the fullness. {'+', 10} is 2 + 1
  // + 4 + 3.
  int p;
  Address address;
  bool taq;      ///< Carries the arrival angle.
  bool xy;       ///< Carries the position.
  int fullness;  ///< 0 none, 1 a fullness byte, 3 a 3-byte fullness.
  // The letter alone does not settle this: '=' grows at lengths 2 and 3 but not at 5 to 7.
  bool grows;
};

constexpr Address kOwn = Address::kOwn;
constexpr Address kIndex = Address::kIndex;
constexpr Address kId = Address::kId;

constexpr PointForm kForms[] = {
    {'g', 1, kIndex, false, false, 0, false}, {'g', 2, kId, false, false, 0, false},
    {'g', 3, kId, true, false, 0, false},     {'G', 0, kOwn, false, false, 0, false},
    {'G', 1, kOwn, true, false, 0, false},    {'G', 2, kIndex, true, false, 0, false},
    {'=', 2, kId, false, false, 0, true},     {'=', 3, kId, true, false, 0, true},
    {'=', 5, kOwn, true, true, 0, false},     {'=', 6, kIndex, true, true, 0, false},
    {'=', 7, kId, true, true, 0, false},      {'n', 1, kIndex, false, false, 0, true},
    {'n', 2, kIndex, false, false, 1, true},  {'n', 3, kId, false, false, 1, true},
    {'n', 4, kIndex, false, false, 3, true},  {'n', 5, kId, false, false, 3, true},
    {'n', 6, kId, true, false, 3, true},      {'N', 0, kOwn, false, false, 0, true},
    {'N', 1, kOwn, true, false, 0, true},     {'N', 2, kOwn, true, false, 1, true},
    {'N', 3, kOwn, false, false, 3, true},    {'N', 4, kOwn, true, false, 3, true},
    {'N', 5, kIndex, true, false, 3, true},   {'N', 6, kIndex, true, true, 0, true},
    {'N', 7, kId, true, true, 0, true},       {'N', 8, kOwn, true, true, 3, true},
    {'+', 1, kOwn, false, false, 1, true},    {'+', 2, kIndex, true, false, 0, true},
    {'+', 3, kIndex, true, false, 1, true},   {'+', 4, kId, true, false, 1, true},
    {'+', 5, kOwn, true, true, 0, true},      {'+', 6, kOwn, true, true, 1, true},
    {'+', 7, kIndex, true, true, 1, true},    {'+', 8, kId, true, true, 1, true},
    {'+', 9, kIndex, true, true, 3, true},    {'+', 10, kId, true, true, 3, true},
};
/// A letter with a length not in the table: a plain point of the own snake.
constexpr PointForm kFallback = {'G', 0, kOwn, false, false, 0, false};

/// One point form below protocol version 22; growing forms end with a 3-byte fullness.
struct OldPointForm {
  char letter;
  int p;
  Address address;
  bool angle;  ///< Carries a 2-byte arrival angle.
  bool xy;
  bool grows;
};
// Lengths add up as in kForms, but with a 2-byte angle: {'+', 11} is 2 of id, 2 of angle, 4 of
// position and 3 of fullness.
constexpr OldPointForm kOldForms[] = {
    {'g', 2, kId, false, false, false},  {'g', 4, kId, true, false, false},
    {'G', 0, kOwn, false, false, false}, {'G', 2, kOwn, true, false, false},
    {'n', 5, kId, false, false, true},   {'n', 7, kId, true, false, true},
    {'N', 3, kOwn, false, false, true},  {'N', 5, kOwn, true, false, true},
    {'+', 9, kOwn, true, true, true},    {'+', 11, kId, true, true, true},
    {'=', 6, kOwn, true, true, false},   {'=', 8, kId, true, true, false},
};

}  // namespace

// The result tells only whether the type belongs here; a message that is ignored or cut short
// still gives true. own_added is set but never cleared, so the caller must initialise it.
bool SnakeMessages::decode(int type, zembo::ByteReader& in, int p, bool& own_added) {
  switch (type) {
    case 'g':
    case 'n':
    case 'G':
    case 'N':
    case '+':
    case '=':
      if (!links_.state.playing) return true;
      if (d_.protocol_version >= kNewForms) {
        point(type, in, p);
      } else {
        oldPoint(type, in, p);
      }
      return true;
    case 's':
      // Both uses of "s" share a letter, so the length tells them apart. A removal reads just 3
      // bytes, an id and a flag.
      if (p > kLongestRemove) {
        addSnake(in, own_added);
      } else {
        removeSnake(in);
      }
      return true;
    case 'k': killCount(in); return true;
    case 'z': border(in); return true;
    default: return false;
  }
}

void SnakeMessages::point(int type, zembo::ByteReader& in, int p) {
  const PointForm* form = &kFallback;
  for (const PointForm& f : kForms) {
    if (f.letter == type && f.p == p) form = &f;
  }
  // The address comes first in the payload, so this must run before the other reads.
  core::SnakePtr snake = readSnake(in, form->address, d_, links_.world);
  std::optional<int> taq;
  std::optional<double> x, y;
  NewPoint point;
  point.grows = form->grows;
  if (form->taq) taq = in.u8();
  if (form->xy) {
    x = in.u16();
    y = in.u16();
  }
  if (form->fullness == 1) point.fam = wire::fullnessByte(in.u8());
  if (form->fullness == 3) point.fam = wire::fullness24(in.u24());
  // addPoint() dereferences fam for a growing point, so a growing form without a fullness, such as
  // {'n', 1}, sets it to 0.
  if (point.grows && !point.fam) point.fam = 0;
  if (!in.ok() || !snake || snake->pts.empty()) return;
  const gaim::SnakePoint& q = *snake->pts.back();
  // What the form leaves out comes from the last point: the same angle, and a position one msl
  // further along it. From (100, 200) with direction 0 and msl 42, the new point is (142, 200).
  point.taq = taq.value_or(q.taq);
  const double direction = wire::angleByte(point.taq);
  point.x = x.value_or(q.xx + std::cos(direction) * snake->msl);
  point.y = y.value_or(q.yy + std::sin(direction) * snake->msl);
  addPoint(snake, point);
}

void SnakeMessages::oldPoint(int type, zembo::ByteReader& in, int p) {
  const OldPointForm* form = nullptr;
  for (const OldPointForm& f : kOldForms) {
    if (f.letter == type && f.p == p) form = &f;
  }
  // Unlike point(), an unknown length has no fallback here and the message is dropped.
  if (!form) return;
  core::SnakePtr snake = readSnake(in, form->address, d_, links_.world);
  std::optional<int> angle;
  std::optional<double> x, y;
  NewPoint point;
  point.grows = form->grows;
  if (form->angle) angle = in.u16();
  if (form->xy) {
    x = in.u16();
    y = in.u16();
  }
  if (form->grows) point.fam = wire::fullness24(in.u24());
  if (!in.ok() || !snake || snake->pts.empty()) return;
  const gaim::SnakePoint& q = *snake->pts.back();
  point.iang = angle.value_or(q.iang);
  const double direction = wire::pointAngle16(*point.iang);
  // These forms carry only the 16-bit angle, so taq is handed on unchanged from point to point.
  point.taq = q.taq;
  point.x = x.value_or(q.xx + std::cos(direction) * snake->msl);
  point.y = y.value_or(q.yy + std::sin(direction) * snake->msl);
  addPoint(snake, point);
}

// Needs a body with at least one point, which both callers check. The order matters: the animation
// offsets are worked out from the old head and last point before either is replaced.
void SnakeMessages::addPoint(const core::SnakePtr& snake, const NewPoint& np) {
  core::World& world = links_.world;
  gaim::Snake& s = *snake;
  const gaim::SnakePoint& q = *s.pts.back();
  if (np.grows) {
    ++s.sct;
    s.fam = *np.fam;
  } else {
    // A plain move keeps the length: as the head gains a point, the hindmost live one is marked as
    // dying, not erased. A negative index means that no live point is left.
    const int tail_point = core::World::firstLivePoint(s);
    if (tail_point >= 0) s.pts[static_cast<std::size_t>(tail_point)]->dying = true;
  }
  core::PointPtr added = world.newPoint(np.x, np.y);
  added->taq = np.taq;
  if (np.iang) added->iang = *np.iang;
  const double m = s.msl;
  // The step's length as a share of msl: 21 units at an msl of 42 give 0.5.
  added->ltn = std::hypot(np.x - q.xx, np.y - q.yy) / m;
  if (s.iiv) {
    const double head_x = s.xx + s.fx();
    const double head_y = s.yy + s.fy();
    const double qx = q.xx + q.fx();
    const double qy = q.yy + q.fy();
    double vx = head_x - qx;
    double vy = head_y - qy;
    const double d = std::hypot(vx, vy);
    // At 1 or less the vector stays unscaled, which also avoids dividing by zero when the head is
    // shown right on the last point.
    if (d > 1) {
      vx /= d;
      vy /= d;
    }
    const double full = added->ltn * m;
    // The new point starts on the line from the last point's shown place toward the shown head, at
    // most one msl along. With d = 30 and both m and full at 42, along is 30 and the fraction is 1
    // - 30 / 42, about 0.29.
    const double along = d < m ? d : full;
    // A point where the one before it lies has no length to start a fraction of.
    const double fraction = full > 0 ? 1 - along / full : 0;
    added->rings.load({np.x - (qx + vx * along), np.y - (qy + vy * along), fraction, 0},
                      links_.tables.hfas);
  }
  // The point joins the body first, so that tighten() and sizeRefresh() work on a body that
  // includes it. After the move, added is empty.
  s.pts.push_back(std::move(added));
  world.tighten(s);
  world.sizeRefresh(s);
  if (np.grows) world.snl(s);
  const bool own = snake == world.snake;
  // The shown position and the jump must be taken before s.xx, s.yy and the head ring change.
  const double before_x = s.xx + s.fx();
  const double before_y = s.yy + s.fy();
  const double jump_x = np.x - s.xx;
  const double jump_y = np.y - s.yy;
  s.xx = np.x;
  s.yy = np.y;
  if (s.iiv) s.head_ring.load({jump_x, jump_y}, links_.tables.rfas);
  if (own) {
    core::View& view = links_.view;
    // The old view centre is saved first, as the background offset then shifts by the opposite of
    // the view's movement. The view uses fx() and fy() as they are after the head ring has loaded.
    view.lvx = view.view_xx;
    view.lvy = view.view_yy;
    view.view_xx = s.xx + s.fx();
    view.view_yy = s.yy + s.fy();
    view.bgx -= view.view_xx - view.lvx;
    view.bgy -= view.view_yy - view.lvy;
    view.camera_ring.load({view.view_xx - before_x, view.view_yy - before_y}, links_.tables.vfas,
                          false);
  }
}

// Reads the whole message into locals first and touches the world only once the reader is still
// good at the end. The layout depends on the protocol version up to the last byte.
void SnakeMessages::addSnake(zembo::ByteReader& in, bool& own_added) {
  const bool modern = d_.protocol_version >= kNewForms;
  const int id = in.u16();
  double ang = 0, wang = 0, sp = 0;
  int dir = 0;
  if (modern) {
    ang = wire::angleByte(in.u8());
    dir = wire::direction(in.u8());
    wang = wire::angleByte(in.u8());
    sp = wire::speedByte(in.u8());
  } else {
    ang = wire::angle24(in.u24());
    dir = wire::direction(in.u8());
    wang = wire::angle24(in.u24());
    sp = wire::speed16(in.u16());
  }
  const double fam = wire::fullness24(in.u24());
  const int skin_byte = in.u8();
  double head_x = 0, head_y = 0;
  if (modern) {
    head_x = in.u16();
    head_y = in.u16();
  } else {
    head_x = wire::coordinate24(in.u24());
    head_y = wire::coordinate24(in.u24());
  }
  std::optional<gaim::PrevSnakeData> description;
  if (skin_byte != kNoDescription) {
    description.emplace();
    description->cv = skin_byte;
    // The name and the custom skin each come with a length byte in front.
    description->nick = wire::name(in.bytes(in.u8()));
    const auto custom = in.bytes(in.u8());
    description->custom_skin.assign(custom.begin(), custom.end());
    const int accessory = in.u8();
    description->accessory = accessory == kNoAccessory ? -1 : accessory;
  }
  // The body, tail first: an absolute point, relative pairs, then angle points.
  struct Read {
    double x, y;
    int taq = 0, iang = 0;
  };
  std::vector<Read> body;
  if (modern) {
    // Braces evaluate their elements left to right, so x is read before y; function arguments
    // would not promise that.
    body.push_back({static_cast<double>(in.u16()), static_cast<double>(in.u16())});
  } else {
    body.push_back({wire::coordinate24(in.u24()), wire::coordinate24(in.u24())});
  }
  if (!in.ok()) return;
  const double msl = links_.world.default_msl;
  // Each pair takes 2 bytes, and the last 1 or 2 bytes are left for the angle points. From version
  // 22 on, 7 bytes make three pairs and one angle point, 8 make three pairs and two. A byte of 131
  // means (131 - 127) / 2 = 2 units; the range is -63.5 to 64.
  while (in.remaining() > 2) {
    const double dx = (in.u8() - kRelativeCentre) / 2;
    const double dy = (in.u8() - kRelativeCentre) / 2;
    body.push_back({body.back().x + dx, body.back().y + dy});
  }
  while (in.remaining() > 0) {
    Read next = body.back();
    double direction = 0;
    if (modern) {
      next.taq = in.u8();
      direction = wire::angleByte(next.taq);
    } else {
      next.iang = in.u16();
      direction = wire::pointAngle16(next.iang);
    }
    next.x += std::cos(direction) * msl;
    next.y += std::sin(direction) * msl;
    body.push_back(next);
  }
  if (!in.ok()) return;

  core::World& world = links_.world;
  const std::size_t slot = static_cast<std::size_t>(id);
  if (world.snakes_by_id[slot]) remove(id, false);  // A second add replaces a live snake.
  // Descriptions are kept per id, so that a later add with skin byte 255 can reuse the last one.
  // With none stored a default is used, so description always holds a value below.
  auto& stored = world.prev_snake_data[slot];
  if (description) {
    stored = *description;
  } else {
    description = stored.value_or(gaim::PrevSnakeData{});
  }
  std::vector<core::PointPtr> points;
  points.reserve(body.size());
  for (const Read& r : body) {
    core::PointPtr point = world.newPoint(r.x, r.y);
    point->taq = r.taq;
    point->iang = r.iang;
    points.push_back(std::move(point));
  }
  const std::size_t count = points.size();
  for (std::size_t k = 0; k < count; ++k) {
    // The body is stored tail first, so k counts back from the head: the last point gets smus[0],
    // and those more than 96 points behind it share smus[96].
    points[count - 1 - k]->smu = world.smus[std::min<std::size_t>(k, kLastSmu)];
  }
  core::SnakePtr snake = world.newSnake(id, head_x, head_y, description->cv, ang, std::move(points),
                                        description->custom_skin);
  gaim::Snake& s = *snake;
  s.accessory = description->accessory;
  // With no own snake yet, the snake being added becomes it. It takes the local nick instead of
  // the one in the message, and the view is put on its head at once.
  if (!world.snake) {
    world.snake = snake;
    links_.view.view_xx = links_.view.lvx = head_x;
    links_.view.view_yy = links_.view.lvy = head_y;
    s.nick = d_.my_nick;
    d_.lfsx = d_.lfsy = -1;
    d_.lfcv = 0;
    d_.lfvsx = d_.lfvsy = -1;
    d_.lfesid = -1;
    own_added = true;
    // Called before dir, wang, sp and fam are assigned below, so a listener should not expect the
    // message's values in them.
    events_.on_own_snake(s);
  } else {
    // A name that the filter refuses becomes empty; the snake is still added.
    s.nick = links_.name_filter.gdnm(description->nick) ? description->nick : std::string();
    d_.iaw_snakes.push_back(snake);
  }
  s.dir = dir;
  s.wang = s.eang = wang;
  s.sp = sp;
  // Capped at 1: with a spangdv of 4.8, a speed of 2.4 gives 0.5, and 4.8 or more gives 1.
  s.spang = std::min(1.0, sp / world.spangdv);
  s.fam = fam;
  world.sizeRefresh(s);
  s.sep = s.wsep;
  world.snl(s);
}

void SnakeMessages::removeSnake(zembo::ByteReader& in) {
  const int id = in.u16();
  const int flag = in.u8();
  if (!in.ok()) return;
  remove(id, flag == kDied);
}

// Also used by addSnake() to clear an id for reuse. A snake that died stays in world.snakes,
// marked dead; one that merely left is erased at once and, unless it is the own snake, handed to
// the dead pool.
void SnakeMessages::remove(int id, bool died) {
  auto& list = d_.iaw_snakes;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->id == id) {
      // A reverse iterator's base() lies one element further on, so it is advanced once to make
      // base() the match itself.
      list.erase(std::next(it).base());
      break;
    }
  }
  core::World& world = links_.world;
  auto& snakes = world.snakes;
  auto found = std::find_if(snakes.rbegin(), snakes.rend(),
                            [id](const core::SnakePtr& s) { return s->id == id; });
  if (found == snakes.rend()) return;
  // Copied because the erase below invalidates found.
  core::SnakePtr snake = *found;
  // A dead snake stays in the list, so it must give up its id; otherwise a later search for that
  // id could find it instead of a new snake.
  snake->id = gaim::Snake::kGoneId;
  const bool own = snake == world.snake;
  if (died) {
    snake->dead = true;
    snake->dead_amt = 0;
    snake->edir = 0;
    events_.on_snake_died(*snake);
    if (own) events_.on_own_death();
  } else {
    snakes.erase(std::next(found).base());
    if (!own) world.addSnakeToDeadpool(snake);
  }
  world.snakes_by_id[static_cast<std::size_t>(id)] = nullptr;
}

void SnakeMessages::killCount(zembo::ByteReader& in) {
  core::SnakePtr snake = readSnake(in, Address::kId, d_, links_.world);
  const auto count = static_cast<int>(in.u24());
  // An unchanged count stops here, so kill_count_changed marks real changes only.
  if (!in.ok() || !snake || count == snake->kill_count) return;
  snake->kill_count = count;
  snake->kill_count_changed = true;
  if (snake == links_.world.snake) links_.world.on_own_length_changed();
}

void SnakeMessages::border(zembo::ByteReader& in) {
  const double radius = in.u24();
  if (!in.ok()) return;
  links_.world.loadBorder(radius);
}

}  // namespace net
