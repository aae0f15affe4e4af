/*
 * Hit-tests a graphic against its rectangle; without a RectTransform it never hits.
 */
#include "engine/ui/graphic.h"

namespace eng {

bool Graphic::raycast(Vec2 screen) const {
  RectTransform* rt = rect_transform();
  return rt && rt->contains_screen_point(screen);
}

}  // namespace eng
