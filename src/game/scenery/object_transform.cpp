/*
 * Each fixed step either adds `mov` to the position or copies the position of the player's
 * aircraft, reached through the flight record found at start.
 */
#include "game/scenery/object_transform.h"

#include "engine/core/scene.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

void ObjectTransform::declare_fields(eng::Fields<ObjectTransform>& f) {
  f.add("linkPlayer", &ObjectTransform::linkPlayer).doc("follow the player's aircraft instead of drifting");
  f.add("mov", &ObjectTransform::mov).units("m per fixed step");
  f.add("rot", &ObjectTransform::rot);
}

void ObjectTransform::start() { GCtrl = scene().find_object_of_type<FlightRecord>(true); }

void ObjectTransform::fixed_update() {
  if (!linkPlayer) {
    transform().set_position(transform().position() + mov);
    return;
  }
  const FlightRecord* gc = GCtrl.get();
  // Only the position is taken, never the rotation. Without a record or a player the object stays
  // where it is.
  if (const Airplane* player = gc ? gc->player.get() : nullptr) transform().set_position(player->transform().position());
}
