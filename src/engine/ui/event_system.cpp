/*
 * Follows each pointer by id from frame to frame and turns changes in its position and down state
 * into handler calls. process() hit-tests a pointer, updates its hover chain, then runs press,
 * move and release in that order, so one pass can carry a whole tap. These steps share the
 * pointer's State: press() picks the press and drag targets, move() may start a drag and drop the
 * press target, and release() acts on what is left and clears it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/ui_system.h"

namespace eng {

PointerEvent EventSystem::event_for(const State& s, Vec2 delta) const {
  PointerEvent e;
  e.pointer_id = s.id;
  e.position = s.position;
  e.delta = delta;
  e.press_position = s.press_position;
  e.hit = s.hit.get();
  e.press_target = s.press_target.get();
  e.dragging = s.dragging;
  return e;
}

void EventSystem::update_hover(State& s, GameObject* target, const PointerEvent& e) {
  std::vector<Ref<GameObject>> chain;
  // The chain runs from the target up to its root. Moving between two sibling buttons in a panel
  // changes only the first entry, so the old button exits, the new one enters and the panel hears
  // nothing. A null target gives an empty chain, so everything hovered exits.
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->game_object());
  auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  // Leave the deepest first, enter the outermost first.
  for (const Ref<GameObject>& g : s.hovered)
    if (g && !contains(chain, g)) send<PointerExitHandler>(g.get(), [&](PointerExitHandler& h) { h.on_pointer_exit(e); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!contains(s.hovered, *it))
      send<PointerEnterHandler>(it->get(), [&](PointerEnterHandler& h) { h.on_pointer_enter(e); });
  // Replaced only after both passes, since each compares against the old chain.
  s.hovered = std::move(chain);
}

void EventSystem::press(State& s, const PointerEvent& ev) {
  s.press_position = s.position;
  s.down = true;
  s.dragging = false;
  s.eligible_for_click = true;
  PointerEvent e = ev;
  // The caller built the event before this press was recorded, so its press position is out of
  // date.
  e.press_position = s.position;
  GameObject* hit = s.hit.get();
  GameObject* down = handler_object<PointerDownHandler>(hit);
  // An object that handles only clicks must still become the press target, or release() would have
  // nothing to click.
  GameObject* target = down ? down : handler_object<PointerClickHandler>(hit);
  s.press_target = target;
  e.press_target = target;
  if (down) send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.on_pointer_down(e); });
  GameObject* drag = handler_object<DragHandler>(hit);
  s.drag_target = drag;
  if (drag) send<DragHandler>(drag, [&](DragHandler& h) { h.on_initialize_potential_drag(e); });
}

void EventSystem::move(State& s, const PointerEvent& ev) {
  GameObject* drag = s.drag_target.get();
  if (!drag) return;
  PointerEvent e = ev;
  bool began = false;
  if (!s.dragging) {
    bool threshold = false;
    send<DragHandler>(drag, [&](DragHandler& h) { threshold = threshold || h.uses_drag_threshold(); });
    float needed = threshold ? drag_threshold : 0.0f;
    // With a threshold of 10, an offset of (6, 7) is about 9.2 and waits, while (6, 8) is exactly
    // 10 and begins the drag. Without a threshold the pointer must still have left its press
    // position.
    if (s.position == s.press_position || Vec2::distance(s.position, s.press_position) < needed) return;
    s.dragging = true;
    began = true;
    e.dragging = true;
    send<DragHandler>(drag, [&](DragHandler& h) { h.on_begin_drag(e); });
    // The drag takes the pointer: whatever took the press lets go and will not click.
    if (GameObject* pressed = s.press_target.get(); pressed && pressed != drag) {
      send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
      s.press_target.reset();
      s.eligible_for_click = false;
      e.press_target = nullptr;
    }
  }
  // A new drag gets its first on_drag in the same call as its begin; later calls need movement in
  // this frame.
  if ((began || e.delta != Vec2::zero()) && s.drag_target)
    send<DragHandler>(s.drag_target.get(), [&](DragHandler& h) { h.on_drag(e); });
}

void EventSystem::release(State& s, const PointerEvent& ev) {
  PointerEvent e = ev;
  if (GameObject* pressed = s.press_target.get()) {
    send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
    // A click needs the click handler found under the pointer now to be the very object that took
    // the press, so sliding off a button before lifting cancels it.
    if (s.eligible_for_click && handler_object<PointerClickHandler>(s.hit.get()) == pressed)
      send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.on_pointer_click(e); });
  }
  if (s.dragging)
    if (GameObject* drag = s.drag_target.get()) send<DragHandler>(drag, [&](DragHandler& h) { h.on_end_drag(e); });
  s.down = false;
  s.dragging = false;
  s.eligible_for_click = false;
  s.press_target.reset();
  s.drag_target.reset();
}

void EventSystem::process(std::span<const Pointer> pointers) {
  for (State& s : states_) s.seen = false;
  for (const Pointer& p : pointers) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.id == p.id; });
    if (it == states_.end()) {
      State fresh;
      fresh.id = p.id;
      // Starting at the current position makes the first delta zero.
      fresh.position = p.position;
      states_.push_back(fresh);
      it = states_.end() - 1;
    }
    State& s = *it;
    s.seen = true;
    Vec2 delta = p.position - s.position;
    s.position = p.position;
    Graphic* g = ui_.raycast(p.position);
    s.hit = g ? &g->game_object() : nullptr;

    bool was_down = s.down;
    // Levels back up the edges: a pointer that is down without a recorded press counts as pressed.
    // A tap that began and ended within one frame (pressed, no longer down) sets both flags and is
    // pressed and released below.
    bool goes_down = p.pressed || (p.down && !was_down);
    bool goes_up = p.released || (!p.down && (was_down || goes_down));
    bool mouse = p.id == -1;

    // A touch hovers only while it touches; the mouse always does.
    if (mouse || p.down || goes_down) update_hover(s, s.hit.get(), event_for(s, delta));
    if (goes_down) press(s, event_for(s, delta));
    if (s.down && !goes_up) move(s, event_for(s, delta));
    if (goes_up && s.down) {
      // Movement that arrives with the lift still counts, so it can begin a drag and cancel a
      // click. The release event is built afterwards to carry those changes.
      move(s, event_for(s, delta));
      release(s, event_for(s, delta));
    }
    if (!mouse && !s.down) update_hover(s, nullptr, event_for(s, delta));
  }
  // A touch that vanished without a release (cancelled) lets go where it was last seen.
  for (State& s : states_) {
    if (s.seen) continue;
    PointerEvent e = event_for(s, Vec2::zero());
    s.eligible_for_click = false;  // cancelled, not lifted
    if (s.down) release(s, e);
    update_hover(s, nullptr, e);
  }
  std::erase_if(states_, [](const State& s) { return !s.seen; });
}

bool EventSystem::pointer_over_ui(int64_t pointer_id) const {
  for (const State& s : states_)
    if (s.id == pointer_id) return s.hit.get() != nullptr;
  return false;
}

bool EventSystem::any_pointer_over_ui() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.hit.get() != nullptr; });
}

void EventSystem::reset() { states_.clear(); }

}  // namespace eng
