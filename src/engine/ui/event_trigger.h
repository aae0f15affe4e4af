#pragma once
// Pointer events of any object as listener lists, for game code that binds handlers to a
// widget it does not own (a drag area over the hangar aircraft, a swipe area over a page).
// PointerTrigger takes presses, releases, clicks and hovering; DragTrigger takes drags (and so
// keeps them from a scroll view above it).
#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/signal.h"

namespace eng {

class PointerTrigger : public Behaviour,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public PointerEnterHandler,
                       public PointerExitHandler {
 public:
  Signal<const PointerEvent&> on_down, on_up, on_click, on_enter, on_exit;
  void on_pointer_down(const PointerEvent& e) override { on_down.invoke(e); }
  void on_pointer_up(const PointerEvent& e) override { on_up.invoke(e); }
  void on_pointer_click(const PointerEvent& e) override { on_click.invoke(e); }
  void on_pointer_enter(const PointerEvent& e) override { on_enter.invoke(e); }
  void on_pointer_exit(const PointerEvent& e) override { on_exit.invoke(e); }
};

class DragTrigger : public Behaviour, public DragHandler {
 public:
  Signal<const PointerEvent&> on_begin, on_move, on_end;
  void on_begin_drag(const PointerEvent& e) override { on_begin.invoke(e); }
  void on_drag(const PointerEvent& e) override { on_move.invoke(e); }
  void on_end_drag(const PointerEvent& e) override { on_end.invoke(e); }
};

}  // namespace eng
