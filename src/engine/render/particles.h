#pragma once
// Particle effects: smoke, fire, explosions, splashes, muzzle flashes, ripples. Purely visual,
// but simulated on the CPU the same way headless and on screen, with the emitter's own random
// generator (seeded from its settings and where it starts), so tests can count particles and
// a run repeats itself. The simulation advances once per frame by the frame time (a paused
// game holds its smoke still).
//
// Settings are data; a preset names a complete set (particle_presets.h: the engine has none of
// its own, the game's are content), and content may start from one and change single values:
//   {"settings": {"preset": "explosion", "max_particles": 80}}
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"

namespace eng {

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  static void declare_fields(Fields<ParticleBurst>& f);
};

struct ParticleSettings {
  std::string preset;           // the preset these settings started from
  float duration = 5;           // seconds of one cycle
  bool looping = true;
  bool play_on_awake = true;
  bool prewarm = false;         // a looping effect starts as if it had run one whole cycle
  int max_particles = 200;
  float rate = 10;              // particles per second while emitting
  float rate_over_distance = 0; // particles per metre the emitter moves
  std::vector<ParticleBurst> bursts;
  Vec2 lifetime{1, 2};          // seconds, random between
  Vec2 speed{1, 2};             // metres per second at birth
  Vec2 size{0.5f, 1.0f};        // metres across at birth
  float size_end = 1;           // size at the end of life, as a multiple of the birth size
  Color color = Color::white();
  Color color_end{1, 1, 1, 0};  // colours run from color to color_end over the life
  float fade_in = 0.1f;         // fraction of the life over which a particle fades in
  float gravity = 0;            // multiple of 9.81 m/s^2 downward; negative rises
  Vec3 acceleration;            // constant world acceleration (wind), m/s^2
  float drag = 0;               // per second
  std::string shape = "cone";   // point, sphere, hemisphere, cone, circle
  float radius = 0;             // metres, of the spawn volume
  float angle = 25;             // degrees, half-angle of the cone around the emitter's up axis
  bool world_space = true;      // particles stay where they were born when the emitter moves
  float inherit_velocity = 0;   // fraction of the emitter's velocity given to new particles
  Vec2 rotation_speed;          // degrees per second, random between
  std::string facing = "camera";  // camera, horizontal (lying on the water), stretched (along motion)
  float stretch = 0.05f;        // stretched: extra length per metre per second of speed
  std::string blend = "alpha";  // alpha or additive
  std::string texture = "puff";
  uint32_t seed = 0;

  static void declare_fields(Fields<ParticleSettings>& f);
};

// Reads "preset" first (from particle_presets()), then the other keys over it.
template <>
struct FieldCodec<ParticleSettings> {
  static constexpr const char* name() { return "particle settings"; }
  static void read(ParticleSettings& v, const Json& j, LoadContext& ctx);
  static void write(const ParticleSettings& v, Json& j) { fields_of<ParticleSettings>().write_object(&v, j); }
  static void copy(ParticleSettings& d, const ParticleSettings& s, CloneContext& ctx) {
    fields_of<ParticleSettings>().copy_all(&d, &s, ctx);
  }
};

struct Particle {
  Vec3 position;  // world space, or the emitter's local space when not world_space
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;        // degrees
  float rotation_speed = 0;  // degrees per second
};

class ParticleEmitter : public Renderer, public Behaviour {
 public:
  ParticleEmitter() : Renderer(Kind::Particles) {}
  Component& as_component() override { return *this; }

  const ParticleSettings& settings() const { return settings_; }
  void set_settings(const ParticleSettings& s);

  // Starts (or restarts) a cycle of emission.
  void play();
  // Stops emitting; live particles finish their lives unless `clear` removes them now.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // Adds n particles now (up to the maximum), whether playing or not.
  void emit(int n);
  bool is_emitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool is_alive() const { return emitting_ || !particles_.empty(); }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float cycle_time() const { return time_; }

  // Advances by dt seconds (the frame does this by itself).
  void simulate(float dt);

  // How a particle looks at its age: size in metres and colour.
  float size_of(const Particle& p) const;
  Color color_of(const Particle& p) const;

  Bounds bounds() const override;
  // The material drawn with: the assigned one, else a shared one made from the settings'
  // texture and blend mode.
  std::shared_ptr<Material> draw_material() const;

  static void declare_fields(Fields<ParticleEmitter>& f);

 protected:
  void awake() override;
  void late_update() override;
  std::shared_ptr<Material> default_material() const override;

 private:
  void spawn(int n, Vec3 emitter_velocity);
  void seed_if_needed();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  Random rng_;
  bool seeded_ = false;
  bool emitting_ = false;
  bool play_pending_ = false;
  float time_ = 0;
  float rate_carry_ = 0;
  float distance_carry_ = 0;
  Vec3 last_position_;
  bool has_last_position_ = false;
  Bounds bounds_;
  mutable std::shared_ptr<Material> auto_material_;
};

}  // namespace eng
