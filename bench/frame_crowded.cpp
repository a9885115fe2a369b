// One whole redraw of a crowded game view: the food step's images and the world renderer's
// batches, with no GPU work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "display/allocation_count.hpp"
#include "render/world_scene.hpp"

namespace {

constexpr int kSnakes = 30;
constexpr int kParts = 200;
constexpr int kFoods = 2000;
constexpr double kCentre = 16000;  // World units; far from the border.
constexpr double kLane = 18;       // Gap between the turns of a coiled body, world units.

/// A snake coiled in a spiral around (x, y), so that its whole body lies in view.
core::SnakePtr coiledSnake(render_testing::WorldScene& scene, int id, double x, double y) {
  std::vector<core::PointPtr> points;
  double angle = 0;
  double radius = 60;
  std::vector<std::pair<double, double>> path;
  for (int i = 0; i < kParts; ++i) {
    path.emplace_back(x + std::cos(angle) * radius, y + std::sin(angle) * radius);
    const double step = 42 / radius;  // Points 42 units apart along the coil.
    angle += step;
    radius += kLane * step / (2 * std::numbers::pi);
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    points.push_back(scene.world.newPoint(it->first, it->second));
  }
  const auto& head = path.front();
  core::SnakePtr snake = scene.world.newSnake(id, head.first, head.second, id % 40,
                                              -std::numbers::pi / 2, std::move(points));
  snake->alive_amt = 1;
  snake->nick = "snake";
  return snake;
}

void crowdedFrame(benchmark::State& state) {
  render_testing::WorldScene scene;
  scene.prefs.look_ahead = false;
  scene.backgrounds.setBackground("leaves", true);
  for (int i = 0; i < kSnakes; ++i) {
    const double x = kCentre + (i % 6 - 2.5) * 300;
    const double y = kCentre + (i / 6 - 2) * 200;
    core::SnakePtr snake = coiledSnake(scene, i + 1, x, y);
    if (i == 0) scene.own(snake);
    if (i % 3 == 0) {  // Boosting.
      snake->ssp = 5;
      snake->fsp = 5.1;
      snake->tsp = snake->msp = 14;
    }
    snake->accessory = i % 32;
  }
  for (int i = 0; i < kFoods; ++i) {
    scene.addFood(kCentre - 1000 + (i * 7919) % 2000, kCentre - 550 + (i * 104729) % 1100, i % 9);
  }
  for (int warm = 0; warm < 3; ++warm) scene.drawWorld();  // Sizes the batches and segments.

  const atlas::DisplayLayers& layers = scene.layers;
  auto quads = [&] {
    std::size_t total = 0;
    for (const auto* batch :
         {layers.moving_outline_food_batch.get(), layers.moving_food_batch.get(),
          layers.name_batch.get(), layers.snake_batch.get(), layers.prey_batch.get(),
          layers.snake_add_batch.get(), layers.accessories_batch.get()}) {
      total += batch->quadCount();
    }
    return total;
  };
  const std::uint64_t before = display::allocationCount();
  for (auto _ : state) {
    scene.drawWorld();
    benchmark::ClobberMemory();
  }
  const double allocations = static_cast<double>(display::allocationCount() - before);
  const std::size_t per_frame = quads();

  paint::Bitmap frame(854, 480);
  scene.renderer.drawToBitmap(*scene.starfield, frame);
  state.counters["allocations"] =
      benchmark::Counter(allocations / static_cast<double>(state.iterations()));
  state.counters["draw_calls"] = scene.renderer.stats().draw_calls;
  state.counters["quads_per_frame"] = static_cast<double>(per_frame);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(per_frame));
}

}  // namespace

BENCHMARK(crowdedFrame)->Name("frame/crowded")->Unit(benchmark::kMicrosecond);
