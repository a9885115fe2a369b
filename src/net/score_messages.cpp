/*
 * Reads one game message at a time and turns it into shared state and events for the display. The
 * message type picks a private method, which reads its fields in wire order; scores and map go
 * through the links into state that later messages and the listeners use. A new leaderboard
 * replaces the old one only after a complete read, while the minimap and the team scores build on
 * what earlier messages left.
 */
#include "net/score_messages.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "zembo/reversed.hpp"

namespace net {
namespace {

constexpr int kLeaderboardColours = 10;
constexpr int kFadingRows = 10;  // Rows past this take its alpha.
constexpr int kLargestMinimap = 512;
constexpr int kLongSkip = 255;
constexpr int kLongSkipCells = 126;
constexpr int kSkipBase = 128;
constexpr int kCellsPerByte = 7;
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kLayerOneTint = 0xFF8080;
constexpr std::uint32_t kLayerTwoTint = 0x99AAFF;
constexpr int kPairBytes = 8;

/// One row's alpha, by its place: the own row's is 1.
double rowAlpha(int place) {
  // Falls from about 0.85 at place 1 to 0.18 at place 10; the cap also keeps pow from a negative
  // base, which would give NaN.
  const double i = std::min(place, kFadingRows);
  return 0.9 * (0.2 + 0.8 * std::pow(1 - i / 10, 0.66));
}

// Adds the tint channel by channel, capped at 255 so that no channel carries into the next. A
// pixel with alpha 0 counts as black: tinted with 0xFF8080 it becomes 0xFFFF8080, and 0x99AAFF on
// top of that brings each channel to 255.
std::uint32_t addCapped(std::uint32_t pixel, std::uint32_t tint) {
  std::uint32_t sum = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t have = (pixel >> 24) == 0 ? 0 : (pixel >> shift) & 0xFF;
    sum |= std::min<std::uint32_t>(255, have + ((tint >> shift) & 0xFF)) << shift;
  }
  return sum;
}

/// A run of minimap cells: from the bottom right cell leftwards, row by row upwards; each marked
/// cell goes to `mark` with its column and row.
template <class Mark>
void readRun(zembo::ByteReader& in, int size, Mark mark) {
  long long cursor = static_cast<long long>(size) * size - 1;
  while (cursor >= 0 && in.remaining() > 0) {
    const int b = in.u8();
    if (b >= kSkipBase) {
      // Bytes 128 to 254 skip 0 to 126 cells; 255 takes another byte and skips 126 times its
      // value, so 255, 2 passes over 252 cells.
      cursor -= b == kLongSkip ? static_cast<long long>(kLongSkipCells) * in.u8() : b - kSkipBase;
      continue;
    }
    // A byte below 128 covers seven cells, highest bit first: 0x41 marks the current cell and the
    // sixth after it. Bits beyond the top left cell are dropped.
    for (int bit = 1 << (kCellsPerByte - 1); bit > 0 && cursor >= 0; bit >>= 1, --cursor) {
      if ((b & bit) != 0) mark(static_cast<int>(cursor % size), static_cast<int>(cursor / size));
    }
  }
}

}  // namespace

bool ScoreMessages::decode(int type, zembo::ByteReader& in, int p) {
  switch (type) {
    case 'l': leaderboard(in); return true;
    case 'L':
    case 'M':
    case 'V': minimap(type, in); return true;
    case 'o': teamScores(in, p); return true;
    case 'v': links_.lifecycle.endMultiplayer(true); return true;
    case 'p':
      links_.clock.wfpr = false;
      links_.clock.pingAnswered();
      return true;
    case 'T': trace(in); return true;
    case 'W': return true;
    default: return false;
  }
}

void ScoreMessages::leaderboard(zembo::ByteReader& in) {
  const int own_place = in.u8();
  const int rank = in.u16();
  const int count = in.u16();
  // Filled apart from the shared leaderboard, so that a failed read further down leaves the old
  // board, rank and count as they were.
  Leaderboard board;
  board.own_place = own_place;
  core::World& world = links_.world;
  for (int place = 1; in.ok() && in.remaining() > 0; ++place) {
    LeaderboardRow row;
    row.place = place;
    const int parts = in.u16();
    const double fam = wire::fullness24(in.u24());
    row.colour = in.u8() % kLeaderboardColours;
    // Read for the own row too, although my_nick is shown there, because the reader has to get
    // past it to the next row.
    const std::string name = wire::name(in.bytes(in.u8()));
    row.length = world.shownLength(parts, fam);
    row.own = place == own_place;
    if (row.own) {
      row.alpha = 1;
      row.name = d_.my_nick;
    } else {
      row.alpha = rowAlpha(place);
      row.name = links_.name_filter.gdnm(name) ? name : std::string();
    }
    board.rows.push_back(std::move(row));
  }
  if (!in.ok()) return;
  world.rank = rank;
  world.snake_count = count;
  board.got_any_leaderboard = true;
  links_.leaderboard = std::move(board);
  world.on_own_length_changed();
  events_.on_leaderboard(links_.leaderboard);
}

void ScoreMessages::minimap(int type, zembo::ByteReader& in) {
  Minimap& mm = links_.minimap;
  int layers = 0;
  // 'L' carries a layer count and a size, 'M' a size alone and 'V' neither, so 'V' works on the
  // size already in force.
  int size = mm.mmsz;
  if (type == 'L') layers = in.u8();
  if (type != 'V') size = std::min<int>(in.u16(), kLargestMinimap);
  if (!in.ok()) return;
  const bool draws = type == 'L' || links_.prefs.high_quality;
  const bool first = !mm.mmgad;
  if (draws) {
    if (type != 'V' && size != mm.mmsz) events_.on_minimap_size(size);
    if (type == 'M') std::fill(mm.mmdata.begin(), mm.mmdata.end(), 0);
    // Keeps the previous picture in layer1 before layer2 is cleared and redrawn. 'V' leaves layer2
    // uncleared, since its message names only the cells that change.
    if (mm.mmgad) mm.layer1 = mm.layer2;
    mm.mmbfr = 0;
    mm.layer1_alpha = mm.mmsta;
    mm.layer2_alpha = 0;
    if (type != 'V') std::fill(mm.layer2.begin(), mm.layer2.end(), 0);
    // The cells are clipped to the pictures and the cells as they stand, whatever size the
    // message gave.
    auto pixel = [&mm](int x, int y) -> std::uint32_t* {
      if (x >= mm.side || y >= mm.side) return nullptr;
      return &mm.layer2[static_cast<std::size_t>(y) * static_cast<std::size_t>(mm.side) +
                        static_cast<std::size_t>(x)];
    };
    auto cell = [&mm](int x, int y) -> std::uint8_t* {
      if (x >= mm.mmsz || y >= mm.mmsz) return nullptr;
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(mm.mmsz) +
                             static_cast<std::size_t>(x);
      return at < mm.mmdata.size() ? &mm.mmdata[at] : nullptr;
    };
    if (size > 0) {
      if (type == 'L') {
        for (int layer = 1; layer <= layers; ++layer) {
          readRun(in, size, [&](int x, int y) {
            std::uint32_t* p = pixel(x, y);
            if (!p) return;
            if (layer == 1) {
              *p = addCapped(*p, kLayerOneTint);
            } else if (layer == 2) {
              *p = addCapped(*p, kLayerTwoTint);
            } else {
              *p |= kOpaque;
            }
          });
        }
      } else {
        readRun(in, size, [&](int x, int y) {
          std::uint8_t* c = cell(x, y);
          std::uint32_t* p = pixel(x, y);
          // 'M' sets each marked cell and 'V' flips it: a cell at 1 goes to 0 and its pixel turns
          // clear. Outside mmdata there is no state to flip, so the cell is drawn as set.
          const bool on = type == 'M' || !c || *c == 0;
          if (c) *c = on ? 1 : 0;
          if (p) *p = on ? kWhite : 0;
        });
      }
    }
    mm.changed = true;
  }
  if (first) {
    mm.mmgad = true;
    mm.layer1 = mm.layer2;
  }
  if (draws) {
    events_.on_minimap(first && type != 'V');
  } else if (first && type == 'M') {
    events_.on_minimap(true);
  }
}

void ScoreMessages::teamScores(zembo::ByteReader& in, int p) {
  Teams& t = links_.teams;
  // The payload size p tells the two forms apart: 8 bytes are one new score, a larger multiple of
  // 8 is a history. Other sizes are ignored.
  if (p % kPairBytes != 0 || p == 0) return;
  std::vector<std::pair<long long, long long>> pairs;
  while (in.remaining() >= kPairBytes) {
    const auto one = static_cast<std::int32_t>(in.u32());
    const auto two = static_cast<std::int32_t>(in.u32());
    pairs.emplace_back(one, two);
  }
  if (p == kPairBytes) {
    // Single scores go round the history as a ring: with 60 stored, position 59 moves to 0 and
    // overwrites that entry. An empty history grows to one entry.
    ++t.team_score_pos;
    if (t.team_score_pos >= static_cast<int>(t.team1_scores.size())) t.team_score_pos = 0;
    const auto at = static_cast<std::size_t>(t.team_score_pos);
    if (at >= t.team1_scores.size()) {
      t.team1_scores.resize(at + 1);
      t.team2_scores.resize(at + 1);
    }
    t.team1_scores[at] = pairs[0].first;
    t.team2_scores[at] = pairs[0].second;
  } else {
    // Each pair goes in front in turn, so the message's pairs end up reversed before the old
    // ones; one insertion keeps a long history from costing a pass per pair.
    std::vector<long long> ones, twos;
    for (const auto& [one, two] : zembo::reversed(pairs)) {
      ones.push_back(one);
      twos.push_back(two);
    }
    t.team1_scores.insert(t.team1_scores.begin(), ones.begin(), ones.end());
    t.team2_scores.insert(t.team2_scores.begin(), twos.begin(), twos.end());
    // On an empty history, pairs A, B, C are stored as C, B, A and the position lands on A, so the
    // first pair is current and the next single score overwrites C.
    t.team_score_pos = static_cast<int>(t.team1_scores.size()) - 1;
  }
  const auto at = static_cast<std::size_t>(t.team_score_pos);
  t.team1_score = t.team1_scores[at];
  t.team2_score = t.team2_scores[at];
  // Added in 64 bits: two large scores must not wrap into a negative sum.
  const long long sum = t.team1_score + t.team2_score;
  // The scores are kept but not reported until their sum is positive, which also avoids a division
  // by zero below; 300 and 100 give shares of 0.75 and 0.25.
  if (sum <= 0) return;
  const bool first = !t.tsbgad;
  t.tsbgad = true;
  events_.on_team_scores({.first = first,
                          .team1_score = static_cast<int>(t.team1_score),
                          .team2_score = static_cast<int>(t.team2_score),
                          .team1_share = static_cast<double>(t.team1_score) / sum,
                          .team2_share = static_cast<double>(t.team2_score) / sum});
}

void ScoreMessages::trace(zembo::ByteReader& in) {
  // The five values are read before the first write, so a short message leaves no partial trace.
  const std::uint32_t chances = in.u32();
  const std::uint32_t width = in.u32();
  const std::uint32_t height = in.u32();
  const int csd = in.u16();
  const int vang = in.u16();
  if (!in.ok()) return;
  platform::Trace& out = links_.trace;
  out.write("");
  out.write(fmt::format("chances we are a loopbot: {}", chances));
  out.write(fmt::format(" width: {}", width));
  out.write(fmt::format("height: {}", height));
  out.write(fmt::format("   csd: {}", csd));
  out.write(fmt::format("  vang: {}", vang));
  if (links_.world.snake) out.write(fmt::format("   sct: {}", links_.world.snake->sct));
  out.write("");
}

}  // namespace net
