/*
 * Edits the layer matrix and gravity that the worlds read, keeping the matrix symmetric and
 * counting its changes in revision_.
 */
#include "engine/physics/physics_settings.h"

namespace eng {

PhysicsSettings& PhysicsSettings::global() {
  static PhysicsSettings settings;
  return settings;
}

void PhysicsSettings::set_layer_collision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return;
  if (collide) {
    // Both rows are written so that either layer's mask gives the same answer; for a == b the
    // second write changes nothing.
    rows_[a] |= layer_bit(b);
    rows_[b] |= layer_bit(a);
  } else {
    rows_[a] &= ~layer_bit(b);
    rows_[b] &= ~layer_bit(a);
  }
  ++revision_;
}

bool PhysicsSettings::layers_collide(int a, int b) const { return (collision_mask(a) & layer_bit(b)) != 0; }

void PhysicsSettings::set_gravity(Vec3 g) { gravity_ = g; }

void PhysicsSettings::reset() {
  for (uint32_t& row : rows_) row = kAllLayers;
  gravity_ = {0.0f, -9.81f, 0.0f};
  ++revision_;
}

}  // namespace eng
