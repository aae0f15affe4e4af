#pragma once
// Turns the frame's pointers into widget events: hit tests (topmost first: canvas order, then
// sibling order; only raycast targets; inactive objects and click-through groups skipped) and
// delivers enter/exit, down/up/click and drag begin/drag/end (see pointer_events.h).
// Each pointer is tracked on its own, so a finger on the throttle slider and another on the
// gun button work together.
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_kinds.h"

namespace eng {

class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  // Pixels a pointer must move from its press before a drag begins.
  float drag_threshold = 10;

  void process(std::span<const Pointer> pointers);
  // Whether a pointer was over a graphic that catches it at the last process(), so that game
  // input can ignore touches meant for the interface.
  bool pointer_over_ui(int64_t pointer_id) const;
  bool any_pointer_over_ui() const;
  // Drops every pointer's state without delivering anything (scene changes, focus loss).
  void reset();

  // The nearest object from go upwards with an active component implementing H.
  template <class H>
  static GameObject* handler_object(GameObject* go);
  // Calls f on every active component of go implementing H; false when there was none.
  template <class H, class F>
  static bool send(GameObject* go, F&& f);

 private:
  struct State {
    int64_t id = 0;
    Vec2 position;
    Vec2 press_position;
    bool down = false;
    bool dragging = false;
    bool eligible_for_click = false;
    bool seen = false;
    Ref<GameObject> hit;
    Ref<GameObject> press_target;
    Ref<GameObject> drag_target;
    std::vector<Ref<GameObject>> hovered;  // the object under the pointer and its ancestors
  };
  PointerEvent event_for(const State& s, Vec2 delta) const;
  void update_hover(State& s, GameObject* target, const PointerEvent& e);
  void press(State& s, const PointerEvent& e);
  void move(State& s, const PointerEvent& e);
  void release(State& s, const PointerEvent& e);

  UiSystem& ui_;
  std::vector<State> states_;
};

template <class H>
GameObject* EventSystem::handler_object(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->game_object();
    for (const auto& c : o.components())
      if ((ui_kinds(*c) & ui_kind_of<H>()) && c->is_active_and_enabled()) return &o;
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::send(GameObject* go, F&& f) {
  if (!go) return false;
  bool any = false;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!(ui_kinds(*c) & ui_kind_of<H>()) || !c->is_active_and_enabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) {
      any = true;
      f(*h);
    }
  }
  return any;
}

}  // namespace eng
