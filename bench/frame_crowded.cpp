// One whole frame of a crowded offline game: everything oef does, the filling of the batches
// included. The GPU submission is left out of the timing: the frames are drawn into the
// offscreen context once, after the timed loop, to count the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/game_app.hpp"
#include "display/allocation_count.hpp"
#include "display/mesh_batch.hpp"

namespace {

constexpr int kParts = 200;
constexpr int kFoods = 2000;
constexpr int kBoostingShare = 3;  // One snake in three boosts.
/// The world is laid out again after this many frames, so every measured frame sees the same
/// crowd: in half a second of play the own head stays inside the room left around it.
constexpr int kEpisodeFrames = 30;
constexpr int kMeasuredFrames = 40 * kEpisodeFrames;
// Thirty coils fill the view at the zoom of a 200-part snake; the bodies overlap as in a crowd.
constexpr double kCoilSpacing = 250;  // Between the centres of neighbouring coils, world units.
constexpr double kLane = 2.4;         // Gap between the turns of a coil, world units.
constexpr double kInnerRadius = 60;   // Where a coil starts, around its head, world units.
constexpr double kFoodShare = 0.9;    // Foods lie within this share of the view's half sides.
constexpr double kNever = 1e12;       // A time no run reaches, ms.
constexpr int kOwnId = 1;
constexpr int kDeathFoods = 2 * kParts;  // The foods a dead 200-part snake leaves.             //
                                         // The offline game's id of the own snake.

/// A seeded scatter, the same at every layout and independent of the game's chance.
class Scatter {
 public:
  double next() {
    state_ = state_ * 1664525U + 1013904223U;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1U << 24);
  }

 private:
  std::uint32_t state_ = 12345;
};

/// A crowded offline game: `snakes` snakes of 200 parts coiled around the own head, a third of
/// the bots boosting, and 2,000 foods spread over the view.
class CrowdedGame {
 public:
  explicit CrowdedGame(int snakes) : snakes_(snakes) {
    app.playOffline();
    // No bot turns on the player and none is added: the own snake must live, the crowd stays.
    app.main->bots.allow_violence_after_tm = kNever;
    app.main->bots.last_fake_snake_creation_tm = kNever;
    fillFoodPool();
    fillPointPool();
    // Every sound is loaded at its first use; a long game has used them all.
    app.main->sound_effects.loadAll();
    layOut();
    // The zoom glides to the length of the own snake (a few hundred frames), and the batches,
    // the pools and the pooled snakes' segment caches grow to the size this crowd needs.
    for (int frame = 1; frame <= 60 * kEpisodeFrames; ++frame) {
      app.frames(1);
      if (frame % kEpisodeFrames == 0) layOut();
    }
    collectBatches(*app.main->starfield);
  }

  /// Every snake and food back to its pool, then the crowd laid out afresh around the centre.
  void layOut() {
    app::Main& m = *app.main;
    if (!m.state.playing || !m.world.snake || m.world.snake->dead) {
      throw std::runtime_error("the own snake died in the crowd");
    }
    core::World& world = m.world;
    const double centre_x = world.snake->xx;
    const double centre_y = world.snake->yy;
    for (int i = static_cast<int>(world.snakes.size()) - 1; i >= 0; --i) {
      core::SnakePtr snake = world.snakes[i];
      world.snakes.erase(world.snakes.begin() + i);
      if (snake->id >= 0 && world.snakes_by_id[snake->id] == snake) {
        world.snakes_by_id[snake->id] = nullptr;
      }
      for (core::PointPtr& point : snake->pts) world.points_dp.add(std::move(point));
      snake->pts.clear();
      world.addSnakeToDeadpool(std::move(snake));
    }
    while (!world.foods.empty()) world.removeFood(world.foodsCm1());

    // The eight cells around the own coil stay empty, so that its head runs clear of the crowd.
    const int columns = static_cast<int>(std::ceil(std::sqrt((snakes_ + 8) * 16.0 / 9)));
    const int rows = (snakes_ + 8 + columns - 1) / columns;
    const int own_cell = rows / 2 * columns + columns / 2;
    const auto distance = [&](int cell) {
      return std::max(std::abs(cell % columns - own_cell % columns),
                      std::abs(cell / columns - own_cell / columns));
    };
    std::vector<int> cells{own_cell};
    for (int cell = 0; static_cast<int>(cells.size()) < snakes_; ++cell) {
      if (distance(cell) > 1) cells.push_back(cell);
    }
    // A boosting bot runs far out of its coil: the boosting ones keep three cells away if they
    // can, and spread evenly over the cells so far.
    const int boosting = snakes_ / kBoostingShare;
    int far_cells = 0;
    for (int cell : cells) far_cells += distance(cell) >= 3 ? 1 : 0;
    const int boost_distance = far_cells >= boosting ? 3 : 2;
    far_cells = 0;
    for (int cell : cells) far_cells += distance(cell) >= boost_distance ? 1 : 0;
    int far_seen = 0;
    for (int i = 0; i < snakes_; ++i) {
      const int cell = cells[static_cast<std::size_t>(i)];
      const double x = centre_x + (cell % columns - columns / 2) * kCoilSpacing;
      const double y = centre_y + (cell / columns - rows / 2) * kCoilSpacing;
      core::SnakePtr snake = coiledSnake(world, i == 0 ? kOwnId : kOwnId + i, x, y);
      if (i == 0) continue;
      snake->cowardice = 84 * (1.5 + 4 * scatter_.next());
      if (distance(cell) < boost_distance) continue;
      if ((far_seen + 1) * boosting / far_cells > far_seen * boosting / far_cells) {
        snake->excited = true;  // An excited bot boosts until the time below.
        snake->stop_excitement_after_tm = kNever;
      }
      ++far_seen;
    }
    world.snake = world.snakes.front();
    const gaim::Snake& own = *world.snake;
    m.view.view_xx = m.view.lvx = own.xx;
    m.view.view_yy = m.view.lvy = own.yy;
    m.fingers.twang = own.ang;

    const double half_width = kFoodShare * m.layout.mww2 / m.view.gsc;
    const double half_height = kFoodShare * m.layout.mhh2 / m.view.gsc;
    for (int i = 0; i < kFoods; ++i) {
      const double x = own.xx + (2 * scatter_.next() - 1) * half_width;
      const double y = own.yy + (2 * scatter_.next() - 1) * half_height;
      gaim::Food& food =
          world.newFood(0, x, y, 2 + 14.5 * std::pow(scatter_.next(), 2.5), false, i % 9);
      food.sx = zembo::toInt(x / world.sector_size);
      food.sy = zembo::toInt(y / world.sector_size);
      food.rx = x;
      food.ry = y;
      food.fr = 1;  // Grown in.
      food.rad = 1;
    }
  }

  /// The food pool as a long game leaves it: deaths in the crowd drop many foods at once.
  void fillFoodPool() {
    core::World& world = app.main->world;
    for (int i = 0; i < kFoods + snakes_ * kDeathFoods; ++i) world.newFood(0, 0, 0, 1, false, 0);
    while (!world.foods.empty()) world.removeFood(world.foodsCm1());
  }

  /// The point pool as a long game leaves it: the bodies of the dead come back to it. The
  /// crowd's bodies and half as much again, far more than its snakes grow in one layout.
  void fillPointPool() {
    core::World& world = app.main->world;
    std::vector<core::PointPtr> points;
    for (int i = 0; i < snakes_ * (kParts + kParts / 2); ++i) {
      points.push_back(world.newPoint(0, 0));
    }
    for (core::PointPtr& point : points) world.points_dp.add(std::move(point));
  }

  /// The quads in every batch of the display tree, as the last frame filled them.
  [[nodiscard]] std::int64_t quads() const {
    std::int64_t total = 0;
    for (const display::MeshBatch* batch : batches_) {
      total += static_cast<std::int64_t>(batch->quadCount());
    }
    return total;
  }

  [[nodiscard]] int snakesInView() const {
    int count = 0;
    for (const core::SnakePtr& snake : app.main->world.snakes) count += snake->iiv ? 1 : 0;
    return count;
  }

  bench::GameApp app;

 private:
  /// A snake coiled in a spiral around (x, y), its head at the inner end, as a bot comes to be.
  core::SnakePtr coiledSnake(core::World& world, int id, double x, double y) {
    std::vector<std::pair<double, double>> path;
    double angle = 0;
    double radius = kInnerRadius;
    for (int i = 0; i < kParts; ++i) {
      path.emplace_back(x + std::cos(angle) * radius, y + std::sin(angle) * radius);
      const double step = world.default_msl / radius;
      angle += step;
      radius += kLane * step / (2 * std::numbers::pi);
    }
    std::vector<core::PointPtr> points;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      points.push_back(world.newPoint(it->first, it->second));
    }
    const double heading = -std::numbers::pi / 2;  // Away from the body, along the coil.
    core::SnakePtr snake = world.newSnake(id, path.front().first, path.front().second, id % 40,
                                          heading, std::move(points));
    snake->nick = "Noodle";
    snake->accessory = id % 32;
    snake->sp = world.nsp1;
    snake->spang = std::min(1.0, snake->sp / world.spangdv);
    world.sizeRefresh(*snake);
    snake->sep = snake->wsep;
    world.snl(*snake);
    snake->alive_amt = 1;
    return snake;
  }

  void collectBatches(const display::Node& node) {
    if (node.kind() == display::NodeKind::kMeshBatch) {
      batches_.push_back(static_cast<const display::MeshBatch*>(&node));
    } else if (node.kind() == display::NodeKind::kContainer) {
      for (const auto& child : static_cast<const display::Container&>(node).slots()) {
        if (child) collectBatches(*child);
      }
    }
  }

  int snakes_;
  Scatter scatter_;
  std::vector<const display::MeshBatch*> batches_;
};

void crowdedFrame(benchmark::State& state) {
  CrowdedGame game(static_cast<int>(state.range(0)));
  std::uint64_t allocations = 0;
  std::int64_t quads = 0;
  std::int64_t foods = 0;
  int in_view = 0;  // At the end of each run of frames.
  int episodes = 0;
  int frame_in_episode = 0;
  for (auto _ : state) {
    if (frame_in_episode == kEpisodeFrames) {
      state.PauseTiming();
      in_view += game.snakesInView();
      ++episodes;
      game.layOut();
      frame_in_episode = 0;
      state.ResumeTiming();
    }
    const std::uint64_t before = display::allocationCount();
    game.app.frames(1);
    allocations += display::allocationCount() - before;
    quads += game.quads();
    foods += static_cast<std::int64_t>(game.app.main->world.foods.size());
    ++frame_in_episode;
  }
  // Untimed: a run of frames, each drawn as the window draws it, for the draw calls.
  game.layOut();
  game.app.frames(1);
  game.app.main->draw();  // Catches up on the textures that the undrawn frames left to make.
  int most_draw_calls = 0;
  for (int frame = 0; frame < kEpisodeFrames; ++frame) {
    game.app.frames(1);
    game.app.main->draw();
    most_draw_calls = std::max(most_draw_calls, game.app.main->renderer.stats().draw_calls);
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocations"] = static_cast<double>(allocations) / frames;
  state.counters["draw_calls"] = most_draw_calls;
  state.counters["quads_per_frame"] = static_cast<double>(quads) / frames;
  state.counters["foods"] = static_cast<double>(foods) / frames;
  state.counters["snakes_in_view"] = episodes > 0 ? static_cast<double>(in_view) / episodes : 0;
  state.SetItemsProcessed(quads);
}

}  // namespace

BENCHMARK(crowdedFrame)
    ->Name("frame/crowded")
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
