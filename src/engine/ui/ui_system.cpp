/*
 * Keeps the scene's canvases and flattens them into one ordered list of graphics that drawing and
 * hit testing share. collect() lays out the root canvases and walks their object trees, handing
 * alpha, raycast blocking and clipping down from parent to child. build_mesh() reads the list
 * forwards and raycast() backwards, so what is drawn last is hit first. The list holds plain
 * pointers and is refilled by each collect(), so a reference to it should not be kept across
 * calls.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_kinds.h"

namespace eng {

UiSystem::UiSystem(Scene& scene) : scene_(scene), events_(std::make_unique<EventSystem>(*this)) {
  // A scene load replaces the systems but keeps some objects (dont_destroy_on_load): their
  // canvases registered with the old system and are drawn and hit by this one from now on.
  for (Canvas* c : scene.find_objects_of_type<Canvas>())
    if (c->is_active_and_enabled()) canvases_.emplace_back(c);
}

UiSystem::~UiSystem() = default;

void UiSystem::set_screen_size(Vec2 pixels) {
  // Written as a negated comparison so that NaN is refused too; the previous size then stays.
  if (!(pixels.x > 0) || !(pixels.y > 0)) return;
  screen_ = pixels;
  screen_set_ = true;
  layout();
}

void UiSystem::add_canvas(Canvas* canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == canvas) return;
  // A canvas already listed keeps its place, which decides the order among equal sorting orders.
  canvases_.emplace_back(canvas);
}

void UiSystem::remove_canvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_)
    if (c && c->is_active_and_enabled() && c->is_root()) out.push_back(c.get());
  // The stable sort keeps enable order among equals, so of two canvases with the same
  // sorting_order the one enabled later is on top.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sorting_order < b->sorting_order; });
  return out;
}

void UiSystem::layout() {
  for (Canvas* c : canvases()) c->layout(screen_);
}

// Adds an object's graphics before its children's, so children draw over parents and later
// siblings over earlier ones. The inherited values are passed by copy: a change reaches the
// subtree but not the siblings. An inactive object drops its whole subtree.
void UiSystem::collect_tree(GameObject& go, Canvas* canvas, float alpha, bool blocks, bool clipped, Rect clip) {
  if (!go.active_in_hierarchy() || go.destroy_pending()) return;
  uint32_t kinds = 0;
  for (const auto& c : go.components()) kinds |= ui_kinds(*c);
  if (kinds & kUiCanvasGroup)
    for (const auto& c : go.components())
      if (ui_kinds(*c) & kUiCanvasGroup) {
        auto* g = static_cast<CanvasGroup*>(c.get());
        if (!g->enabled()) continue;
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Once a group stops blocking raycasts,
        // no group below can turn it back on.
        alpha *= g->alpha;
        blocks = blocks && g->blocks_raycasts;
      }
  for (const auto& c : go.components()) {
    if (!(kinds & kUiGraphic) || !(ui_kinds(*c) & kUiGraphic)) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (!g->is_active_and_enabled()) continue;
    UiDrawItem item;
    item.graphic = g;
    item.canvas = canvas;
    item.alpha = alpha;
    item.clipped = clipped;
    item.clip = clip;
    item.blocks_raycasts = blocks;
    items_.push_back(item);
  }
  // A mask clips what lies below it, not its own graphic.
  if (kinds & kUiRectMask)
    for (const auto& c : go.components())
      if ((ui_kinds(*c) & kUiRectMask) && c->is_active_and_enabled()) {
        Rect r = static_cast<RectMask*>(c.get())->screen_rect();
        // Nested masks narrow each other; the first one found has nothing to intersect with.
        clip = clipped ? Rect::intersect(clip, r) : r;
        clipped = true;
      }
  // Index loop: children are plain pointers owned by the scene and nothing here changes them.
  const auto& children = go.transform().children();
  for (size_t i = 0; i < children.size(); ++i)
    collect_tree(children[i]->game_object(), canvas, alpha, blocks, clipped, clip);
}

const std::vector<UiDrawItem>& UiSystem::collect() {
  items_.clear();
  for (Canvas* c : canvases()) {
    // Layout comes before the walk, which reads the masks' screen rectangles.
    c->layout(screen_);
    collect_tree(c->game_object(), c, 1.0f, true, false, {});
  }
  return items_;
}

void UiSystem::build_mesh(UiMesh& mesh) {
  mesh.clear();
  for (const UiDrawItem& item : collect()) {
    // Skipped for drawing only: raycast() does not look at alpha.
    if (item.alpha <= 0) continue;
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
    UiDrawContext ctx;
    ctx.to_screen = item.graphic->transform().local_to_world();
    ctx.alpha = item.alpha;
    // Screen-space canvases look straight down z: the y axis's length on screen is the scale.
    ctx.density = density_;
    // With a y axis of (0, 1.5) and a density of 2 this gives 3; taking the length keeps it right
    // for rotated graphics.
    ctx.pixel_scale =
        density_ * std::sqrt(ctx.to_screen.m[4] * ctx.to_screen.m[4] + ctx.to_screen.m[5] * ctx.to_screen.m[5]);
    mesh.set_clip(item.clipped ? &item.clip : nullptr);
    item.graphic->build(mesh, ctx);
  }
  mesh.set_clip(nullptr);
}

Graphic* UiSystem::raycast(Vec2 screen) {
  const auto& items = collect();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->blocks_raycasts || !it->graphic->raycast_target) continue;
    // Outside its mask a graphic lets the pointer through to those beneath it.
    if (it->clipped && !it->clip.contains(screen)) continue;
    if (it->graphic->raycast(screen)) return it->graphic;
  }
  return nullptr;
}

void UiSystem::process_pointers(std::span<const Pointer> pointers) {
  layout();
  events_->process(pointers);
}

}  // namespace eng
