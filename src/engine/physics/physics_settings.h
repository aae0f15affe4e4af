#pragma once
// Project-wide physics configuration: which layers touch each other (a symmetric 32 x 32
// matrix, every pair colliding by default) and gravity. One instance per process; every world
// reads it at each step and query, so a change applies from the next one on.
//
// How the matrix is applied: a body whose colliders sit on several layers (a hull on 0, a
// wing tip on 11) enters the broadphase with the union of its colliders' layer bits as its
// group and the union of their matrix rows as its mask, so a pair is only considered when some
// child of one may touch some child of the other. The exact test is made per child pair in the
// narrowphase (Bullet's compound child-pair callbacks), so a child on a layer that ignores the
// other body never produces a contact even though its siblings do.
#include <cstdint>
#include <initializer_list>

#include "engine/math/vec.h"

namespace eng {

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

constexpr uint32_t layer_bit(int layer) {
  return layer >= 0 && layer < kPhysicsLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}
// A mask of the given layers: layer_mask({4, 9}) == 528.
constexpr uint32_t layer_mask(std::initializer_list<int> layers) {
  uint32_t m = 0;
  for (int l : layers) m |= layer_bit(l);
  return m;
}

class PhysicsSettings {
 public:
  static PhysicsSettings& global();
  PhysicsSettings() { reset(); }

  // Symmetric: setting (a, b) also sets (b, a). Layers outside 0..31 are ignored.
  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;
  // Every layer that `layer` touches, as a bit mask (its row of the matrix).
  uint32_t collision_mask(int layer) const {
    return layer >= 0 && layer < kPhysicsLayerCount ? rows_[layer] : 0u;
  }

  // m/s^2, world axes. Bodies with use_gravity get gravity * 0.02 s added to their velocity
  // each step.
  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 g);

  // Back to every layer colliding and standard gravity.
  void reset();
  // Bumps on every change of the matrix, so worlds know when to refresh their broadphase
  // filters (gravity is read afresh at every step).
  uint32_t revision() const { return revision_; }

 private:
  uint32_t rows_[kPhysicsLayerCount];
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t revision_ = 0;
};

}  // namespace eng
