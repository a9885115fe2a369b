#pragma once

#include <optional>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "input/participants.hpp"
#include "input/touches.hpp"
#include "platform/clock.hpp"
#include "skins/wardrobe.hpp"
#include "ui/button.hpp"
#include "ui/skin/skin_state.hpp"

namespace ui {

/// The skin chooser: sixteen sample snakes in a vertical row that swim in place, scroll by drag
/// and flick, ease their pick to the centre and recycle themselves over all 67 carousel numbers
/// (the presets 0 to 65 and the custom slot 66). It is the pipeline's carousel part. Its frame
/// step: step (the skin-carousel step, after the connection driver, while choosing_skin).
class SkinCarousel : public input::CarouselTouches {
 public:
  struct Links {
    core::World& world;
    skins::Wardrobe& wardrobe;
    const core::GameState& state;
    core::View& view;
    const core::Tables& tables;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    const core::Layout& screen;
    const SkinState& skin;
    const Buttons& buttons;         ///< current_down_btn.
    const input::Touches& touches;  ///< Whether a touch is down.
  };
  explicit SkinCarousel(const Links& links) : links_(links) {}

  /// Fills the emptied world with the sixteen samples around carousel number `n` (0..66), each
  /// wearing `accessory`; the middle one becomes the own snake.
  void fill(int n, double accessory);
  /// adjustSkinSnakes: the swimming wave, the shrink of the unpicked samples, and recycling.
  void adjustSkinSnakes();
  /// The skin-carousel step of the frame.
  void step();
  /// Re-centring: the samples take the numbers n - 8 to n + 7 and n stands in the middle.
  void recentre(int n);
  /// Forgets the samples (the world was reset).
  void clear();
  /// touchesChanged: drags move the row, a short touch flicks to the neighbour.
  void touchesChanged(int phase, const input::TouchesSummary& touches) override;

  std::vector<core::SnakePtr> cs_sks;  ///< The samples in carousel order, top to bottom.
  core::SnakePtr cs_ssk;               ///< The selected sample (also the own snake).
  core::SnakePtr cs_nssk;              ///< The sample nearest the centre, this frame.
  double cs_vy = 0;                    ///< This frame's vertical drag, world units.
  double cs_avy = 0;                   ///< Momentum, world units per frame.
  double cs_down_tm = 0;               ///< When the current touch began, ms.
  double cs_up_tm = -1e9;              ///< When the last touch ended, ms.
  bool cs_sch = false;                 ///< The selection changed during the current touch.
  bool cs_dss = false;                 ///< A flick chose the selection.
  double view_csx = 0, view_csy = 0;   ///< The fixed camera centre, world units.

  static constexpr int kSamples = 16;
  static constexpr int kCustomSlot = 66;  ///< max_skin_select_cv.
  static constexpr int kNumbers = 67;     ///< Carousel numbers 0..66.
  static constexpr double kGap = 100;     ///< Between two samples, world units.
  static constexpr int kPoints = 38;      ///< Body points of a sample.

 private:
  /// The number shown for carousel number `n`: 66 without a custom skin shows preset 0.
  void dress(gaim::Snake& sample, int n);
  void select(const core::SnakePtr& sample);
  void centreOn(int n);
  void recycle();
  bool recycleOne();
  void renumber();
  [[nodiscard]] bool hasCustom() const;

  Links links_;
};

/// n brought into the carousel's 0..66 by one turn either way.
[[nodiscard]] int wrapCarouselNumber(int n);
/// The preset skin stored under "snakercv" as a carousel number: a skin number from 66 on (66
/// is the carousel's custom slot) gives the palette colour it shows (modulo 9); none for a text
/// that is no whole skin number 0..255.
[[nodiscard]] std::optional<int> storedSkinNumber(const core::Settings& settings);

}  // namespace ui
