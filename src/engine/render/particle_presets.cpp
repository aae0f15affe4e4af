// The built-in particle effects, as data.
#include <functional>
#include <map>

#include "engine/render/particles.h"

namespace eng {
namespace {

// Starts a one-shot effect: the whole count is born at time 0 and emission ends when the duration
// has passed. Particles then live out their own lifetimes, so the effect can outlast its duration,
// as the flak puffs do with up to 4 s of life after a 1 s cycle.
ParticleSettings once(float duration, int burst) {
  ParticleSettings s;
  s.looping = false;
  s.duration = duration;
  // The default rate would add a trickle of particles after the burst.
  s.rate = 0;
  s.bursts = {{0.0f, burst}};
  return s;
}

const std::map<std::string, std::function<ParticleSettings()>>& presets() {
  // Built on the first call and shared afterwards. The entries are functions, so each lookup makes
  // fresh settings that the caller may change without touching the table.
  static const std::map<std::string, std::function<ParticleSettings()>> table = {
      {"smoke_trail",
       [] {
         // Behind a damaged aircraft: laid down per metre flown, so it stays unbroken at speed.
         ParticleSettings s;
         s.max_particles = 300;
         s.rate = 15;
         // At 200 m/s this adds 70 particles per second to the 15 from rate. With a mean life of
         // 2.5 s about 213 are alive, which fits under the cap of 300.
         s.rate_over_distance = 0.35f;
         s.lifetime = {2.0f, 3.0f};
         s.speed = {0.3f, 1.0f};
         s.size = {1.5f, 2.5f};
         s.size_end = 4;
         s.color = {0.22f, 0.22f, 0.22f, 0.75f};
         s.color_end = {0.55f, 0.55f, 0.55f, 0};
         s.gravity = -0.05f;
         s.drag = 1;
         s.shape = "sphere";
         s.radius = 0.3f;
         s.texture = "smoke";
         s.rotation_speed = {-40, 40};
         return s;
       }},
      {"smoke_column",
       [] {
         // A burning wreck or a chimney: a tall, slow column leaning with the wind.
         ParticleSettings s;
         s.max_particles = 100;
         // Six per second over a mean life of 14 s settles near 84 particles, below the cap of
         // 100. Prewarming runs one 14 s cycle, which comes close to that count before the first
         // frame.
         s.duration = 14;
         s.prewarm = true;
         s.rate = 6;
         s.lifetime = {12.0f, 16.0f};
         s.speed = {4.0f, 6.0f};
         s.angle = 7;
         s.radius = 3;
         s.size = {8.0f, 12.0f};
         s.size_end = 5.0f;
         s.color = {0.24f, 0.24f, 0.25f, 0.75f};
         s.color_end = {0.60f, 0.60f, 0.62f, 0};
         s.fade_in = 0.04f;
         s.gravity = -0.01f;
         s.acceleration = {0.5f, 0, 0.15f};
         // Drag this low lets the sideways acceleration build up: the added x speed tends toward
         // 0.5 / 0.06, about 8.3 m/s, and is near 4.7 m/s after 14 s.
         s.drag = 0.06f;
         s.texture = "smoke";
         s.rotation_speed = {-12, 12};
         return s;
       }},
      {"fire",
       [] {
         ParticleSettings s;
         s.max_particles = 80;
         s.rate = 45;
         s.lifetime = {0.5f, 0.9f};
         s.speed = {2.0f, 4.0f};
         s.angle = 12;
         s.radius = 0.8f;
         s.size = {1.5f, 2.5f};
         s.size_end = 0.35f;
         s.color = {1.0f, 0.72f, 0.30f, 0.9f};
         s.color_end = {0.9f, 0.18f, 0.04f, 0};
         // Negative gravity pushes upward, here by 0.4 x 9.81, about 3.9 m/s2, so flames gain
         // speed as they rise.
         s.gravity = -0.4f;
         s.blend = "additive";
         s.texture = "puff";
         s.rotation_speed = {-90, 90};
         return s;
       }},
      {"explosion",
       [] {
         ParticleSettings s = once(1.5f, 45);
         // Keep the cap at or above the burst count, since spawn drops whatever does not fit.
         s.max_particles = 60;
         s.lifetime = {0.6f, 1.4f};
         s.speed = {5.0f, 16.0f};
         s.shape = "sphere";
         s.radius = 2;
         s.size = {4.0f, 7.0f};
         s.size_end = 2.5f;
         s.color = {1.0f, 0.82f, 0.45f, 1.0f};
         s.color_end = {0.25f, 0.22f, 0.2f, 0};
         // Full opacity from birth; the default fade-in would make the blast start out
         // transparent.
         s.fade_in = 0;
         // Speed falls to about a third every third of a second, so even a 16 m/s particle travels
         // only some 5 m.
         s.drag = 3;
         s.gravity = -0.1f;
         s.texture = "smoke";
         s.rotation_speed = {-60, 60};
         return s;
       }},
      {"flak_burst",
       [] {
         // A black puff that hangs in the air.
         ParticleSettings s = once(1.0f, 24);
         s.max_particles = 30;
         s.lifetime = {2.5f, 4.0f};
         s.speed = {2.0f, 7.0f};
         s.shape = "sphere";
         s.radius = 2.5f;
         s.size = {4.0f, 7.0f};
         s.size_end = 2.5f;
         s.color = {0.10f, 0.10f, 0.10f, 0.9f};
         s.color_end = {0.35f, 0.35f, 0.35f, 0};
         s.fade_in = 0.02f;
         // With gravity left at 0, a 7 m/s puff coasts about 3.5 m and then hangs.
         s.drag = 2.0f;
         s.texture = "smoke";
         return s;
       }},
      {"water_splash",
       [] {
         ParticleSettings s = once(2.5f, 40);
         s.max_particles = 60;
         s.lifetime = {1.2f, 2.0f};
         s.speed = {7.0f, 15.0f};
         s.angle = 18;
         s.radius = 1.5f;
         s.size = {1.5f, 3.0f};
         s.size_end = 2.2f;
         s.color = {0.92f, 0.96f, 1.0f, 0.9f};
         s.color_end = {1, 1, 1, 0};
         s.fade_in = 0.02f;
         // Thrown straight up at 15 m/s, a particle peaks after about 1.2 s and falls for the rest
         // of its life.
         s.gravity = 1.0f;
         s.drag = 0.4f;
         s.texture = "smoke";
         return s;
       }},
      {"tyre_smoke",
       [] {
         ParticleSettings s;
         s.max_particles = 60;
         // A mean life of 1.15 s at this rate would keep about 69 alive, so the cap of 60 sets the
         // density once the effect has built up.
         s.rate = 60;
         s.lifetime = {0.8f, 1.5f};
         s.speed = {0.5f, 1.5f};
         s.shape = "hemisphere";
         s.radius = 0.3f;
         s.size = {0.6f, 1.0f};
         s.size_end = 3;
         s.color = {0.85f, 0.85f, 0.85f, 0.6f};
         s.color_end = {0.9f, 0.9f, 0.9f, 0};
         s.drag = 2;
         s.texture = "smoke";
         return s;
       }},
      {"muzzle_flash",
       [] {
         ParticleSettings s = once(0.1f, 3);
         // Room for two overlapping bursts of three.
         s.max_particles = 6;
         s.lifetime = {0.05f, 0.08f};
         s.speed = {0.0f, 0.0f};
         s.size = {0.6f, 1.0f};
         s.size_end = 1.3f;
         s.color = {1.0f, 0.88f, 0.55f, 1};
         s.color_end = {1.0f, 0.5f, 0.1f, 0};
         s.fade_in = 0;
         s.shape = "point";
         s.blend = "additive";
         s.texture = "spark";
         // Particles stay in the emitter's local space, so the flash moves with the gun.
         s.world_space = false;
         return s;
       }},
      {"ripple",
       [] {
         // A ring spreading on the water.
         ParticleSettings s = once(2.0f, 1);
         s.max_particles = 4;
         s.lifetime = {2.0f, 2.0f};
         s.speed = {0.0f, 0.0f};
         s.size = {2.0f, 2.0f};
         // A multiple of the birth size: the ring grows from 2 m to 12 m across over its 2 s life.
         s.size_end = 6;
         s.color = {1, 1, 1, 0.55f};
         s.color_end = {1, 1, 1, 0};
         s.fade_in = 0;
         s.shape = "point";
         s.facing = "horizontal";
         s.texture = "ring";
         return s;
       }},
      {"dust",
       [] {
         ParticleSettings s;
         s.max_particles = 80;
         s.rate = 25;
         s.lifetime = {1.5f, 2.5f};
         s.speed = {1.0f, 3.0f};
         s.shape = "hemisphere";
         s.radius = 1;
         s.size = {1.5f, 2.5f};
         s.size_end = 3;
         s.color = {0.62f, 0.55f, 0.42f, 0.55f};
         s.color_end = {0.7f, 0.65f, 0.55f, 0};
         s.drag = 1.5f;
         s.texture = "smoke";
         return s;
       }},
  };
  return table;
}

}  // namespace

// Replaces out as a whole, so values set there earlier are lost. An unknown name returns false and
// leaves out untouched.
bool particle_preset(const std::string& name, ParticleSettings& out) {
  auto it = presets().find(name);
  if (it == presets().end()) return false;
  out = it->second();
  // Must follow the assignment, which would otherwise overwrite the name with the empty one from
  // the table's function.
  out.preset = name;
  return true;
}

// The names come out in the map's sorted order, not in the order of the table above.
std::vector<std::string> particle_preset_names() {
  std::vector<std::string> names;
  for (const auto& [name, make] : presets()) names.push_back(name);
  return names;
}

}  // namespace eng
