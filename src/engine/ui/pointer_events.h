#pragma once
// What widgets and game behaviours are told about the pointer. A component receives an event
// by implementing the matching interface; the event goes to the nearest object, from the one
// under the pointer up through its parents, that has an active component implementing it.
//
//   struct DragArea : eng::Behaviour, eng::DragHandler {
//     void on_begin_drag(const eng::PointerEvent& e) override { ... }
//     void on_drag(const eng::PointerEvent& e) override { ... }
//   };
//
// A press is followed by its release on the same object even if the pointer has left it; a
// click is a release over the object that took the press, unless a drag took the pointer
// first (a button inside a scroll view does not click when the list is swiped).
#include <cstdint>

#include "engine/math/vec.h"

namespace eng {

class GameObject;

struct PointerEvent {
  int64_t pointer_id = 0;       // -1 is the mouse; touches keep their id while down
  Vec2 position;                // window pixels, origin lower left
  Vec2 delta;                   // movement since the previous frame
  Vec2 press_position;          // where the current press began
  GameObject* hit = nullptr;    // the topmost object under the pointer now (may be null)
  GameObject* press_target = nullptr;  // the object that took the press, while held
  bool dragging = false;
  bool is_mouse() const { return pointer_id == -1; }
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEvent& e) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void on_pointer_enter(const PointerEvent& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void on_pointer_exit(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // At the press, before any movement (a scroll view stops its fling here).
  virtual void on_initialize_potential_drag(const PointerEvent& e) {}
  // Whether the pointer must move drag_threshold pixels before the drag begins; sliders follow
  // the finger from the first pixel.
  virtual bool uses_drag_threshold() const { return true; }
  virtual void on_begin_drag(const PointerEvent& e) {}
  virtual void on_drag(const PointerEvent& e) = 0;
  virtual void on_end_drag(const PointerEvent& e) {}
};

}  // namespace eng
