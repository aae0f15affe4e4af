/*
 * Gives a light's travel direction and finds the scene's main light: the first active, enabled one
 * in search order, or null.
 */
#include "engine/render/light.h"

#include "engine/core/scene.h"

namespace eng {

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::main(const Scene& scene) {
  for (Light* l : scene.find_objects_of_type<Light>())
    if (l->is_active_and_enabled()) return l;
  return nullptr;
}

void Light::declare_fields(Fields<Light>& f) {
  f.add("color", &Light::color_);
  f.add("intensity", &Light::intensity_).range(0, 100);
}

}  // namespace eng
