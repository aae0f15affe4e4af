#pragma once
// Internal to the renderer: shader programs and the small cache of GL state it changes.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/render/material.h"

namespace eng::gl {

// Texture units by purpose (distinct units, so samplers of different kinds never share one).
inline constexpr int kUnitMain = 0;
inline constexpr int kUnitDetail = 1;
inline constexpr int kUnitFogMap = 6;
inline constexpr int kUnitSkyCube = 7;
inline constexpr GLuint kFrameBlockBinding = 0;

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles vertex and fragment sources (the shared header and `defines` go first).
  bool build(const std::string& name, const std::string& defines, const char* vertex, const char* fragment,
             std::string* error);
  GLuint id() const { return id_; }
  // Location of a uniform (-1 when the compiler dropped it), looked up once.
  GLint uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

// Tracks the state the passes change so repeated settings cost nothing.
class GlState {
 public:
  void reset();
  void use(const Program& p);
  void bind_vertex_array(GLuint vao);
  void set_blend(BlendMode mode);
  void set_depth_write(bool on);
  void set_depth_test(bool on);
  void set_cull(bool on);
  void bind_texture(int unit, GLenum target, GLuint texture);

 private:
  GLuint program_ = ~0u, vao_ = ~0u;
  int blend_ = -1, depth_write_ = -1, depth_test_ = -1, cull_ = -1;
  GLuint textures_[8] = {};
  GLenum targets_[8] = {};
};

}  // namespace eng::gl
