// Placing many rotated, scaled, tinted images: into a mesh batch, and through SDL's renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/allocation_count.hpp"
#include "display/factories.hpp"
#include "display/mesh_batch.hpp"
#include "display/texture.hpp"
#include "paint/bitmap.hpp"

namespace {

constexpr int kSprites = 20'000;
// At a scale from 0.5 to just under 1.5 a sprite is drawn 8 to almost 24 px wide.
constexpr int kTexturePx = 16;
constexpr int kStageWidth = 1280;
constexpr int kStageHeight = 720;
constexpr int kSdlRounds = 150;  // Queues timed by sprites/sdl.

/// Where and how one image is drawn.
struct Placement {
  double x = 0;         ///< px.
  double y = 0;         ///< px.
  double rotation = 0;  ///< Radians.
  double scale = 1;
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  double alpha = 1;
};

/// The same seeded scatter of placements for both benchmarks.
std::vector<Placement> scatter() {
  // The fixed seed makes both benchmarks place identical sprites. Each placement takes eight
  // numbers from this one stream, so adding, dropping or reordering a draw in the loop below
  // changes the placements that follow.
  std::uint32_t state = 12345;
  auto next = [&state] {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
    state = state * 1664525U + 1013904223U;
    // Dropping the low 8 bits leaves 24, so the largest result is (2^24 - 1) / 2^24: the range is
    // 0 up to but not including 1.
    return static_cast<double>(state >> 8) / static_cast<double>(1U << 24);
  };
  // The cast truncates: 0.5 gives 127, and the top value is 254 because next() stays below 1.
  auto channel = [&next] { return static_cast<std::uint8_t>(next() * 255); };
  std::vector<Placement> placements(kSprites);
  for (Placement& p : placements) {
    p.x = next() * kStageWidth;
    p.y = next() * kStageHeight;
    p.rotation = next() * 2 * std::numbers::pi;
    p.scale = 0.5 + next();
    p.red = channel();
    p.green = channel();
    p.blue = channel();
    p.alpha = 0.25 + 0.75 * next();
  }
  return placements;
}

/// A GL ES context on SDL's offscreen driver, which a texture needs.
class OffscreenGl {
 public:
  OffscreenGl() {
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // A small hidden window is enough, since batchSprites fills a batch and draws nothing into it.
    window_ = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) throw std::runtime_error(SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) throw std::runtime_error(SDL_GetError());
  }
  // A copy would delete the same context and window a second time.
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl() {
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

void batchSprites(benchmark::State& state) {
  // Declared first and so destroyed last: the texture, image and batch below are released while
  // the context still exists.
  const OffscreenGl gl;
  const std::vector<Placement> placements = scatter();
  paint::Bitmap white(kTexturePx, kTexturePx);
  white.pixels.assign(white.pixels.size(), 0xFFFFFFFF);
  auto image = display::newImage(*display::Texture::fromBitmap(white));
  // Half of 16 px puts the pivot at 8, 8, the middle of the image, to match the centred rectangle
  // that sdlSprites builds.
  image->pivot_x = image->pivot_y = kTexturePx / 2.0;
  auto batch = display::newMeshBatch();
  // One image is reused for the whole frame: its fields are overwritten before each add, so the
  // loop measures placing and not the making of images.
  auto fill = [&] {
    batch->clear();
    for (const Placement& p : placements) {
      image->x = p.x;
      image->y = p.y;
      image->rotation = p.rotation;
      image->scale_x = image->scale_y = p.scale;
      // Packs the tint as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456.
      image->tint = std::uint32_t{p.red} << 16 | std::uint32_t{p.green} << 8 | p.blue;
      image->alpha = p.alpha;
      batch->add(*image);
    }
    // Together these two calls make the compiler treat the quads as read, so it cannot drop the
    // writes that fill them.
    benchmark::DoNotOptimize(batch->quads().data());
    benchmark::ClobberMemory();
  };
  fill();  // The first frame sizes the batch; later ones reuse it.
  const std::uint64_t before = display::allocationCount();
  for (auto _ : state) fill();
  // A total over all iterations, not a mean for each. The right side is evaluated first, so the
  // counter's own map entry is not included.
  state.counters["allocations"] = static_cast<double>(display::allocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void sdlSprites(benchmark::State& state) {
  // SDL reads this hint when the renderer is created, so it has to come first.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // Queue the copies; draw them on flush.
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, kStageWidth, kStageHeight, SDL_WINDOW_HIDDEN);
  // A failed window is passed on as a null renderer, so the one check below covers both calls.
  SDL_Renderer* renderer =
      window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kTexturePx, kTexturePx);
  const std::vector<std::uint32_t> white(kTexturePx * kTexturePx, 0xFFFFFFFF);
  // The pitch is in bytes: 16 pixels of 4 bytes make rows of 64.
  SDL_UpdateTexture(texture, nullptr, white.data(), kTexturePx * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const std::vector<Placement> placements = scatter();
  auto queue = [&] {
    for (const Placement& p : placements) {
      // A placement names the sprite's centre, but SDL wants the top left corner: at x = 100 and
      // scale 1 the rectangle runs from 92 to 108.
      const auto size = static_cast<float>(kTexturePx * p.scale);
      const SDL_FRect where{static_cast<float>(p.x) - size / 2, static_cast<float>(p.y) - size / 2,
                            size, size};
      const SDL_FPoint centre{size / 2, size / 2};
      // Both modulations are state of the one shared texture and apply to copies made afterwards,
      // so they are set again before each copy.
      SDL_SetTextureColorMod(texture, p.red, p.green, p.blue);
      SDL_SetTextureAlphaMod(texture, static_cast<std::uint8_t>(p.alpha * 255));
      // SDL takes degrees: a rotation of pi becomes 180.
      SDL_RenderCopyExF(renderer, texture, nullptr, &where, p.rotation * 180 / std::numbers::pi,
                        &centre, SDL_FLIP_NONE);
    }
  };
  // One full round runs before the loop, which keeps first-use work out of both the time and the
  // allocation count.
  queue();
  SDL_RenderFlush(renderer);
  const std::uint64_t before = display::allocationCount();
  for (auto _ : state) {
    queue();
    // Pausing stops the clock only; allocations made by the flush still show in the counter.
    state.PauseTiming();
    SDL_RenderFlush(renderer);  // Drawing the queue is not part of queueing it.
    state.ResumeTiming();
  }
  state.counters["allocations"] = static_cast<double>(display::allocationCount() - before);
  state.SetItemsProcessed(state.iterations() * kSprites);
  // Destroying the renderer would free its textures too, so the texture has to go first.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

}  // namespace

BENCHMARK(batchSprites)->Name("sprites/batch")->Unit(benchmark::kMicrosecond);
// Drawing the queue, untimed, takes nearly all of its wall time: a fixed count of rounds keeps
// the run short, so that it and the crowded frame measure the machine in the same minute.
BENCHMARK(sdlSprites)->Name("sprites/sdl")->Iterations(kSdlRounds)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // SDL_Init chooses the video driver, so the hint must be set before it.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "noodleboop-bench: no video: %s\n", SDL_GetError());
    return 1;
  }
  // Initialize takes the flags it knows out of argv; what is left is reported as unrecognised and
  // ends the run with status 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
