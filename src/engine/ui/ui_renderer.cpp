/*
 * Draws the interface mesh with OpenGL, over whatever the window already holds. draw() settles the
 * screen size and density, has UiSystem build the mesh and passes it to draw_mesh(), which uploads
 * the geometry and issues one call per batch that has indices. GL objects are made on the first
 * mesh that has something to draw, so constructing a renderer needs no context, but drawing does.
 * Textures are uploaded on demand, kept by id and dropped after long disuse, measured in calls to
 * draw_mesh().
 */
#include "engine/ui/ui_renderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Maps interface pixels to clip space: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and
// 1. Y points up in both, so nothing is flipped.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_glyph;
layout(location = 4) in vec4 a_clip;
uniform vec2 u_screen;
out vec2 v_position;
out vec2 v_uv;
out vec4 v_color;
out float v_glyph;
out vec4 v_clip;
void main() {
  v_position = a_position;
  v_uv = a_uv;
  v_color = a_color;
  v_glyph = a_glyph;
  v_clip = a_clip;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour (glyph pages coverage); blending is premultiplied.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_position;
in vec2 v_uv;
in vec4 v_color;
in float v_glyph;
in vec4 v_clip;
uniform sampler2D u_color_texture;
uniform sampler2D u_glyph_texture;
out vec4 o_color;
void main() {
  if (v_position.x < v_clip.x || v_position.y < v_clip.y || v_position.x > v_clip.z || v_position.y > v_clip.w)
    discard;
  vec4 c = vec4(v_color.rgb * v_color.a, v_color.a);
  if (v_glyph > 0.5)
    o_color = c * texture(u_glyph_texture, v_uv).r;
  else
    o_color = texture(u_color_texture, v_uv) * c;
}
)";

// Returns the shader's name even when compiling failed; linking then fails too, and ensure()
// handles that one case.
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

struct GlTexture {
  GLuint name = 0;
  // The UiTexture version last uploaded; a different one there means the pixels must be sent
  // again.
  uint32_t version = 0;
  int64_t last_used = 0;
};

}  // namespace

// Owns the GL objects. A name of 0 means not created yet, which both the lazy setup and the
// destructor rely on.
struct UiRenderer::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0, white = 0;
  GLint u_screen = -1;
  std::unordered_map<uint64_t, GlTexture> textures;
  int64_t frame = 0;
  int draw_calls = 0;
  bool failed = false;

  bool ensure() {
    // Setup is tried once. After a failure the flag stays set, so later frames neither compile
    // again nor repeat the log message.
    if (program || failed) return !failed;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion here and goes away with the
    // program.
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
    // These units must match the ones draw_mesh() makes active: 0 for colour, 1 for glyph pages.
    glUniform1i(glGetUniformLocation(program, "u_color_texture"), 0);
    glUniform1i(glGetUniformLocation(program, "u_glyph_texture"), 1);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array remembers its index buffer, so draw_mesh() gets this one back by binding
    // the array. The GL_ARRAY_BUFFER binding is not remembered and has to be made again before
    // each upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, glyph)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, clip)));
    glBindVertexArray(0);

    // Stands in where a batch has no texture in a slot: multiplying by white leaves the vertex
    // colour unchanged.
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
  }

  // Returns the GL texture for t, uploading it if it is new or its version moved. An upload binds
  // it on the active unit, so the caller selects the unit first.
  GLuint texture(const UiTexture* t) {
    if (!t) return white;
    // Looked up by id and not by address, so a new texture allocated where an old one stood is not
    // mistaken for it. A first lookup adds an entry with name 0.
    GlTexture& g = textures[t->id()];
    g.last_used = frame;
    if (g.name && g.version == t->version()) return g.name;
    if (!g.name) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    // Rows are tightly packed. With the default alignment of 4, a glyph page 5 pixels wide would
    // be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgba = t->format() == TextureFormat::Rgba8;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t->width(), t->height(), 0, rgba ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, t->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t->version();
    return g.name;
  }

  // Textures nobody drew for a while (sprites replaced or dropped) give their memory back;
  // one drawn again later is simply uploaded again.
  void purge() {
    for (auto it = textures.begin(); it != textures.end();) {
      // Purging is tried on every 300th frame number, so a texture last drawn in frame 10 survives
      // frame 600 (590 frames idle) and goes at 900.
      if (frame - it->second.last_used > 600) {
        glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The context that created these names must be current here, unless nothing was ever drawn.
  ~Impl() {
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    if (white) glDeleteTextures(1, &white);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

int UiRenderer::last_draw_calls() const { return impl_->draw_calls; }

void UiRenderer::draw(Scene& scene, int w, int h) {
  UiSystem& ui = scene.system<UiSystem>();
  if (!ui.screen_size_set() && w > 0 && h > 0) ui.set_screen_size({static_cast<float>(w), static_cast<float>(h)});
  // Framebuffer pixels per interface pixel: a 1600 wide framebuffer over an 800 wide screen gives
  // 2.
  ui.set_density(static_cast<float>(w) / ui.screen_size().x);
  ui.build_mesh(mesh_);
  draw_mesh(mesh_, ui.screen_size(), w, h);
}

// Vertices are in units of screen, while w and h are the framebuffer's size; the mesh is stretched
// from one to the other.
void UiRenderer::draw_mesh(const UiMesh& mesh, Vec2 screen, int w, int h) {
  // Both happen before the early return, so a frame with nothing to draw reports 0 calls and still
  // ages the textures.
  impl_->draw_calls = 0;
  ++impl_->frame;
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
  // The shader has already multiplied colour by alpha. Red at half alpha arrives as (0.5, 0, 0,
  // 0.5) and is added to half of what lies behind it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(impl_->program);
  glUniform2f(impl_->u_screen, screen.x, screen.y);
  glBindVertexArray(impl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vbo);
  // The whole mesh is sent anew for each draw; the index data below goes to the buffer the vertex
  // array just brought back.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STREAM_DRAW);
  for (const UiBatch& b : mesh.batches()) {
    if (b.index_count == 0) continue;
    // The unit is selected before texture() runs, so an upload inside it cannot disturb the other
    // unit's binding.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, impl_->texture(b.color_texture));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, impl_->texture(b.glyph_texture));
    // The last argument is an offset in bytes into the index buffer: a batch starting at index 6
    // begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.first_index) * sizeof(uint32_t)));
    ++impl_->draw_calls;
  }
  // Runs after the batches, when the textures drawn this frame carry its number and cannot be
  // dropped.
  if (impl_->frame % 300 == 0) impl_->purge();

  glBindVertexArray(static_cast<GLuint>(vao));
  glUseProgram(static_cast<GLuint>(program));
  glActiveTexture(static_cast<GLenum>(active));
  glBlendFuncSeparate(static_cast<GLenum>(src_rgb), static_cast<GLenum>(dst_rgb), static_cast<GLenum>(src_a),
                      static_cast<GLenum>(dst_a));
  // Blending was forced on and the other three switches off, so each needs undoing in one
  // direction only.
  if (!blend) glDisable(GL_BLEND);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace eng
