#pragma once
// Binds the widget on its object to MenuControl's operations by name, so every screen is wired
// in content:
//
//   {"type": "MenuButton", "click": "ButtonSettings"}              a Button's click
//   {"type": "MenuButton", "click": "DialogButton", "arg": 5}      with its argument
//   {"type": "MenuButton", "toggle": "ToggleInvertY"}              a Toggle's new state
//   {"type": "MenuButton", "value": "BarVolume"}                   a Slider's change
//
// MenuDragArea on a full-screen graphic behind the panels turns the pointer held there into
// the orbit's drag ("begin": "DragBegin", "end": "DragEnd") and reports the pointer's position.
// The controller is the scene's MenuControl, found on first use. The names are checked when the
// content is read (menu_operations.h).
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/pointer_events.h"
#include "game/menu/menu_operations.h"

class MenuButton : public eng::Behaviour {
 public:
  MenuClickName click;
  MenuToggleName toggle;
  MenuClickName value;
  int arg = 0;

  static void declare_fields(eng::Fields<MenuButton>& f);

 protected:
  void awake() override;
};

class MenuDragArea : public eng::Behaviour,
                     public eng::PointerDownHandler,
                     public eng::PointerUpHandler,
                     public eng::DragHandler {
 public:
  MenuClickName begin;
  MenuClickName end;

  void on_pointer_down(const eng::PointerEvent& e) override;
  void on_pointer_up(const eng::PointerEvent& e) override {}
  void on_begin_drag(const eng::PointerEvent& e) override;
  void on_drag(const eng::PointerEvent& e) override;
  void on_end_drag(const eng::PointerEvent& e) override;

  static void declare_fields(eng::Fields<MenuDragArea>& f);
};

// Runs a named operation on the scene's menu controller (nothing for an empty name, or
// without a controller).
void CallMenuOperation(eng::Scene& scene, const std::string& name, int arg = 0, bool on = false);
