/*
 * Fits root canvases to the screen and works out what canvas groups and masks mean for the objects
 * under them. Enabling a canvas registers it with the UiSystem and lays it out at once; layout
 * then redoes the work only when the screen or the scale changes. Group alpha and interactability
 * are not stored but found by walking up the parents on each call.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/ui_kinds.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Canvas::declare_fields(Fields<Canvas>& f) {
  f.add("sorting_order", &Canvas::sorting_order).doc("higher orders draw on top");
  f.add("scale_mode", &Canvas::scale_mode).range(0, 1).doc("0 constant pixel size, 1 scale with screen size");
  f.add("reference_resolution", &Canvas::reference_resolution).units("px");
  f.add("match_width_or_height", &Canvas::match_width_or_height).range(0, 1)
      .doc("0 scales with the width, 1 with the height");
  f.add("scale_factor", &Canvas::scale_factor).range(0.01, 100).doc("pixels per unit at constant pixel size");
}

float Canvas::scale_for(Vec2 screen) const {
  if (scale_mode == CanvasScaleMode::ConstantPixelSize) return scale_factor > 0 ? scale_factor : 1.0f;
  if (screen.x <= 0 || screen.y <= 0 || reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
  float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  // Blends the two ratios as powers of two. With reference 800x600, screen 3200x600 and match 0.5,
  // the logs are 2 and 0, halfway is 1, and the scale is 2; a plain average of 4 and 1 would give
  // 2.5.
  float lw = std::log2(screen.x / reference_resolution.x);
  float lh = std::log2(screen.y / reference_resolution.y);
  return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::is_root() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->game_object().get_component<Canvas>()) return false;
  return true;
}

void Canvas::layout(Vec2 screen) {
  RectTransform* rt = rect_transform();
  if (!rt || !is_root()) return;
  float s = scale_for(screen);
  if (screen == laid_out_screen_ && s == laid_out_scale_) return;
  laid_out_screen_ = screen;
  laid_out_scale_ = s;
  scale_ = s;
  rt->set_local_scale({s, s, 1});
  rt->set_anchor_min({0, 0});
  rt->set_anchor_max({0, 0});
  rt->set_pivot({0.5f, 0.5f});
  // With both anchors at one point the size delta is the whole size, so size times scale covers
  // the screen: 3200x600 at scale 2 is 1600x300 units.
  rt->set_size_delta(screen / s);
  rt->set_anchored_position(screen * 0.5f);
}

void Canvas::on_enable() {
  UiSystem& ui = scene().system<UiSystem>();
  ui.add_canvas(this);
  // scale_for gives no negative scale, so this defeats the early return in layout even when the
  // screen is unchanged.
  laid_out_scale_ = -1;
  layout(ui.screen_size());
}

void Canvas::on_disable() {
  // Uses find_system, whose result may be null, so disabling also works without a UiSystem.
  if (UiSystem* ui = scene().find_system<UiSystem>()) ui->remove_canvas(this);
}

void CanvasGroup::declare_fields(Fields<CanvasGroup>& f) {
  f.add("alpha", &CanvasGroup::alpha).range(0, 1);
  f.add("interactable", &CanvasGroup::interactable);
  f.add("blocks_raycasts", &CanvasGroup::blocks_raycasts);
}

// Multiplies the enabled groups on the object itself and its ancestors: 0.5 inside 0.5 gives 0.25.
float CanvasGroup::alpha_in_parents(const GameObject& go) {
  float a = 1;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (const auto& c : t->game_object().components())
      if ((ui_kinds(*c) & kUiCanvasGroup) && c->enabled()) a *= static_cast<const CanvasGroup*>(c.get())->alpha;
  return a;
}

bool CanvasGroup::interactable_in_parents(const GameObject& go) {
  // Asked by every selectable every frame: the role lookup keeps it cheap.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (const auto& c : t->game_object().components())
      if ((ui_kinds(*c) & kUiCanvasGroup) && c->enabled() && !static_cast<const CanvasGroup*>(c.get())->interactable)
        return false;
  return true;
}

// Takes the box around all four corners, so a rotated mask yields a larger upright rectangle: a
// square of side 100 turned by 45 degrees gives about 141 by 141.
Rect RectMask::screen_rect() const {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return {};
  auto c = rt->get_world_corners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect::from_min_max({x0, y0}, {x1, y1});
}

}  // namespace eng
