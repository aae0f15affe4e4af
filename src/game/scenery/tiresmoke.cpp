/*
 * Plays the emitter at start and sums frame times until they reach kBurst; stopped_ then makes
 * every later update return at once.
 */
#include "game/scenery/tiresmoke.h"

#include "engine/core/scene.h"
#include "engine/render/particles.h"

void Tiresmoke::start() {
  if (auto* e = get_component<eng::ParticleEmitter>()) e->play();
}

void Tiresmoke::update() {
  if (stopped_) return;
  waited_ += scene().time().delta_time();
  if (waited_ < kBurst) return;
  stopped_ = true;
  if (auto* e = get_component<eng::ParticleEmitter>()) e->stop();
}
