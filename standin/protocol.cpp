/*
 * Translates between wire bytes and the server's own values: free functions parse what a client
 * sends, and Encoder builds the message bodies that go out. The protocol version picks a Dialect
 * in the Encoder constructor, and its flags then switch between short and long forms. Parsers
 * answer a body they do not recognise with an empty result. Encoder methods change no state: they
 * gather fields in a Builder, mostly scaled to whole numbers by rounded, clamped and wrapped, and
 * the order and width of those fields are the format.
 */
#include "standin/protocol.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zembo/byte_reader.hpp"
#include "zembo/crc.hpp"
#include "zembo/to_int.hpp"

namespace standin {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr std::uint8_t kSettingsLetter = 'c';
constexpr std::uint8_t kTeamLetter = 't';
constexpr std::uint8_t kLoginLetter = 's';
constexpr std::size_t kLongestName = 24;
constexpr std::size_t kChallengeLength = 25;
constexpr std::uint32_t kThreeByteTurn = 16'777'215;  // A three-byte angle of one whole turn.
constexpr int kTwoTeamMode = 2;

/// Letters of the motion forms that carry heading, wanted heading and speed, by addressee and
/// turn direction: [own snake][turning toward larger angles]. Their bodies are alike in every
/// version: the snake id unless it is the receiver's own, then the three fields.
constexpr char kMotionLetters[2][2] = {{'e', '4'}, {'d', '7'}};

/// Letters of the point forms that carry the arrival angle and X, Y: [compact][grew][own].
/// Each body: the snake id unless own, the arrival angle, X, Y, then the fullness if it grew.
constexpr char kPointLetters[2][2][2] = {{{'=', '='}, {'+', '+'}}, {{'=', '='}, {'+', 'N'}}};

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. Through toInt, NaN gives 0 and
// values past 32 bits wrap.
int rounded(double value) { return zembo::toInt(std::floor(value + 0.5)); }

// Rounds before limiting, so the value must fit a 32-bit int, and so must high. A negative value
// gives 0.
std::uint32_t clamped(double value, std::uint32_t high) {
  return static_cast<std::uint32_t>(std::clamp(rounded(value), 0, static_cast<int>(high)));
}

// fmod keeps the sign, so a negative remainder gets one turn added: -1.57 becomes about 4.71. A
// tiny negative angle can round to a full turn, which callers fold back to 0 or send as the top
// value.
double wrapped(double angle) {
  angle = std::fmod(angle, kTurn);
  return angle < 0 ? angle + kTurn : angle;
}

}  // namespace

// The last entry whose from_version is not above the version wins, so kDialects must be in
// ascending order. A version below them all gets the first entry.
const Dialect& dialectFor(int version) {
  const Dialect* chosen = &kDialects.front();
  for (const Dialect& dialect : kDialects)
    if (version >= dialect.from_version) chosen = &dialect;
  return *chosen;
}

// A body that matches no form, by first byte or exact length, yields a default ClientInput. The
// dialect decides first whether controls are single bytes or a letter with fields.
ClientInput readClientInput(const Dialect& dialect, std::span<const std::uint8_t> body) {
  zembo::ByteReader reader(body);
  const std::uint8_t first = reader.u8();
  if (!reader.ok()) return {};
  if (dialect.single_byte_controls) {
    if (body.size() != 1) return {};
    if (first == dialect.ping) return {.kind = ClientInput::Kind::kPing};
    if (first == kBoostOn || first == kBoostOff)
      return {.kind = ClientInput::Kind::kBoost, .boost = first == kBoostOn};
    // Reached after the ping and boost values, which therefore win over a heading with the same
    // byte. A byte b means b / steering_steps of a turn.
    if (first < dialect.steering_steps)
      return {.kind = ClientInput::Kind::kSteer, .angle = first * kTurn / dialect.steering_steps};
    return {};
  }
  if (first == 'p' && body.size() == 1) return {.kind = ClientInput::Kind::kPing};
  if (first == 'e' && body.size() == 4) {
    // Full scale is 16,777,215, so 5,592,405 is a third of a turn, about 2.094 radians; 0 and full
    // scale are the same heading.
    const std::uint32_t value = reader.u24();
    return {.kind = ClientInput::Kind::kSteer, .angle = value * kTurn / kThreeByteTurn};
  }
  if (first == 'm' && body.size() == 2)
    return {.kind = ClientInput::Kind::kBoost, .boost = reader.u8() != 0};
  return {};
}

std::optional<ClientSettings> readSettings(std::span<const std::uint8_t> body) {
  zembo::ByteReader reader(body);
  if (reader.u8() != kSettingsLetter) return std::nullopt;
  const std::uint8_t form = reader.u8();
  if (form == kTeamLetter && body.size() == 3) {
    const std::uint8_t team = reader.u8();
    if (team == 1 || team == 2) return ClientSettings{.team = team};
    return std::nullopt;
  }
  // The normal form: 11 bytes and the background name, one more with a platform byte.
  if (form == 1 && reader.ok() && body.size() >= 11) return ClientSettings{};
  return std::nullopt;
}

// Layout: letter, 3 bytes skipped, 20-byte block, skin, name length, name, 1 byte skipped,
// accessory, and whatever is left as the custom skin. That is 28 bytes plus the name: a 40-byte
// body with a 5-byte name leaves 7 for the custom skin.
std::optional<Login> readLogin(std::span<const std::uint8_t> body,
                               std::span<const std::uint8_t, 20> block) {
  zembo::ByteReader reader(body);
  if (reader.u8() != kLoginLetter) return std::nullopt;
  reader.skip(3);  // The client's version.
  const auto sent_block = reader.bytes(block.size());
  // The reader's state is tested first, because std::equal reads 20 bytes from sent_block, which a
  // short body cannot supply.
  if (!reader.ok() || !std::equal(block.begin(), block.end(), sent_block.begin()))
    return std::nullopt;
  Login login;
  login.skin = reader.u8();
  const std::uint8_t name_length = reader.u8();
  if (name_length > kLongestName) return std::nullopt;
  login.name = reader.text(name_length);
  reader.skip(1);
  login.accessory = reader.u8();
  if (!reader.ok()) return std::nullopt;
  const auto custom = reader.bytes(reader.remaining());
  login.custom_skin.assign(custom.begin(), custom.end());
  return login;
}

Bytes makeChallenge(std::mt19937_64& random) {
  Bytes challenge{'6'};
  std::uniform_int_distribution<int> letter('A', 'z');
  while (challenge.size() < kChallengeLength)
    challenge.push_back(static_cast<std::uint8_t>(letter(random)));
  return challenge;
}

// Leaves out the challenge's first byte, adds one counter byte and takes the CRC eight times, for
// counters 0 to 7. Each CRC gives one letter by its remainder, so 27 gives b; the unsigned cast
// keeps that remainder within 0 to 25. An empty challenge leaves just the counter.
std::string challengeAnswer(std::span<const std::uint8_t> challenge) {
  Bytes input(!challenge.empty() ? challenge.begin() + 1 : challenge.end(), challenge.end());
  input.push_back(0);
  std::string answer;
  for (std::uint8_t i = 0; i < 8; ++i) {
    input.back() = i;
    const auto crc = static_cast<std::uint32_t>(zembo::CRC32::calculate(input));
    answer.push_back(static_cast<char>('a' + crc % 26));
  }
  return answer;
}

bool answers(std::span<const std::uint8_t> challenge, std::span<const std::uint8_t> answer) {
  const std::string expected = challengeAnswer(challenge);
  if (answer.size() != expected.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::uint8_t letter = answer[i];
    // Capitals A to Z count as their small letters; any other byte must match exactly.
    const std::uint8_t small = letter >= 'A' && letter <= 'Z' ? letter + ('a' - 'A') : letter;
    if (small != static_cast<std::uint8_t>(expected[i])) return false;
  }
  return true;
}

Encoder::Encoder(int protocol_version, const World& world)
    : dialect_(dialectFor(protocol_version)), world_(world) {}

void Encoder::angle(Builder& out, double radians) const {
  const int steps = dialect_.compact ? 252 : 256;
  // A quarter turn gives 63 of 252 steps, or 64 of 256. The remainder folds an angle that rounds
  // up to a full turn back to 0, which is the same heading.
  out.u8(static_cast<std::uint32_t>(rounded(wrapped(radians) * steps / kTurn) % steps));
}

void Encoder::speed(Builder& out, double sp) const { out.u8(clamped(sp * 18, 255)); }

// Spreads 0..1 over the full three bytes, so 0.5 gives 8,388,608.
void Encoder::fullness(Builder& out, double fam) const {
  out.u24(clamped(fam * kThreeByteTurn, kThreeByteTurn));
}

Bytes Encoder::setup(const SetupInfo& info) const {
  const WorldConstants& constants = world_.constants();
  const int radius = world_.config().radius;
  Builder out;
  out.u8('a')
      .u24(static_cast<std::uint32_t>(radius))
      .u16(static_cast<std::uint32_t>(constants.mscps));
  out.u16(static_cast<std::uint32_t>(world_.config().sector_size)).u16(0);
  out.u8(clamped(constants.spangdv * 10, 255));
  for (const double value : {constants.nsp1, constants.nsp2, constants.nsp3})
    out.u16(clamped(value * 100, 65535));
  for (const double value : {constants.mamu, constants.mamu2, constants.cst})
    out.u16(clamped(value * 1000, 65535));
  out.u8(static_cast<std::uint32_t>(info.protocol_version))
      .u8(static_cast<std::uint32_t>(constants.msl));
  out.u16(static_cast<std::uint32_t>(info.server_id)).u24(clamped(world_.borderRadius(), 0xFFFFFF));
  out.u8(info.teams ? kTwoTeamMode : 0).u8(static_cast<std::uint32_t>(info.team));
  std::array<std::uint8_t, 28> declared{};
  for (const char letter : kTypeLetters) {
    // One bit for each character code from 32 to 255, 224 bits in 28 bytes. Code 97 is bit 65, so
    // bit 1 of byte 8. A code below 32 would index outside the array.
    const int bit = static_cast<unsigned char>(letter) - 32;
    declared[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1 << (bit % 8));
  }
  out.bytes(declared);
  return out.take();
}

Bytes Encoder::motion(const Snake& snake, bool own) const {
  Builder out;
  out.u8(static_cast<std::uint8_t>(kMotionLetters[own ? 1 : 0][snake.dir == 2 ? 1 : 0]));
  if (!own) out.u16(static_cast<std::uint32_t>(snake.id));
  angle(out, snake.ang);
  angle(out, snake.wang);
  speed(out, snake.sp);
  return out.take();
}

Bytes Encoder::point(const Snake& snake, bool own, bool grew) const {
  const Point& newest = snake.pts.back();
  // Needs at least two points: with one, size() - 2 would wrap round and index far outside.
  const Point& before = snake.pts[snake.pts.size() - 2];
  const double arrival = std::atan2(newest.y - before.y, newest.x - before.x);
  Builder out;
  out.u8(static_cast<std::uint8_t>(
      kPointLetters[dialect_.compact ? 1 : 0][grew ? 1 : 0][own ? 1 : 0]));
  if (!own) out.u16(static_cast<std::uint32_t>(snake.id));
  if (dialect_.compact) angle(out, arrival);
  else out.u16(static_cast<std::uint32_t>(rounded(wrapped(arrival) * 65536 / kTurn) & 0xFFFF));
  out.u16(clamped(newest.x, 65535)).u16(clamped(newest.y, 65535));
  if (grew) fullness(out, snake.fam);
  return out.take();
}

Bytes Encoder::snakeAdd(const Snake& snake) const {
  Builder out;
  out.u8('s').u16(static_cast<std::uint32_t>(snake.id));
  const auto three_byte_angle = [&](double radians) {
    out.u24(clamped(wrapped(radians) / kTurn * kThreeByteTurn, kThreeByteTurn));
  };
  if (dialect_.compact) {
    angle(out, snake.ang);
    out.u8(static_cast<std::uint32_t>('0' + snake.dir));
    angle(out, snake.wang);
    speed(out, snake.sp);
    fullness(out, snake.fam);
    out.u8(static_cast<std::uint32_t>(snake.skin));
    out.u16(clamped(snake.x, 65535)).u16(clamped(snake.y, 65535));
  } else {
    three_byte_angle(snake.ang);
    out.u8(static_cast<std::uint32_t>('0' + snake.dir));
    three_byte_angle(snake.wang);
    out.u16(clamped(snake.sp * 1000, 65535));
    fullness(out, snake.fam);
    out.u8(static_cast<std::uint32_t>(snake.skin));
    out.u24(clamped(snake.x * 5, 0xFFFFFF)).u24(clamped(snake.y * 5, 0xFFFFFF));
  }
  out.u8(static_cast<std::uint32_t>(snake.name.size())).text(snake.name);
  out.u8(static_cast<std::uint32_t>(snake.custom_skin.size())).bytes(snake.custom_skin);
  out.u8(static_cast<std::uint32_t>(snake.accessory));

  // The body, tail first: one absolute point, half-unit steps, then the newest as an angle.
  Point at = snake.pts.front();
  if (dialect_.compact) {
    out.u16(clamped(at.x, 65535)).u16(clamped(at.y, 65535));
    // From here on, at follows the position a reader can rebuild, so it starts from the rounded
    // value that was sent, not from the real point.
    at = {static_cast<double>(clamped(at.x, 65535)), static_cast<double>(clamped(at.y, 65535))};
  } else {
    out.u24(clamped(at.x * 5, 0xFFFFFF)).u24(clamped(at.y * 5, 0xFFFFFF));
    at = {clamped(at.x * 5, 0xFFFFFF) / 5.0, clamped(at.y * 5, 0xFFFFFF) / 5.0};
  }
  // Leaves out the oldest point, already sent, and the newest, sent as an angle below; a body of
  // two points has no steps here.
  for (std::size_t i = 1; i + 1 < snake.pts.size(); ++i) {
    // 127 is no movement and one unit counts 2, so a byte covers -63.5 to 64. The difference is
    // taken from at, so rounding does not pile up: a move of 3.3 is sent as 134, meaning 3.5, and
    // the next difference comes out 0.2 smaller. A longer move is cut, and the next step carries
    // the rest.
    const std::uint32_t bx = clamped((snake.pts[i].x - at.x) * 2 + 127, 255);
    const std::uint32_t by = clamped((snake.pts[i].y - at.y) * 2 + 127, 255);
    out.u8(bx).u8(by);
    at.x += (static_cast<double>(bx) - 127) / 2;
    at.y += (static_cast<double>(by) - 127) / 2;
  }
  const Point& newest = snake.pts.back();
  const double last = std::atan2(newest.y - at.y, newest.x - at.x);
  if (dialect_.compact) angle(out, last);
  else out.u16(static_cast<std::uint32_t>(rounded(wrapped(last) * 65536 / kTurn) & 0xFFFF));
  return out.take();
}

// Shares the letter s with snakeAdd, but is four bytes long, shorter than an add can be.
Bytes Encoder::snakeRemove(int id, bool died) const {
  return Builder().u8('s').u16(static_cast<std::uint32_t>(id)).u8(died ? 1 : 0).take();
}

Bytes Encoder::fullness(const Snake& snake) const {
  Builder out;
  out.u8('h').u16(static_cast<std::uint32_t>(snake.id));
  fullness(out, snake.fam);
  return out.take();
}

Bytes Encoder::tailLost(const Snake& snake) const {
  Builder out;
  out.u8('r').u16(static_cast<std::uint32_t>(snake.id));
  fullness(out, snake.fam);
  return out.take();
}

Bytes Encoder::kills(const Snake& snake) const {
  return Builder()
      .u8('k')
      .u16(static_cast<std::uint32_t>(snake.id))
      .u24(static_cast<std::uint32_t>(snake.kills))
      .take();
}

// The sector is sent once and a food's own sx and sy are ignored, so the caller must pass food of
// that sector. A food takes four bytes, with the colour before the position, unlike in the
// single-food message.
Bytes Encoder::sectorFood(int sx, int sy, std::span<const Food> foods) const {
  Builder out;
  out.u8('F').u8(static_cast<std::uint32_t>(sx)).u8(static_cast<std::uint32_t>(sy));
  for (const Food& food : foods) out.u8(food.colour).u8(food.rx).u8(food.ry).u8(food.size);
  return out.take();
}

Bytes Encoder::food(const Food& food, bool fast) const {
  return Builder()
      .u8(fast ? 'b' : 'f')
      .u8(food.sx)
      .u8(food.sy)
      .u8(food.rx)
      .u8(food.ry)
      .u8(food.colour)
      .u8(food.size)
      .take();
}

Bytes Encoder::foodEaten(const Food& food, int eater) const {
  return Builder()
      .u8('<')
      .u8(food.sx)
      .u8(food.sy)
      .u8(food.rx)
      .u8(food.ry)
      .u16(static_cast<std::uint32_t>(eater))
      .take();
}

Bytes Encoder::sectorClear(int sx, int sy) const {
  Builder out;
  out.u8('w');
  if (dialect_.short_sector_clear)
    out.u8(static_cast<std::uint32_t>(sx)).u8(static_cast<std::uint32_t>(sy));
  else out.u8(0).u16(static_cast<std::uint32_t>(sx)).u16(static_cast<std::uint32_t>(sy));
  return out.take();
}

Bytes Encoder::preyAdd(const Prey& prey) const {
  Builder out;
  out.u8('y').u16(static_cast<std::uint32_t>(prey.id)).u8(static_cast<std::uint32_t>(prey.colour));
  out.u24(clamped(prey.x * 5, 0xFFFFFF)).u24(clamped(prey.y * 5, 0xFFFFFF));
  out.u8(clamped(prey.size * 5, 255)).u8(static_cast<std::uint32_t>('0' + prey.dir));
  // wang goes before ang here; preyUpdate sends them the other way round.
  out.u24(clamped(wrapped(prey.wang) / kTurn * kThreeByteTurn, kThreeByteTurn));
  out.u24(clamped(wrapped(prey.ang) / kTurn * kThreeByteTurn, kThreeByteTurn));
  out.u16(clamped(prey.sp * 1000, 65535));
  return out.take();
}

Bytes Encoder::preyUpdate(const Prey& prey) const {
  Builder out;
  out.u8('j').u16(static_cast<std::uint32_t>(prey.id));
  // A sent value v stands for 3v + 1: 1000 goes out as 333, and so does 1001. Steps of 3 let 16
  // bits reach 196,606.
  out.u16(clamped((prey.x - 1) / 3, 65535)).u16(clamped((prey.y - 1) / 3, 65535));
  out.u8(static_cast<std::uint32_t>('0' + prey.dir));
  out.u24(clamped(wrapped(prey.ang) / kTurn * kThreeByteTurn, kThreeByteTurn));
  out.u24(clamped(wrapped(prey.wang) / kTurn * kThreeByteTurn, kThreeByteTurn));
  out.u16(clamped(prey.sp * 1000, 65535));
  return out.take();
}

Bytes Encoder::preyEaten(int prey, int eater) const {
  return Builder()
      .u8('y')
      .u16(static_cast<std::uint32_t>(prey))
      .u16(static_cast<std::uint32_t>(eater))
      .take();
}

Bytes Encoder::leaderboard(int own_place, int own_rank, int players,
                           std::span<const Snake* const> listed) const {
  Builder out;
  out.u8('l').u8(static_cast<std::uint32_t>(own_place)).u16(static_cast<std::uint32_t>(own_rank));
  out.u16(static_cast<std::uint32_t>(players));
  for (const Snake* snake : listed) {
    out.u16(static_cast<std::uint32_t>(snake->sct()));
    fullness(out, snake->fam);
    out.u8(static_cast<std::uint32_t>(snake->skin % 9));
    out.u8(static_cast<std::uint32_t>(snake->name.size())).text(snake->name);
  }
  return out.take();
}

namespace {

/// The cells as runs, from the bottom right, leftward along each row, rows upward. A byte of 128
/// or more skips cells (255: 126 times the next byte); a byte below 128 marks the next 7 by its
/// bits. `whole` skips the empty cells at the end too, so that the reader's cursor leaves the
/// grid and a next layer's runs can follow.
void appendRuns(Builder& out, int size, const std::vector<bool>& cells, bool whole) {
  // Flattens the grid into sending order, so that a run can cross from one row to the next. cells
  // must hold size times size entries, row by row.
  std::vector<bool> order;
  for (int y = size - 1; y >= 0; --y)
    for (int x = size - 1; x >= 0; --x)
      order.push_back(cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                            static_cast<std::size_t>(x)]);
  std::size_t at = 0;
  while (at < order.size()) {
    std::size_t empty = 0;
    while (at + empty < order.size() && !order[at + empty]) ++empty;
    const bool rest_empty = at + empty == order.size();
    if (rest_empty && !whole) break;
    // Fewer than 7 empty cells before a mark fit into the bit byte that carries the mark, so a
    // skip pays from 7 on. An empty rest takes a skip whatever its length.
    if (empty >= 7 || rest_empty) {
      at += empty;
      // 300 empty cells go out as 255, 2 (252 cells) and then 128 + 48 = 176. At most 125 are left
      // for the single byte, so it stays at 253 or below and cannot be mistaken for the 255
      // marker.
      while (empty >= 126) {
        const std::size_t times = std::min<std::size_t>(empty / 126, 255);
        out.u8(255).u8(static_cast<std::uint32_t>(times));
        empty -= times * 126;
      }
      if (empty > 0) out.u8(static_cast<std::uint32_t>(128 + empty));
      continue;
    }
    std::uint32_t bits = 0;
    for (int k = 0; k < 7; ++k) {
      const bool marked = at + static_cast<std::size_t>(k) < order.size() &&
                          order[at + static_cast<std::size_t>(k)];
      // The first of the seven cells is worth 64 and the last 1, so marks in the first and third
      // give 80. Cells past the end count as empty.
      bits |= marked ? 64u >> k : 0u;
    }
    out.u8(bits);
    at += 7;
  }
}

}  // namespace

Bytes Encoder::minimap(int size, const std::vector<bool>& cells) const {
  Builder out;
  out.u8('M').u16(static_cast<std::uint32_t>(size));
  // Empty cells at the end are left out, so a grid without marks is just the three-byte head.
  appendRuns(out, size, cells, false);
  return out.take();
}

Bytes Encoder::teamMinimap(int size, const std::vector<bool>& team1,
                           const std::vector<bool>& team2) const {
  Builder out;
  out.u8('L').u8(2).u16(static_cast<std::uint32_t>(size));
  appendRuns(out, size, team1, true);
  appendRuns(out, size, team2, true);
  return out.take();
}

Bytes Encoder::teamScores(int team1, int team2) const {
  return Builder()
      .u8('o')
      .u32(static_cast<std::uint32_t>(team1))
      .u32(static_cast<std::uint32_t>(team2))
      .take();
}

Bytes Encoder::death() const { return Builder().u8('v').take(); }

Bytes Encoder::pingReply() const { return Builder().u8('p').take(); }

}  // namespace standin
