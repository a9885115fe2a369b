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

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 u_projection;
out highp vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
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

// One direction of a Gaussian blur over premultiplied colour.
constexpr const char* kBlurShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform float u_radius;
uniform float u_sigma;
in highp vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (float i = -u_radius; i <= u_radius; i += 1.0) {
    float weight = exp(-(i * i) / (2.0 * u_sigma * u_sigma));
    sum += texture(u_texture, v_uv + u_step * i) * weight;
    total += weight;
  }
  o_color = sum / total;
}
)";

constexpr int kModeColour = 0;
constexpr int kModeMask = 1;
constexpr int kModeSilhouette = 2;
constexpr double kLargestBlurRadiusPx = 64;
constexpr double kLargestShadowPx = 4096;
constexpr int kFirstScratchPx = 64;
constexpr std::size_t kFirstStreamQuads = 1024;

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

GLuint link(const char* fragment_source) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("display: a shader program does not link");
  return program;
}

void applyBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::kAdd: glBlendFunc(GL_ONE, GL_ONE); break;
    case BlendMode::kScreen:
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::kErase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::kAuto:
    case BlendMode::kNormal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
  }
}

Matrix scaling(double scale) { return {scale, 0, 0, scale, 0, 0}; }

}  // namespace

/// The GL side of the renderer: programs, buffers, the vertex stream and the pass state.
class Renderer::Gl {
 public:
  explicit Gl(const platform::Clock& clock) : clock_(clock) {
    draw_program_ = link(kDrawShader);
    blur_program_ = link(kBlurShader);
    projection_at_ = glGetUniformLocation(draw_program_, "u_projection");
    mode_at_ = glGetUniformLocation(draw_program_, "u_mode");
    blur_projection_at_ = glGetUniformLocation(blur_program_, "u_projection");
    blur_step_at_ = glGetUniformLocation(blur_program_, "u_step");
    blur_radius_at_ = glGetUniformLocation(blur_program_, "u_radius");
    blur_sigma_at_ = glGetUniformLocation(blur_program_, "u_sigma");
    glUseProgram(draw_program_);
    glUniform1i(glGetUniformLocation(draw_program_, "u_texture"), 0);
    glUseProgram(blur_program_);
    glUniform1i(glGetUniformLocation(blur_program_, "u_texture"), 0);

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glGenBuffers(1, &index_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    growStream(kFirstStreamQuads);

    paint::Bitmap white(1, 1);
    white.pixels[0] = 0xFFFFFFFF;
    white_ = *Texture::fromBitmap(white);
    last_frame_at_ = clock_.now();
  }

  ~Gl() {
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteBuffers(1, &index_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteProgram(draw_program_);
    glDeleteProgram(blur_program_);
  }

  Gl(const Gl&) = delete;
  Gl& operator=(const Gl&) = delete;

  bool show_stats = false;
  std::uint32_t background = 0;
  FrameStats last;

  void drawFrame(const Node& stage, const Node* overlay, int width, int height, double scale) {
    beginPass({0, width, height, true});
    const Colour back = Colour::of(background, 1);
    glClearColor(back.r, back.g, back.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawScene(stage, overlay, scale);
    endFrame();
  }

  bool drawToBitmap(const Node& stage, paint::Bitmap& into, double scale, const Node* overlay) {
    if (into.width <= 0 || into.height <= 0) return false;
    if (!readback_ || readback_.width() != into.width || readback_.height() != into.height) {
      readback_ = Texture::renderTarget(into.width, into.height).value_or(Texture{});
      if (!readback_) return false;
    }
    beginPass({readback_.gpu()->framebuffer, into.width, into.height, false});
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawScene(stage, overlay, scale);
    into.pixels.resize(static_cast<std::size_t>(into.width) *
                       static_cast<std::size_t>(into.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, into.width, into.height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
    // Red and blue trade places: the bytes R, G, B, A become the word 0xAARRGGBB.
    for (std::uint32_t& pixel : into.pixels) {
      pixel = (pixel & 0xFF00FF00U) | ((pixel & 0xFFU) << 16) | ((pixel >> 16) & 0xFFU);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    endFrame();
    return true;
  }

  bool drawToTexture(const Node& subtree, const Texture& target, bool clear_first) {
    if (!target.isRenderTarget()) return false;
    const GpuTexture& gpu = *target.gpu();
    beginPass({gpu.framebuffer, gpu.width, gpu.height, false});
    glClearColor(0, 0, 0, 0);
    glClear(clear_first ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_STENCIL_BUFFER_BIT);
    drawNode(subtree, Matrix{}, Colour{}, BlendMode::kNormal);
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }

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

  void drawScene(const Node& stage, const Node* overlay, double scale) {
    view_scale_ = scale;
    drawNode(stage, scaling(scale), Colour{}, BlendMode::kNormal);
    if (overlay != nullptr) drawNode(*overlay, scaling(scale), Colour{}, BlendMode::kNormal);
    flush();
    if (show_stats) {
      const FrameStats counted = current_;  // The panel leaves its own draws out.
      drawStatsPanel(last, [this](const Rect& box, std::uint32_t color) {
        emitRect(box, Colour::of(color, 1));
      });
      flush();
      current_ = counted;
    }
    view_scale_ = 1;
  }

  void endFrame() {
    const double now = clock_.now();
    current_.frame_ms = now - last_frame_at_;
    last_frame_at_ = now;
    last = current_;
    current_ = {};
  }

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
    glStencilMask(0xFF);
    glClearStencil(0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertex_array_);
    mask_depth_ = 0;
    setProjection(target, 0, 0);
  }

  // Maps target pixels, counted from (origin_x, origin_y), to the GL clip square.
  void setProjection(const Target& target, double origin_x, double origin_y) {
    const double sx = 2.0 / target.width;
    const double sy = (target.rows_from_bottom ? -2.0 : 2.0) / target.height;
    projection_ = {static_cast<float>(sx), static_cast<float>(sy),
                   static_cast<float>(-1 - origin_x * sx),
                   static_cast<float>((target.rows_from_bottom ? 1 : -1) - origin_y * sy)};
  }

  void drawNode(const Node& node, const Matrix& above, const Colour& above_colour,
                BlendMode above_blend) {
    if (!node.visible || node.isMask()) return;
    const Colour colour = above_colour * Colour::of(node.tint, node.alpha);
    if (colour.a <= 0) return;
    const Matrix matrix = above * node.localMatrix();
    const BlendMode blend = node.blend == BlendMode::kAuto ? above_blend : node.blend;
    const Node* mask = node.mask().get();
    Matrix mask_matrix;
    if (mask != nullptr) {
      mask_matrix = mask->parent() != nullptr ? scaling(view_scale_) * mask->matrixTo(nullptr)
                                              : matrix * mask->localMatrix();
      stencilMask(*mask, mask_matrix, true);
    }
    drawContent(node, matrix, colour, blend);
    if (mask != nullptr) stencilMask(*mask, mask_matrix, false);
  }

  void drawContent(const Node& node, const Matrix& matrix, const Colour& colour, BlendMode blend) {
    switch (node.kind()) {
      case NodeKind::kContainer:
        for (const auto& child : static_cast<const Container&>(node).slots()) {
          if (child) drawNode(*child, matrix, colour, blend);
        }
        break;
      case NodeKind::kImage: {
        const auto& image = static_cast<const Image&>(node);
        if (!image.texture) break;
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
    flush();
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only pixels inside every enclosing mask take part, so clips nest.
    glStencilFunc(GL_EQUAL, mask_depth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, in ? GL_INCR : GL_DECR);
    mode_ = kModeMask;
    drawMaskContent(mask, matrix);
    flush();
    mode_ = kModeColour;
    mask_depth_ += in ? 1 : -1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, mask_depth_, 0xFF);
    if (mask_depth_ == 0) glDisable(GL_STENCIL_TEST);
  }

  void drawMaskContent(const Node& node, const Matrix& matrix) {
    switch (node.kind()) {
      case NodeKind::kContainer:
        for (const auto& child : static_cast<const Container&>(node).slots()) {
          if (child && child->visible) drawMaskContent(*child, matrix * child->localMatrix());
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
    const DropShadow& shadow = *image.shadow;
    BoundsBuilder box;
    box.addRect({0, 0, image.texture.width(), image.texture.height()}, matrix);
    // Whole target pixels around the image and its blur, so the copy lands on the pixel grid.
    const double radius =
        std::clamp(std::ceil(shadow.blur * view_scale_), 0.0, kLargestBlurRadiusPx);
    const double left = std::floor(box.min_x) - radius - 1;
    const double top = std::floor(box.min_y) - radius - 1;
    const double width = std::min(std::ceil(box.max_x) + radius + 1 - left, kLargestShadowPx);
    const double height = std::min(std::ceil(box.max_y) + radius + 1 - top, kLargestShadowPx);
    if (!(width > 0 && height > 0) || !ensureScratch(width, height)) return;

    flush();
    const Target outer = target_;
    const bool stencilled = mask_depth_ > 0;
    glDisable(GL_STENCIL_TEST);
    const Target first{scratch_[0].gpu()->framebuffer, scratch_[0].gpu()->width,
                       scratch_[0].gpu()->height, false};
    bindScratch(first, left, top);
    mode_ = kModeSilhouette;
    setState(image.texture.gpu().get(), BlendMode::kNormal);
    emitImage(image.texture, matrix, Colour::of(shadow.color, shadow.alpha * colour.a));
    flush();
    mode_ = kModeColour;

    const Rect region{0, 0, width, height};
    if (radius > 0) {
      const double sigma = std::max(0.5, radius / 2.0);
      blurPass(scratch_[0], scratch_[1], region, 1, 0, radius, sigma);
      blurPass(scratch_[1], scratch_[0], region, 0, 1, radius, sigma);
    }

    target_ = outer;
    glBindFramebuffer(GL_FRAMEBUFFER, outer.framebuffer);
    glViewport(0, 0, outer.width, outer.height);
    setProjection(outer, 0, 0);
    if (stencilled) glEnable(GL_STENCIL_TEST);
    const Texture result = scratch_[0].sub(region);
    setState(result.gpu().get(), blend);
    const Matrix place{
        1, 0, 0, 1, left + shadow.offset_x * view_scale_, top + shadow.offset_y * view_scale_};
    emitImage(result, place, Colour{});
    flush();
  }

  void bindScratch(const Target& scratch, double origin_x, double origin_y) {
    target_ = scratch;
    glBindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
    glViewport(0, 0, scratch.width, scratch.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    setProjection(scratch, origin_x, origin_y);
  }

  void blurPass(const Texture& from, const Texture& into, const Rect& region, float step_x,
                float step_y, double radius, double sigma) {
    const GpuTexture& source = *from.gpu();
    bindScratch({into.gpu()->framebuffer, into.gpu()->width, into.gpu()->height, false}, 0, 0);
    setState(from.gpu().get(), BlendMode::kNormal);
    emitImage(from.sub(region), Matrix{}, Colour{});
    glUseProgram(blur_program_);
    glUniform2f(blur_step_at_, step_x / static_cast<float>(source.width),
                step_y / static_cast<float>(source.height));
    glUniform1f(blur_radius_at_, static_cast<float>(radius));
    glUniform1f(blur_sigma_at_, static_cast<float>(sigma));
    flushWith(blur_program_, blur_projection_at_);
  }

  // Grows the two scratch targets, doubling, until they hold width × height pixels.
  bool ensureScratch(double width, double height) {
    for (Texture& scratch : scratch_) {
      if (scratch && scratch.width() >= width && scratch.height() >= height) continue;
      int grown_width = scratch ? scratch.gpu()->width : kFirstScratchPx;
      int grown_height = scratch ? scratch.gpu()->height : kFirstScratchPx;
      while (grown_width < width) grown_width *= 2;
      while (grown_height < height) grown_height *= 2;
      scratch = Texture::renderTarget(grown_width, grown_height).value_or(Texture{});
      if (!scratch) return false;
    }
    return true;
  }

  void setState(const GpuTexture* texture, BlendMode blend) {
    if (blend == BlendMode::kAuto) blend = BlendMode::kNormal;
    if (texture != texture_ || blend != blend_) {
      flush();
      texture_ = texture;
      blend_ = blend;
    }
  }

  Vertex* reserveQuad() {
    if ((stream_quads_ + 1) * 4 > stream_.size()) growStream(stream_quads_ * 2 + 4);
    return &stream_[4 * stream_quads_++];
  }

  void emitImage(const Texture& texture, const Matrix& m, const Colour& colour) {
    Vertex* quad = reserveQuad();
    const double w = texture.width();
    const double h = texture.height();
    auto corner = [&](Vertex& vertex, double x, double y, float u, float v) {
      vertex = {static_cast<float>(m.a * x + m.c * y + m.tx),
                static_cast<float>(m.b * x + m.d * y + m.ty),
                u,
                v,
                colour.r,
                colour.g,
                colour.b,
                colour.a};
    };
    corner(quad[0], 0, 0, texture.u0(), texture.v0());
    corner(quad[1], w, 0, texture.u1(), texture.v0());
    corner(quad[2], w, h, texture.u1(), texture.v1());
    corner(quad[3], 0, h, texture.u0(), texture.v1());
  }

  void emitQuadRect(const Rect& rect, const Matrix& m, const Colour& colour) {
    Vertex* quad = reserveQuad();
    auto corner = [&](Vertex& vertex, double x, double y) {
      vertex = {static_cast<float>(m.a * x + m.c * y + m.tx),
                static_cast<float>(m.b * x + m.d * y + m.ty),
                0.5F,
                0.5F,
                colour.r,
                colour.g,
                colour.b,
                colour.a};
    };
    corner(quad[0], rect.x, rect.y);
    corner(quad[1], rect.right(), rect.y);
    corner(quad[2], rect.right(), rect.bottom());
    corner(quad[3], rect.x, rect.bottom());
  }

  void emitRect(const Rect& rect, const Colour& colour) {
    setState(white_.gpu().get(), BlendMode::kNormal);
    emitQuadRect(rect, Matrix{}, colour);
  }

  // A triangle goes out as a quad whose last corner repeats its third.
  void emitTriangles(std::span<const Vertex> triangles, const Matrix& m, const Colour& colour) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      Vertex* quad = reserveQuad();
      for (std::size_t k = 0; k < 3; ++k) quad[k] = transformed(triangles[i + k], m, colour);
      quad[3] = quad[2];
    }
  }

  void emitBatch(const MeshBatch& batch, const Matrix& m, const Colour& colour, BlendMode blend) {
    const std::span<const Vertex> vertices = batch.vertices();
    for (const BatchRun& run : batch.runs()) {
      setState(run.texture.get(), run.blend == BlendMode::kAuto ? blend : run.blend);
      for (std::size_t q = run.first_quad; q < run.first_quad + run.quad_count; ++q) {
        Vertex* quad = reserveQuad();
        for (std::size_t k = 0; k < 4; ++k) quad[k] = transformed(vertices[q * 4 + k], m, colour);
      }
    }
  }

  static Vertex transformed(const Vertex& vertex, const Matrix& m, const Colour& colour) {
    const double x = vertex.x;
    const double y = vertex.y;
    return {static_cast<float>(m.a * x + m.c * y + m.tx),
            static_cast<float>(m.b * x + m.d * y + m.ty),
            vertex.u,
            vertex.v,
            vertex.r * colour.r,
            vertex.g * colour.g,
            vertex.b * colour.b,
            vertex.a * colour.a};
  }

  void growStream(std::size_t quads) {
    stream_.resize(std::max(quads, kFirstStreamQuads) * 4);
    const std::size_t capacity = stream_.size() / 4;
    std::vector<GLuint> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
      const auto base = static_cast<GLuint>(q * 4);
      const std::array<GLuint, 6> two_triangles{base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(two_triangles.begin(), two_triangles.end(),
                indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
  }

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
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_quads_ * 4 * sizeof(Vertex)),
                 stream_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stream_quads_ * 6), GL_UNSIGNED_INT, nullptr);
    ++current_.draw_calls;
    current_.quads += static_cast<int>(stream_quads_);
    stream_quads_ = 0;
  }

  const platform::Clock& clock_;
  GLuint draw_program_ = 0;
  GLuint blur_program_ = 0;
  GLint projection_at_ = -1;
  GLint mode_at_ = -1;
  GLint blur_projection_at_ = -1;
  GLint blur_step_at_ = -1;
  GLint blur_radius_at_ = -1;
  GLint blur_sigma_at_ = -1;
  GLuint vertex_array_ = 0;
  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;

  std::vector<Vertex> stream_;  // Sized to the most quads one draw call ever held, times four.
  std::size_t stream_quads_ = 0;
  const GpuTexture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::kNormal;
  int mode_ = kModeColour;
  int mask_depth_ = 0;
  Target target_;
  std::array<float, 4> projection_{};
  double view_scale_ = 1;  // Target pixels per stage pixel in this pass.

  Texture white_;
  Texture readback_;
  std::array<Texture, 2> scratch_;
  FrameStats current_;
  double last_frame_at_ = 0;
};

Renderer::Renderer(const platform::Clock& clock) : gl_(std::make_unique<Gl>(clock)) {}

Renderer::~Renderer() = default;

void Renderer::drawFrame(const Node& stage, const Node* overlay, int width_px, int height_px,
                         double scale) {
  gl_->show_stats = show_stats;
  gl_->background = background;
  gl_->drawFrame(stage, overlay, width_px, height_px, scale);
}

bool Renderer::drawToBitmap(const Node& stage, paint::Bitmap& into, double scale,
                            const Node* overlay) {
  gl_->show_stats = show_stats;
  return gl_->drawToBitmap(stage, into, scale, overlay);
}

bool Renderer::drawToTexture(const Node& subtree, const Texture& target, bool clear_first) {
  return gl_->drawToTexture(subtree, target, clear_first);
}

bool Renderer::clearTexture(const Texture& target) { return gl_->clearTexture(target); }

const FrameStats& Renderer::stats() const { return gl_->last; }

}  // namespace display
