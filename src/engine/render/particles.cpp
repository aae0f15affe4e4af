/*
 * Spawns, ages and moves particles, and derives their size, colour, world box and material for
 * drawing. Waking only marks a start as pending; the per-frame simulate step carries it out, then
 * moves the living, emits new ones and refits the box. Everything that spawns seeds the random
 * generator first, and a full particle list silently drops what does not fit. Settings read from
 * content are assembled in a copy and replace the old ones only when they bring no error.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_presets.h"

namespace eng {

void ParticleBurst::declare_fields(Fields<ParticleBurst>& f) {
  f.add("time", &ParticleBurst::time).range(0, 1e5).units("s");
  f.add("count", &ParticleBurst::count).range(0, 100000);
}

void ParticleSettings::declare_fields(Fields<ParticleSettings>& f) {
  f.add("preset", &ParticleSettings::preset);
  // The lower bound also keeps content from giving simulate a zero divisor when it wraps the clock
  // of a looping effect.
  f.add("duration", &ParticleSettings::duration).range(0.001, 1e5).units("s");
  f.add("looping", &ParticleSettings::looping);
  f.add("play_on_awake", &ParticleSettings::play_on_awake);
  f.add("prewarm", &ParticleSettings::prewarm);
  f.add("max_particles", &ParticleSettings::max_particles).range(0, 100000);
  f.add("rate", &ParticleSettings::rate).range(0, 1e6).units("1/s");
  f.add("rate_over_distance", &ParticleSettings::rate_over_distance).range(0, 1e5).units("1/m");
  f.add("bursts", &ParticleSettings::bursts);
  f.add("lifetime", &ParticleSettings::lifetime).units("s");
  f.add("speed", &ParticleSettings::speed).units("m/s");
  f.add("size", &ParticleSettings::size).units("m");
  f.add("size_end", &ParticleSettings::size_end).range(0, 1e4);
  f.add("color", &ParticleSettings::color);
  f.add("color_end", &ParticleSettings::color_end);
  f.add("fade_in", &ParticleSettings::fade_in).range(0, 1);
  f.add("gravity", &ParticleSettings::gravity).range(-100, 100);
  f.add("acceleration", &ParticleSettings::acceleration).units("m/s2");
  f.add("drag", &ParticleSettings::drag).range(0, 1e3).units("1/s");
  f.add("shape", &ParticleSettings::shape).doc("point, sphere, hemisphere, cone, circle");
  f.add("radius", &ParticleSettings::radius).range(0, 1e5).units("m");
  f.add("angle", &ParticleSettings::angle).range(0, 180).units("deg");
  f.add("world_space", &ParticleSettings::world_space);
  f.add("inherit_velocity", &ParticleSettings::inherit_velocity).range(-10, 10);
  f.add("rotation_speed", &ParticleSettings::rotation_speed).units("deg/s");
  f.add("facing", &ParticleSettings::facing).doc("camera, horizontal, stretched");
  f.add("stretch", &ParticleSettings::stretch).range(0, 100);
  f.add("blend", &ParticleSettings::blend).doc("alpha or additive");
  f.add("texture", &ParticleSettings::texture);
  f.add("seed", &ParticleSettings::seed);
}

void FieldCodec<ParticleSettings>::read(ParticleSettings& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("expected an object");
    return;
  }
  // Without a preset the keys are laid over the current value; with one, over the preset, so
  // {"preset": "fire", "rate": 90} is fire with another rate.
  ParticleSettings s = v;
  if (auto it = j.find("preset"); it != j.end()) {
    PathScope scope(ctx, "preset");
    const ParticleSettings* preset = it->is_string() ? particle_presets().find(it->get<std::string>()) : nullptr;
    if (!preset) {
      const std::string* failed = it->is_string() ? particle_presets().failed_file(it->get<std::string>()) : nullptr;
      ctx.error(failed ? "particle preset " + it->dump() + " did not load (see " + *failed + ")"
                       : "unknown particle preset " + it->dump());
      return;
    }
    s = *preset;
  }
  // The context may already hold errors from elsewhere in the document, so only growth in their
  // number rejects these settings.
  size_t before = ctx.errors.size();
  fields_of<ParticleSettings>().read_object(&s, j, ctx, {"preset"});
  if (ctx.errors.size() == before) v = std::move(s);
}

// ---------------------------------------------------------------- emitter

void ParticleEmitter::declare_fields(Fields<ParticleEmitter>& f) {
  Renderer::declare_fields(f);
  f.property("settings", &ParticleEmitter::settings, &ParticleEmitter::set_settings);
}

void ParticleEmitter::set_settings(const ParticleSettings& s) {
  settings_ = s;
  if (play_pending_ && !settings_.play_on_awake) {  // added, then told not to start by itself
    play_pending_ = false;
    emitting_ = false;
  }
  // The automatic material depends on blend and texture, so the next draw_material call must build
  // it again.
  auto_material_.reset();
  // Living particles are kept oldest first, so a lower limit cuts the newest.
  if (static_cast<int>(particles_.size()) > std::max(settings_.max_particles, 0))
    particles_.resize(static_cast<size_t>(std::max(settings_.max_particles, 0)));
}

// Runs once per emitter: a later play continues the random sequence, and a seed changed afterwards
// has no effect.
void ParticleEmitter::seed_if_needed() {
  if (seeded_) return;
  seeded_ = true;
  // The seed and where the emitter starts: two effects spawned at different points differ,
  // the same effect at the same point repeats.
  Vec3 p = transform().position();
  uint32_t bits[3];
  std::memcpy(bits, &p, sizeof bits);
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ settings_.seed;
  for (uint32_t b : bits) h = (h ^ b) * 0x100000001b3ULL;
  rng_.seed_with(h);
}

void ParticleEmitter::awake() {
  seed_if_needed();
  // Played at the first frame, so settings given right after the component was added count.
  if (settings_.play_on_awake) {
    play_pending_ = true;
    emitting_ = true;
  }
}

void ParticleEmitter::late_update() { simulate(scene().time().frame_delta); }

void ParticleEmitter::play() {
  seed_if_needed();
  // Must be cleared before the prewarm below, since simulate calls play for as long as it is set.
  // Particles still alive from an earlier run are kept.
  play_pending_ = false;
  emitting_ = true;
  time_ = 0;
  rate_carry_ = 0;
  distance_carry_ = 0;
  // Forgets the old position, so a move made between two runs counts neither as speed nor as
  // distance travelled.
  has_last_position_ = false;
  // Bursts at time 0 go off at once, so a one-shot effect shows on its first frame.
  for (const ParticleBurst& b : settings_.bursts)
    if (b.time <= 0) spawn(b.count, {});
  if (settings_.prewarm && settings_.looping) {
    // A smoke column already standing when the scene opens: run one cycle in tenths of a second.
    const float step = 0.1f;
    for (float t = 0; t < settings_.duration; t += step) simulate(step);
    has_last_position_ = false;
  }
}

void ParticleEmitter::stop(bool clear_all) {
  play_pending_ = false;
  emitting_ = false;
  if (clear_all) particles_.clear();
}

// Works on a stopped emitter too, and the new particles inherit no emitter velocity.
void ParticleEmitter::emit(int n) {
  seed_if_needed();
  spawn(n, {});
}

void ParticleEmitter::spawn(int n, Vec3 emitter_velocity) {
  const ParticleSettings& s = settings_;
  // With a limit of 100 and 95 alive, a request for 20 yields 5; the other 15 are lost, not
  // postponed.
  n = std::min(n, std::max(s.max_particles, 0) - static_cast<int>(particles_.size()));
  if (n <= 0) return;
  const Transform& t = transform();
  for (int i = 0; i < n; ++i) {
    Vec3 pos, dir;
    if (s.shape == "sphere") {
      dir = rng_.on_unit_sphere();
      // The cube root spreads particles evenly through the ball: a draw of 0.125 lands at half the
      // radius, and the inner half holds just an eighth of the volume.
      pos = dir * (s.radius * std::cbrt(rng_.value()));
    } else if (s.shape == "hemisphere") {
      dir = rng_.on_unit_sphere();
      dir.y = std::fabs(dir.y);
      pos = dir * (s.radius * std::cbrt(rng_.value()));
    } else if (s.shape == "circle") {
      // Outward in the horizontal plane from a ring (ripples, spray skirts).
      float a = rng_.range(0.0f, 360.0f) * kDeg2Rad;
      dir = {std::cos(a), 0, std::sin(a)};
      pos = dir * s.radius;
    } else if (s.shape == "point") {
      dir = rng_.on_unit_sphere();
    } else {  // cone around +y
      // Any shape name not matched above lands here too. At 60 degrees c is 0.5, so z runs from
      // 0.5 to 1 and r completes a unit vector; at 0 degrees every particle goes straight up.
      float spread = s.angle * kDeg2Rad;
      float a = rng_.range(0.0f, 2.0f * kPi);
      float c = std::cos(spread), z = c + (1.0f - c) * rng_.value();  // uniform over the cap
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {r * std::cos(a), z, r * std::sin(a)};
      Vec2 d = rng_.inside_unit_circle() * s.radius;
      pos = {d.x, 0, d.y};
    }
    Particle p;
    // The floor keeps age / lifetime finite in size_of and color_of.
    p.lifetime = std::max(rng_.range(s.lifetime.x, s.lifetime.y), 1e-3f);
    p.size = std::max(rng_.range(s.size.x, s.size.y), 0.0f);
    p.rotation = rng_.range(0.0f, 360.0f);
    p.rotation_speed = rng_.range(s.rotation_speed.x, s.rotation_speed.y);
    Vec3 v = dir * rng_.range(s.speed.x, s.speed.y);
    // World-space particles stay behind when the emitter moves and may take a share of its
    // velocity; local ones already follow the object, so none is added.
    if (s.world_space) {
      p.position = t.transform_point(pos);
      p.velocity = t.transform_direction(v) + emitter_velocity * s.inherit_velocity;
    } else {
      p.position = pos;
      p.velocity = v;
    }
    particles_.push_back(p);
  }
}

void ParticleEmitter::simulate(float dt) {
  // Comes before the check on dt, so a pending effect starts even in a frame where no time passes.
  if (play_pending_) play();
  // Written this way round to turn away NaN as well as zero and negative steps; dt is a divisor
  // below.
  if (!(dt > 0)) return;
  seed_if_needed();
  const ParticleSettings& s = settings_;
  const Vec3 here = transform().position();
  Vec3 emitter_velocity;
  float moved = 0;
  if (has_last_position_) {
    emitter_velocity = (here - last_position_) / dt;
    moved = Vec3::distance(here, last_position_);
  }
  last_position_ = here;
  has_last_position_ = true;

  // Age and move the living first, so particles born this frame start where they are born.
  const Vec3 accel = Vec3{0, -9.81f * s.gravity, 0} + s.acceleration;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; drag 20 would give -1, and the clamp stops the
  // particle instead of reversing it.
  const float keep = std::max(0.0f, 1.0f - s.drag * dt);
  size_t out = 0;
  // Compacts in place: out never passes i, so no unread particle is overwritten, and the order
  // stays oldest first.
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + accel * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotation_speed * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (emitting_) {
    float before = time_;
    time_ += dt;
    // Fractions carry over between steps: rate 45 at 1/60 s adds 0.75 a step, giving 0, 1, 1, 1
    // particles over four steps. Distance has its own carry.
    rate_carry_ += s.rate * dt;
    distance_carry_ += s.rate_over_distance * moved;
    int n = static_cast<int>(rate_carry_) + static_cast<int>(distance_carry_);
    rate_carry_ -= std::floor(rate_carry_);
    distance_carry_ -= std::floor(distance_carry_);
    // The interval excludes its start and includes its end, so a burst on a step boundary fires
    // once; those at time 0 were fired by play.
    for (const ParticleBurst& b : s.bursts)
      if (b.time > before && b.time <= time_) n += b.count;
    spawn(n, emitter_velocity);
    if (time_ >= s.duration) {
      if (s.looping) {
        // With a duration of 2, a clock at 2.05 wraps to 0.05. Bursts from 0 to 0.05 must fire
        // here, because the next step only looks past 0.05.
        time_ = std::fmod(time_, s.duration);
        for (const ParticleBurst& b : s.bursts)
          if (b.time <= time_) spawn(b.count, emitter_velocity);
      } else {
        // Only emission ends; later steps go on ageing and moving the particles still alive.
        emitting_ = false;
      }
    }
  }

  // Bounds for culling and sorting, in world space.
  const Transform& t = transform();
  if (particles_.empty()) {
    bounds_ = {here, here};
  } else {
    // Positions are centres, so the box grows on every side by the largest current size.
    float grow = 0;
    for (const Particle& p : particles_) grow = std::max(grow, size_of(p));
    Vec3 first = s.world_space ? particles_[0].position : t.transform_point(particles_[0].position);
    bounds_ = {first, first};
    for (const Particle& p : particles_) bounds_.encapsulate(s.world_space ? p.position : t.transform_point(p.position));
    bounds_.min -= Vec3::one() * grow;
    bounds_.max += Vec3::one() * grow;
  }
}

float ParticleEmitter::size_of(const Particle& p) const {
  float t = mathf::clamp01(p.age / p.lifetime);
  // size_end is a factor, not a length: size 2 with size_end 3 is 4 at half its life.
  return p.size * (1.0f + (settings_.size_end - 1.0f) * t);
}

Color ParticleEmitter::color_of(const Particle& p) const {
  float t = mathf::clamp01(p.age / p.lifetime);
  Color c = Color::lerp(settings_.color, settings_.color_end, t);
  // fade_in is a fraction of the lifetime: at 0.2, a particle a tenth through its life has half
  // its alpha. Zero skips the division.
  if (settings_.fade_in > 0) c.a *= mathf::clamp01(t / settings_.fade_in);
  return c;
}

Bounds ParticleEmitter::bounds() const { return bounds_; }

std::shared_ptr<Material> ParticleEmitter::default_material() const {
  auto m = draw_material();
  // Returns a copy, so changing it leaves the shared material alone.
  return m ? std::make_shared<Material>(*m) : std::make_shared<Material>("particle");
}

std::shared_ptr<Material> ParticleEmitter::draw_material() const {
  // A material assigned to the renderer wins over the blend and texture settings.
  if (auto m = shared_material()) return m;
  if (!auto_material_) {
    MaterialDesc d;
    d.shader = "particle";
    // Every blend name other than "additive" draws as alpha.
    d.blend = settings_.blend == "additive" ? "additive" : "alpha";
    d.texture = settings_.texture.empty() ? "puff" : settings_.texture;
    auto_material_ = eng::shared_material(d);
    // A texture that cannot be found falls back to the built-in puff. If that fails too, the
    // result is null and the next call tries again.
    if (!auto_material_) {
      d.texture = "puff";
      auto_material_ = eng::shared_material(d);
    }
  }
  return auto_material_;
}

}  // namespace eng
