/*
 * Draws the interface's triangles with OpenGL, blended over what is already on screen. draw() has
 * the scene's UiSystem build the mesh and hands it to draw_mesh(), which streams vertices and
 * indices into two buffers and splits each batch into runs that share a texture and a clip. GL
 * objects are made at the first mesh that has something to draw, so constructing the renderer
 * calls no GL. Textures are cached by UiTexture id and uploaded again when their version differs;
 * a counter advanced by draw_mesh() tells how long each has gone undrawn.
 */
#include "engine/ui/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Maps window pixels to clip space: on a screen 1280 wide, x = 320 becomes 320 / 1280 * 2 - 1 =
// -0.5. Both spaces have y up, so nothing is flipped. Vertex colours arrive with straight alpha
// and are multiplied here, because the blending expects premultiplied colour.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; glyph pages hold coverage in red, read as (r, r, r, r) by
// a swizzle, so one texture read serves both and blending is premultiplied. Clipping is by
// scissor: a software rasteriser pays for every fragment a shader drops or branches over.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// A shader that fails to compile is logged and still returned; the link in ensure() then fails,
// and that is what turns drawing off.
GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    log_error("interface shader did not compile: {}", log);
  }
  return s;
}

// The GL copy of one UiTexture. Name 0 means none was generated yet, version is the one last
// uploaded, and last_used is the value of Impl::frame at the last draw.
struct GlTexture {
  GLuint name = 0;
  uint32_t version = 0;
  int64_t last_used = 0;
};

}  // namespace

struct UiRenderer::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0, white = 0;
  GLuint nearest = 0;  // sampler for glyph pages drawn at their own size
  GLint u_screen = -1;
  // Keyed by id rather than address: ids are unique for the process, so a new texture placed where
  // a freed one lay cannot pick up its pixels.
  std::unordered_map<uint64_t, GlTexture> textures;
  // Counts draw_mesh() calls, including those that return early.
  int64_t frame = 0;
  int draw_calls = 0;
  // Set when linking fails and not cleared again, so the shaders are not rebuilt and the error not
  // logged on each frame.
  bool failed = false;

  // Builds the GL objects on the first call and afterwards only reports whether that worked. A
  // failed link leaves program nonzero, which is why the early return answers with failed.
  bool ensure() {
    if (program || failed) return !failed;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      log_error("interface shader did not link; the interface will not draw");
      failed = true;
      return false;
    }
    u_screen = glGetUniformLocation(program, "u_screen");
    glUseProgram(program);
    // Unit 0 is the one draw_mesh() makes active before binding textures.
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array remembers this index buffer binding, so draw_mesh() gets it back by binding
    // vao. The GL_ARRAY_BUFFER binding is not remembered and has to be made again there.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1. The glyph and clip members have no attribute:
    // draw_mesh() reads them on the CPU to form its runs.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // A bound sampler overrides the texture's own filters, so a glyph page can be read with either
    // filter without changing its parameters.
    glGenSamplers(1, &nearest);
    glSamplerParameteri(nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Used for batches without a texture: multiplying by white leaves the vertex colour as it is.
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
  }

  // Returns the GL name for a texture, uploading the whole image if it is new or its version
  // moved. The result is bound only when an upload happened, so callers bind it themselves.
  GLuint texture(const UiTexture* t) {
    if (!t) return white;
    GlTexture& g = textures[t->id()];
    g.last_used = frame;
    if (g.name && g.version == t->version()) return g.name;
    if (!g.name) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    // Glyph pages have one byte per pixel and no row padding. With GL's default alignment of 4, a
    // page 5 pixels wide would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgba = t->format() == TextureFormat::Rgba8;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t->width(), t->height(), 0, rgba ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, t->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!rgba) {
      const GLint coverage[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage);
    }
    g.version = t->version();
    return g.name;
  }

  // Textures nobody drew for a while (sprites replaced or dropped) give their memory back;
  // one drawn again later is simply uploaded again.
  void purge() {
    for (auto it = textures.begin(); it != textures.end();) {
      // Strictly more than 600: a texture last drawn at frame 300 survives a purge at frame 900
      // and goes at 1200.
      if (frame - it->second.last_used > 600) {
        glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Names are zero if ensure() never ran, and then no GL function is called.
  ~Impl() {
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    if (white) glDeleteTextures(1, &white);
    if (nearest) glDeleteSamplers(1, &nearest);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

int UiRenderer::last_draw_calls() const { return impl_->draw_calls; }

void UiRenderer::draw(Scene& scene, int w, int h) {
  UiSystem& ui = scene.system<UiSystem>();
  if (!ui.screen_size_set() && w > 0 && h > 0) ui.set_screen_size({static_cast<float>(w), static_cast<float>(h)});
  // Must precede build_mesh(), which passes the density on to the graphics. A drawable 2560 wide
  // over a 1280 screen gives 2.
  ui.set_density(static_cast<float>(w) / ui.screen_size().x);
  ui.build_mesh(mesh_);
  draw_mesh(mesh_, ui.screen_size(), w, h);
}

void UiRenderer::draw_mesh(const UiMesh& mesh, Vec2 screen, int w, int h) {
  impl_->draw_calls = 0;
  ++impl_->frame;
  // ensure() is tested last, so an empty interface creates no GL objects.
  if (mesh.indices().empty() || w <= 0 || h <= 0 || !impl_->ensure()) return;

  // Leave the state the 3D pass set up as it was.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND),
            scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint src_rgb, dst_rgb, src_a, dst_a, program, vao, active, viewport[4];
  glGetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_a);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_a);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_VIEWPORT, viewport);

  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(impl_->program);
  glUniform2f(impl_->u_screen, screen.x, screen.y);
  glBindVertexArray(impl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STREAM_DRAW);
  // Each batch is drawn in runs of triangles that read the same texture inside the same clip.
  const std::vector<UiVertex>& vertices = mesh.vertices();
  const std::vector<uint32_t>& indices = mesh.indices();
  const float sx = static_cast<float>(w) / screen.x, sy = static_cast<float>(h) / screen.y;
  // Glyphs are rasterised at the size they are drawn, one texel to a pixel: while the interface
  // is not scaled, the nearest texel is what a bilinear read gives, at a fraction of its cost.
  const bool one_to_one = std::fabs(sx - 1.0f) < 1e-4f && std::fabs(sy - 1.0f) < 1e-4f;
  // Draws indices first to end, taking texture and clip from the first vertex alone; same_run()
  // has checked the other triangles against it.
  auto draw_run = [&](const UiBatch& b, uint32_t first, uint32_t end) {
    const UiVertex& v = vertices[indices[first]];
    const bool glyph = v.glyph > 0.5f;
    glBindTexture(GL_TEXTURE_2D, impl_->texture(glyph ? b.glyph_texture : b.color_texture));
    glBindSampler(0, glyph && one_to_one ? impl_->nearest : 0);
    const Vec4& c = v.clip;
    // The mesh's default clip reaches far past every screen edge, so unmasked geometry needs no
    // scissor.
    const bool clipped = c.x > 0 || c.y > 0 || c.z < screen.x || c.w < screen.y;
    if (clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Edges are rounded, not sizes: at scale 2 a clip from x = 10.3 to 50 becomes 21 to 100, 79
      // wide. A clip wholly off screen would give a negative size, which glScissor rejects, hence
      // the zero floor.
      const auto x0 = static_cast<GLint>(std::lround(std::max(c.x, 0.0f) * sx));
      const auto y0 = static_cast<GLint>(std::lround(std::max(c.y, 0.0f) * sy));
      const auto x1 = static_cast<GLint>(std::lround(std::min(c.z, screen.x) * sx));
      const auto y1 = static_cast<GLint>(std::lround(std::min(c.w, screen.y) * sy));
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
    ++impl_->draw_calls;
  };
  // Compares only the first vertex of each triangle, so a triangle's three vertices must agree on
  // glyph and clip.
  auto same_run = [&](uint32_t a, uint32_t b) {
    const UiVertex &va = vertices[indices[a]], &vb = vertices[indices[b]];
    return (va.glyph > 0.5f) == (vb.glyph > 0.5f) && va.clip.x == vb.clip.x && va.clip.y == vb.clip.y &&
           va.clip.z == vb.clip.z && va.clip.w == vb.clip.w;
  };
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& b : mesh.batches()) {
    const uint32_t end = b.first_index + b.index_count;
    uint32_t run = b.first_index;
    // With 12 indices and text starting at index 6, the loop draws 0 to 6 and moves run to 6; the
    // call after the loop draws 6 to 12. An empty batch draws nothing.
    for (uint32_t t = b.first_index + 3; t < end; t += 3) {
      if (same_run(run, t)) continue;
      draw_run(b, run, t);
      run = t;
    }
    if (run < end) draw_run(b, run, end);
  }
  glDisable(GL_SCISSOR_TEST);
  // A sampler left on unit 0 would override the filters of whatever is drawn there next.
  glBindSampler(0, 0);
  if (impl_->frame % 300 == 0) impl_->purge();

  glBindVertexArray(static_cast<GLuint>(vao));
  glUseProgram(static_cast<GLuint>(program));
  glActiveTexture(static_cast<GLenum>(active));
  glBlendFuncSeparate(static_cast<GLenum>(src_rgb), static_cast<GLenum>(dst_rgb), static_cast<GLenum>(src_a),
                      static_cast<GLenum>(dst_a));
  if (!blend) glDisable(GL_BLEND);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace eng
