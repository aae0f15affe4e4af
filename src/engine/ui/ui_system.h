#pragma once
// The interface layer of a scene: the screen size, the canvases, and the order in which their
// graphics draw and catch the pointer. Created on first use (scene.system<UiSystem>()), rebuilt
// with every scene load like every scene service.
//
// Per frame the app (or UiFrame) sets the screen size, the renderer draws build_mesh(), and
// the interface pass hands the pointers to process_pointers(), which delivers their events.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

class EventSystem;

// One graphic in drawing order, with what its ancestors impose on it.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  float alpha = 1;
  bool clipped = false;
  Rect clip;  // window pixels, when clipped
  bool blocks_raycasts = true;
};

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  Scene& scene() const { return scene_; }
  // Window pixels (the space of pointer positions). Until set: 1280x720.
  void set_screen_size(Vec2 pixels);
  Vec2 screen_size() const { return screen_; }
  bool screen_size_set() const { return screen_set_; }
  // Device pixels per window pixel of the drawable (the renderer sets it), so that text is
  // drawn at the drawable's resolution on high-density screens.
  void set_density(float d) { density_ = d > 0 ? d : 1.0f; }
  float density() const { return density_; }

  // Root canvases in drawing order.
  std::vector<Canvas*> canvases() const;
  // Sizes every root canvas for the screen (cheap when nothing changed).
  void layout();
  // Every visible graphic in drawing order; the last one is on top.
  const std::vector<UiDrawItem>& collect();
  // The whole interface as screen-space triangles, drawing order.
  void build_mesh(UiMesh& mesh);
  // The topmost graphic that catches the pointer at a screen point, or null.
  Graphic* raycast(Vec2 screen);

  EventSystem& events() { return *events_; }
  // Delivers the frame's pointer events (window pixels); once per frame, from the interface pass.
  void process_pointers(std::span<const Pointer> pointers);

  // Canvases register themselves while enabled.
  void add_canvas(Canvas* canvas);
  void remove_canvas(Canvas* canvas);

 private:
  void collect_tree(GameObject& go, Canvas* canvas, float alpha, bool blocks, bool clipped, Rect clip);

  Scene& scene_;
  Vec2 screen_{1280, 720};
  bool screen_set_ = false;
  float density_ = 1;
  std::vector<Ref<Canvas>> canvases_;  // enable order
  std::vector<UiDrawItem> items_;
  std::unique_ptr<EventSystem> events_;
};

}  // namespace eng
