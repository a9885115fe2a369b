#pragma once

#include <functional>

#include "atlas/display_layers.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/preferences.hpp"
#include "core/world.hpp"
#include "render/arrow_pointer.hpp"
#include "render/bitmap_text.hpp"
#include "render/border_ring.hpp"
#include "render/camera.hpp"
#include "render/food_drawing.hpp"
#include "render/segment_walk.hpp"
#include "render/snake_drawing.hpp"

namespace render {

/// redraw: the world renderer, run once per frame as the frame's last drawing step. Its steps:
/// camera; arrow pointer; preys; in-view flags and names; every snake in view laid out and
/// drawn; the two-team eye pass; the border ring and the in-game texts.
class WorldRenderer {
 public:
  struct Links {
    Camera& camera;
    ArrowPointer& arrow;
    FoodDrawing& food;
    SnakeDrawing& snakes;
    BorderRing& border;
    BitmapText& text;
    const SegmentWalk& walk;
    core::World& world;
    const core::View& view;
    const core::GameState& state;
    const core::Preferences& prefs;
    const core::FrameClock& clock;
    atlas::DisplayLayers& layers;
  };
  explicit WorldRenderer(const Links& links) : links_(links) {}

  /// One redraw.
  void redraw();

  bool two_teams = false;  ///< The two-team mode: eyes show through later bodies.

  /// The last step: the kill count, length, rank and team texts (the HUD draws them).
  std::function<void()> on_draw_texts = [] {};

 private:
  void drawName(const gaim::Snake& snake);

  Links links_;
};

}  // namespace render
