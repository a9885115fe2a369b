#pragma once

#include <memory>
#include <string>

#include "core/frame_clock.hpp"
#include "core/layout.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "render/bitmap_text.hpp"
#include "ui/layout.hpp"

namespace ui {

/// The two score panels of the main menu, "Last game" on the left and "Your best ever" on the
/// right, and the best length and kill count kept in the store.
class FinalScores {
 public:
  struct Links {
    const core::World& world;  ///< The own snake and the growth tables.
    core::Settings& settings;
    const core::FrameClock& clock;
    const core::Layout& screen;
    const Layout& layout;
    render::BitmapText& text;
  };
  /// `lang` picks the captions; `ylc` is the length word.
  FinalScores(const Links& links, const display::Texture& scorebg_t, std::string lang,
              std::string ylc);

  /// A game ended with the own snake still there: records its length and kills, raises the
  /// stored bests and draws both panels. Nothing without an own snake.
  void handleFinalScores();
  /// Draws both panels from the current values and layout.
  void redrawFinalScores();

  std::shared_ptr<display::MeshBatch> final_text_batch;  ///< Both panels; in the menu layer.
  std::shared_ptr<display::Image> scorebg_ii;            ///< The panel backdrop, shared.
  double final_score = 0;                                ///< Length at the end of the last game.
  double final_boops = 0;                                ///< Kills in the last game.
  double best_score = 0;
  double best_boops = 0;
  bool final_scores_ever_shown = false;

 private:
  double raiseBest(const char* key, double last);
  void drawPanel(double centre_x, const std::string& caption, double length, double kills,
                 const std::string& kill_label);

  Links links_;
  std::string lang_;
  std::string ylc_;
};

/// The shortest plain decimal text of a number (no exponent), as the store keeps numbers in
/// texts.
[[nodiscard]] std::string decimalText(double value);

}  // namespace ui
