/*
 * Draws a scene with OpenGL. Active components are sorted into lists by kind; then each camera
 * fills a uniform block, collects what it sees as items, sorts them by queue and distance and
 * passes each to its draw function, with the sky between opaque and transparent. The context in
 * Impl lives across frames and holds GPU copies, remembered GL state and statistics, so its GL
 * context must be current when drawing or collecting. The remembered state is reset at both ends
 * of render, because other code changes GL in between.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/context.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/screen.h"
#include "engine/render/sea_renderer.h"
#include "engine/render/shader_globals.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/trail_renderer.h"

namespace eng {

struct SceneRenderer::Impl {
  gl::Context ctx;
  // Counts render calls; every 120th one collects garbage.
  int64_t frames = 0;
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SceneRenderer::~SceneRenderer() = default;

// Returns null on failure and writes the reason if error is given. The version string is asked for
// first: it is null without a current context, and the later checks need one.
std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string* error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    if (error) *error = "no OpenGL context is current";
    return nullptr;
  }
  // The version is ten times the major number plus the minor, so 3.3 reads as 33 and 3.2 as 32,
  // which is refused. OpenGL ES is refused whatever its number.
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    if (error) *error = std::string("OpenGL 3.3 core is needed, this context offers ") + version;
    return nullptr;
  }
  std::unique_ptr<SceneRenderer> r(new SceneRenderer());
  if (!r->impl_->ctx.init(error)) return nullptr;
  log_info("renderer: {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return r;
}

const RenderStats& SceneRenderer::stats() const { return impl_->ctx.stats; }

void SceneRenderer::collect_garbage() {
  gl::Context& ctx = impl_->ctx;
  ctx.meshes.collect();
  ctx.textures.collect();
  // erase returns the next entry, so the iterator advances by itself only when an entry is kept.
  for (auto it = ctx.terrains.begin(); it != ctx.terrains.end();) {
    if (!it->second.owner) {
      if (it->second.vao) glDeleteVertexArrays(1, &it->second.vao);
      if (it->second.vbo) glDeleteBuffers(1, &it->second.vbo);
      if (it->second.ibo) glDeleteBuffers(1, &it->second.ibo);
      it = ctx.terrains.erase(it);
    } else {
      ++it;
    }
  }
  // The deleted names may still be remembered as bound, and GL can give the same numbers to new
  // objects; without the reset a needed bind could be skipped.
  ctx.state.reset();
}

// Reads the framebuffer bound for reading at the time of the call. Sizes below 1 are raised to 1,
// so the image is never empty.
PixelImage SceneRenderer::read_pixels(int width, int height) const {
  PixelImage img;
  img.width = std::max(width, 1);
  img.height = std::max(height, 1);
  const size_t row = static_cast<size_t>(img.width) * 4;
  std::vector<uint8_t> flipped(row * static_cast<size_t>(img.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  img.rgba.resize(flipped.size());
  // GL returns the bottom row first and the image wants the top row first: with a height of 3, row
  // 0 is copied from row 2.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * row], &flipped[static_cast<size_t>(img.height - 1 - y) * row], row);
  return img;
}

namespace {

void put(float* dst, Vec3 v, float w) {
  dst[0] = v.x;
  dst[1] = v.y;
  dst[2] = v.z;
  dst[3] = w;
}
// The scale applies to red, green and blue; alpha goes through unscaled.
void put(float* dst, Color c, float scale = 1.0f) {
  dst[0] = c.r * scale;
  dst[1] = c.g * scale;
  dst[2] = c.b * scale;
  dst[3] = c.a;
}

// Borrowed pointers into the scene, good for one render call; nothing here keeps the components
// alive.
struct Lists {
  std::vector<Camera*> cameras;
  Light* light = nullptr;
  std::vector<MeshRenderer*> meshes;
  std::vector<InstancedMeshRenderer*> instanced;
  std::vector<TerrainRenderer*> terrains;
  std::vector<SeaRenderer*> seas;
  std::vector<ParticleEmitter*> emitters;
  std::vector<TrailRenderer*> trails;
  std::vector<Billboard*> billboards;
};

// Camera and Light are not Renderers, so they need their own casts. Every other kind falls to the
// default, so a new kind that is not a Renderer needs a case here too.
Component& component_of(RenderNode* n) {
  switch (n->render_kind()) {
    case RenderNode::Kind::Camera: return *static_cast<Camera*>(n);
    case RenderNode::Kind::Light: return *static_cast<Light*>(n);
    default: return static_cast<Renderer*>(n)->as_component();
  }
}

void gather(const Scene& scene, Lists& l) {
  for (RenderNode* n : scene.find_objects_of_type<RenderNode>()) {
    if (!component_of(n).is_active_and_enabled()) continue;
    switch (n->render_kind()) {
      case RenderNode::Kind::Camera: l.cameras.push_back(static_cast<Camera*>(n)); break;
      case RenderNode::Kind::Light:
        // The first active light found lights the scene; others are ignored.
        if (!l.light) l.light = static_cast<Light*>(n);
        break;
      case RenderNode::Kind::Mesh: l.meshes.push_back(static_cast<MeshRenderer*>(n)); break;
      case RenderNode::Kind::Instanced: l.instanced.push_back(static_cast<InstancedMeshRenderer*>(n)); break;
      case RenderNode::Kind::Terrain: l.terrains.push_back(static_cast<TerrainRenderer*>(n)); break;
      case RenderNode::Kind::Sea: l.seas.push_back(static_cast<SeaRenderer*>(n)); break;
      case RenderNode::Kind::Particles: l.emitters.push_back(static_cast<ParticleEmitter*>(n)); break;
      case RenderNode::Kind::Trail: l.trails.push_back(static_cast<TrailRenderer*>(n)); break;
      case RenderNode::Kind::Billboard: l.billboards.push_back(static_cast<Billboard*>(n)); break;
    }
  }
  // Lower depth draws first, so later cameras paint over earlier ones. Equal depths keep the order
  // in which they were found.
  std::stable_sort(l.cameras.begin(), l.cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
}

// One thing to draw, in the order opaque queues front to back, then transparent back to front.
struct Item {
  int queue;
  int kind;  // within a queue: meshes, instanced, terrain, sea, then effects
  float distance;
  RenderNode* node;
  // Null for terrain and sea, and for instanced meshes without a material; only the plain mesh
  // case dereferences it.
  const Material* material;
  size_t effect = 0;  // index into the camera's effect ranges
};

}  // namespace

void SceneRenderer::render(Scene& scene, int width, int height) {
  gl::Context& ctx = impl_->ctx;
  // Cleared on each call, so stats() describes the latest render, summed over its cameras.
  ctx.stats = RenderStats{};
  set_screen_size(width, height);
  // Meshes replaced every step (fading vertex colours) free their GPU copies soon after.
  if (++impl_->frames % 120 == 0) collect_garbage();

  Lists lists;
  gather(scene, lists);
  const RenderSettings& settings = render_settings(scene);

  // Our state, whatever drew before us (the interface pass changes it every frame).
  ctx.state.reset();
  ctx.state.set_depth_test(true);
  // glClear obeys the scissor box and the colour and depth masks, so these must be open before
  // anything is cleared.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // Equal depth passes, so a surface drawn again in the same place is not rejected.
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // our faces wind clockwise seen from outside
  glCullFace(GL_BACK);
  glViewport(0, 0, width, height);
  if (lists.cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    ctx.state.reset();
    return;
  }

  const auto fog_map = global_texture("FogMap");
  const auto cube_global = global_texture("CubeMap");
  // The sky prefers the cube in its settings and reflections prefer the global one; each falls
  // back to the other.
  const auto sky_cube = settings.sky.cube ? settings.sky.cube : cube_global;
  const auto reflect_cube = cube_global ? cube_global : settings.sky.cube;
  const bool has_fog_map = fog_map && fog_map->type() == TextureType::Cube;
  const bool has_reflect = reflect_cube && reflect_cube->type() == TextureType::Cube;
  const bool sky_is_cube = settings.sky.mode == SkyMode::CubeMap && sky_cube && sky_cube->type() == TextureType::Cube;

  for (Camera* cam : lists.cameras) {
    ++ctx.stats.cameras;
    PixelRect pr = cam->pixel_rect();
    // An empty rectangle draws nothing, though the camera has already been counted in the
    // statistics.
    if (pr.width < 1 || pr.height < 1) continue;
    auto px = static_cast<GLint>(std::lround(pr.x)), py = static_cast<GLint>(std::lround(pr.y));
    auto pw = static_cast<GLsizei>(std::lround(pr.width)), ph = static_cast<GLsizei>(std::lround(pr.height));
    glViewport(px, py, pw, ph);
    // glClear ignores the viewport. Without the scissor, a camera on the right half of an 800 wide
    // window (px 400, pw 400) would also wipe the left half.
    const bool partial = px > 0 || py > 0 || pw < width || ph < height;
    if (partial) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(px, py, pw, ph);
    }
    // The previous camera may have ended on transparent items with depth writes off, and glClear
    // would then leave the old depth in place.
    ctx.state.set_depth_write(true);
    switch (cam->clear_mode()) {
      case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky covers every empty pixel
      case CameraClear::SolidColor: {
        Color c = cam->background_color();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClear::Nothing: break;
    }

    gl::View view;
    const Transform& ct = cam->transform();
    view.camera = cam;
    view.position = ct.position();
    view.right = ct.right();
    view.up = ct.up();
    view.forward = ct.forward();
    view.view_proj = cam->view_projection_matrix();
    view.frustum = Frustum::from_matrix(view.view_proj);
    // Half the height of the view at distance 1: a field of view of 55 degrees gives about 0.52.
    view.tan_half = std::tan(cam->field_of_view() * kDeg2Rad * 0.5f);
    view.aspect = cam->aspect();
    view.time = scene.time().time();

    gl::FrameBlock& b = ctx.block;
    std::memcpy(b.view_proj, view.view_proj.m, sizeof b.view_proj);
    // The fourth value carries the time in seconds, wrapped as a double before it is narrowed.
    // Near 100000 a float still steps by about 0.008; unwrapped time would grow ever coarser.
    put(b.camera_pos, view.position, static_cast<float>(std::fmod(view.time, 100000.0)));
    put(b.camera_right, view.right, 0);
    put(b.camera_up, view.up, 0);
    put(b.camera_forward, view.forward, 0);
    if (lists.light) {
      // Negated, so it points from the scene toward the light. Without a light it points up and
      // the colour is black.
      put(b.sun_dir, -lists.light->direction().normalized(), 0);
      put(b.sun_color, lists.light->color(), lists.light->intensity());
    } else {
      put(b.sun_dir, Vec3::up(), 0);
      put(b.sun_color, Color::black(), 0);
    }
    put(b.ambient, settings.ambient_light);
    put(b.fog_color, settings.fog.color);
    // Zero means no fog; otherwise the number of the mode is sent.
    b.fog[0] = settings.fog.enabled ? static_cast<float>(static_cast<int>(settings.fog.mode)) : 0.0f;
    b.fog[1] = settings.fog.density;
    b.fog[2] = settings.fog.start;
    b.fog[3] = settings.fog.end;
    put(b.global_color, global_color("GlobalColor"));
    put(b.sky_zenith, settings.sky.colors.zenith);
    put(b.sky_horizon, settings.sky.colors.horizon);
    put(b.sky_ground, settings.sky.colors.ground);
    put(b.sky_sun, settings.sky.colors.sun, lists.light ? 1.0f : 0.0f);
    // Must follow the put above, which writes the colour's alpha into this same slot.
    b.sky_sun[3] = settings.sky.sun_size;
    b.flags[0] = has_fog_map ? 1.0f : 0.0f;
    b.flags[1] = has_reflect ? 1.0f : 0.0f;
    b.flags[2] = settings.sky.horizon_fog ? 1.0f : 0.0f;
    b.flags[3] = sky_is_cube ? 1.0f : 0.0f;
    glBindBuffer(GL_UNIFORM_BUFFER, ctx.frame_ubo);
    // Gives the buffer fresh storage for each camera, so draws already queued for the previous one
    // keep their own values.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(gl::FrameBlock), &b, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::kFrameBlockBinding, ctx.frame_ubo);
    if (has_fog_map) ctx.bind_texture(gl::kUnitFogMap, fog_map);
    // One texture unit serves both uses. When the sky shows a cube, reflections read that one,
    // even if a global cube was preferred above.
    if (sky_is_cube || has_reflect) ctx.bind_texture(gl::kUnitSkyCube, sky_is_cube ? sky_cube : reflect_cube);

    // ---- what this camera sees ----
    std::vector<Item> items;
    for (MeshRenderer* r : lists.meshes) {
      Bounds bb = r->bounds();
      if (!view.visible(bb, r->game_object().layer())) continue;
      float d = view.distance_to(bb.center());
      // An empty list draws with the plain fallback, but a list holding only null entries draws
      // nothing. The fallback is static because items keep its address.
      if (r->shared_materials().empty()) {
        static const Material fallback("lit");
        items.push_back({fallback.render_queue(), 0, d, r, &fallback});
      }
      for (const auto& m : r->shared_materials())
        if (m) items.push_back({m->render_queue(), 0, d, r, m.get()});
    }
    for (InstancedMeshRenderer* r : lists.instanced) {
      Bounds bb = r->bounds();
      if (!view.visible(bb, r->game_object().layer())) continue;
      // All instances make one item, ordered by the first material's queue and by the distance to
      // the centre of their common box.
      int q = r->shared_material() ? r->shared_material()->render_queue() : kRenderQueueGeometry;
      items.push_back({q, 1, view.distance_to(bb.center()), r, r->shared_material().get()});
    }
    for (TerrainRenderer* r : lists.terrains) items.push_back({kRenderQueueGeometry, 2, 0, r, nullptr});
    // Tested by layer bit alone, with no box test: layer 4 checks 1u << 4 = 16.
    for (SeaRenderer* r : lists.seas)
      if (cam->culling_mask() & (1u << r->game_object().layer())) items.push_back({kRenderQueueGeometry, 3, 0, r, nullptr});

    gl::EffectBuilder effects(view);
    std::vector<gl::EffectRange> ranges;
    // Keeps an index to the range, since ranges may move as it grows. The material pointer stays
    // good through such a move, because the range still holds the material.
    auto add_effect = [&](RenderNode* node, const Bounds& bb, gl::EffectRange range) {
      if (!range.quads || !range.material) return;
      ranges.push_back(std::move(range));
      items.push_back({ranges.back().material->render_queue(), 4, view.distance_to(bb.center()), node,
                       ranges.back().material.get(), ranges.size() - 1});
    };
    for (ParticleEmitter* e : lists.emitters) {
      if (e->particles().empty()) continue;
      Bounds bb = e->bounds();
      if (!view.visible(bb, e->game_object().layer())) continue;
      // Counted per camera, so an emitter seen by two cameras adds its particles twice.
      ctx.stats.particles += e->particle_count();
      add_effect(e, bb, effects.add(*e));
    }
    for (TrailRenderer* t : lists.trails) {
      if (t->points().size() < 2) continue;
      Bounds bb = t->bounds();
      if (!view.visible(bb, t->game_object().layer())) continue;
      add_effect(t, bb, effects.add(*t));
    }
    for (Billboard* bl : lists.billboards) {
      Bounds bb = bl->bounds();
      if (!view.visible(bb, bl->game_object().layer())) continue;
      add_effect(bl, bb, effects.add(*bl));
    }
    // Has to come after the last add and before the first draw, as the effects go to the GPU
    // together.
    effects.upload(ctx);

    // Opaque queues front to back, transparent ones back to front.
    std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
      if (x.queue != y.queue) return x.queue < y.queue;
      // Transparent items ignore kind, so glass and smoke mix by distance: one at 3000 draws
      // before one at 900. Opaque items compare kind first, so a mesh at 900 still precedes an
      // instanced one at 10. Ties keep their order, so a mesh's materials in one queue draw as
      // listed.
      bool transparent = x.queue >= kRenderQueueFirstTransparent;
      if (transparent) return x.distance > y.distance;
      if (x.kind != y.kind) return x.kind < y.kind;
      return x.distance < y.distance;
    });

    // True from the start when the camera wants no sky. Otherwise the sky waits for the opaque
    // items, whose depth hides much of it, but comes before the transparent ones, which must blend
    // over it.
    bool sky_drawn = cam->clear_mode() != CameraClear::Sky;
    for (const Item& it : items) {
      if (!sky_drawn && it.queue >= kRenderQueueFirstTransparent) {
        gl::draw_sky(ctx, view, settings);
        sky_drawn = true;
      }
      switch (it.kind) {
        case 0: gl::draw_mesh(ctx, view, *static_cast<MeshRenderer*>(it.node), *it.material); break;
        case 1: gl::draw_instanced(ctx, view, *static_cast<InstancedMeshRenderer*>(it.node)); break;
        case 2: gl::draw_terrain(ctx, view, *static_cast<TerrainRenderer*>(it.node)); break;
        case 3: gl::draw_sea(ctx, view, *static_cast<SeaRenderer*>(it.node)); break;
        default: gl::draw_effect(ctx, ranges[it.effect]); break;
      }
    }
    // Nothing transparent was in the list, so the loop never reached the sky.
    if (!sky_drawn) gl::draw_sky(ctx, view, settings);
    if (partial) glDisable(GL_SCISSOR_TEST);
  }
  // Leave a plain state for the interface drawn next: no depth test, no culling, no blending,
  // depth writes on, nothing bound.
  ctx.state.set_depth_write(true);
  ctx.state.set_blend(BlendMode::Opaque);
  ctx.state.set_cull(false);
  ctx.state.set_depth_test(false);
  glBindVertexArray(0);
  glUseProgram(0);
  // The two calls above bypass ctx.state, and the interface will change more, so what it remembers
  // must be forgotten.
  ctx.state.reset();
}

}  // namespace eng
