/*
 * Draws a display tree through OpenGL ES 3 by walking it depth first and turning what its nodes
 * draw into instanced quads. Placed quads wait in a stream and leave in one draw call, so the
 * stream must be flushed before the texture, blend mode, shader mode, stencil state, projection or
 * target they rely on changes. Mesh batches bypass the stream and draw from their own array. Masks
 * nest through the stencil buffer, and drop shadows take a detour through two scratch textures.
 * Draw calls and quads are counted on the way and published when a frame ends; the public Renderer
 * hands its settings and calls on to the GL class.
 */
#include "display/renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/gpu_texture.hpp"
#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "display/shape.hpp"
#include "display/stats_panel.hpp"
#include "display/vertex.hpp"

namespace display {

namespace {

// Every quad is an instance of one strip of four corners, (0, 0), (1, 0), (0, 1), (1, 1).
// A placed quad comes with its top-left corner and its two edges in target pixels; a
// triangle is a quad whose last corner falls onto its third.
constexpr const char* kPlacedShader = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec2 i_origin;
layout(location = 2) in vec2 i_across;
layout(location = 3) in vec2 i_down;
layout(location = 4) in vec4 i_uv;
layout(location = 5) in vec4 i_color;
layout(location = 6) in float i_triangle;
uniform vec4 u_projection;
out highp vec2 v_uv;
out vec4 v_color;
void main() {
  vec2 corner = (i_triangle > 0.5 && a_corner.x > 0.5 && a_corner.y > 0.5) ? vec2(0.0, 1.0)
                                                                         : a_corner;
  vec2 position = i_origin + i_across * corner.x + i_down * corner.y;
  v_uv = mix(i_uv.xy, i_uv.zw, corner);
  v_color = i_color;
  gl_Position = vec4(position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// A mesh batch's quad comes as its image stood: the GPU turns it about its pivot, then the
// batch's own transform and colour apply.
constexpr const char* kBatchShader = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec2 i_position;
layout(location = 2) in vec3 i_turn_and_scale;
layout(location = 3) in vec2 i_pivot;
layout(location = 4) in vec4 i_uv;
layout(location = 5) in vec2 i_tint_and_alpha;
uniform vec4 u_projection;
uniform vec3 u_row_x;
uniform vec3 u_row_y;
uniform vec4 u_tint;
uniform sampler2D u_texture;
out highp vec2 v_uv;
out vec4 v_color;
void main() {
  vec2 size = (i_uv.zw - i_uv.xy) * vec2(textureSize(u_texture, 0));
  vec2 local = (a_corner * size - i_pivot) * i_turn_and_scale.yz;
  float s = sin(i_turn_and_scale.x);
  float c = cos(i_turn_and_scale.x);
  vec3 placed = vec3(i_position + vec2(c * local.x - s * local.y, s * local.x + c * local.y), 1.0);
  vec2 position = vec2(dot(u_row_x, placed), dot(u_row_y, placed));
  v_uv = mix(i_uv.xy, i_uv.zw, a_corner);
  uint tint = uint(i_tint_and_alpha.x);
  vec3 rgb = vec3(float((tint >> 16u) & 255u), float((tint >> 8u) & 255u), float(tint & 255u));
  float alpha = i_tint_and_alpha.y;
  v_color = vec4(rgb * (alpha / 255.0), alpha) * u_tint;
  gl_Position = vec4(position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// Mode 0 draws colour, 1 writes a mask's coverage (its texture's alpha over one half),
// 2 draws a silhouette in the vertex colour.
constexpr const char* kDrawShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform int u_mode;
in highp vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  vec4 texel = texture(u_texture, v_uv);
  if (u_mode == 1) {
    if (texel.a < 0.5) discard;
    o_color = vec4(1.0);
  } else if (u_mode == 2) {
    o_color = v_color * texel.a;
  } else {
    o_color = texel * v_color;
  }
}
)";

// One direction of a Gaussian blur over premultiplied colour. The weights come worked out (see
// BlurTaps), and each tap off the centre is taken on both sides; one linearly filtered tap
// between two texels weighs both, so a software rasteriser samples half as often.
constexpr const char* kBlurShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform int u_taps;
uniform float u_offsets[33];
uniform float u_weights[33];
in highp vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  vec4 sum = texture(u_texture, v_uv) * u_weights[0];
  for (int i = 1; i < u_taps; ++i) {
    vec2 offset = u_step * u_offsets[i];
    sum += (texture(u_texture, v_uv + offset) + texture(u_texture, v_uv - offset)) * u_weights[i];
  }
  o_color = sum;
}
)";

// These numbers are the ones kDrawShader compares u_mode with, so both must change together.
constexpr int kModeColour = 0;
constexpr int kModeMask = 1;
constexpr int kModeSilhouette = 2;
// Tied to the tap count: 64 texels on a side make 32 paired taps, and with the centre 33, the
// length of the uniform arrays in the blur shader.
constexpr double kLargestBlurRadiusPx = 64;
constexpr int kLargestBlurTaps = 33;  // The centre and a tap for each two texels on one side.
constexpr double kLargestShadowPx = 4096;
constexpr int kFirstScratchPx = 64;
// Must stay above zero, because reserveQuad grows the stream by doubling it.
constexpr std::size_t kFirstStreamQuads = 1024;

// Throws when the source does not compile, with as much of the driver's log as fits the buffer.
GLuint compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    throw std::runtime_error(std::string("display: a shader does not compile: ") + log.data());
  }
  return shader;
}

GLuint link(const char* vertex_source, const char* fragment_source) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("display: a shader program does not link");
  return program;
}

// The source factor of one takes colours as already multiplied by their alpha. Half-opaque red
// (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1) in normal mode. An unresolved kAuto
// counts as normal.
void applyBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::kAdd: glBlendFunc(GL_ONE, GL_ONE); break;
    case BlendMode::kScreen:
      // Adds the source to what it leaves of the target, so a channel of 0.5 over 0.5 gives 0.5 +
      // 0.5 * 0.5 = 0.75 and never passes 1.
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    // The source colour adds nothing; its alpha scales down both the colour and the alpha already
    // there.
    case BlendMode::kErase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::kAuto:
    case BlendMode::kNormal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
  }
}

/// One quad as the placed-quad shader takes it.
struct PlacedQuad {
  // The field order matters: the emit methods fill the struct by position, and one attribute reads
  // several neighbours, such as u0 to v1 as a vec4.
  float origin_x = 0;  ///< The top-left corner, target px.
  float origin_y = 0;
  float across_x = 0;  ///< From the top-left to the top-right corner, target px.
  float across_y = 0;
  float down_x = 0;  ///< From the top-left to the bottom-left corner, target px.
  float down_y = 0;
  float u0 = 0;
  float v0 = 0;
  float u1 = 0;
  float v1 = 0;
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  float triangle = 0;  ///< 1: the bottom-right corner falls onto the bottom-left one.
};

template <typename Instance>
void instanceAttribute(GLuint location, GLint floats, std::size_t offset, std::size_t first) {
  glEnableVertexAttribArray(location);
  // GL takes the offset into the bound buffer in the guise of a pointer.
  const std::size_t byte_offset = first * sizeof(Instance) + offset;
  glVertexAttribPointer(
      location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Instance)),
      reinterpret_cast<const void*>(byte_offset));  // NOLINT(performance-no-int-to-ptr)
  // Advances once per quad instead of once per corner; otherwise the four corners would read from
  // four different quads.
  glVertexAttribDivisor(location, 1);
}

// The taps of the blur shader for a Gaussian of `sigma` over `radius` texels on each side: the
// centre texel's weight, then for texels 1 and 2, 3 and 4 and so on the sum of the two weights
// at the offset between them that a linear filter weighs them by. The weights add up to 1.
struct BlurTaps {
  // Counts the centre too, so it starts at 1. The centre's offset stays 0 and the shader does not
  // read it.
  int count = 1;
  std::array<float, kLargestBlurTaps> offsets{};
  std::array<float, kLargestBlurTaps> weights{};
};

BlurTaps blurTaps(int radius, double sigma) {
  // At most 64, which keeps the pairs within the 33 slots of the tap arrays.
  radius = std::clamp(radius, 0, 2 * (kLargestBlurTaps - 1));
  std::array<double, 2 * kLargestBlurTaps> weight{};
  double total = 0;
  for (int i = 0; i <= radius; ++i) {
    weight[static_cast<std::size_t>(i)] = std::exp(-(i * i) / (2 * sigma * sigma));
    // Texels off the centre count twice, because the shader samples each tap on both sides.
    total += i == 0 ? weight[0] : 2 * weight[static_cast<std::size_t>(i)];
  }
  BlurTaps taps;
  taps.weights[0] = static_cast<float>(weight[0] / total);
  for (int near = 1; near <= radius; near += 2) {
    // With an odd radius the last texel has no partner. For radius 3, texels 1 and 2 pair up, then
    // near and far are both 3, the far weight is 0 and the offset comes out as exactly 3.
    const int far = std::min(near + 1, radius);
    const double near_weight = weight[static_cast<std::size_t>(near)];
    const double far_weight = far != near ? weight[static_cast<std::size_t>(far)] : 0;
    const double pair = near_weight + far_weight;
    const auto tap = static_cast<std::size_t>(taps.count++);
    taps.offsets[tap] = static_cast<float>((near * near_weight + far * far_weight) / pair);
    taps.weights[tap] = static_cast<float>(pair / total);
  }
  return taps;
}

// Points the batch shader's instance attributes at the bound buffer from quad `first` on.
void pointAtBatchQuads(std::size_t first) {
  // Location 2 reads three floats from rotation on, location 4 four from u0 and location 5 two
  // from tint, so the order of BatchQuad's fields is part of the shader's input. The tint arrives
  // as a float, which holds every value up to 0xFFFFFF exactly.
  instanceAttribute<BatchQuad>(1, 2, offsetof(BatchQuad, x), first);
  instanceAttribute<BatchQuad>(2, 3, offsetof(BatchQuad, rotation), first);
  instanceAttribute<BatchQuad>(3, 2, offsetof(BatchQuad, pivot_x), first);
  instanceAttribute<BatchQuad>(4, 4, offsetof(BatchQuad, u0), first);
  instanceAttribute<BatchQuad>(5, 2, offsetof(BatchQuad, tint), first);
}

}  // namespace

/// The GL side of the renderer: programs, buffers, the vertex stream and the pass state.
class Renderer::Gl {
 public:
  // Needs a current GL context and throws when a shader does not build. The clock is kept by
  // reference, so it must outlive this object.
  explicit Gl(const platform::Clock& clock) : clock_(clock) {
    draw_program_ = link(kPlacedShader, kDrawShader);
    blur_program_ = link(kPlacedShader, kBlurShader);
    batch_program_ = link(kBatchShader, kDrawShader);
    projection_at_ = glGetUniformLocation(draw_program_, "u_projection");
    mode_at_ = glGetUniformLocation(draw_program_, "u_mode");
    blur_projection_at_ = glGetUniformLocation(blur_program_, "u_projection");
    blur_step_at_ = glGetUniformLocation(blur_program_, "u_step");
    blur_taps_at_ = glGetUniformLocation(blur_program_, "u_taps");
    blur_offsets_at_ = glGetUniformLocation(blur_program_, "u_offsets");
    blur_weights_at_ = glGetUniformLocation(blur_program_, "u_weights");
    batch_projection_at_ = glGetUniformLocation(batch_program_, "u_projection");
    batch_mode_at_ = glGetUniformLocation(batch_program_, "u_mode");
    batch_row_x_at_ = glGetUniformLocation(batch_program_, "u_row_x");
    batch_row_y_at_ = glGetUniformLocation(batch_program_, "u_row_y");
    batch_tint_at_ = glGetUniformLocation(batch_program_, "u_tint");
    // Every program samples texture unit 0, the unit beginPass makes active. A uniform belongs to
    // the program in use, hence the glUseProgram before each one.
    for (const GLuint program : {draw_program_, blur_program_, batch_program_}) {
      glUseProgram(program);
      glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    }

    // In strip order the corners form the triangles 0-1-2 and 1-2-3. When the shader drops corner
    // 3 onto corner 2, the second has no area and only the first is left.
    constexpr std::array<float, 8> kCorners{0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &corner_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, corner_buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &stream_buffer_);
    glGenBuffers(1, &batch_buffer_);
    glGenVertexArrays(1, &placed_array_);
    glGenVertexArrays(1, &batch_array_);
    // Location 0 steps per corner and is the same for both arrays. Each pointer call records the
    // buffer bound at that moment, so binding other buffers later does not disturb it.
    for (const GLuint array : {placed_array_, batch_array_}) {
      glBindVertexArray(array);
      glBindBuffer(GL_ARRAY_BUFFER, corner_buffer_);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(placed_array_);
    glBindBuffer(GL_ARRAY_BUFFER, stream_buffer_);
    // Set once for good, because the stream is drawn from its first quad each time. The batch
    // array gets its instance pointers per run in emitBatch.
    instanceAttribute<PlacedQuad>(1, 2, offsetof(PlacedQuad, origin_x), 0);
    instanceAttribute<PlacedQuad>(2, 2, offsetof(PlacedQuad, across_x), 0);
    instanceAttribute<PlacedQuad>(3, 2, offsetof(PlacedQuad, down_x), 0);
    instanceAttribute<PlacedQuad>(4, 4, offsetof(PlacedQuad, u0), 0);
    instanceAttribute<PlacedQuad>(5, 4, offsetof(PlacedQuad, r), 0);
    instanceAttribute<PlacedQuad>(6, 1, offsetof(PlacedQuad, triangle), 0);
    glBindVertexArray(0);
    stream_.resize(kFirstStreamQuads);

    // A single white texel lets plain quads and shapes use the textured shader: white times the
    // vertex colour is the vertex colour.
    paint::Bitmap white(1, 1);
    white.pixels[0] = 0xFFFFFFFF;
    white_ = *Texture::fromBitmap(white);
    // The first frame's time is measured from here.
    last_frame_at_ = clock_.now();
  }

  // The deletions act on the current GL context, so it must be the one the names were made in.
  ~Gl() {
    glDeleteBuffers(1, &corner_buffer_);
    glDeleteBuffers(1, &stream_buffer_);
    glDeleteBuffers(1, &batch_buffer_);
    glDeleteVertexArrays(1, &placed_array_);
    glDeleteVertexArrays(1, &batch_array_);
    glDeleteProgram(draw_program_);
    glDeleteProgram(blur_program_);
    glDeleteProgram(batch_program_);
  }

  Gl(const Gl&) = delete;
  Gl& operator=(const Gl&) = delete;

  bool show_stats = false;
  std::uint32_t background = 0;
  // The counts of the last finished frame, while current_ is still being filled.
  FrameStats last;

  void drawFrame(const Node& stage, const Node* overlay, int width, int height, double scale) {
    beginPass({0, width, height, true});
    const Colour back = Colour::of(background, 1);
    glClearColor(back.r, back.g, back.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawScene(stage, overlay, scale);
    endFrame();
  }

  // Replaces the bitmap's pixels and ends a frame just as drawFrame does, so it also shows up in
  // the statistics. Gives false for an empty size or when no target of that size can be made.
  bool drawToBitmap(const Node& stage, paint::Bitmap& into, double scale, const Node* overlay) {
    if (into.width <= 0 || into.height <= 0) return false;
    if (!readback_ || readback_.width() != into.width || readback_.height() != into.height) {
      // The target is kept between calls and remade only when the size changes. A failure leaves
      // it empty, so the next call tries again.
      readback_ = Texture::renderTarget(into.width, into.height).value_or(Texture{});
      if (!readback_) return false;
    }
    // Not flipped: the picture's top goes into the framebuffer's first row, and glReadPixels
    // returns that row first, so the bitmap starts at the top without being turned over.
    beginPass({readback_.gpu()->framebuffer, into.width, into.height, false});
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawScene(stage, overlay, scale);
    into.pixels.resize(static_cast<std::size_t>(into.width) *
                       static_cast<std::size_t>(into.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Reads from the bound framebuffer, so it must come after drawScene has flushed and before the
    // default one is bound again.
    glReadPixels(0, 0, into.width, into.height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
    // Red and blue trade places: the bytes R, G, B, A become the word 0xAARRGGBB.
    for (std::uint32_t& pixel : into.pixels) {
      // On a little-endian machine R = 0x11, G = 0x22, B = 0x33, A = 0xFF is read as 0xFF332211.
      // Green and alpha stay put, red moves up and blue down, which gives 0xFF112233.
      pixel = (pixel & 0xFF00FF00U) | ((pixel & 0xFFU) << 16) | ((pixel >> 16) & 0xFFU);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    endFrame();
    return true;
  }

  // The subtree keeps its own place, turn and scale but not those of its parents. No frame ends
  // here: these draws are added to the frame that ends next.
  bool drawToTexture(const Node& subtree, const Texture& target, bool clear_first) {
    if (!target.isRenderTarget()) return false;
    const GpuTexture& gpu = *target.gpu();
    beginPass({gpu.framebuffer, gpu.width, gpu.height, false});
    glClearColor(0, 0, 0, 0);
    // The stencil is cleared even when the picture is kept, because masks start counting from
    // depth 0.
    glClear(clear_first ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_STENCIL_BUFFER_BIT);
    drawRoot(subtree, Matrix{});
    // Queued quads would otherwise land in whatever framebuffer is bound at the next flush.
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }

  // Runs without beginPass. glClear obeys the colour mask, which stencilMask turns back on after
  // each use.
  bool clearTexture(const Texture& target) {
    if (!target.isRenderTarget()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpu()->framebuffer);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }

 private:
  /// Where a pass draws. The default framebuffer has its first row at the bottom, so it is
  /// drawn upside down relative to a texture, whose first row is the picture's top.
  struct Target {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
    bool rows_from_bottom = false;
  };

  // `scale` is target pixels per stage pixel. The overlay follows the stage within the same pass,
  // so it lies on top.
  void drawScene(const Node& stage, const Node* overlay, double scale) {
    view_scale_ = scale;
    drawRoot(stage, Matrix::scaling(scale));
    if (overlay != nullptr) drawRoot(*overlay, Matrix::scaling(scale));
    // Draws what is still queued, so that the scene's last quads are in current_ before the
    // panel's code copies it.
    flush();
    if (show_stats) {
      const FrameStats counted = current_;  // The panel leaves its own draws out.
      // The panel shows the previous finished frame and is placed in target pixels, without the
      // view scale.
      drawStatsPanel(last, [this](const Rect& box, std::uint32_t color) {
        emitRect(box, Colour::of(color, 1));
      });
      flush();
      current_ = counted;
    }
    // Back to 1 for drawToTexture, which draws unscaled and does not set this itself.
    view_scale_ = 1;
  }

  // The frame time runs from one frame's end to the next: clock readings of 100 and 116 give 16.
  // Clearing current_ starts the next count.
  void endFrame() {
    const double now = clock_.now();
    current_.frame_ms = now - last_frame_at_;
    last_frame_at_ = now;
    last = current_;
    current_ = {};
  }

  // Sets all the GL state a pass relies on, whatever was left before. The stream must be empty
  // here, or its quads would go to the new target; clearing is left to the caller.
  void beginPass(const Target& target) {
    target_ = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys this mask as well, so all eight bits must be writable before the caller clears
    // the stencil.
    glStencilMask(0xFF);
    glClearStencil(0);
    glActiveTexture(GL_TEXTURE0);
    mask_depth_ = 0;
    setProjection(target, 0, 0);
  }

  // Maps target pixels, counted from (origin_x, origin_y), to the GL clip square.
  void setProjection(const Target& target, double origin_x, double origin_y) {
    // For a 200 by 100 default framebuffer, sx is 0.01 and sy is -0.02 with offsets -1 and 1:
    // pixel (0, 0) goes to (-1, 1), the top left, and (200, 100) to (1, -1). Quads take the
    // projection in force when they are flushed, not when they are emitted.
    const double sx = 2.0 / target.width;
    const double sy = (target.rows_from_bottom ? -2.0 : 2.0) / target.height;
    projection_ = {static_cast<float>(sx), static_cast<float>(sy),
                   static_cast<float>(-1 - origin_x * sx),
                   static_cast<float>((target.rows_from_bottom ? 1 : -1) - origin_y * sy)};
  }

  // Draws a tree from `root` down, `root` placed as if it had no parent.
  void drawRoot(const Node& root, const Matrix& base) {
    // Masks elsewhere in the tree are placed with these two: matrixTo climbs as far as this
    // parent, then root_matrix_ leads on to target pixels, just as the walk itself does.
    root_above_ = root.parent();
    root_matrix_ = base;
    // Starting from kNormal means a kAuto further down always resolves to a real blend mode.
    drawNode(root, base, Colour{}, BlendMode::kNormal);
    root_above_ = nullptr;
  }

  // Place, colour and blend mode pass down as arguments, so siblings cannot affect one another.
  // Opacities multiply: 0.5 under 0.5 draws at 0.25.
  void drawNode(const Node& node, const Matrix& above, const Colour& above_colour,
                BlendMode above_blend) {
    if (!node.visible || node.isMask()) return;
    const Colour colour = above_colour * Colour::of(node.tint, node.alpha);
    // Children can only multiply a zero opacity, so the whole branch is skipped, before any
    // stencil work for its mask.
    if (colour.a <= 0) return;
    const Matrix matrix = node.localMatrix().then(above);
    const BlendMode blend = node.blend == BlendMode::kAuto ? above_blend : node.blend;
    const Node* mask = node.mask().get();
    Matrix mask_matrix;
    if (mask != nullptr) {
      // A mask with a parent is placed through its own parents, one without through the masked
      // node. With a node at x = 100 under an unscaled root at 0, a loose mask at x = 10 clips
      // from 110, while one that is a child of that root at x = 10 clips from 10.
      mask_matrix = mask->parent() != nullptr ? mask->matrixTo(root_above_).then(root_matrix_)
                                              : mask->localMatrix().then(matrix);
      stencilMask(*mask, mask_matrix, true);
    }
    drawContent(node, matrix, colour, blend);
    // Must repeat the first call's mask and matrix, so that exactly the raised pixels are lowered
    // again; any left over would spoil later clips.
    if (mask != nullptr) stencilMask(*mask, mask_matrix, false);
  }

  // The casts rely on kind() naming the node's real class.
  void drawContent(const Node& node, const Matrix& matrix, const Colour& colour, BlendMode blend) {
    switch (node.kind()) {
      case NodeKind::kContainer:
        for (const auto& child : static_cast<const Container&>(node).slots()) {
          // Slots can be empty while a walk over the container is under way.
          if (child) drawNode(*child, matrix, colour, blend);
        }
        break;
      case NodeKind::kImage: {
        const auto& image = static_cast<const Image&>(node);
        if (!image.texture) break;
        // Comes first so that it lies under the image. It leaves its own texture and blend mode
        // set, so the image's setState has to follow it.
        if (image.shadow) drawShadow(image, matrix, colour, blend);
        setState(image.texture.gpu().get(), blend);
        emitImage(image.texture, matrix, colour);
        break;
      }
      case NodeKind::kQuad: {
        const auto& quad = static_cast<const Quad&>(node);
        setState(white_.gpu().get(), blend);
        emitQuadRect({0, 0, quad.width, quad.height}, matrix, colour * Colour::of(quad.color, 1));
        break;
      }
      case NodeKind::kShape:
        setState(white_.gpu().get(), blend);
        emitTriangles(static_cast<const Shape&>(node).triangles(), matrix, colour);
        break;
      case NodeKind::kMeshBatch:
        emitBatch(static_cast<const MeshBatch&>(node), matrix, colour, blend);
        break;
    }
  }

  // Draws everything of a mask node into the stencil: in to raise the clip depth, out to lower
  // it again. Only the mask's own and its children's coverage counts, not their alpha.
  void stencilMask(const Node& mask, const Matrix& matrix, bool in) {
    // Quads queued so far belong to the old clip and must be drawn under it.
    flush();
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only pixels inside every enclosing mask take part, so clips nest.
    glStencilFunc(GL_EQUAL, mask_depth_, 0xFF);
    // Raises or lowers only where the test passes. Once a pixel is changed it no longer equals the
    // depth, so overlapping parts of one mask count it once, going in as well as going out.
    glStencilOp(GL_KEEP, GL_KEEP, in ? GL_INCR : GL_DECR);
    mode_ = kModeMask;
    drawMaskContent(mask, matrix);
    // Must run before mode_ goes back, because flush hands the current mode to the shader.
    flush();
    mode_ = kModeColour;
    // With one mask open, content is drawn where the stencil holds 1; a mask nested in it raises
    // the shared pixels to 2.
    mask_depth_ += in ? 1 : -1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, mask_depth_, 0xFF);
    if (mask_depth_ == 0) glDisable(GL_STENCIL_TEST);
  }

  // Emits bare shapes with the default colour: the nodes' tint, alpha, blend mode and shadow play
  // no part. Hidden children are left out, but the visible flag of the mask itself is not looked
  // at.
  void drawMaskContent(const Node& node, const Matrix& matrix) {
    switch (node.kind()) {
      case NodeKind::kContainer:
        for (const auto& child : static_cast<const Container&>(node).slots()) {
          if (child && child->visible) drawMaskContent(*child, child->localMatrix().then(matrix));
        }
        break;
      case NodeKind::kImage:
        if (const auto& image = static_cast<const Image&>(node); image.texture) {
          setState(image.texture.gpu().get(), BlendMode::kNormal);
          emitImage(image.texture, matrix, Colour{});
        }
        break;
      case NodeKind::kQuad: {
        const auto& quad = static_cast<const Quad&>(node);
        setState(white_.gpu().get(), BlendMode::kNormal);
        emitQuadRect({0, 0, quad.width, quad.height}, matrix, Colour{});
        break;
      }
      case NodeKind::kShape:
        setState(white_.gpu().get(), BlendMode::kNormal);
        emitTriangles(static_cast<const Shape&>(node).triangles(), matrix, Colour{});
        break;
      case NodeKind::kMeshBatch:
        emitBatch(static_cast<const MeshBatch&>(node), matrix, Colour{}, BlendMode::kNormal);
        break;
    }
  }

  // The shadow: the image's silhouette drawn into a scratch target, blurred across and then
  // down, and laid under the image at its offset.
  void drawShadow(const Image& image, const Matrix& matrix, const Colour& colour, BlendMode blend) {
    // The caller has checked that both the shadow and the texture are there.
    const DropShadow& shadow = *image.shadow;
    BoundsBuilder box;
    box.addRect({0, 0, image.texture.width(), image.texture.height()}, matrix);
    // Whole target pixels around the image and its blur, so the copy lands on the pixel grid.
    const double radius =
        std::clamp(std::ceil(shadow.blur * view_scale_), 0.0, kLargestBlurRadiusPx);
    // A box from 10.3 to 50.7 with radius 4 gives left = 10 - 4 - 1 = 5 and width = 51 + 4 + 1 - 5
    // = 51. The extra pixel leaves an empty rim around the blur.
    const double left = std::floor(box.min_x) - radius - 1;
    const double top = std::floor(box.min_y) - radius - 1;
    const double width = std::min(std::ceil(box.max_x) + radius + 1 - left, kLargestShadowPx);
    const double height = std::min(std::ceil(box.max_y) + radius + 1 - top, kLargestShadowPx);
    // Written as a negated test so that a NaN size is turned away too. Without a scratch target
    // only the shadow is missing; the image is still drawn.
    if (!(width > 0 && height > 0) || !ensureScratch(width, height)) return;

    flush();
    // A copy, because bindScratch overwrites target_.
    const Target outer = target_;
    const bool stencilled = mask_depth_ > 0;
    // The clip belongs to the outer target, so the silhouette and the blur are drawn whole and cut
    // only when the shadow is laid down.
    glDisable(GL_STENCIL_TEST);
    const Target first{scratch_[0].gpu()->framebuffer, scratch_[0].gpu()->width,
                       scratch_[0].gpu()->height, false};
    // Target pixel (left, top) becomes the scratch corner: with left = 5, an edge at 10.3 lands at
    // 5.3.
    bindScratch(first, left, top);
    mode_ = kModeSilhouette;
    setState(image.texture.gpu().get(), BlendMode::kNormal);
    // The image's inherited opacity fades its shadow too, but its tint does not colour it.
    emitImage(image.texture, matrix, Colour::of(shadow.color, shadow.alpha * colour.a));
    flush();
    mode_ = kModeColour;

    const Rect region{0, 0, width, height};
    if (radius > 0) {
      // Half the radius, so the kernel ends at two sigmas, where the weight has fallen to exp(-2),
      // about 0.14 of the centre's.
      const double sigma = std::max(0.5, radius / 2.0);
      // A Gaussian splits into an across and a down pass, which at radius 64 takes 65 samples per
      // pixel in each pass instead of 129 * 129. The second pass brings the result back into
      // scratch_[0].
      blurPass(scratch_[0], scratch_[1], region, 1, 0, radius, sigma);
      blurPass(scratch_[1], scratch_[0], region, 0, 1, radius, sigma);
    }

    target_ = outer;
    glBindFramebuffer(GL_FRAMEBUFFER, outer.framebuffer);
    glViewport(0, 0, outer.width, outer.height);
    setProjection(outer, 0, 0);
    // The stencil function and operation were left alone, so the test again compares with
    // mask_depth_.
    if (stencilled) glEnable(GL_STENCIL_TEST);
    const Texture result = scratch_[0].sub(region);
    setState(result.gpu().get(), blend);
    // The offset scales with the view but does not turn with the image: 3 stage pixels at scale 2
    // move the shadow 6 target pixels along the target's axes.
    const Matrix place{
        1, 0, 0, 1, left + shadow.offset_x * view_scale_, top + shadow.offset_y * view_scale_};
    emitImage(result, place, Colour{});
    // The queued quad points at the scratch texture, which ensureScratch may replace for the next
    // shadow before anything else flushes.
    flush();
  }

  // Expects an empty stream. Clears the whole texture, since a larger shadow may have left pixels
  // beyond the region in use now.
  void bindScratch(const Target& scratch, double origin_x, double origin_y) {
    target_ = scratch;
    glBindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
    glViewport(0, 0, scratch.width, scratch.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    setProjection(scratch, origin_x, origin_y);
  }

  // Expects an empty stream, as everything queued goes through the blur program. The region is
  // copied to the same place in `into`, so the next pass can use the same rectangle.
  void blurPass(const Texture& from, const Texture& into, const Rect& region, float step_x,
                float step_y, double radius, double sigma) {
    const GpuTexture& source = *from.gpu();
    bindScratch({into.gpu()->framebuffer, into.gpu()->width, into.gpu()->height, false}, 0, 0);
    setState(from.gpu().get(), BlendMode::kNormal);
    emitImage(from.sub(region), Matrix{}, Colour{});
    glUseProgram(blur_program_);
    // One texel in texture coordinates, which span the whole scratch texture rather than the
    // region: 1/256 for a width of 256.
    glUniform2f(blur_step_at_, step_x / static_cast<float>(source.width),
                step_y / static_cast<float>(source.height));
    const BlurTaps taps = blurTaps(static_cast<int>(radius), sigma);
    glUniform1i(blur_taps_at_, taps.count);
    // Only the filled entries are sent; the shader stops at u_taps and does not read the rest.
    glUniform1fv(blur_offsets_at_, taps.count, taps.offsets.data());
    glUniform1fv(blur_weights_at_, taps.count, taps.weights.data());
    flushWith(blur_program_, blur_projection_at_);
  }

  // Grows the two scratch targets, doubling, until they hold width × height pixels.
  bool ensureScratch(double width, double height) {
    for (Texture& scratch : scratch_) {
      if (scratch && scratch.width() >= width && scratch.height() >= height) continue;
      // Starts from the present size, so neither side shrinks when only the other is short: a 256
      // by 64 target asked for 100 by 200 becomes 256 by 256.
      int grown_width = scratch ? scratch.gpu()->width : kFirstScratchPx;
      int grown_height = scratch ? scratch.gpu()->height : kFirstScratchPx;
      while (grown_width < width) grown_width *= 2;
      while (grown_height < height) grown_height *= 2;
      scratch = Texture::renderTarget(grown_width, grown_height).value_or(Texture{});
      if (!scratch) return false;
    }
    return true;
  }

  // To be called before emitting. It flushes before storing the new values, because queued quads
  // are drawn with the stored ones; neighbours that share texture and blend mode therefore share a
  // draw call.
  void setState(const GpuTexture* texture, BlendMode blend) {
    if (blend == BlendMode::kAuto) blend = BlendMode::kNormal;
    if (texture != texture_ || blend != blend_) {
      flush();
      texture_ = texture;
      blend_ = blend;
    }
  }

  // The reference holds only until the next call, since growing may move the array. The slot can
  // still hold an old quad, so the caller must assign all of it.
  PlacedQuad& reserveQuad() {
    if (stream_quads_ == stream_.size()) stream_.resize(stream_.size() * 2);
    return stream_[stream_quads_++];
  }

  // A quad whose top-left corner is `m` applied to (x, y) and whose edges are `m` applied to
  // (width, 0) and (0, height).
  void emitPlaced(const Matrix& m, double x, double y, double width, double height,
                  const Colour& colour, float u0, float v0, float u1, float v1) {
    // The edges are directions, so they leave out tx and ty. Under scale 2 and a shift of (10,
    // 20), a 5 by 3 rectangle at (1, 1) gets origin (12, 22), across (10, 0) and down (0, 6).
    reserveQuad() = {static_cast<float>(m.a * x + m.c * y + m.tx),
                     static_cast<float>(m.b * x + m.d * y + m.ty),
                     static_cast<float>(m.a * width),
                     static_cast<float>(m.b * width),
                     static_cast<float>(m.c * height),
                     static_cast<float>(m.d * height),
                     u0,
                     v0,
                     u1,
                     v1,
                     colour.r,
                     colour.g,
                     colour.b,
                     colour.a,
                     0};
  }

  void emitImage(const Texture& texture, const Matrix& m, const Colour& colour) {
    emitPlaced(m, 0, 0, texture.width(), texture.height(), colour, texture.u0(), texture.v0(),
               texture.u1(), texture.v1());
  }

  // All four coordinates point at the middle of the white texel, so white_ must be the texture
  // set.
  void emitQuadRect(const Rect& rect, const Matrix& m, const Colour& colour) {
    emitPlaced(m, rect.x, rect.y, rect.width, rect.height, colour, 0.5F, 0.5F, 0.5F, 0.5F);
  }

  void emitRect(const Rect& rect, const Colour& colour) {
    setState(white_.gpu().get(), BlendMode::kNormal);
    emitQuadRect(rect, Matrix{}, colour);
  }

  void emitTriangles(std::span<const Vertex> triangles, const Matrix& m, const Colour& colour) {
    // Takes whole triples only and ignores one or two vertices left at the end. Adding 2 to i,
    // rather than subtracting it from the unsigned size, keeps an empty span from wrapping around.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const Point p0 = apply(m, {triangles[i].x, triangles[i].y});
      const Point p1 = apply(m, {triangles[i + 1].x, triangles[i + 1].y});
      const Point p2 = apply(m, {triangles[i + 2].x, triangles[i + 2].y});
      // The first vertex colours the whole triangle; the colours of the other two are not used.
      const Vertex& fill = triangles[i];
      // Corners (2, 3), (12, 3) and (2, 9) become origin (2, 3), across (10, 0) and down (0, 6);
      // the final 1 makes the shader drop the fourth corner.
      reserveQuad() = {static_cast<float>(p0.x),
                       static_cast<float>(p0.y),
                       static_cast<float>(p1.x - p0.x),
                       static_cast<float>(p1.y - p0.y),
                       static_cast<float>(p2.x - p0.x),
                       static_cast<float>(p2.y - p0.y),
                       0.5F,
                       0.5F,
                       0.5F,
                       0.5F,
                       fill.r * colour.r,
                       fill.g * colour.g,
                       fill.b * colour.b,
                       fill.a * colour.a,
                       1};
    }
  }

  // A batch leaves straight from its own array, a draw call per run.
  void emitBatch(const MeshBatch& batch, const Matrix& m, const Colour& colour, BlendMode blend) {
    if (batch.quadCount() == 0) return;
    // What was queued before the batch must be drawn first to stay beneath it.
    flush();
    const std::span<const BatchQuad> quads = batch.quads();
    glUseProgram(batch_program_);
    glUniform4f(batch_projection_at_, projection_[0], projection_[1], projection_[2],
                projection_[3]);
    glUniform1i(batch_mode_at_, mode_);
    // The matrix goes in as two rows, so the shader's dot product with (x, y, 1) gives a * x + c *
    // y + tx, and likewise for y.
    glUniform3f(batch_row_x_at_, static_cast<float>(m.a), static_cast<float>(m.c),
                static_cast<float>(m.tx));
    glUniform3f(batch_row_y_at_, static_cast<float>(m.b), static_cast<float>(m.d),
                static_cast<float>(m.ty));
    glUniform4f(batch_tint_at_, colour.r, colour.g, colour.b, colour.a);
    glBindVertexArray(batch_array_);
    glBindBuffer(GL_ARRAY_BUFFER, batch_buffer_);
    // The array is uploaded once for all runs; each run then only moves the attribute pointers,
    // which needs this buffer to stay bound.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size_bytes()), quads.data(),
                 GL_STREAM_DRAW);
    for (const BatchRun& run : batch.runs()) {
      glBindTexture(GL_TEXTURE_2D, run.texture->name);
      // A run without a blend mode of its own takes the node's.
      applyBlend(run.blend == BlendMode::kAuto ? blend : run.blend);
      pointAtBatchQuads(run.first_quad);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.quad_count));
      ++current_.draw_calls;
      current_.quads += static_cast<int>(run.quad_count);
    }
    texture_ = nullptr;  // The next placed quad binds its own texture again.
  }

  // Uses the mode, texture, blend mode and projection as they stand now, so callers flush first
  // and change them afterwards. Does nothing when the stream is empty.
  void flush() {
    if (stream_quads_ == 0) return;
    glUseProgram(draw_program_);
    glUniform1i(mode_at_, mode_);
    flushWith(draw_program_, projection_at_);
  }

  void flushWith(GLuint program, GLint projection_at) {
    if (stream_quads_ == 0) return;
    glUseProgram(program);
    glUniform4f(projection_at, projection_[0], projection_[1], projection_[2], projection_[3]);
    glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->name : 0);
    applyBlend(blend_);
    glBindVertexArray(placed_array_);
    glBindBuffer(GL_ARRAY_BUFFER, stream_buffer_);
    // Gives the buffer a fresh store each time, so the driver need not wait for earlier draws that
    // still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_quads_ * sizeof(PlacedQuad)),
                 stream_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(stream_quads_));
    ++current_.draw_calls;
    current_.quads += static_cast<int>(stream_quads_);
    // Only the count goes back to zero; the array keeps its size for the next quads.
    stream_quads_ = 0;
  }

  const platform::Clock& clock_;
  GLuint draw_program_ = 0;
  GLuint blur_program_ = 0;
  GLint projection_at_ = -1;
  GLint mode_at_ = -1;
  GLint blur_projection_at_ = -1;
  GLint blur_step_at_ = -1;
  GLint blur_taps_at_ = -1;
  GLint blur_offsets_at_ = -1;
  GLint blur_weights_at_ = -1;
  GLuint batch_program_ = 0;
  GLint batch_projection_at_ = -1;
  GLint batch_mode_at_ = -1;
  GLint batch_row_x_at_ = -1;
  GLint batch_row_y_at_ = -1;
  GLint batch_tint_at_ = -1;
  GLuint corner_buffer_ = 0;
  GLuint stream_buffer_ = 0;
  GLuint batch_buffer_ = 0;
  GLuint placed_array_ = 0;
  GLuint batch_array_ = 0;

  std::vector<PlacedQuad> stream_;  // Sized to the most quads one draw call ever held.
  std::size_t stream_quads_ = 0;
  // Not owned, and read only while quads are queued, so the texture must live until they are
  // flushed.
  const GpuTexture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::kNormal;
  int mode_ = kModeColour;
  // The number of masks now open, which is also the stencil value of the pixels inside all of
  // them.
  int mask_depth_ = 0;
  Target target_;
  // Scale x, scale y, offset x, offset y, in the order of u_projection.
  std::array<float, 4> projection_{};
  double view_scale_ = 1;             // Target pixels per stage pixel in this pass.
  const Node* root_above_ = nullptr;  // The parent of the tree being drawn, left out of it.
  Matrix root_matrix_;                // From the tree's parent's space to target pixels.

  Texture white_;
  Texture readback_;
  std::array<Texture, 2> scratch_;
  FrameStats current_;
  double last_frame_at_ = 0;
};

Renderer::Renderer(const platform::Clock& clock) : gl_(std::make_unique<Gl>(clock)) {}

// Defined here because destroying the unique_ptr needs the complete Gl class.
Renderer::~Renderer() = default;

void Renderer::drawFrame(const Node& stage, const Node* overlay, int width_px, int height_px,
                         double scale) {
  // The settings are copied on each call, so a change takes effect with the next frame.
  gl_->show_stats = show_stats;
  gl_->background = background;
  gl_->drawFrame(stage, overlay, width_px, height_px, scale);
}

bool Renderer::drawToBitmap(const Node& stage, paint::Bitmap& into, double scale,
                            const Node* overlay) {
  // The background is not passed on, since a bitmap is cleared to transparent.
  gl_->show_stats = show_stats;
  return gl_->drawToBitmap(stage, into, scale, overlay);
}

bool Renderer::drawToTexture(const Node& subtree, const Texture& target, bool clear_first) {
  return gl_->drawToTexture(subtree, target, clear_first);
}

bool Renderer::clearTexture(const Texture& target) { return gl_->clearTexture(target); }

// Refers to the live record, which the next frame to end overwrites.
const FrameStats& Renderer::stats() const { return gl_->last; }

}  // namespace display
