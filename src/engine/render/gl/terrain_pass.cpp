// Terrain chunks with distance levels of detail.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/gl/context.h"
#include "engine/render/terrain_renderer.h"

namespace eng::gl {
namespace {

// Radians per second of the foam's washing up and down the shore.
constexpr double kFoamWaveRate = 1.3;

void upload(TerrainGpu& g, TerrainMesh mesh) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(TerrainVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(TerrainVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(20));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);  // filled each frame with the visible chunks
  glBindVertexArray(0);
  mesh.vertices.clear();
  mesh.vertices.shrink_to_fit();  // the GPU has them now; keep only the chunk layout
  g.mesh = std::move(mesh);
}

}  // namespace

void draw_terrain(Context& ctx, const View& view, TerrainRenderer& r) {
  Terrain* t = r.terrain();
  if (!t || !t->field() || !t->field()->valid()) return;
  TerrainGpu& g = ctx.terrains[r.instance_id()];
  if (!g.vao || g.field != t->field() || g.look_version != r.version()) {
    g.owner = &r;
    g.field = t->field();
    g.look_version = r.version();
    upload(g, build_terrain_mesh(*t->field(), r.look(), r.chunk_quads()));
    ctx.state.reset();  // the upload bound its own vertex array
  }
  const TerrainMesh& tm = g.mesh;
  if (tm.chunks.empty()) return;
  const Vec3 origin = r.transform().position();
  const int layer = r.game_object().layer();

  struct Visible {
    float distance;
    int lod;
    uint32_t first;
    bool shore;
  };
  static std::vector<Visible> visible;
  visible.clear();
  // Under an opaque sea nothing of a chunk below it shows from above.
  const float sea = r.covered_below();
  const bool above_sea = view.position.y > sea;
  const TerrainLook& look = r.look();
  for (const TerrainMesh::Chunk& c : tm.chunks) {
    Bounds world{c.bounds.min + origin, c.bounds.max + origin};
    if (above_sea && world.max.y < sea) continue;
    if (!view.visible(world, layer)) continue;
    float d = distance_to_box(world, view.position);
    int lod = tm.select_lod(d, r.lod_distance());
    visible.push_back({d, lod, c.first_vertex[lod], chunk_on_shore(c, look)});
  }
  if (visible.empty()) return;
  // Front to back: near chunks hide far ones before those are shaded.
  std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  // The visible chunks' indices, offset to their vertices, go into a stream buffer, drawn in
  // runs that keep the front-to-back order: a run ends where the chunks switch between inland
  // and shore. Software drivers pay for every separate draw, even inside a multi-draw, far more
  // than for the indices, so runs stay few.
  struct Run {
    size_t first, end;
    bool shore;
  };
  static std::vector<uint32_t> indices;
  static std::vector<Run> runs;
  indices.clear();
  runs.clear();
  for (const Visible& v : visible) {
    if (runs.empty() || runs.back().shore != v.shore) runs.push_back({indices.size(), indices.size(), v.shore});
    const auto& pattern = tm.lod_indices[static_cast<size_t>(v.lod)];
    for (uint32_t i : pattern) indices.push_back(i + v.first);
    runs.back().end = indices.size();
  }
  ctx.stats.triangles += static_cast<int64_t>(indices.size() / 3);
  ctx.state.set_blend(BlendMode::Opaque);
  ctx.state.set_depth_write(true);
  ctx.state.set_cull(true);
  const Material* m = r.shared_material().get();
  Color tint = m ? m->color() * m->get_color("_TintColor") : Color::white();
  std::shared_ptr<Texture> grains = m ? m->main_texture() : nullptr;
  auto ratio = [](float wet, float dry) { return dry > 0 ? wet / dry : 1.0f; };
  ctx.bind_texture(kUnitMain, grains ? grains : builtin_texture("ground"));
  ctx.state.bind_vertex_array(g.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  auto set_uniforms = [&](Program& p) {
    ctx.state.use(p);
    glUniform4f(p.uniform("u_origin"), origin.x, origin.y, origin.z, 0);
    glUniform4f(p.uniform("u_tint"), tint.r, tint.g, tint.b, tint.a);
    glUniform4f(p.uniform("u_detail"), r.detail_scale(), r.detail_strength(), r.detail_distance(), 0);
    glUniform4f(p.uniform("u_shore"), look.wet_height, look.foam_height,
                static_cast<float>(std::fmod(view.time * kFoamWaveRate, 2 * kPi)), 0);
    glUniform4f(p.uniform("u_wet"), ratio(look.wet_sand.r, look.sand.r), ratio(look.wet_sand.g, look.sand.g),
                ratio(look.wet_sand.b, look.sand.b), 1);
  };
  bool uniforms_set[2] = {false, false};
  for (const Run& run : runs) {
    Program& p = run.shore ? ctx.terrain_shore : ctx.terrain;
    if (!uniforms_set[run.shore]) {
      set_uniforms(p);
      uniforms_set[run.shore] = true;
    }
    ctx.state.use(p);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.end - run.first), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.first * sizeof(uint32_t)));
    ++ctx.stats.draw_calls;
  }
  ctx.stats.terrain_chunks += static_cast<int>(visible.size());
}

}  // namespace eng::gl
