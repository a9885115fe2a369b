/*
 * Moves four lines of text up the menu as a ring that is filled again and again from mmsts. On
 * each step at most one line, the one at stl_fpos, is redrawn with the next text once it has
 * passed the top, and goes one spacing below the line filled before it. Then every line rises,
 * ripples and fades. The step does nothing until create has run.
 */
#include "ui/menu/message_lines.hpp"

#include <algorithm>
#include <cmath>

#include "display/factories.hpp"

namespace ui {
namespace {

constexpr double kTopLimit = -24;     // A line above this is refilled, logical units.
constexpr double kFadeLimit = 20;     // A line above this fades out, logical units.
constexpr double kRise = 0.1;         // Logical units per tick.
constexpr double kRipple = 0.025;     // Radians per tick.
constexpr double kRippleDepth = 2.5;  // Logical units.
// A full fade takes 1 / 0.004 = 250 ticks, in which a line rises 25 units: from 20 to -5, so it is
// invisible well before its refill at -24.
constexpr double kFade = 0.004;       // Alpha per tick.
constexpr double kTextSize = 16;
constexpr int kLines = 4;

}  // namespace

void MessageLines::create(display::Container& st_lh) {
  for (MessageLine& line : stls) {
    line = MessageLine{};
    line.txh = display::newSprite();
    st_lh.addChild(line.txh);
  }
}

double MessageLines::notchShift() const {
  return links_.screen.portrait && links_.layout.orv == 0 ? links_.layout.notch_size : 0;
}

void MessageLines::step() {
  if (links_.state.jcfr == 1 || mmsts.empty() || !stls[0].txh) return;
  refill();
  const double vfr = links_.clock.vfr;
  const double fade_limit = kFadeLimit + notchShift();
  for (MessageLine& line : stls) {
    line.y -= kRise * vfr;
    line.fr -= kRipple * vfr;
    for (std::size_t k = 0; k < line.ys.size(); ++k) {
      // Added to the resting y, not to the glyph's last one, so the ripple cannot drift. Each
      // glyph is a quarter radian ahead of its left neighbour.
      const double y = line.ys[k] + kRippleDepth * std::cos(line.fr + static_cast<double>(k) / 4);
      if (k < line.iis1.size() && line.iis1[k]) line.iis1[k]->y = y;
      if (k < line.iis2.size() && line.iis2[k]) line.iis2[k]->y = y;
    }
    line.txh->y = line.y;
    if (line.y < fade_limit) line.a = std::max(0.0, line.a - kFade * vfr);
    else if (line.a != 1) line.a = std::min(1.0, line.a + kFade * vfr);
    line.txh->alpha = line.a;
  }
}

// All lines start at y 0 and pass the limit together, so without a notch four steps in a row place
// them near 0, 24, 48 and 72.
void MessageLines::refill() {
  MessageLine& line = stls[static_cast<std::size_t>(stl_fpos)];
  if (line.y >= kTopLimit + notchShift()) return;
  const int count = static_cast<int>(mmsts.size());
  if (mmst_pos < 0 || mmst_pos >= count) mmst_pos = 0;
  line.s = mmsts[static_cast<std::size_t>(mmst_pos)];
  mmst_pos = (mmst_pos + 1) % count;
  clear(line);
  render::TextOptions options;
  options.size = kTextSize;
  options.bold = true;
  options.colour = 0xFFFFFF;
  options.outline = -1;  // A shadow pass at alpha 1.
  options.align = render::TextAlign::kCentre;
  render::TextLayout drawn = links_.text.drawText(line.s, *line.txh, options);
  line.iis1 = std::move(drawn.iis1);
  if (drawn.iis2) line.iis2 = std::move(*drawn.iis2);
  for (const auto& glyph : line.iis1) line.ys.push_back(glyph ? glyph->y : 0);
  line.fr = 0;
  line.a = 0;
  const MessageLine& before = stls[static_cast<std::size_t>((stl_fpos + kLines - 1) % kLines)];
  line.y = before.y + kSpacing;
  stl_fpos = (stl_fpos + 1) % kLines;
}

void MessageLines::clear(MessageLine& line) {
  if (line.txh) line.txh->removeChildren();
  line.iis1.clear();
  line.iis2.clear();
  line.ys.clear();
}

void MessageLines::rewind() {
  if (mmsts.empty()) return;
  for (MessageLine& line : stls) clear(line);
  const int count = static_cast<int>(mmsts.size());
  for (int i = 0; i < kLines; ++i) {
    // With the texts "", "A", "B" and mmst_pos 2, this steps to 1, then 0, and stops there: the
    // gap comes first, then "A" again.
    mmst_pos = mmst_pos - 1 < 0 ? count - 1 : mmst_pos - 1;
    if (mmsts[static_cast<std::size_t>(mmst_pos)].empty()) break;
  }
}

}  // namespace ui
