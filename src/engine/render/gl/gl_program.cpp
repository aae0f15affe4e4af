/*
 * Builds GL programs from GLSL text and drops GL calls that would set state already in force.
 * Program::build compiles two stages, links them, then stores the sampler units and the Frame
 * block binding in the program, where they persist. GlState compares each request with the last
 * value it recorded, so the state it tracks has to change through it, or reset() must follow
 * direct GL changes.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/render/gl/shader_sources.h"

namespace eng::gl {

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

namespace {

// Returns 0 on failure, with the shader already deleted and the driver's log in *error behind a
// stage prefix.
GLuint compile(GLenum type, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so log.data() reads as an empty string when the reported length is
    // 0.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool Program::build(const std::string& name, const std::string& defines, const char* vertex, const char* fragment,
                    std::string* error) {
  // GLSL requires #version ahead of other code, and the defines must precede the common and stage
  // text whose #ifdef lines test them.
  std::string head = std::string(shader_header()) + defines;
  GLuint vs = compile(GL_VERTEX_SHADER, head + "#define VERTEX_STAGE\n" + shader_common() + vertex, error);
  if (!vs) {
    if (error) *error = name + ": " + *error;
    return false;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, head + shader_common() + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    if (error) *error = name + ": " + *error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // The program keeps attached shaders alive; this only marks them for deletion along with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    if (error) *error = name + ": link: " + log.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  GLuint block = glGetUniformBlockIndex(id_, "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(id_, block, kFrameBlockBinding);
  glUseProgram(id_);
  // glUniform1i writes to the current program, hence glUseProgram above. A negative location means
  // this variant does not use the sampler.
  if (GLint l = uniform("u_main_tex"); l >= 0) glUniform1i(l, kUnitMain);
  if (GLint l = uniform("u_detail_tex"); l >= 0) glUniform1i(l, kUnitDetail);
  if (GLint l = uniform("u_fog_map"); l >= 0) glUniform1i(l, kUnitFogMap);
  if (GLint l = uniform("u_sky_cube"); l >= 0) glUniform1i(l, kUnitSkyCube);
  glUseProgram(0);
  return true;
}

GLint Program::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint l = glGetUniformLocation(id_, name);
  // A result of -1 is cached too, so an absent uniform is not queried again.
  uniforms_.emplace(name, l);
  return l;
}

// The defaults (-1, ~0u, target 0) match no real setting, so the next call of each setter reaches
// GL.
void GlState::reset() { *this = GlState{}; }

void GlState::use(const Program& p) {
  if (program_ == p.id()) return;
  program_ = p.id();
  glUseProgram(program_);
}

void GlState::bind_vertex_array(GLuint vao) {
  if (vao_ == vao) return;
  vao_ = vao;
  glBindVertexArray(vao);
}

void GlState::set_blend(BlendMode mode) {
  int m = static_cast<int>(mode);
  if (blend_ == m) return;
  blend_ = m;
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha mode has separate alpha factors so that coverage accumulates: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void GlState::set_depth_write(bool on) {
  if (depth_write_ == static_cast<int>(on)) return;
  depth_write_ = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::set_depth_test(bool on) {
  if (depth_test_ == static_cast<int>(on)) return;
  depth_test_ = on;
  if (on) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
}

void GlState::set_cull(bool on) {
  if (cull_ == static_cast<int>(on)) return;
  cull_ = on;
  if (on) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
}

void GlState::bind_texture(int unit, GLenum target, GLuint texture) {
  // The unit indexes arrays of eight, so it must lie in 0 to 7.
  auto u = static_cast<size_t>(unit);
  if (textures_[u] == texture && targets_[u] == target) return;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  if (targets_[u] && targets_[u] != target) glBindTexture(targets_[u], 0);  // one kind per unit
  textures_[u] = texture;
  targets_[u] = target;
  glBindTexture(target, texture);
}

}  // namespace eng::gl
