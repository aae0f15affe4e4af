#pragma once
// Internal to the renderer: GPU copies of meshes and textures, made when first drawn and
// dropped once nothing holds the CPU original any more.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/mesh/mesh_data.h"
#include "engine/render/texture.h"

namespace eng::gl {

// Interleaved mesh vertex: position, packed normal, RGBA8 colour, uv.
struct MeshVertex {
  float x, y, z;
  uint32_t normal;
  uint32_t color;
  float u, v;
};

// Per-instance data of instanced meshes.
struct InstanceData {
  float x, y, z, scale;
  float yaw_cos, yaw_sin;
  uint32_t color;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint instanced_vao = 0;  // the same mesh with the instance stream attached
  GLsizei index_count = 0;
};

class MeshCache {
 public:
  ~MeshCache();
  const GpuMesh* get(const std::shared_ptr<const MeshData>& mesh);
  // The mesh's vertex array with per-instance attributes read from instance_buffer.
  GLuint instanced_vao(const std::shared_ptr<const MeshData>& mesh, GLuint instance_buffer);
  void collect();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const MeshData> source;
    GpuMesh gpu;
  };
  static void release(GpuMesh& g);
  std::unordered_map<const MeshData*, Entry> entries_;
};

class TextureCache {
 public:
  ~TextureCache();
  // The GL texture for a texture (uploaded again when its version changed); 0 for null.
  GLuint get(const std::shared_ptr<Texture>& texture);
  void collect();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    uint32_t version = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
};

// Sets up the vertex attributes of a MeshVertex buffer bound to GL_ARRAY_BUFFER.
void mesh_vertex_layout();

}  // namespace eng::gl
