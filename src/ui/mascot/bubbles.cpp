/*
 * Builds speech bubbles from a stretched round body, a shadow and wrapped text, and decides when
 * the mascot speaks. newBubble puts the three parts into separate layers and lists the bubble in
 * bubs; after that step fades it in, fades it out and drops it. stepGreeting and speakPJ pick a
 * line and keep its bubble in pj_bub, and while that is set neither starts another. End times come
 * from the platform clock but step compares them with the frame clock, so both must count from the
 * same origin.
 */
#include "ui/mascot/bubbles.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "display/factories.hpp"

namespace ui {

namespace {

constexpr double kBodySize = 300;     // The body disc's diameter in bubble_t, px.
constexpr double kSpikeReach = 250;   // Body radius plus spike length, px.
constexpr double kBodyPivot = 154;    // The body centre in bubble_t, px.
constexpr double kShadowPivot = 179;  // The body centre in bubble_sh_t, px.
constexpr double kShadowDrop = 3;     // The shadow lies this far below, logical units.
constexpr double kShadowAlpha = 0.6;
constexpr double kOverlayAlpha = 0.8;
constexpr double kTextSize = 14;
constexpr double kTextWidth = 130;         // Lines wrap at words within this, logical units.
constexpr double kFadePerTick = 0.02;      // 50 ticks in or out.
constexpr double kSpeakerDuration = 5000;  // ms.
constexpr double kSpeakerX = 0;            // Where the mascot's bubbles are made; its render
constexpr double kSpeakerY = 200;          // moves them to the mouth.
constexpr double kGreetingAfter = 5000;    // ms of run time.
constexpr double kLinesRestAfter = 60000;  // ms since the last line before lines repeat.

// A null container yields a default texture, so a bubble can still be built without its art.
display::Texture textureOf(const atlas::GameTextureContainer* container) {
  return container != nullptr ? container->texture : display::Texture{};
}

}  // namespace

std::shared_ptr<SpeechBubble> Bubbles::newBubble(const std::string& text, double x, double y,
                                                 std::uint32_t colour, double duration) {
  auto bubble = std::make_shared<SpeechBubble>();
  const double now = links_.clock.now();
  bubble->s = text;
  bubble->x = x;
  bubble->y = y;
  bubble->etm = duration;
  bubble->start_mtm = now;
  bubble->end_mtm = now + duration;

  bubble->txh = display::newSprite();
  bubble->txh->x = x;
  bubble->txh->y = y;
  const render::TextLayout layout = links_.text.drawText(text, *bubble->txh,
                                                         {.size = kTextSize,
                                                          .bold = true,
                                                          .colour = 0x000000,
                                                          .alpha = 1,
                                                          .outline = 0,
                                                          .align = render::TextAlign::kCentre,
                                                          .max_width = kTextWidth,
                                                          .wrap = true});
  const double w = layout.w;
  const double h = layout.h;
  // Pivoting on the middle of the laid-out text lets x and y name the bubble's centre, as they do
  // for the body and the shadow.
  bubble->txh->pivot_x = w / 2;
  bubble->txh->pivot_y = h / 2;

  // A margin beside and above the text, plus an allowance that is largest for a square text,
  // so short lines get a round bubble and long ones an oval.
  double body_w = 0;
  double body_h = 0;
  if (w < h) {
    const double m = 0.42 * std::pow((1 + w) / (1 + h), 1.5);
    body_w = w + 32 + m * w;
    body_h = h + 24 + m * w;
  } else {
    const double m = 0.42 * std::pow((1 + h) / (1 + w), 1.5);
    body_w = w + 32 + m * h;
    body_h = h + 24 + m * h;
  }
  // A 60 by 60 text has m = 0.42, so the body is 117.2 by 109.2 and the scales are about 0.39 and
  // 0.36. A 130 by 20 text has m near 0.027 and gets about 162.5 by 44.5. The 1 + terms keep the
  // ratio defined for an empty text.
  bubble->xsc = body_w / kBodySize;
  bubble->ysc = body_h / kBodySize;

  bubble->shh = display::newSprite();
  bubble->shh->x = x;
  bubble->shh->y = y + kShadowDrop;
  bubble->sh_ii = display::newImage(textureOf(links_.textures.bubble_sh_t));
  bubble->sh_ii->alpha = kShadowAlpha;
  bubble->sh_ii->pivot_x = kShadowPivot;
  bubble->sh_ii->pivot_y = kShadowPivot;
  bubble->shh->addChild(bubble->sh_ii);

  bubble->iih = display::newSprite();
  bubble->iih->x = x;
  bubble->iih->y = y;
  bubble->ii = display::newImage(textureOf(links_.textures.bubble_t));
  bubble->ii->tint = colour;
  bubble->ii->pivot_x = kBodyPivot;
  bubble->ii->pivot_y = kBodyPivot;
  bubble->iih->addChild(bubble->ii);
  bubble->iiw = display::newImage(textureOf(links_.textures.bubble_w_t));
  bubble->iiw->alpha = kOverlayAlpha;
  bubble->iiw->pivot_x = kBodyPivot;
  bubble->iiw->pivot_y = kBodyPivot;
  bubble->iih->addChild(bubble->iiw);

  for (display::Container* sprite : {bubble->shh.get(), bubble->iih.get()}) {
    sprite->scale_x = bubble->xsc;
    sprite->scale_y = bubble->ysc;
  }
  bubble->shh->alpha = 0;
  bubble->iih->alpha = 0;
  bubble->txh->alpha = 0;
  // Separate layers keep one bubble's shadow off another's body. The layers and bubs each hold on
  // to the parts, so taking a bubble away needs both remove and the erase in step.
  links_.layers.shadow.addChild(bubble->shh);
  links_.layers.glow.addChild(bubble->iih);
  links_.layers.text.addChild(bubble->txh);
  bubs.push_back(bubble);
  return bubble;
}

void Bubbles::moveBubble(SpeechBubble& bubble, double x, double y, double angle,
                         double distance) const {
  bubble.ang = angle;
  // The spike points toward +x in the texture; turned by a half turn more it points back at
  // the anchor.
  const double turn = std::numbers::pi + angle;
  // The images turn inside their scaled holders, so the stretch stays along the screen axes and
  // the oval does not tilt with the spike. The text is not turned, so it stays level.
  bubble.sh_ii->rotation = turn;
  bubble.ii->rotation = turn;
  bubble.iiw->rotation = turn;
  // The distance is scaled with the body: with xsc 0.4, angle 0 and distance 64 the centre lies
  // 314 x 0.4 = 125.6 units from x, and the spike, 100 units long from the centre, ends 25.6 short
  // of the anchor.
  const double cx = x + std::cos(angle) * (kSpikeReach + distance) * bubble.xsc;
  const double cy = y + std::sin(angle) * (kSpikeReach + distance) * bubble.ysc;
  bubble.txh->x = cx;
  bubble.txh->y = cy;
  bubble.iih->x = cx;
  bubble.iih->y = cy;
  bubble.shh->x = cx;
  bubble.shh->y = cy + kShadowDrop;
}

void Bubbles::endBubbles() {
  // A running frame time is above 0, so step takes its fade-out branch next. That branch adds to
  // the current ea, so a half-grown bubble fades from the alpha it has.
  for (const std::shared_ptr<SpeechBubble>& bubble : bubs) bubble->end_mtm = 0;
}

bool Bubbles::menuIdle() const {
  const core::GameState& state = links_.state;
  return !state.want_play && !state.connecting && !state.connected && !state.playing &&
         state.jcfr == 0 && !settings_shown() && !servers_shown();
}

// Walks once round the list from a random start: with 5 lines and a start of 3 the order is 3, 4,
// 0, 1, 2. The list must not be empty, which speakPJ checks first.
int Bubbles::pickLine() {
  const int count = static_cast<int>(pjbts.size());
  const int start = links_.random.below(count);
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    MascotLine& line = pjbts[static_cast<std::size_t>(index)];
    if (!line.def && !line.u) {
      line.u = true;
      return index;
    }
  }
  return -1;
}

void Bubbles::speakPJ() {
  if (!menuIdle()) return;
  if (pjbts.empty() || pj_bub) return;
  int picked = pickLine();
  const double ctm = links_.frame.ctm;
  // Once the ordinary lines are used up, their marks are cleared only after more than 60 s without
  // a new one; until then a tap gets no answer. A list of greetings alone still gives -1 on the
  // second try.
  if (picked < 0 && ctm - last_pjbt_tm > kLinesRestAfter) {
    for (MascotLine& line : pjbts) line.u = false;
    picked = pickLine();
  }
  if (picked < 0) return;
  last_pjbt_tm = ctm;
  const MascotLine& line = pjbts[static_cast<std::size_t>(picked)];
  pj_bub = newBubble(line.s, kSpeakerX, kSpeakerY, line.c, kSpeakerDuration);
}

void Bubbles::setLines(std::vector<MascotLine> lines) {
  pjbts = std::move(lines);
  last_pjbt_tm = 0;
}

void Bubbles::stepGreeting() {
  if (!menuIdle() || ddbub || pj_bub || links_.frame.ctm <= kGreetingAfter) return;
  // Marked before the search, so a list without a greeting line also uses up the single attempt.
  ddbub = true;
  const int count = static_cast<int>(pjbts.size());
  const int start = links_.random.below(count);
  for (int step = 0; step < count; ++step) {
    const MascotLine& line = pjbts[static_cast<std::size_t>((start + step) % count)];
    if (line.def) {
      pj_bub = newBubble(line.s, kSpeakerX, kSpeakerY, line.c, kSpeakerDuration);
      return;
    }
  }
}

void Bubbles::step() {
  const double fade = kFadePerTick * links_.frame.vfrb;
  // Runs backwards because erasing entry i shifts only later entries, which have already been
  // stepped.
  for (std::size_t i = bubs.size(); i-- > 0;) {
    // An owning copy: the bubble has to outlive its erase from bubs for the comparison with
    // pj_bub, whose reset lets the mascot speak again.
    const std::shared_ptr<SpeechBubble> bubble = bubs[i];
    if (links_.frame.ctm > bubble->end_mtm) {
      bubble->ea += fade;
      if (bubble->ea >= 1) {
        remove(*bubble);
        bubs.erase(bubs.begin() + static_cast<std::ptrdiff_t>(i));
        if (pj_bub == bubble) pj_bub.reset();
        continue;
      }
      const double alpha = 1 - bubble->ea;
      bubble->shh->alpha = alpha;
      bubble->iih->alpha = alpha;
      bubble->txh->alpha = alpha;
    } else if (bubble->starting) {
      bubble->ea -= fade;
      if (bubble->ea <= 0) {
        bubble->ea = 0;
        bubble->starting = false;
      }
      const double alpha = 1 - bubble->ea;
      // The square root makes size run ahead of opacity: at ea 0.36 alpha is 0.64 while the scale
      // is already 0.8.
      const double grow = std::sqrt(alpha);
      bubble->shh->alpha = alpha;
      bubble->iih->alpha = alpha;
      bubble->txh->alpha = alpha;
      for (display::Container* sprite : {bubble->shh.get(), bubble->iih.get()}) {
        sprite->scale_x = grow * bubble->xsc;
        sprite->scale_y = grow * bubble->ysc;
      }
      bubble->txh->scale_x = grow;
      bubble->txh->scale_y = grow;
    }
  }
}

void Bubbles::remove(const SpeechBubble& bubble) {
  bubble.shh->removeFromParent();
  bubble.iih->removeFromParent();
  bubble.txh->removeFromParent();
}

}  // namespace ui
