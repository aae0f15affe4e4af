#pragma once
// MenuNavigator: the menu without a pointer. The arrow keys, the pad's d-pad and left stick
// move a focus frame between the widgets the pointer could reach (shown, interactable and not
// covered, by a dialog say), to the nearest one in that direction; Return, Enter and the pad's
// A press the focused button or flip the focused toggle; left and right move a focused slider
// by a tenth. The back action (Escape, the pad's B and Back) is MenuControl's own. The frame
// shows once a key has moved it and hides when the mouse moves.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

// A widget's rectangle on the screen (window pixels), from its corners.
eng::Rect ScreenRectOf(const eng::GameObject& go);
// Whether the pointer would reach the widget at its centre: the topmost graphic there is the
// widget's or one of its children's.
bool ReachableAt(eng::Scene& scene, const eng::GameObject& go, eng::Vec2 point);

class MenuNavigator : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> focusFrame;  // drawn around the focused widget
  float margin = 6;                         // canvas units around the widget
  float repeatDelay = 0.45f;                // seconds before a held direction repeats
  float repeatPeriod = 0.15f;

  eng::Selectable* Focused() const { return focused_.get(); }
  // Moves the focus toward a direction (unit steps: (1, 0) is right, (0, 1) up).
  void Move(eng::Vec2 direction);
  // Presses the focused button, flips the focused toggle.
  void Submit();

  static void declare_fields(eng::Fields<MenuNavigator>& f);

 protected:
  void update() override;

 private:
  // Shown, interactable, and the pointer would reach it at its middle (nothing covers it).
  bool Reachable(eng::Selectable& s) const;
  std::vector<eng::Selectable*> Candidates() const;
  void ShowFrame();
  std::optional<eng::Vec2> Held() const;  // the direction the stick or a key holds

  eng::Ref<eng::Selectable> focused_;
  bool keyboardMode_ = false;
  std::optional<eng::Vec2> heldDir_;
  float heldFor_ = 0;
  float nextRepeat_ = 0;
};
