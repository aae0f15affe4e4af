#pragma once
// The base of the pointer-driven widgets (buttons, toggles, sliders, scroll bars): whether they
// react (interactable, and every canvas group above them), and how they look in each state by
// tinting a target graphic. Tints fade over real time, so they still work while the game is
// paused.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"  // reference fields
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace eng {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
enum class Transition { None = 0, ColorTint = 1 };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float color_multiplier = 1;
  float fade_duration = 0.1f;  // seconds of real time
  static void declare_fields(Fields<ColorBlock>& f);
};

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  Ref<Graphic> target_graphic;  // defaults to a graphic on the same object
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  // Interactable, and no canvas group above forbids it.
  bool is_interactable() const;
  SelectionState state() const;
  // A pointer that went down on this widget is still held.
  bool is_pressed() const { return !held_.empty(); }

  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_pointer_enter(const PointerEvent& e) override;
  void on_pointer_exit(const PointerEvent& e) override;

  template <class Self>
  static void declare_fields(Fields<Self>& f) {
    f.property("interactable", &Selectable::interactable, &Selectable::set_interactable);
    f.add("transition", &Selectable::transition).range(0, 1).doc("0 none, 1 colour tint");
    f.add("colors", &Selectable::colors);
    f.add("target_graphic", &Selectable::target_graphic);
  }

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  // A held press began (interactable at the time) and ended: released over the widget or not,
  // taken by a drag, or cut short when the widget was hidden or disabled.
  virtual void press_began(const PointerEvent& e) {}
  virtual void press_ended(const PointerEvent& e) {}
  void apply_tint(bool instant);

 private:
  bool interactable_ = true;
  std::vector<int64_t> held_;     // pointers pressing this widget
  std::vector<int64_t> inside_;   // pointers over it
  Color tint_from_ = Color::white(), tint_to_ = Color::white();
  float fade_left_ = 0;
};

}  // namespace eng
