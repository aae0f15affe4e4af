#pragma once
// Internal to the renderer: what the passes share while drawing one frame.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/terrain_mesh.h"

namespace eng {
class MeshRenderer;
class InstancedMeshRenderer;
class TerrainRenderer;
class SeaRenderer;
class ParticleEmitter;
class TrailRenderer;
class Billboard;
}  // namespace eng

namespace eng::gl {

// The per-frame uniform block, laid out as std140 (only vec4 and mat4 members).
struct FrameBlock {
  float view_proj[16];
  float camera_pos[4];
  float camera_right[4];
  float camera_up[4];
  float camera_forward[4];
  float sun_dir[4];
  float sun_color[4];
  float ambient[4];
  float fog_color[4];
  float fog[4];
  float global_color[4];
  float sky_zenith[4];
  float sky_horizon[4];
  float sky_ground[4];
  float sky_sun[4];
  float flags[4];
};

// One camera's view for the frame.
struct View {
  const Camera* camera = nullptr;
  Vec3 position, right, up, forward;
  Mat4 view_proj;
  Frustum frustum;
  float tan_half = 1, aspect = 1;
  double time = 0;
  // The layer mask, draw distance and view volume test for a world box.
  bool visible(const Bounds& box, int layer) const;
  float distance_to(Vec3 p) const { return Vec3::distance(position, p); }
};

// Lit program variants.
enum LitFlags : int { kTextured = 1, kInstanced = 2, kUnlit = 4 };

struct TerrainGpu {
  Ref<TerrainRenderer> owner;
  std::shared_ptr<const HeightField> field;
  uint32_t look_version = 0;
  GLuint vao = 0, vbo = 0;
  GLuint ibo = 0;  // rewritten each frame with the visible chunks' indices
  TerrainMesh mesh;  // chunk layout and index patterns (its vertex array is freed after upload)
};

class Context {
 public:
  Context() = default;
  ~Context();
  bool init(std::string* error);

  Program* lit(int flags);
  Program terrain, terrain_shore, sea, sky, sky_cube, sun;  // terrain_shore: with wet sand and foam
  GlState state;
  MeshCache meshes;
  TextureCache textures;
  GLuint frame_ubo = 0;
  GLuint instance_vbo = 0;
  GLuint effect_vbo = 0, effect_vao = 0, quad_ibo = 0;
  size_t quad_capacity = 0;  // quads the index buffer covers
  GLuint sea_vao = 0, sea_vbo = 0, sea_ibo = 0;
  GLsizei sea_index_count = 0;
  GLuint empty_vao = 0;
  GLuint sky_vao = 0, sky_vbo = 0, sky_ibo = 0;
  GLsizei sky_index_count = 0;
  std::map<uint64_t, TerrainGpu> terrains;  // by renderer instance id
  RenderStats stats;
  FrameBlock block{};

  // Binds a texture (or a white pixel for none) to a unit.
  void bind_texture(int unit, const std::shared_ptr<Texture>& t);
  void ensure_quads(size_t quads);

 private:
  std::map<int, std::unique_ptr<Program>> lit_;
  std::string error_;
};

// ---- passes ----
void draw_mesh(Context& ctx, const View& view, MeshRenderer& r, const Material& m);
void draw_instanced(Context& ctx, const View& view, InstancedMeshRenderer& r);
void draw_terrain(Context& ctx, const View& view, TerrainRenderer& r);
void draw_sea(Context& ctx, const View& view, SeaRenderer& r);
void draw_sky(Context& ctx, const View& view, const RenderSettings& settings);

// Camera-facing geometry is built for the whole camera at once and drawn from one buffer.
struct EffectRange {
  size_t first_quad = 0, quads = 0;
  std::shared_ptr<Material> material;
  Color tint = Color::white();
};
class EffectBuilder {
 public:
  explicit EffectBuilder(const View& view) : view_(view) {}
  EffectRange add(const ParticleEmitter& e);
  EffectRange add(const TrailRenderer& t);
  EffectRange add(const Billboard& b);
  void upload(Context& ctx);
  size_t quads() const { return vertices_.size() / 4; }

 private:
  struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
  };
  void quad(Vec3 c, Vec3 ax, Vec3 ay, Color color);
  const View& view_;
  std::vector<Vertex> vertices_;
};
void draw_effect(Context& ctx, const EffectRange& range);

// Uniforms shared by every lit draw: material colours, texture transform, fog weight.
void set_material_uniforms(Context& ctx, Program& p, const Material& m, Color extra_tint = Color::white());

}  // namespace eng::gl
