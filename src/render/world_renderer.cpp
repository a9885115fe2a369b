/*
 * Drives one frame of the game view by calling the other drawing classes in a fixed order, and
 * places the snakes' names itself. redraw clears the batches it is about to fill, then runs over
 * the snakes twice: first to update the in-view flags and write names, then to lay out and draw
 * the snakes flagged.
 */
#include "render/world_renderer.hpp"

namespace render {
namespace {

constexpr double kNameDrop = 30;         // A name hangs this far below the head,
constexpr double kNameDropPerSize = 13;  // plus this much per size factor, world units.
constexpr double kNameOutline = 0.75;

}  // namespace

void WorldRenderer::redraw() {
  atlas::DisplayLayers& layers = links_.layers;
  // The camera is stepped before its antenna_rect, name_rect and txsc are read further down.
  links_.camera.step();
  links_.arrow.step();
  links_.food.drawPreys();

  layers.name_batch->clear();
  layers.snake_batch->clear();
  layers.snake_add_batch->clear();
  layers.accessories_batch->clear();
  const core::View& view = links_.view;
  const auto& snakes = links_.world.snakes;
  for (const auto& snake : snakes) {
    SegmentWalk::updateInView(*snake, view.sgp);
    drawName(*snake);
  }

  const bool skin_screen = links_.state.choosing_skin;
  const WalkFrame walk{view.sgp, skin_screen, links_.clock.vfrb};
  const SnakeFrame look{links_.camera.antenna_rect, skin_screen, links_.clock.fr};
  for (const auto& snake : snakes) {
    if (!snake->iiv) continue;
    const int count = links_.walk.layOut(*snake, walk);
    links_.snakes.draw(*snake, count, look);
  }
  if (two_teams) links_.snakes.drawSecondEyes(snakes);

  if (!skin_screen) links_.border.draw();
  on_draw_texts();
}

void WorldRenderer::drawName(const gaim::Snake& snake) {
  if (snake.na <= 0 || !links_.prefs.shpns || snake.nick.empty()) return;
  const double x = snake.xx + snake.fx();
  // At size factor 2 the name sits 30 + 13 * 2 = 56 units below the head.
  const double y = snake.yy + snake.fy() + kNameDrop + kNameDropPerSize * snake.sc;
  if (!links_.camera.name_rect.contains(x, y)) return;
  // The name fades as the snake dies: na 1 with dead_amt 0.25 gives 0.75, and an outline of
  // 0.5625.
  const double alpha = snake.na * (1 - snake.dead_amt);
  links_.text.drawText(snake.nick, *links_.layers.name_batch,
                       {.x = x,
                        .y = y,
                        .size = links_.camera.txsc,
                        .bold = false,
                        .colour = snake.csw,
                        .alpha = alpha,
                        .outline = kNameOutline * alpha,
                        .align = TextAlign::kCentre});
}

}  // namespace render
