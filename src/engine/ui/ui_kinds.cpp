/*
 * Turns a component's concrete type into a mask of role bits by testing it against each role's
 * class, then remembers the mask under that type. A new role needs its bit in the enum and its own
 * test here.
 */
#include "engine/ui/ui_kinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace eng {

uint32_t ui_kinds(const Component& c) {
  // Keyed by the type_info object: should a type have two, each simply gets its own entry.
  static std::unordered_map<const std::type_info*, uint32_t> cache;
  const std::type_info* type = &typeid(c);
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  auto* p = const_cast<Component*>(&c);
  // Roles add up: a Graphic that also handles clicks gets 1 | 32 = 33. A type with no role is
  // cached as 0 and still found next time, since the lookup tests for the entry and not its value.
  uint32_t k = 0;
  if (dynamic_cast<Graphic*>(p)) k |= kUiGraphic;
  if (dynamic_cast<CanvasGroup*>(p)) k |= kUiCanvasGroup;
  if (dynamic_cast<RectMask*>(p)) k |= kUiRectMask;
  if (dynamic_cast<PointerDownHandler*>(p)) k |= kUiPointerDown;
  if (dynamic_cast<PointerUpHandler*>(p)) k |= kUiPointerUp;
  if (dynamic_cast<PointerClickHandler*>(p)) k |= kUiPointerClick;
  if (dynamic_cast<PointerEnterHandler*>(p)) k |= kUiPointerEnter;
  if (dynamic_cast<PointerExitHandler*>(p)) k |= kUiPointerExit;
  if (dynamic_cast<DragHandler*>(p)) k |= kUiDrag;
  cache.emplace(type, k);
  return k;
}

}  // namespace eng
