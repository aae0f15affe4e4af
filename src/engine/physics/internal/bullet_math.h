#pragma once
// Conversions between our math types and Bullet's, and rigid poses. Internal to the physics
// module. Our world is left-handed and Bullet's formulas are component-wise, so vectors and
// quaternions map one to one (both use the Hamilton product and q v q^-1).
#include <btBulletDynamicsCommon.h>

#include "engine/math/quat.h"

namespace eng::detail {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Position and rotation without scale.
struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose&) const = default;
};

inline Pose compose(const Pose& a, const Pose& b) {
  return {a.position + a.rotation * b.position, a.rotation * b.rotation};
}
inline Pose inverse(const Pose& p) {
  Quat inv = Quat::inverse(p.rotation);
  return {inv * (-p.position), inv};
}
inline btTransform to_bt(const Pose& p) { return btTransform(to_bt(p.rotation), to_bt(p.position)); }
inline Pose from_bt(const btTransform& t) { return {from_bt(t.getOrigin()), from_bt(t.getRotation())}; }

}  // namespace eng::detail
