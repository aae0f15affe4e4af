#pragma once
// Canvases: the roots of interface trees, drawn over the 3D view in window pixels.
//
// A root canvas sizes its rectangle to the screen. With ScaleWithScreenSize, layouts are made
// for a reference resolution and scaled: the scale blends the width ratio and the height ratio
// geometrically by match_width_or_height (0 follows the width, 1 the height), so a layout made
// for 1280x720 keeps its proportions on a 19.5:9 phone or a 4:3 tablet. Canvases draw in
// ascending sorting_order (equal orders in the order they were enabled); the later one is on top.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
 public:
  int sorting_order = 0;
  CanvasScaleMode scale_mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 reference_resolution{1280, 720};
  float match_width_or_height = 0.5f;
  float scale_factor = 1;  // window pixels per canvas unit for ConstantPixelSize

  // Window pixels per canvas unit for a screen size.
  float scale_for(Vec2 screen) const;
  // After the last layout.
  float scale() const { return scale_; }
  // Sizes the root rectangle for the screen; nested canvases are laid out by their parents.
  void layout(Vec2 screen);
  bool is_root() const;
  RectTransform* rect_transform() const { return dynamic_cast<RectTransform*>(&transform()); }

  static void declare_fields(Fields<Canvas>& f);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  float scale_ = 1;
  Vec2 laid_out_screen_{-1, -1};
  float laid_out_scale_ = -1;
};

// Fades, locks or makes click-through a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;     // false: the selectables below ignore the pointer
  bool blocks_raycasts = true;  // false: the pointer passes through the graphics below
  static void declare_fields(Fields<CanvasGroup>& f);
  // Product of the alphas of the groups on the object and above it, and whether all allow input.
  static float alpha_in_parents(const GameObject& go);
  static bool interactable_in_parents(const GameObject& go);
};

// Clips what its descendants draw, and where they catch the pointer, to its rectangle (scroll
// views' viewports). Meant for unrotated rectangles: the clip is the rectangle's screen bounds.
class RectMask : public Component {
 public:
  Rect screen_rect() const;
};

}  // namespace eng
