#pragma once
// What interface roles a component plays (graphic, canvas group, mask, pointer handlers),
// worked out once per concrete type. The event routing and the per-frame walk over every
// widget ask this instead of trying a dynamic_cast per component and role, which dominated
// their cost.
#include <cstdint>

#include "engine/core/component.h"

namespace eng {

class PointerDownHandler;
class PointerUpHandler;
class PointerClickHandler;
class PointerEnterHandler;
class PointerExitHandler;
class DragHandler;

enum UiKind : uint32_t {
  kUiGraphic = 1u << 0,
  kUiCanvasGroup = 1u << 1,
  kUiRectMask = 1u << 2,
  kUiPointerDown = 1u << 3,
  kUiPointerUp = 1u << 4,
  kUiPointerClick = 1u << 5,
  kUiPointerEnter = 1u << 6,
  kUiPointerExit = 1u << 7,
  kUiDrag = 1u << 8,
};

uint32_t ui_kinds(const Component& c);

template <class H>
constexpr uint32_t ui_kind_of();
template <>
constexpr uint32_t ui_kind_of<PointerDownHandler>() { return kUiPointerDown; }
template <>
constexpr uint32_t ui_kind_of<PointerUpHandler>() { return kUiPointerUp; }
template <>
constexpr uint32_t ui_kind_of<PointerClickHandler>() { return kUiPointerClick; }
template <>
constexpr uint32_t ui_kind_of<PointerEnterHandler>() { return kUiPointerEnter; }
template <>
constexpr uint32_t ui_kind_of<PointerExitHandler>() { return kUiPointerExit; }
template <>
constexpr uint32_t ui_kind_of<DragHandler>() { return kUiDrag; }

}  // namespace eng
