/*
 * Turns the object each frame by Axis times kRate times the frame's duration, so an Axis of (0, 1,
 * 0) over 0.02 s gives -30 degrees about y.
 */
#include "game/scenery/rotate.h"

#include "engine/core/scene.h"

void Rotate::declare_fields(eng::Fields<Rotate>& f) {
  f.add("Axis", &Rotate::Axis).doc("turn per frame in the object's own axes: Axis x -1500 degrees per second");
}

void Rotate::update() { transform().rotate(Axis * (kRate * scene().time().delta_time())); }
