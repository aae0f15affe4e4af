// The sea: a ring grid around the camera at the sea's height.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/gl/context.h"
#include "engine/render/sea_renderer.h"

namespace eng::gl {

void draw_sea(Context& ctx, const View& view, SeaRenderer& r) {
  static const Material plain_sea("sea");
  const Material& m = r.shared_material() ? *r.shared_material() : plain_sea;
  const float height = r.transform().position().y;
  // A radius of 0 or less means the sea reaches as far as the camera draws this layer.
  float reach = r.radius() > 0 ? r.radius() : view.camera->cull_distance(r.game_object().layer());
  Program& p = ctx.sea;
  ctx.state.use(p);
  ctx.state.set_blend(BlendMode::Opaque);
  ctx.state.set_depth_write(true);
  ctx.state.set_cull(view.position.y >= height);  // from below the surface, show its underside
  Color water = m.color() * m.get_color("_TintColor");
  // Wrapped while still a double, so the float keeps fine steps in long sessions: 25000 s becomes
  // 5000 s.
  Vec2 offset = m.get_texture_offset("_BumpMap") + r.drift() * static_cast<float>(std::fmod(view.time, 10000.0));
  // The shader multiplies by repeats per metre, so a wave scale of 8 is sent as 0.125; it must not
  // be zero. The grid is scaled by reach in the shader.
  glUniform4f(p.uniform("u_sea"), height, 1.0f / r.wave_scale(), r.highlight(), reach);
  glUniform4f(p.uniform("u_offset"), offset.x, offset.y, view.position.x, view.position.z);
  glUniform4f(p.uniform("u_water"), water.r, water.g, water.b, water.a);
  auto waves = m.get_texture("_BumpMap");
  // The shader samples this unit regardless of the material, so a built-in pattern stands in when
  // none is set.
  ctx.bind_texture(kUnitDetail, waves ? waves : builtin_texture("waves"));
  ctx.state.bind_vertex_array(ctx.sea_vao);
  glDrawElements(GL_TRIANGLES, ctx.sea_index_count, GL_UNSIGNED_INT, nullptr);
  ++ctx.stats.draw_calls;
  ctx.stats.triangles += ctx.sea_index_count / 3;
}

}  // namespace eng::gl
