/*
 * Appends the images of foods and preys to mesh batches, skipping those outside the food rectangle
 * or without a picture for their colour. drawFood and drawPreys only add, so clear has to run
 * before them in each frame or the last frame's images stay. An eaten prey is drawn on its way to
 * the eater without its stored position being changed.
 */
#include "render/food_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "zembo/reversed.hpp"

namespace render {
namespace {

constexpr double kEatenLead = 43;   // An eaten prey starts this far ahead of the eater's head.
constexpr double kEatenSlide = 24;  // and slides this much nearer as it goes.

void put(const display::Image& image, display::MeshBatch& batch, double x, double y, double scale,
         double alpha) {
  batch.add(image, {.x = x, .y = y, .scale = scale, .alpha = alpha});
}

}  // namespace

void FoodDrawing::clear() {
  links_.moving_outline_food_batch.clear();
  links_.moving_food_batch.clear();
  links_.prey_batch.clear();
}

void FoodDrawing::drawFood(const gaim::Food& food) {
  if (!links_.view.fp.contains(food.rx, food.ry)) return;
  WorldImages& images = links_.images;
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (food.cv < 0 || static_cast<std::size_t>(food.cv) >= images.per_color_imgs.size()) return;
  const PerColorImages& colour = images.per_color_imgs[static_cast<std::size_t>(food.cv)];
  const double scale = food.rad * food.sz * links_.camera.fgsc;
  if (links_.prefs.high_quality) {
    put(*images.foimg_ii, links_.moving_outline_food_batch, food.rx, food.ry, scale, food.fr);
    put(*colour.img_ii, links_.moving_food_batch, food.rx, food.ry, scale, food.fr);
  } else {
    put(*colour.cimg_ii, links_.moving_food_batch, food.rx, food.ry, scale, food.fr);
  }
}

void FoodDrawing::drawPreys() {
  const auto& preys = links_.world.preys;
  WorldImages& images = links_.images;
  for (const auto& entry : zembo::reversed(preys)) {
    const gaim::Prey& prey = *entry;
    double x = prey.xx + prey.fx();
    double y = prey.yy + prey.fy();
    if (prey.eaten) {
      // Once the eater no longer exists the lock fails, and the prey is drawn at its own position.
      if (const auto eater = prey.eaten_by.lock()) {
        // Squaring makes the pull start slowly. At eaten_fr 0.5, t is 0.25 and lead is (43 - 6) *
        // 0.75 = 27.75, with the prey a quarter of the way there; at 1 the lead is 0 and the prey
        // has reached the eater.
        const double t = prey.eaten_fr * prey.eaten_fr;
        const double lead = (kEatenLead - kEatenSlide * t) * (1 - t);
        const double heading = eater->ang + eater->fa();
        const double tx = eater->xx + eater->fx() + std::cos(heading) * lead;
        const double ty = eater->yy + eater->fy() + std::sin(heading) * lead;
        x += (tx - x) * t;
        y += (ty - y) * t;
      }
    }
    // Tested after the pull, because the drawn position is what has to lie in the rectangle.
    if (!links_.view.fp.contains(x, y)) continue;
    if (prey.cv < 0 || static_cast<std::size_t>(prey.cv) >= images.per_color_imgs.size()) continue;
    const auto& pictures = images.per_color_imgs[static_cast<std::size_t>(prey.cv)].pr_imgs;
    if (prey.cv2 < 0 || static_cast<std::size_t>(prey.cv2) >= pictures.size()) continue;
    put(*pictures[static_cast<std::size_t>(prey.cv2)], links_.prey_batch, x, y, prey.rad,
        std::min(prey.fr, 1.0));
  }
}

}  // namespace render
