/*
 * Gives the passes of one frame their shared tools: a culling test for world boxes, and a context
 * that owns the shader programs, the fixed geometry and the GL buffers. init() has to succeed
 * first, since it compiles programs, reserves the frame uniform buffer and builds the sea and sky
 * grids in camera-centred units that their shaders place. After that, lit() and ensure_quads() add
 * program variants and quad indices on demand. Creation, use and destruction all need the GL
 * context to be current.
 */
#include "engine/render/gl/context.h"

#include <cmath>

#include "engine/render/gl/shader_sources.h"

namespace eng::gl {

// A layer outside 0 to 31 is rejected before the shift, which is undefined for such a count. The
// plane test comes last because it may loop over six planes.
bool View::visible(const Bounds& box, int layer) const {
  if (layer < 0 || layer > 31 || !(camera->culling_mask() & (1u << layer))) return false;
  float limit = camera->cull_distance(layer);
  Vec3 c = box.center();
  float radius = box.extents().magnitude();
  // Spherical culling measures straight-line distance; otherwise depth along the view direction
  // counts, so objects do not pop in or out as the camera turns. Subtracting the radius keeps a
  // box until all of it is past the limit: with limit 100, depth 104 and radius 5 give 99, which
  // stays.
  float d = camera->layer_cull_spherical() ? Vec3::distance(position, c) : Vec3::dot(c - position, forward);
  if (d - radius > limit) return false;
  return frustum.intersects(box);
}

// Ids still at zero after a failed init() are skipped. The programs and both caches are members,
// so their destructors run after this body and need the GL context as well.
Context::~Context() {
  for (auto& [id, t] : terrains) {
    if (t.vao) glDeleteVertexArrays(1, &t.vao);
    if (t.vbo) glDeleteBuffers(1, &t.vbo);
    if (t.ibo) glDeleteBuffers(1, &t.ibo);
  }
  GLuint buffers[] = {frame_ubo, instance_vbo, effect_vbo, quad_ibo, sea_vbo, sea_ibo, sky_vbo, sky_ibo};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
  GLuint arrays[] = {effect_vao, sea_vao, empty_vao, sky_vao};
  for (GLuint a : arrays)
    if (a) glDeleteVertexArrays(1, &a);
}

// Builds a variant on first request and keeps it under its flag bits. A failed build keeps its
// slot too, so later calls judge it by its id and do not compile again on each draw.
Program* Context::lit(int flags) {
  auto& slot = lit_[flags];
  if (slot) return slot->id() ? slot.get() : nullptr;
  slot = std::make_unique<Program>();
  std::string defines;
  if (flags & kTextured) defines += "#define TEXTURED\n";
  if (flags & kInstanced) defines += "#define INSTANCED\n";
  if (flags & kUnlit) defines += "#define UNLIT\n";
  if (!slot->build("lit", defines, lit_vertex(), lit_fragment(), &error_)) return nullptr;
  return slot.get();
}

bool Context::init(std::string* error) {
  if (!terrain.build("terrain", "", terrain_vertex(), terrain_fragment(), error)) return false;
  if (!terrain_shore.build("terrain shore", "#define SHORE\n", terrain_vertex(), terrain_fragment(), error)) return false;
  if (!sea.build("sea", "", sea_vertex(), sea_fragment(), error)) return false;
  if (!sky.build("sky", "", sky_vertex(), sky_fragment(), error)) return false;
  if (!sky_cube.build("sky cube", "", sky_cube_vertex(), sky_cube_fragment(), error)) return false;
  if (!sun.build("sun", "", sun_vertex(), sun_fragment(), error)) return false;
  // Builds these variants (flags 0, 5 and 2) now, so that a compile error fails init() and not a
  // later draw. Other combinations wait for their first lit() call.
  for (int f : {0, int(kTextured | kUnlit), int(kInstanced)}) {
    if (!lit(f)) {
      if (error) *error = error_;
      return false;
    }
  }

  glGenBuffers(1, &frame_ubo);
  glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo);
  // Only reserves storage: one mat4 and fifteen vec4, 64 + 15 * 16 = 304 bytes. The size has to
  // match the std140 block in the shaders.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frame_ubo);

  glGenBuffers(1, &instance_vbo);

  glGenVertexArrays(1, &effect_vao);
  glGenBuffers(1, &effect_vbo);
  glGenBuffers(1, &quad_ibo);
  glBindVertexArray(effect_vao);
  glBindBuffer(GL_ARRAY_BUFFER, effect_vbo);
  // Written as a number because the vertex struct is private to EffectBuilder: 12 bytes of
  // position, 4 of colour and 8 of uv. Stride and offsets have to change together with that
  // struct.
  const GLsizei stride = 24;  // EffectBuilder::Vertex
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  // Attribute 1 has no array here, so shaders would read this constant up normal. Such a value
  // belongs to the context, not to the vertex array.
  glVertexAttrib4f(1, 0, 1, 0, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ibo);
  glBindVertexArray(0);
  ensure_quads(4096);

  // The sea: rings around the camera, dense near it and sparse far off, in units of its reach.
  {
    const int rings = 40, segments = 48;
    std::vector<float> v{0, 0, 0};
    std::vector<uint32_t> idx;
    const float r0 = 0.0004f;
    for (int k = 0; k < rings; ++k) {
      // Radii grow geometrically from 0.0004 to exactly 1, each ring about 22% wider than the
      // last, so triangles stay similar in shape at every distance.
      float r = r0 * std::pow(1.0f / r0, static_cast<float>(k) / static_cast<float>(rings - 1));
      for (int j = 0; j < segments; ++j) {
        float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        v.insert(v.end(), {r * std::cos(a), 0.0f, r * std::sin(a)});
      }
    }
    // Vertex 0 is the centre, hence the 1. The modulo closes the ring: id(0, 48) is 1 again, and
    // id(1, 0) is 49.
    auto id = [&](int k, int j) { return static_cast<uint32_t>(1 + k * segments + (j % segments)); };
    for (int j = 0; j < segments; ++j) idx.insert(idx.end(), {0u, id(0, j + 1), id(0, j)});
    for (int k = 0; k + 1 < rings; ++k)
      for (int j = 0; j < segments; ++j) {
        uint32_t a = id(k, j), b = id(k + 1, j), c = id(k + 1, j + 1), d = id(k, j + 1);
        // Both triangles wind counter-clockwise seen from above, like the centre fan.
        idx.insert(idx.end(), {a, c, b, a, d, c});
      }
    glGenVertexArrays(1, &sea_vao);
    glBindVertexArray(sea_vao);
    glGenBuffers(1, &sea_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, sea_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glGenBuffers(1, &sea_ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sea_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    sea_index_count = static_cast<GLsizei>(idx.size());
    glBindVertexArray(0);
  }
  // The sky dome: rings of directions, close together near the horizon where the colours change.
  {
    // Elevation 0 needs its own ring, because the sky shader switches from ground to sky gradient
    // there.
    const float elevations[] = {-90, -30, -12, -5, -2, 0, 1, 2.5f, 4.5f, 7, 10, 15, 22, 32, 45, 62, 90};
    const int segments = 48;
    std::vector<float> v;
    std::vector<uint32_t> idx;
    const int rings = static_cast<int>(sizeof elevations / sizeof elevations[0]);
    for (int k = 0; k < rings; ++k) {
      float e = elevations[k] * kDeg2Rad;
      for (int j = 0; j < segments; ++j) {
        float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        v.insert(v.end(), {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
      }
    }
    for (int k = 0; k + 1 < rings; ++k)
      for (int j = 0; j < segments; ++j) {
        auto a = static_cast<uint32_t>(k * segments + j), b = static_cast<uint32_t>(k * segments + (j + 1) % segments);
        // Wound counter-clockwise as seen from inside the dome, where the camera is.
        idx.insert(idx.end(), {a, b, a + segments, b, b + segments, a + segments});
      }
    glGenVertexArrays(1, &sky_vao);
    glBindVertexArray(sky_vao);
    glGenBuffers(1, &sky_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, sky_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glGenBuffers(1, &sky_ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    sky_index_count = static_cast<GLsizei>(idx.size());
    glBindVertexArray(0);
  }
  // A core profile draw needs a bound vertex array even when the shader takes its corners from
  // gl_VertexID, as the sun and cube sky shaders do.
  glGenVertexArrays(1, &empty_vao);
  return true;
}

// At least doubles the capacity, so slowly rising demand rarely rebuilds: from 4096, a request for
// 5000 gives 8192 and one for 10000 gives 10000. Quad 1 gets indices 4, 5, 6, 4, 6, 7.
void Context::ensure_quads(size_t quads) {
  if (quads <= quad_capacity) return;
  size_t n = std::max<size_t>(quad_capacity * 2, quads);
  std::vector<uint32_t> idx(n * 6);
  for (size_t q = 0; q < n; ++q) {
    auto b = static_cast<uint32_t>(q * 4);
    uint32_t* p = &idx[q * 6];
    p[0] = b; p[1] = b + 1; p[2] = b + 2; p[3] = b; p[4] = b + 2; p[5] = b + 3;
  }
  // The index buffer binding is stored in the vertex array, so the effect array must be bound
  // first or another mesh would get these indices.
  state.bind_vertex_array(effect_vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  quad_capacity = n;
}

void Context::bind_texture(int unit, const std::shared_ptr<Texture>& t) {
  const std::shared_ptr<Texture>& use = t ? t : builtin_texture("white");
  // Comes before the bind because an upload inside get() changes the active texture unit.
  GLuint id = textures.get(use);
  state.bind_texture(unit, use->type() == TextureType::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, id);
}

// Program p must be in use, since glUniform writes to the current program.
void set_material_uniforms(Context& ctx, Program& p, const Material& m, Color extra) {
  Color c = m.get_color("_Color") * m.get_color("_TintColor") * extra;
  glUniform4f(p.uniform("u_color"), c.r, c.g, c.b, c.a);
  Vec2 o = m.main_texture_offset(), s = m.get_texture_scale("_MainTex");
  glUniform4f(p.uniform("u_uv"), o.x, o.y, s.x, s.y);
  // Additive light fades to nothing in fog instead of taking the fog's colour.
  glUniform4f(p.uniform("u_material"), m.get_float("_Glossiness"), m.blend() == BlendMode::Additive ? 0.0f : 1.0f,
              m.vertex_colors() ? 1.0f : 0.0f, 0);
}

}  // namespace eng::gl
