#pragma once
// Registers the interface components under their content names: RectTransform, Canvas,
// CanvasGroup, RectMask, Image, Text, Button, Toggle, ToggleGroup, Slider, Scrollbar,
// ScrollRect, PointerTrigger, DragTrigger.
namespace eng {

class TypeRegistry;
void register_ui_components(TypeRegistry& registry);

}  // namespace eng
