/*
 * Counts down fixed steps and spawns a burst effect at a random point when the count runs out,
 * then draws the next delay from noise sampled at the current time.
 */
#include "game/combat/weapons/anti_air_flak.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"

void AntiAirFlak::declare_fields(eng::Fields<AntiAirFlak>& f) { f.add("explosion", &AntiAirFlak::explosion); }

void AntiAirFlak::start() {
  float t = static_cast<float>(scene().time().fixed_time());
  randCount = static_cast<int>(std::floor(eng::perlin_noise(t, 0) * 55 + 5));
}

void AntiAirFlak::fixed_update() {
  // At or below zero rather than exactly zero: a noise sample a hair under 0 must not stop the bursts.
  if (randCount <= 0) {
    eng::Vec3 r = eng::random().inside_unit_sphere();
    pos = transform().position() + eng::Vec3::scale(r, {400, 100, 400});
    if (const eng::GameObject* fx = explosion.get()) {
      thisExplosion = &scene().instantiate(*fx, pos, eng::Quat::identity());
      scene().destroy(thisExplosion.get(), 10.1f);
    }
    float t = static_cast<float>(scene().time().fixed_time());
    cc = eng::perlin_noise(t * 31.42f, 43);
    // A sample of 0.5 gives 35; the decrement below runs in this step too, so the next burst comes
    // exactly 35 steps later.
    randCount = static_cast<int>(std::floor(cc * 50 + 10));
  }
  randCount -= 1;
}
