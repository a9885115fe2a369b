/*
 * Draws the player's numbers and labels near the screen's edges and animates them. Texts are
 * rebuilt only on demand: drawTexts reacts to a changed kill count, want_redraw_boops or wumsts,
 * and drawLengthAndRank chooses between the ordinary row and the two-team lines. stepDisplay and
 * stepTeamBars run per frame and only move, scale or fade what already exists. Positions count
 * from the screen's centre, so the edges lie mww2 and mhh2 away from it. resetGame empties the
 * texts but keeps the holders and batches that the constructor made.
 */
#include "render/hud.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "display/factories.hpp"
#include "display/image.hpp"
#include "zembo/to_int.hpp"

namespace render {
namespace {

constexpr double kBigSize = 29;  // The length and kill-count numbers.
constexpr double kBigTop = -21;
constexpr double kBigAlpha = 0.99;
constexpr double kBigShadow = -0.99;
constexpr double kRowLift = 49;    // The numbers' row above the screen's bottom.
constexpr double kLabelLift = 34;  // The labels' row.
constexpr double kLabelSize = 12;
constexpr double kKillColumnLandscape = 120;
constexpr double kKillColumnPortrait = 30;
constexpr double kRankColumnLandscape = 100;
constexpr double kRankColumnPortrait = 10;
constexpr double kFadeInPerTick = 0.01;
constexpr double kBouncePerTick = 0.01;
constexpr double kBounceTurns = 6;  // Half turns of the wobble, times π.
constexpr double kBouncePower = 1.66;
constexpr double kBounceDepth = 0.7;
constexpr int kNameFadeDelay = 500;  // Ticks (4 s) before the own name starts fading.
constexpr double kNameFadePerTick = 0.001;
constexpr double kBarFadeInPerFrame = 0.025;
constexpr double kBarRange = 200;  // A bar's height share, before its base and scale.
constexpr double kBarBase = 12;
constexpr double kBarScale = 0.6;
constexpr double kBarEmpty = 7.2;  // Both bars with no scores.
constexpr double kBarY = 83;
constexpr double kBarAlpha = 0.66;
constexpr double kEmblemBase1 = 101;  // Each emblem sits on top of its bar.
constexpr double kEmblemBase2 = 100;

constexpr char kSetColour = 2;
constexpr char kResetColour = 1;

/// A colour code of the bitmap text: character 2 and each channel halved.
std::string colourCode(int red, int green, int blue) {
  // Halving keeps each code within 0 to 127, which fits a char whether or not it is signed. The
  // lowest bit is lost: 25 is stored as 12 and drawn as 24.
  return {kSetColour, static_cast<char>(red / 2), static_cast<char>(green / 2),
          static_cast<char>(blue / 2)};
}

std::shared_ptr<display::Container> holderIn(display::Container& layer) {
  auto holder = display::newSprite();
  layer.addChild(holder);
  return holder;
}

std::shared_ptr<display::MeshBatch> batchIn(display::Container& layer) {
  auto batch = display::newMeshBatch();
  layer.addChild(batch);
  return batch;
}

}  // namespace

// The three numbers get a mesh batch inside a holder, so that their glyphs can be cleared and
// refilled while the holder keeps its place, scale and alpha. The length and kill labels are drawn
// straight into their holders as images.
Hud::Hud(const Links& links) : links_(links) {
  display::Container& stats = *links.layers.stats_layer;
  display::Container& stats_add = *links.layers.stats_add_layer;
  highscore_batch = batchIn(stats);
  highscore_add_batch = batchIn(stats_add);
  length_batch = batchIn(stats_add);
  rank_label_txh = holderIn(stats_add);
  length_label_txh = holderIn(stats_add);
  boops_label_txh = holderIn(stats_add);
  length_txh = holderIn(stats);
  boop_txh = holderIn(stats);
  length_glyphs = batchIn(*length_txh);
  rank_glyphs = batchIn(*rank_label_txh);
  boop_glyphs = batchIn(*boop_txh);
}

// Turns a distance above the bottom edge into a y from the centre. With mhh2 400, a lift of 49
// gives 351; in upside-down portrait with a notch of 30 it gives 321.
double Hud::bottomRow(double above) const {
  const bool lifted = links_.layout.portrait && links_.safe.upside_down;
  return links_.layout.mhh2 - above - (lifted ? links_.safe.notch_size : 0);
}

void Hud::drawTexts() {
  const auto& own = links_.world.snake;
  // The kill count goes first because drawKillCount sets wumsts, which lets the length and rank
  // follow in the same call. Without a known rank and snake count wumsts stays set, so that redraw
  // waits instead of being lost.
  if (own && (own->kill_count_changed || want_redraw_boops)) {
    drawKillCount(*own);
  }
  if (own && wumsts && links_.world.rank > 0 && links_.world.snake_count > 0) {
    drawLengthAndRank(*own);
  }
}

void Hud::jumpLabels() {
  // The redraw makes drawKillCount work out the column's x anew and pass it on to boops_label_eo.
  want_redraw_boops = true;
  boops_label_eo.forceNext();
}

void Hud::drawKillCount(gaim::Snake& own) {
  want_redraw_boops = false;
  const double column = links_.layout.landscape ? kKillColumnLandscape : kKillColumnPortrait;
  const double x = links_.layout.mww2 - links_.safe.wdxo - column;
  boop_glyphs->clear();
  const TextLayout drawn = links_.text.drawText(fmt::format("{}", own.kill_count), *boop_glyphs,
                                                {.x = 0,
                                                 .y = kBigTop,
                                                 .size = kBigSize,
                                                 .bold = true,
                                                 .colour = 0xFFFFFF,
                                                 .alpha = kBigAlpha,
                                                 .outline = kBigShadow,
                                                 .align = TextAlign::kCentre});
  // The glyphs are centred on the holder's origin, so moving it left by half the width puts the
  // number's right end at x. With x 280 and a width of 40 the holder sits at 260 and the number
  // runs from 240 to 280. The bounce then scales it sideways about its middle.
  boop_txh->x = x - drawn.w / 2;
  boop_txh->y = bottomRow(kRowLift);
  boop_xx = boop_txh->x;
  boops_label_eo.s(boop_xx);
  own.kill_count_changed = false;
  // A count of 0, as at the start of a game, is drawn without a bounce.
  if (own.kill_count > 0) boop_b = 1;
  wumsts = true;
}

void Hud::drawLengthAndRank(const gaim::Snake& own) {
  wumsts = false;
  length_batch->clear();
  const core::Layout& layout = links_.layout;
  // Used by the team lines alone: 4 px inside the left edge, or inside the right edge with flipped
  // controls, where those lines are right-aligned.
  const double x0 =
      links_.prefs.flipped_controls ? layout.mww - links_.safe.wdxo - 4 : links_.safe.wdxo + 4;
  const core::Words& words = links_.words;
  // The labels are drawn into sprites, where each call adds new images. Drawing them on every
  // redraw would stack copies, so the flag holds until resetGame removes them.
  if (!made_stats_labels) {
    made_stats_labels = true;
    links_.text.drawText(words.yl, *length_label_txh,
                         {.size = kLabelSize,
                          .bold = true,
                          .colour = 0x5060FF,
                          .alpha = 0.85,
                          .outline = 0,
                          .align = TextAlign::kCentre});
    links_.text.drawText("boops", *boops_label_txh,
                         {.size = kLabelSize,
                          .bold = true,
                          .colour = 0xFF6060,
                          .alpha = 0.66,
                          .outline = 0,
                          .align = TextAlign::kCentre});
  }
  if (two_teams) {
    drawTeamLines(own, x0);
    return;
  }
  const int shown = links_.world.shownLength(own.sct + own.rsc, own.fam);
  length_glyphs->clear();
  length_txh->x = 0;
  length_txh->y = bottomRow(kRowLift);
  links_.text.drawText(fmt::format("{}", shown), *length_glyphs,
                       {.y = kBigTop,
                        .size = kBigSize,
                        .bold = true,
                        .colour = 0xFFFFFF,
                        .alpha = kBigAlpha,
                        .outline = kBigShadow,
                        .align = TextAlign::kCentre});
  // The formatter appends, so without the clear the previous rank line would stay in front of the
  // new one. The rank itself follows the reset code and therefore takes the caller's white,
  // between a green word and grey ones.
  rank_line.clear();
  fmt::format_to(std::back_inserter(rank_line), "{}{}: {}{} {}{} {}", colourCode(24, 252, 24),
                 words.rstr, kResetColour, links_.world.rank, colourCode(120, 120, 120),
                 words.ofstr, links_.world.snake_count);
  rank_glyphs->clear();
  links_.text.drawText(rank_line, *rank_glyphs,
                       {.size = kLabelSize, .bold = true, .colour = 0xFFFFFF, .outline = 0});
  const double column = layout.landscape ? kRankColumnLandscape : kRankColumnPortrait;
  // Counts the column from the left edge, which lies at -mww2.
  rank_label_txh->x = links_.safe.wdxo + column - layout.mww2;
}

void Hud::drawTeamLines(const gaim::Snake& own, double x0) {
  const core::Layout& layout = links_.layout;
  const core::Words& words = links_.words;
  display::MeshBatch& batch = *length_batch;
  batch.x = -layout.mww2;  // The batch counts from the screen's top-left corner.
  batch.y = -layout.mhh2;
  const int sum = team1_score + team2_score;
  // The sum is the divisor below, so the shares wait until a team has scored.
  if (tsbgad && sum > 0) {
    // Rounds to the nearest whole number, and the other team gets the rest so that the two add up
    // to 100: scores of 1 and 2 give 33% and 67%.
    const int p1 = zembo::toInt(std::floor(100.0 * team1_score / sum + 0.5));
    // Adding mhh2 cancels the batch's own offset, which leaves the text 84 below sbmc_y.
    const double y = sbmc_y + 84 + layout.mhh2;
    links_.text.drawText(
        fmt::format("{}%", p1), batch,
        {.x = 94, .y = y, .size = 12, .colour = 0xFF4040, .align = TextAlign::kCentre});
    links_.text.drawText(
        fmt::format("{}%", 100 - p1), batch,
        {.x = 59, .y = y, .size = 12, .colour = 0x8090FF, .align = TextAlign::kCentre});
  }
  // Moves the scores 100 px further right when the map takes the top left corner.
  const double left = links_.safe.wdxo + (playing_as_map_top_left ? 120 : 20);
  links_.text.drawText(fmt::format("{}: {}", words.t2str, team2_score), batch,
                       {.x = left, .y = 18, .size = 14, .bold = true, .colour = 0x8090FF});
  links_.text.drawText(fmt::format("{}: {}", words.t1str, team1_score), batch,
                       {.x = left, .y = 36, .size = 14, .bold = true, .colour = 0xFF4040});
  const TextAlign side = links_.prefs.flipped_controls ? TextAlign::kRight : TextAlign::kLeft;
  const int shown = links_.world.shownLength(own.sct + own.rsc, own.fam);
  links_.text.drawText(
      fmt::format("{}: {}", words.yl, shown), batch,
      {.x = x0, .y = layout.mhh - 36, .size = 14, .bold = true, .colour = 0xFFFFFF, .align = side});
  links_.text.drawText(fmt::format("{}: {}", words.tpstr, links_.world.snake_count), batch,
                       {.x = x0,
                        .y = layout.mhh - 18,
                        .size = 12,
                        .bold = true,
                        .colour = 0xFFFFFF,
                        .alpha = 0.6,
                        .outline = 0.6,
                        .align = side});
  // Empties the ordinary length and rank, which would otherwise stay on screen together with the
  // team lines.
  length_glyphs->clear();
  rank_glyphs->clear();
}

void Hud::stepDisplay() {
  const double vfr = links_.clock.vfr;
  // Nothing fades in before the first leaderboard arrives; from then on it takes 100 ticks.
  if (got_any_leaderboard && hsla < 1) {
    hsla = std::min(1.0, hsla + kFadeInPerTick * vfr);
    // The casts give the list's elements one common type, which a braced list in a range-for
    // needs.
    for (display::Node* node : {static_cast<display::Node*>(highscore_batch.get()),
                                static_cast<display::Node*>(highscore_add_batch.get()),
                                static_cast<display::Node*>(length_batch.get()),
                                static_cast<display::Node*>(length_txh.get()),
                                static_cast<display::Node*>(boop_txh.get()),
                                static_cast<display::Node*>(rank_label_txh.get()),
                                static_cast<display::Node*>(length_label_txh.get()),
                                static_cast<display::Node*>(boops_label_txh.get())}) {
      node->alpha = hsla;
    }
  }
  if (boop_b > 0) {
    boop_b = std::max(0.0, boop_b - kBouncePerTick * vfr);
    // The sine is 0 at boop_b 1 and at 0, so the bounce starts and ends at scale 1 without a jump.
    // In between it swings less and less: at 0.5 the scale is about 0.89.
    const double wobble =
        1 + std::sin(kBounceTurns * core::Tables::pi1 * std::pow(boop_b, kBouncePower)) *
                kBounceDepth * boop_b;
    boop_txh->scale_x = boop_txh->scale_y = wobble;
  }
  if (links_.state.jcfr > 0) {
    const double y = bottomRow(kLabelLift);
    rank_label_txh->y = length_label_txh->y = boops_label_txh->y = y;
    // At least one tick is passed, even in a frame that counted none.
    boops_label_txh->x = boops_label_eo.g(std::max(1, links_.clock.vfrb));
  }
}

void Hud::makeScoreBars() {
  sbmc = display::newSprite();
  links_.layers.stats_layer->addChild(sbmc);
}

void Hud::stepTeamBars() {
  if (!sbmc) return;
  // Counted in frames and not in ticks: 40 calls bring the bars to full alpha.
  if (tsbgad && got_any_leaderboard && tsbal < 1) {
    tsbal = std::min(1.0, tsbal + kBarFadeInPerFrame);
    sbmc->alpha = tsbal;
  }
  // The run's first shares are taken at once, without a glide: the bars are sized from the
  // shares every frame, so that they fit those too.
  if (!team1_eo.hv || !team2_eo.hv) return;
  const int ticks = links_.clock.vfrb;
  team1_vsc = team1_eo.g(ticks);
  team2_vsc = team2_eo.g(ticks);
  const double sum = team1_vsc + team2_vsc;
  // Shares of 3 and 1 give heights of (150 + 12) * 0.6 = 97.2 and (50 + 12) * 0.6 = 37.2. The
  // empty height equals that of a zero share, 12 * 0.6 = 7.2, and the test keeps the division from
  // a zero sum.
  const double h1 = sum > 0 ? (kBarRange * team1_vsc / sum + kBarBase) * kBarScale : kBarEmpty;
  const double h2 = sum > 0 ? (kBarRange * team2_vsc / sum + kBarBase) * kBarScale : kBarEmpty;
  // A bar may be absent, a plain quad or an image. Only the quad gets its pivot set here, and it
  // has to be renewed with each height, or the foot would leave kBarY.
  auto bar = [](display::Node* node, double height) {
    if (node == nullptr) return;
    if (auto* quad = dynamic_cast<display::Quad*>(node)) {
      quad->height = height;
      quad->pivot_x = quad->width / 2;
      quad->pivot_y = height;  // Grows upward from its foot.
    } else if (auto* image = dynamic_cast<display::Image*>(node)) {
      image->setHeight(height);
    }
    node->y = kBarY;
    node->alpha = kBarAlpha;
  };
  bar(team1_bar.get(), h1);
  bar(team2_bar.get(), h2);
  // The emblem rises as its bar grows: a height of 97.2 puts it at 3.8.
  if (garvo_ii) garvo_ii->y = kEmblemBase1 - h1;
  if (ulmora_ii) ulmora_ii->y = kEmblemBase2 - h2;
}

void Hud::stepOwnNameFade(gaim::Snake& own) const {
  // A fully faded name returns here, so its tick counter stops as well.
  if (!links_.prefs.fmn || own.na <= 0) return;
  own.fnfr += links_.clock.vfrb;
  // After the delay, a name at alpha 1 takes another 1000 ticks to vanish; max keeps a long frame
  // from taking it below 0.
  if (own.fnfr > kNameFadeDelay) {
    own.na = std::max(0.0, own.na - kNameFadePerTick * links_.clock.vfrb);
  }
}

void Hud::resetGame() {
  hsla = 0;
  tsbal = 0;
  for (auto* part : {&team1_bar, &team2_bar, &garvo_ii, &ulmora_ii}) {
    // The removal needs the pointer, so it has to come before the reset. sbmc itself stays for the
    // next game.
    if (*part && sbmc) sbmc->removeChild(**part);
    part->reset();
  }
  // Holds back both fades until the next game's first leaderboard.
  got_any_leaderboard = false;
  tsbgad = false;
  // The next two-team game names its points from 0 until its first scores arrive.
  team1_score = team2_score = 0;
  team1_vsc = team2_vsc = 1;
  // The next game draws its texts and labels anew; the last game's glyphs need not wait for it.
  // The texts' batches stay in their holders, emptied; the labels' images go.
  for (const auto& glyphs : {length_glyphs, rank_glyphs, boop_glyphs}) glyphs->clear();
  length_label_txh->removeChildren();
  boops_label_txh->removeChildren();
  made_stats_labels = false;
  length_batch->clear();
  highscore_batch->clear();
  highscore_add_batch->clear();
  for (display::Node* node :
       {static_cast<display::Node*>(highscore_batch.get()),
        static_cast<display::Node*>(highscore_add_batch.get()),
        static_cast<display::Node*>(length_batch.get()),
        static_cast<display::Node*>(length_txh.get()), static_cast<display::Node*>(boop_txh.get()),
        static_cast<display::Node*>(rank_label_txh.get()),
        static_cast<display::Node*>(length_label_txh.get()),
        static_cast<display::Node*>(boops_label_txh.get())}) {
    // stepDisplay writes the alphas only while hsla is rising, so setting hsla to 0 alone would
    // leave these nodes visible until the next leaderboard.
    node->alpha = 0;
  }
}

}  // namespace render
