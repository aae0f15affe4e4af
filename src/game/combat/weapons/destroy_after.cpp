/*
 * Schedules an effect's own removal when it awakes; templates are left alone so they remain
 * available to copy.
 */
#include "game/combat/weapons/destroy_after.h"

#include "engine/core/scene.h"

void DestroyAfter::declare_fields(eng::Fields<DestroyAfter>& f) {
  f.add("seconds", &DestroyAfter::seconds).units("s");
}

void DestroyAfter::awake() {
  if (seconds > 0 && !game_object().is_template()) scene().destroy(&game_object(), seconds);
}
