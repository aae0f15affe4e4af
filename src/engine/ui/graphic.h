#pragma once
// The base of everything drawn on a canvas (images, texts). A graphic fills its rectangle;
// raycast_target makes it catch the pointer, even when fully transparent (invisible hit areas).
// Widgets are plain data read when the frame is drawn: change a field and the next frame shows it.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/math/mat4.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

// What a graphic needs to put itself on screen.
struct UiDrawContext {
  Mat4 to_screen;          // the graphic's own space (pivot origin, canvas units) to window pixels
  float alpha = 1;         // product of the canvas groups above it
  float pixel_scale = 1;   // device pixels per unit of its own space, for sharp text
  float density = 1;       // device pixels per window pixel (2 on a doubled high-density drawable)
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycast_target = true;

  // A multiplier that selectables apply for their pressed and highlighted looks, kept apart
  // from color so that game code and transitions do not overwrite each other.
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }

  RectTransform* rect_transform() const {
    if (!rect_known_) {
      rect_ = dynamic_cast<RectTransform*>(&transform());
      rect_known_ = true;
    }
    return rect_;
  }
  // True when the screen point lies on this graphic (its rectangle).
  virtual bool raycast(Vec2 screen) const;
  virtual void build(UiMesh& mesh, const UiDrawContext& ctx) const = 0;
  // Size the graphic would like (the sprite's size, the text's unwrapped extent), canvas units.
  virtual Vec2 preferred_size() const { return {0, 0}; }

  template <class Self>
  static void declare_fields(Fields<Self>& f) {
    f.add("color", &Graphic::color);
    f.add("raycast_target", &Graphic::raycast_target).doc("catches the pointer");
  }

 protected:
  Color final_color(const UiDrawContext& ctx) const {
    Color c = color * tint_;
    c.a *= ctx.alpha;
    return c;
  }

 private:
  Color tint_ = Color::white();
  mutable RectTransform* rect_ = nullptr;  // an object's transform never changes
  mutable bool rect_known_ = false;
};

}  // namespace eng
