/*
 * Sets up the sea's default look, its extent for culling and its editable fields; the waves and
 * colour come from the material built here.
 */
#include "engine/render/sea_renderer.h"

#include "engine/core/game_object.h"

namespace eng {

// Inside a constructor the virtual call runs this class's own default_material(), even for a
// derived object.
SeaRenderer::SeaRenderer() : Renderer(Kind::Sea) { set_shared_material(default_material()); }

std::shared_ptr<Material> SeaRenderer::default_material() const {
  auto m = std::make_shared<Material>("sea");
  m->set_color({0.08f, 0.26f, 0.36f, 1});
  m->set_texture("_BumpMap", builtin_texture("waves"));
  return m;
}

Bounds SeaRenderer::bounds() const {
  Vec3 p = transform().position();
  const float r = 1e7f;  // everywhere: the camera decides how far it is drawn
  // One metre of thickness either way keeps the box from being flat.
  return {{p.x - r, p.y - 1, p.z - r}, {p.x + r, p.y + 1, p.z + r}};
}

void SeaRenderer::declare_fields(Fields<SeaRenderer>& f) {
  Renderer::declare_fields(f);
  f.add("wave_scale", &SeaRenderer::wave_scale_).range(0.01, 1e5).units("m");
  f.add("highlight", &SeaRenderer::highlight_).range(0, 10);
  f.add("radius", &SeaRenderer::radius_).range(0, 1e7).units("m");
  f.add("drift", &SeaRenderer::drift_);
}

}  // namespace eng
