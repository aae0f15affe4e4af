// Camera-facing geometry: particles, trails and billboards, built on the CPU each frame.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/gl/context.h"
#include "engine/render/packing.h"
#include "engine/render/particles.h"
#include "engine/render/trail_renderer.h"

namespace eng::gl {

// Here ax and ay are half-extents, so the quad spans twice each. Corners go around the edge to
// suit the index pattern of ensure_quads(), and exactly four are pushed, which quads() relies on.
void EffectBuilder::quad(Vec3 c, Vec3 ax, Vec3 ay, Color color) {
  uint32_t col = pack_color(color);
  Vec3 p0 = c - ax - ay, p1 = c - ax + ay, p2 = c + ax + ay, p3 = c + ax - ay;
  vertices_.push_back({p0.x, p0.y, p0.z, col, 0, 0});
  vertices_.push_back({p1.x, p1.y, p1.z, col, 0, 1});
  vertices_.push_back({p2.x, p2.y, p2.z, col, 1, 1});
  vertices_.push_back({p3.x, p3.y, p3.z, col, 1, 0});
}

// Adds one quad per visible particle and returns their range. Ranges hold quad numbers, not
// pointers, so they stay valid while later add() calls grow the vertex array.
EffectRange EffectBuilder::add(const ParticleEmitter& e) {
  EffectRange r;
  r.first_quad = quads();
  r.material = e.draw_material();
  const ParticleSettings& s = e.settings();
  const Transform& t = e.transform();
  const bool local = !s.world_space;
  // Any other facing text falls back to 0, facing the camera.
  const int facing = s.facing == "horizontal" ? 1 : (s.facing == "stretched" ? 2 : 0);
  for (const Particle& p : e.particles()) {
    // Local particles are moved to world space here because draw_effect() applies no model
    // transform.
    Vec3 pos = local ? t.transform_point(p.position) : p.position;
    float h = 0.5f * e.size_of(p);
    Color c = e.color_of(p);
    // Skipped particles leave no gap, which is why the count is taken by subtraction at the end.
    if (c.a <= 0.002f || h <= 0) continue;
    float a = p.rotation * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    if (facing == 1) {
      // Both axes lie in the world's ground plane; rotation turns the quad about the vertical.
      quad(pos, Vec3{ca, 0, -sa} * h, Vec3{sa, 0, ca} * h, c);
    } else if (facing == 2) {
      Vec3 vel = local ? t.transform_direction(p.velocity) : p.velocity;
      float speed = vel.magnitude();
      // A nearly still particle has no usable direction, so it stands along the view's up axis.
      Vec3 dir = speed > 1e-4f ? vel / speed : view_.up;
      Vec3 side = Vec3::cross(dir, pos - view_.position).normalized();
      // Motion straight along the line of sight leaves no perpendicular, and the quad would have
      // no width.
      if (side == Vec3::zero()) side = view_.right;
      // Only the length grows with speed: h 0.1, stretch 0.5 and speed 4 give a half-length of 0.3
      // and a half-width of 0.1.
      quad(pos, side * h, dir * (h * (1.0f + s.stretch * speed)), c);
    } else {
      Vec3 ax = view_.right * ca - view_.up * sa, ay = view_.right * sa + view_.up * ca;
      quad(pos, ax * h, ay * h, c);
    }
  }
  r.quads = quads() - r.first_quad;
  return r;
}

// Builds a ribbon of n - 1 quads. Neighbouring quads share the side vector of their common point,
// so the ribbon has no cracks at bends. Fewer than two points give an empty range, which
// draw_effect() skips.
EffectRange EffectBuilder::add(const TrailRenderer& tr) {
  EffectRange r;
  r.first_quad = quads();
  r.material = tr.draw_material();
  const auto& pts = tr.points();
  const size_t n = pts.size();
  if (n < 2) return r;
  // Each point gets a side vector across the ribbon, facing the camera.
  std::vector<Vec3> side(n);
  std::vector<float> alpha(n);
  for (size_t i = 0; i < n; ++i) {
    // Inner points use the direction between both neighbours; the two ends use their single
    // segment.
    Vec3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
    Vec3 to_cam = view_.position - pts[i].position;
    Vec3 s = Vec3::cross(tangent, to_cam).normalized();
    float age = tr.age_of(pts[i]);
    // Age acts as a 0..1 fraction: widths 0.4 to 0 at age 0.25 give 0.3, with alpha 0.75.
    float w = tr.start_width() + (tr.end_width() - tr.start_width()) * age;
    side[i] = s * (0.5f * w);
    alpha[i] = 1.0f - age;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    uint32_t c0 = pack_color({1, 1, 1, alpha[i]}), c1 = pack_color({1, 1, 1, alpha[i + 1]});
    Vec3 a = pts[i].position, b = pts[i + 1].position;
    Vec3 p0 = a - side[i], p1 = a + side[i], p2 = b + side[i + 1], p3 = b - side[i + 1];
    // Texture v follows the point number, not the distance: with 5 points, segment 1 runs from
    // 0.25 to 0.5.
    float v0 = static_cast<float>(i) / static_cast<float>(n - 1), v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    vertices_.push_back({p0.x, p0.y, p0.z, c0, 0, v0});
    vertices_.push_back({p1.x, p1.y, p1.z, c0, 1, v0});
    vertices_.push_back({p2.x, p2.y, p2.z, c1, 1, v1});
    vertices_.push_back({p3.x, p3.y, p3.z, c1, 0, v1});
  }
  r.quads = quads() - r.first_quad;
  return r;
}

EffectRange EffectBuilder::add(const Billboard& b) {
  EffectRange r;
  r.first_quad = quads();
  r.material = b.draw_material();
  const Transform& t = b.transform();
  Vec3 pos = t.position();
  Vec3 sc = t.lossy_scale();
  // Absolute scale, so a mirrored parent does not flip the picture.
  float hx = 0.5f * b.size().x * std::fabs(sc.x), hy = 0.5f * b.size().y * std::fabs(sc.y);
  Vec3 ax = view_.right, ay = view_.up;
  if (b.upright()) {
    Vec3 to_cam = view_.position - pos;
    // An upright billboard turns only about the world's vertical. With the camera directly above
    // or below the cross product vanishes, and the view's right axis stands in.
    ax = Vec3::cross(Vec3::up(), to_cam).normalized();
    if (ax == Vec3::zero()) ax = view_.right;
    ay = Vec3::up();
  }
  quad(pos, ax * hx, ay * hy, b.color());
  r.quads = 1;
  return r;
}

// Call once after the last add() and before the first draw_effect(). The attribute pointers set in
// init() refer to the buffer's name, so replacing its storage needs no new setup.
void EffectBuilder::upload(Context& ctx) {
  if (vertices_.empty()) return;
  ctx.ensure_quads(quads());
  glBindBuffer(GL_ARRAY_BUFFER, ctx.effect_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
}

void draw_effect(Context& ctx, const EffectRange& range) {
  if (!range.quads || !range.material) return;
  const Material& m = *range.material;
  Program* p = ctx.lit(kTextured | kUnlit);
  if (!p) return;
  ctx.state.use(*p);
  ctx.state.set_blend(m.blend());
  // Blended quads do not write depth, so they cannot hide others drawn after them.
  ctx.state.set_depth_write(m.blend() == BlendMode::Opaque);
  // Ribbons and horizontal quads can be seen from either side.
  ctx.state.set_cull(false);
  static const Mat4 identity;
  glUniformMatrix4fv(p->uniform("u_model"), 1, GL_FALSE, identity.m);
  set_material_uniforms(ctx, *p, m, range.tint);
  ctx.bind_texture(kUnitMain, m.main_texture());
  ctx.state.bind_vertex_array(ctx.effect_vao);
  // The offset is in bytes: first_quad 10 with 3 quads starts at byte 240 and draws 18 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.quads * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(range.first_quad * 6 * sizeof(uint32_t)));
  ++ctx.stats.draw_calls;
  ctx.stats.triangles += static_cast<int64_t>(range.quads * 2);
}

}  // namespace eng::gl
