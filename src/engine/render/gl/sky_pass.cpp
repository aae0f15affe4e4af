// The sky, drawn after opaque geometry so only uncovered pixels pay for it.
#include "engine/render/gl/context.h"

namespace eng::gl {

void draw_sky(Context& ctx, const View& view, const RenderSettings& settings) {
  ctx.state.set_blend(BlendMode::Opaque);
  ctx.state.set_depth_write(false);
  ctx.state.set_cull(false);
  const bool cube = ctx.block.flags[3] > 0.5f;
  if (cube) {
    Program& p = ctx.sky_cube;
    ctx.state.use(p);
    glUniform4f(p.uniform("u_frustum"), view.tan_half * view.aspect, view.tan_half, 0, 0);
    ctx.state.bind_vertex_array(ctx.empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    ctx.state.use(ctx.sky);
    ctx.state.bind_vertex_array(ctx.sky_vao);
    glDrawElements(GL_TRIANGLES, ctx.sky_index_count, GL_UNSIGNED_INT, nullptr);
  }
  ++ctx.stats.draw_calls;
  // The sun's disc, where a sun shines and the sky is drawn by the gradient.
  if (!cube && ctx.block.sky_sun[0] + ctx.block.sky_sun[1] + ctx.block.sky_sun[2] > 0 && ctx.block.sun_dir[1] > -0.1f) {
    ctx.state.use(ctx.sun);
    ctx.state.set_blend(BlendMode::Additive);
    ctx.state.bind_vertex_array(ctx.empty_vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++ctx.stats.draw_calls;
  }
  ctx.state.set_blend(BlendMode::Opaque);
}

}  // namespace eng::gl
