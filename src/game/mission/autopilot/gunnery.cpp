/*
 * Works out where an aircraft's guns fire and where they must point. GunLayout::Of caches the
 * muzzle offsets and one aiming offset, which NearestMiss and GunLineAim then read. With no
 * muzzles cached, the aim falls back to the nose's own line and the miss stays at the largest
 * float. LeadPoint needs no layout; it supplies a point for the other two.
 */
#include "game/mission/autopilot/gunnery.h"

#include <cmath>
#include <limits>

#include "game/combat/weapons/bullet.h"
#include "game/flight/airplane.h"

using eng::Vec2;
using eng::Vec3;

namespace autopilot {

namespace {
constexpr float kGroupRadius = 0.7f;  // muzzles this close across count as one group
constexpr int kLeadPasses = 2;        // refinements of the rounds' flight time
}  // namespace

void GunLayout::Of(const Airplane& plane) {
  if (plane_.get() == &plane) return;
  plane_ = &plane;
  muzzles_.clear();
  const eng::Transform& body = plane.transform();
  for (const auto& ref : plane.Gun)
    if (const eng::Transform* muzzle = ref.get()) {
      const Vec3 local = body.inverse_transform_point(muzzle->position());
      // The fore-and-aft offset is dropped because it does not shift a line that runs along the
      // nose.
      muzzles_.push_back({local.x, local.y});
    }
  aimOffset_ = {};
  int most = 0;
  float nearest = std::numeric_limits<float>::max();
  // Each muzzle is tried as a group's seed and counts itself, so n is at least 1. With muzzles at
  // x = -2, -1.8 and 1.9, the pair wins and the aim offset is -1.9.
  for (const Vec2& candidate : muzzles_) {
    Vec2 sum;
    int n = 0;
    for (const Vec2& m : muzzles_)
      if (Vec2::distance(m, candidate) < kGroupRadius) {
        sum += m;
        ++n;
      }
    const Vec2 centre = sum / static_cast<float>(n);
    if (n > most || (n == most && centre.magnitude() < nearest)) {
      most = n;
      nearest = centre.magnitude();
      aimOffset_ = centre;
    }
  }
}

Vec3 LeadPoint(Vec3 shooter, Vec3 position, Vec3 velocity, Vec3 acceleration) {
  float t = (position - shooter).magnitude() / Bullet::kSpeed;
  Vec3 aim = position;
  for (int pass = 0; pass < kLeadPasses; ++pass) {
    // The flight time depends on the aim point and the reverse, so each pass moves the target by
    // the last time and measures the distance again.
    aim = position + velocity * t + acceleration * (0.5f * t * t);
    t = (aim - shooter).magnitude() / Bullet::kSpeed;
  }
  return aim;
}

Vec3 GunLineAim(const Own& own, const GunLayout& guns, Vec3 point) {
  const Vec2 o = guns.aimOffset();
  const Vec3 d = point - (own.position + own.right * o.x + own.up * o.y);
  const float m = d.magnitude();
  return m > 1e-3f ? d * (1 / m) : own.forward;
}

float NearestMiss(const Own& own, const GunLayout& guns, Vec3 point) {
  float best = std::numeric_limits<float>::max();
  for (const Vec2& m : guns.muzzles()) {
    const Vec3 v = point - (own.position + own.right * m.x + own.up * m.y);
    const float along = Vec3::dot(own.forward, v);
    if (along <= 0) continue;
    // Taking away the part along the nose leaves the sideways distance from this muzzle's line.
    best = std::min(best, (v - own.forward * along).magnitude());
  }
  return best;
}

}  // namespace autopilot
