/*
 * Records the result of a finished game, keeps the stored bests up to date and draws both score
 * panels into one mesh batch. handleFinalScores reads the snake, passes each value through
 * raiseBest and then redraws; redrawFinalScores can also run alone, after a layout change for
 * example, as it uses the values held in the members. Both panels share one backdrop image, which
 * drawPanel moves before adding it to the batch.
 */
#include "ui/final_scores.hpp"

#include <charconv>
#include <cmath>

#include "display/factories.hpp"
#include "ui/button.hpp"

namespace ui {
namespace {

constexpr double kPanelWidth = 130;
constexpr double kPanelHeight = 140;
constexpr double kPanelAlpha = 0.2;
constexpr double kTextSize = 14;
constexpr std::uint32_t kCaptionColour = 0x04006B;
constexpr double kCaptionAlpha = 0.7;
constexpr std::uint32_t kLengthColour = 0x78A4F5;
constexpr std::uint32_t kKillColour = 0xF57878;
constexpr std::uint32_t kValueColour = 0xFFFFFF;
constexpr double kShadowPass = -1;
constexpr double kCentreGap = 80;  // The panels stand between the screen edges and x = +-80.

// The language code must match exactly; any other code, such as "pt-BR", gets the English caption.
std::string lastGameCaption(const std::string& lang) {
  if (lang == "de") return "Vorheriges Spiel";
  if (lang == "es") return "Partida anterior";
  if (lang == "fr") return "Partie precedente";
  if (lang == "pt") return "Partida anterior";
  return "Last game";
}

std::string bestCaption(const std::string& lang) {
  if (lang == "de") return "Dein Bester";
  if (lang == "es") return "Tu mejor";
  if (lang == "fr") return "Ton meilleur";
  if (lang == "pt") return "Seu melhor";
  return "Your best ever";
}

}  // namespace

std::string decimalText(double value) {
  if (value == 0) value = 0;  // No "-0".
  char written[400];          // Room for the longest plain double.
  // Plain digits: the shortest form would write 100000 as "1e+05", which the store's rule
  // does not read back as a number.
  const auto end =
      std::to_chars(written, written + sizeof written, value, std::chars_format::fixed);
  return {written, end.ptr};
}

FinalScores::FinalScores(const Links& links, const display::Texture& scorebg_t, std::string lang,
                         std::string ylc)
    : links_(links), lang_(std::move(lang)), ylc_(std::move(ylc)) {
  final_text_batch = display::newMeshBatch();
  scorebg_ii = display::newImage(scorebg_t);
  centrePivot(*scorebg_ii);
}

void FinalScores::handleFinalScores() {
  const core::World& world = links_.world;
  // Without a snake the earlier scores and panels stay as they are.
  if (!world.snake) return;
  final_score = world.finalLength(*world.snake);
  final_boops = world.snake->kill_count;
  best_score = raiseBest("best_score", final_score);
  best_boops = raiseBest("best_boops", final_boops);
  final_scores_ever_shown = true;
  redrawFinalScores();
}

// Returns the best value after this game and writes to the store only when it rises or is missing.
// With 500 stored, a game of 480 returns 500 and writes nothing, while 620 stores "620" and
// returns 620. A tie writes nothing.
double FinalScores::raiseBest(const char* key, double last) {
  const std::optional<double> stored = links_.settings.decimal(key);
  if (stored && *stored >= last) return *stored;
  links_.settings.setSo(key, decimalText(last), links_.clock.ctm);
  return last;
}

void FinalScores::redrawFinalScores() {
  final_text_batch->clear();
  scorebg_ii->setWidth(kPanelWidth);
  scorebg_ii->setHeight(kPanelHeight);
  scorebg_ii->alpha = kPanelAlpha;
  const double mww2 = links_.screen.mww2;
  // Each panel stands midway between its screen edge and the centre gap, then 6 units further out.
  // With mww2 at 480 the centres are -480 + 200 - 6 = -286 and 480 - 200 + 6 = 286.
  const double left = -mww2 + (mww2 - kCentreGap) / 2 - 6;
  const double right = mww2 + (kCentreGap - mww2) / 2 + 6;
  drawPanel(left, lastGameCaption(lang_), final_score, final_boops, "Boops");
  drawPanel(right, bestCaption(lang_), best_score, best_boops, best_boops == 1 ? "Boop" : "Boops");
}

void FinalScores::drawPanel(double centre_x, const std::string& caption, double length,
                            double kills, const std::string& kill_label) {
  const core::Layout& s = links_.screen;
  const Layout& l = links_.layout;
  double a = -17;
  double b = 0;
  if (s.portrait) {
    a = s.hh / 2 - 327;
    b = 108 - 0.71 * Layout::pmsf;
    if (l.orv == 2) b -= l.notch_size;
  }
  // In landscape a + b is -17, which puts the text base at -37, the backdrop at -27, the caption
  // at -52 and the two rows at -19 and 0.
  const double top = a + b - 20;  // The text base.
  scorebg_ii->x = centre_x;
  scorebg_ii->y = a + b - 10;
  display::MeshBatch& batch = *final_text_batch;
  batch.add(*scorebg_ii);

  render::BitmapText& text = links_.text;
  render::TextOptions options;
  options.size = kTextSize;
  options.bold = true;
  options.x = centre_x;
  options.y = top - 15;
  options.colour = kCaptionColour;
  options.alpha = kCaptionAlpha;
  options.outline = 0;
  options.align = render::TextAlign::kCentre;
  text.drawText(caption, batch, options);

  const std::string length_text = decimalText(length);
  // Longer lengths shift the column split to the left to keep the row balanced. Four digits give o
  // = 8, so labels end at centre + 2 and values start at centre + 14. Both rows use this one
  // offset and stay aligned.
  const double o = 20 - 3 * static_cast<double>(length_text.size());
  options.alpha = 1;
  options.outline = kShadowPass;
  const auto pair = [&](const std::string& label, std::uint32_t colour, const std::string& value,
                        double y) {
    options.y = y;
    options.x = centre_x - 6 + o;
    options.colour = colour;
    options.align = render::TextAlign::kRight;
    text.drawText(label, batch, options);
    options.x = centre_x + 6 + o;
    options.colour = kValueColour;
    options.align = render::TextAlign::kLeft;
    text.drawText(value, batch, options);
  };
  pair(ylc_, kLengthColour, length_text, top + 18);
  pair(kill_label, kKillColour, decimalText(kills), top + 37);
}

}  // namespace ui
