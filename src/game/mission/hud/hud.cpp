/*
 * Finds the flight record and runs the display's steps once per frame in a fixed order: rebuild
 * the markers if an objective has started, then lock, markers, gun cross, requests and bomb mark.
 * Without a record the whole frame is skipped.
 */
#include "game/mission/hud/hud.h"

#include "engine/core/scene.h"

void Hud::declare_fields(eng::Fields<Hud>& f) {
  f.add("panel", &Hud::panel).doc("the flight panel the markers go on");
  f.add("GUI_cross", &Hud::GUI_cross);
  f.add("mark", &Hud::mark);
  f.add("ui_speed", &Hud::ui_speed);
  f.add("ui_alt", &Hud::ui_alt);
  f.add("ui_blood", &Hud::ui_blood);
  f.add("ui_eblood", &Hud::ui_eblood);
  f.add("ui_stall", &Hud::ui_stall);
  f.add("ui_BH", &Hud::ui_BH);
  f.add("hud_target_pb", &Hud::hud_target_pb);
  f.add("hud_sprites", &Hud::hud_sprites);
  f.add("radar", &Hud::radar);
  f.add("radar_target_pb", &Hud::radar_target_pb);
  f.add("radar_sprites", &Hud::radar_sprites);
}

void Hud::awake() {
  if (!GCtrl) GCtrl = scene().find_object_of_type<FlightRecord>(true);
}

void Hud::update() {
  FlightRecord* record = Record();
  if (!record) return;
  // A changed count means another objective has started. The stored count begins at -1, so a
  // record counting from 0 gets its markers built on the first frame, before UpdateMarkers runs.
  if (record->objectiveStarts != objectiveStarts_) {
    objectiveStarts_ = record->objectiveStarts;
    InitHUD();
  }
  UpdateLock();
  UpdateMarkers();
  UpdateGunCross();
  ShowRequests();
  MoveBombMark(scene().time().delta_time());
}
