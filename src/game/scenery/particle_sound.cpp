/*
 * Watches the emitter's live particle count from one fixed step to the next and starts the voice
 * when it rises.
 */
#include "game/scenery/particle_sound.h"

#include "engine/core/scene.h"

void ParticleSound::declare_fields(eng::Fields<ParticleSound>& f) {
  f.add("XAudio", &ParticleSound::XAudio).doc("the voice played for each burst");
}

void ParticleSound::start() {
  m_System = get_component<eng::ParticleEmitter>();
  // A negative maximum is raised to 0 first, as the cast would make it a huge size.
  if (const eng::ParticleEmitter* e = m_System.get())
    m_Particles.reserve(static_cast<size_t>(std::max(e->settings().max_particles, 0)));
}

void ParticleSound::fixed_update() {
  const eng::ParticleEmitter* e = m_System.get();
  if (!e) return;
  timeAlive += scene().time().fixed_delta_time();
  numParticlesAlive = e->particle_count();
  // A step from 0 to 20 plays once; from 20 to 15 is silent.
  if (numParticlesAlive > lastAlive) {
    if (eng::AudioSource* voice = XAudio.get()) voice->play();
  }
  lastAlive = numParticlesAlive;
}
