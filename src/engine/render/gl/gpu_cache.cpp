/*
 * Uploads meshes and textures to GL on first request and returns the stored ids afterwards. Both
 * caches key entries by the object's address and hold only a weak pointer, so they never keep the
 * CPU data alive and can tell a new object at an old address from the one they uploaded. collect()
 * frees the ids whose source has died; entries have no destructor of their own, so ids must be
 * deleted before an entry is erased. All calls that reach GL need a current context.
 */
#include "engine/render/gl/gpu_cache.h"

#include <cstddef>
#include <vector>

#include "engine/render/packing.h"

namespace eng::gl {

// Each pointer call records the buffer bound at that moment into the bound vertex array, so both
// must be bound beforehand. Locations 0 to 3 match the inputs of the lit vertex shader.
void mesh_vertex_layout() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, x)));
  glEnableVertexAttribArray(1);
  // This packed format requires a size of 4; the shader's vec3 input ignores the last component.
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
}

MeshCache::~MeshCache() {
  for (auto& [key, e] : entries_) release(e.gpu);
}

// Resetting the struct makes a second release harmless, since all ids are zero by then.
void MeshCache::release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.instanced_vao) glDeleteVertexArrays(1, &g.instanced_vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g = GpuMesh{};
}

// Returns null for a null mesh or one without indices, and caches nothing for it. A hit checks
// only identity, so edits to an already uploaded mesh are not noticed. The pointer stays valid
// while other entries come and go, until this entry is erased.
const GpuMesh* MeshCache::get(const std::shared_ptr<const MeshData>& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    if (it->second.source.lock() == mesh) return &it->second.gpu;
    release(it->second.gpu);  // the address was reused by a new mesh
    entries_.erase(it);
  }
  std::vector<MeshVertex> v(mesh->positions.size());
  // Attribute arrays may be shorter than the positions; missing entries become an up normal, white
  // and a zero uv.
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec3& p = mesh->positions[i];
    Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3::up();
    Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
    Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2{};
    v[i] = {p.x, p.y, p.z, pack_normal(n), pack_color(c), uv.x, uv.y};
  }
  Entry e;
  e.source = mesh;
  GpuMesh& g = e.gpu;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
  mesh_vertex_layout();
  glGenBuffers(1, &g.ibo);
  // Bound while the vertex array is, because that array stores the index buffer binding.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  g.index_count = static_cast<GLsizei>(mesh->indices.size());
  glBindVertexArray(0);
  auto [pos, ok] = entries_.emplace(mesh.get(), std::move(e));
  return &pos->second.gpu;
}

// get() runs first to upload or refresh the entry, so the find below cannot miss. The instance
// buffer is recorded only when the array is created; later calls return that array whatever buffer
// they pass, so callers must keep using the same one.
GLuint MeshCache::instanced_vao(const std::shared_ptr<const MeshData>& mesh, GLuint instance_buffer) {
  if (!get(mesh)) return 0;
  GpuMesh& g = entries_.find(mesh.get())->second.gpu;
  if (g.instanced_vao) return g.instanced_vao;
  glGenVertexArrays(1, &g.instanced_vao);
  glBindVertexArray(g.instanced_vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  mesh_vertex_layout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // Replaces only the current array buffer. The mesh attributes set above keep reading from the
  // mesh's own vertex buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, x)));
  // A divisor of 1 advances the attribute once per instance instead of once per vertex.
  glVertexAttribDivisor(4, 1);
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, yaw_cos)));
  glVertexAttribDivisor(5, 1);
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(InstanceData, color)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
  return g.instanced_vao;
}

void MeshCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      release(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.id) glDeleteTextures(1, &e.id);
}

// An unchanged texture returns at once. A new version of the same texture is uploaded again under
// its old id, so the id stays the same for holders.
GLuint TextureCache::get(const std::shared_ptr<Texture>& t) {
  if (!t) return 0;
  Entry& e = entries_[t.get()];
  if (e.id && e.source.lock() == t && e.version == t->version()) return e.id;
  // Another texture now lives at this address. It needs a fresh id, because a GL texture name
  // stays tied to the target it was first bound to, 2D or cube.
  if (e.id && e.source.lock() != t) {
    glDeleteTextures(1, &e.id);
    e.id = 0;
  }
  e.source = t;
  e.version = t->version();
  const GLenum target = t->type() == TextureType::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  if (!e.id) glGenTextures(1, &e.id);
  glActiveTexture(GL_TEXTURE0 + 5);  // a unit the passes never use, so their bindings stay put
  glBindTexture(target, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int f = 0; f < t->face_count(); ++f) {
    // The six cube face enums are consecutive, so faces must come in the order +X, -X, +Y, -Y, +Z,
    // -Z.
    GLenum face = target == GL_TEXTURE_CUBE_MAP ? static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f) : GL_TEXTURE_2D;
    glTexImage2D(face, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels(f).data());
  }
  const bool mips = t->mipmaps();
  if (mips) glGenerateMipmap(target);
  // Without mipmaps a plain filter is required: GL's default expects a full mip chain and would
  // treat the texture as incomplete.
  GLint min = t->filter() == TextureFilter::Nearest ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                                                    : (mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  GLint mag = t->filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
  // Repeat applies to 2D textures only; cube maps are clamped to limit seams at face edges.
  GLint wrap = t->wrap() == TextureWrap::Repeat && target == GL_TEXTURE_2D ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
  if (target == GL_TEXTURE_CUBE_MAP) glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glBindTexture(target, 0);
  return e.id;
}

void TextureCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::gl
