/*
 * Lookup helpers for the HUD code that answer a missing object with null or a default, so calls
 * can be chained, as in SetShown(Child(...), false).
 */
#include "game/mission/hud/hud_view.h"

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace hud {

eng::Camera* ViewCamera(const eng::Scene& scene) { return eng::Camera::main(scene); }

eng::Vec2 PanelSize(const eng::GameObject* panel) {
  if (panel)
    if (auto* rt = dynamic_cast<eng::RectTransform*>(&panel->transform())) return rt->rect().size();
  // Used when the panel is null or has no RectTransform. UpdateHUD() scales by this size: viewport
  // x 0.75 becomes 0.25 * 1280 = 320 units right of centre.
  return {1280, 720};
}

eng::Transform* MarkerParent(eng::GameObject* panel) {
  if (!panel) return nullptr;
  if (eng::Transform* markers = panel->transform().find("Markers")) return markers;
  return &panel->transform();
}

void SetShown(eng::GameObject* go, bool shown) {
  // Callers run every frame, so set_active() is reached only on a real change.
  if (go && go->active_self() != shown) go->set_active(shown);
}

eng::GameObject* Child(const eng::GameObject& go, size_t index) {
  eng::Transform* t = go.transform().child(index);
  return t ? &t->game_object() : nullptr;
}

eng::Image* ChildImage(const eng::GameObject& go, size_t index) {
  eng::GameObject* c = Child(go, index);
  return c ? c->get_component<eng::Image>() : nullptr;
}

eng::SpritePtr SpriteAt(const std::vector<eng::SpritePtr>& sprites, size_t index) {
  return index < sprites.size() ? sprites[index] : nullptr;
}

eng::Vec3 VelocityOf(const eng::GameObject& go) {
  // Without a body the velocity is zero, which puts the lead point in UpdateHUD() on the target
  // itself.
  if (auto* body = go.get_component<eng::Rigidbody>()) return body->velocity();
  return {};
}

}  // namespace hud
