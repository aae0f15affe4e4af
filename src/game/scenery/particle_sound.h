#pragma once
// ParticleSound: a sound for each burst of its object's particle emitter: when a fixed step finds
// more live particles than the step before, it plays its voice (a flak burst's bang, a splash).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/render/particles.h"

class ParticleSound : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleEmitter> m_System;  // this object's emitter, found at start
  std::vector<eng::Particle> m_Particles;   // room for the emitter's most particles
  int numParticlesAlive = 0;
  eng::Ref<eng::AudioSource> XAudio;        // content: the voice to play
  float timeAlive = 0;
  int lastAlive = 0;

  void fixed_update() override;
  static void declare_fields(eng::Fields<ParticleSound>& f);

 protected:
  void start() override;
};
