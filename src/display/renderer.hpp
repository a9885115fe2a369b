#pragma once

#include <cstdint>
#include <memory>

#include "display/node.hpp"
#include "display/texture.hpp"
#include "paint/bitmap.hpp"
#include "platform/clock.hpp"

namespace display {

/// What the renderer did for one frame.
struct FrameStats {
  int draw_calls = 0;   ///< GL draw calls, render-texture and shadow passes included.
  int quads = 0;        ///< Quads drawn (a shape's triangle counts as one).
  double frame_ms = 0;  ///< Time from the frame before to this one, ms.
};

/// Draws display trees with OpenGL ES 3.0 into whatever GL context is current, in
/// premultiplied alpha. Make it, use it and destroy it with the same context current.
class Renderer {
 public:
  /// Builds the shaders and buffers; `clock` times the frames for the statistics.
  explicit Renderer(const platform::Clock& clock);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  bool show_stats = false;              ///< Draws the statistics panel over everything.
  std::uint32_t background = 0x000000;  ///< Opaque 0xRRGGBB behind a frame.

  /// Draws a frame into the default framebuffer of `width_px` × `height_px` pixels: the stage,
  /// then the overlay (when given) above it, each stage pixel drawn `scale` pixels wide.
  void drawFrame(const Node& stage, const Node* overlay, int width_px, int height_px,
                 double scale = 1);
  /// Draws the stage (and overlay) as drawFrame does, into `into` at its own size from the
  /// top-left corner, on transparent black; false when the GPU cannot make a target that big.
  bool drawToBitmap(const Node& stage, paint::Bitmap& into, double scale = 1,
                    const Node* overlay = nullptr);
  /// Draws `subtree`, placed as if it were a root, into a whole render target texture, after
  /// clearing it when asked; false for a texture that is no render target.
  bool drawToTexture(const Node& subtree, const Texture& target, bool clear_first = true);
  /// Clears a render target texture to transparent; false for one that is no render target.
  bool clearTexture(const Texture& target);

  /// The figures of the last frame drawn by drawFrame or drawToBitmap.
  [[nodiscard]] const FrameStats& stats() const;

 private:
  class Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace display
