/*
 * Joins the engine's listener list while enabled; the destructor also leaves it, so no dangling
 * pointer stays.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_engine.h"

namespace eng {

AudioListener::~AudioListener() { audio().remove_listener(*this); }
void AudioListener::on_enable() { audio().add_listener(*this); }
void AudioListener::on_disable() { audio().remove_listener(*this); }

}  // namespace eng
