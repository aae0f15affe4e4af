// Meshes and instanced meshes.
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/gl/context.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/packing.h"
#include "engine/render/terrain_mesh.h"

namespace eng::gl {
namespace {

// Program p must already be current, since glUniform calls write to the current program. Normals
// use the inverse transpose to stay perpendicular under uneven scale: with x scaled by 2, normal
// (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched tangent (2, -1, 0).
// Elements 3, 7 and 11 are skipped to keep the upper 3x3 part.
void set_model(Program& p, const Mat4& model) {
  glUniformMatrix4fv(p.uniform("u_model"), 1, GL_FALSE, model.m);
  Mat4 inv = model.inverse().transposed();
  const float n[9] = {inv.m[0], inv.m[1], inv.m[2], inv.m[4], inv.m[5], inv.m[6], inv.m[8], inv.m[9], inv.m[10]};
  glUniformMatrix3fv(p.uniform("u_normal_matrix"), 1, GL_FALSE, n);
}

int flags_for(const Material& m) {
  int f = 0;
  if (m.main_texture()) f |= kTextured;
  if (m.shader() == "unlit" || m.shader() == "particle") f |= kUnlit;
  return f;
}

void set_surface_state(Context& ctx, const Material& m) {
  ctx.state.set_blend(m.blend());
  // Blended surfaces leave depth alone so they do not hide what is drawn behind them later.
  ctx.state.set_depth_write(m.blend() == BlendMode::Opaque);
  ctx.state.set_cull(!m.two_sided());
}

const Material& default_lit() {
  static const Material m("lit");
  return m;
}

}  // namespace

void draw_mesh(Context& ctx, const View& view, MeshRenderer& r, const Material& m) {
  MeshFilter* mf = r.mesh_filter();
  if (!mf || !mf->mesh()) return;
  // Fetched before the vertex array is bound: an upload ends with glBindVertexArray(0), which
  // GlState does not see.
  const GpuMesh* g = ctx.meshes.get(mf->mesh());
  if (!g) return;
  Program* p = ctx.lit(flags_for(m));
  if (!p) return;
  ctx.state.use(*p);
  set_surface_state(ctx, m);
  set_model(*p, r.transform().local_to_world());
  set_material_uniforms(ctx, *p, m);
  if (m.main_texture()) ctx.bind_texture(kUnitMain, m.main_texture());
  ctx.state.bind_vertex_array(g->vao);
  glDrawElements(GL_TRIANGLES, g->index_count, GL_UNSIGNED_INT, nullptr);
  ++ctx.stats.draw_calls;
  ++ctx.stats.meshes;
  ctx.stats.triangles += g->index_count / 3;
}

namespace {

// Uploads one batch and draws it with a single call. An empty batch or a missing mesh is a no-op,
// so the caller can pass the far batch without checking for a LOD mesh.
void draw_instances(Context& ctx, const std::shared_ptr<const MeshData>& mesh, const Material& m, const Mat4& model,
                    const std::vector<InstanceData>& data) {
  if (data.empty() || !mesh || mesh->indices.empty()) return;
  Program* p = ctx.lit(kInstanced | flags_for(m));
  if (!p) return;
  glBindBuffer(GL_ARRAY_BUFFER, ctx.instance_vbo);
  // The near and far batches share this buffer. Replacing its whole store does not disturb the
  // draw issued before, as GL commands act in order.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)), data.data(), GL_STREAM_DRAW);
  GLuint vao = ctx.meshes.instanced_vao(mesh, ctx.instance_vbo);
  if (!vao) return;
  ctx.state.use(*p);
  set_surface_state(ctx, m);
  set_model(*p, model);
  set_material_uniforms(ctx, *p, m);
  if (m.main_texture()) ctx.bind_texture(kUnitMain, m.main_texture());
  ctx.state.bind_vertex_array(vao);
  // Cannot be null here: instanced_vao() returned non-zero, which means the entry exists.
  const GpuMesh* g = ctx.meshes.get(mesh);
  glDrawElementsInstanced(GL_TRIANGLES, g->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(data.size()));
  ++ctx.stats.draw_calls;
  ctx.stats.instances += static_cast<int>(data.size());
  ctx.stats.triangles += static_cast<int64_t>(g->index_count / 3) * static_cast<int64_t>(data.size());
}

}  // namespace

// Culls whole cells, sorts the instances of the remaining cells into near and far lists, then
// draws each list once. A cell is a contiguous range of ordered_instances(), from first up to
// first + count.
void draw_instanced(Context& ctx, const View& view, InstancedMeshRenderer& r) {
  const auto& mesh = r.mesh();
  if (!mesh || mesh->indices.empty()) return;
  const Material& m = r.shared_material() ? *r.shared_material() : default_lit();
  const Mat4& model = r.transform().local_to_world();
  const int layer = r.game_object().layer();
  const bool lod = r.lod_mesh() && r.lod_distance() > 0;
  // Distances compare in the renderer's local space (instances are placed there).
  const Vec3 eye = model.inverse().transform_point(view.position);
  // Squared to avoid a root per instance: at distance 50 the limit is 2500, and an offset of (30,
  // 0, 40) gives exactly 2500, so it stays near. With the object scaled by 2, that local 50 is 100
  // in the world.
  const float lod_sq = r.lod_distance() * r.lod_distance();
  // Static to keep their capacity between calls, so this function must not run on two threads at
  // once.
  static std::vector<InstanceData> near, far;
  near.clear();
  far.clear();
  const auto& cells = r.cells();
  const auto& instances = r.ordered_instances();
  for (const auto& cell : cells) {
    Bounds world = cell.bounds.transformed(model);
    if (!view.visible(world, layer)) continue;
    // Unlike the LOD test, this distance is measured in world space, to the cell's box.
    if (r.cull_distance() > 0 && distance_to_box(world, view.position) > r.cull_distance()) continue;
    for (uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
      const MeshInstance& in = instances[i];
      float a = in.yaw * kDeg2Rad;
      InstanceData d{in.position.x, in.position.y, in.position.z, in.scale, std::cos(a), std::sin(a), pack_color(in.color)};
      if (lod && (in.position - eye).sqr_magnitude() > lod_sq) far.push_back(d);
      else near.push_back(d);
    }
  }
  draw_instances(ctx, mesh, m, model, near);
  draw_instances(ctx, r.lod_mesh(), m, model, far);
}

}  // namespace eng::gl
