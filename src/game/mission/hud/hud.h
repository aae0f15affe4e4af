#pragma once
// Hud: the head-up display, a presenter over the flight record and the player's aircraft. Once
// per rendered frame it keeps one screen marker and one radar blip per object the running
// objective marks (rebuilt whenever an objective starts), places the gun cross and colours it
// while an enemy aircraft is locked, shows the speed, height, health and stall read-outs, the
// enemy's health bar, the bullet holes and the bomb-impact mark. It never changes the flight.
//
// Where the bodies live: the markers and radar in hud_tracking.cpp and init_hud.cpp, the lock in
// target_lock.cpp, the read-outs, holes, bars and mark in hud_readouts.cpp.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/math/quat.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/record/flight_record.h"

class Hud : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found when created
  eng::Ref<eng::GameObject> panel;  // the flight panel: markers go on it, its size maps the view
  eng::Ref<eng::Image> GUI_cross;
  eng::Ref<eng::GameObject> mark;           // bomb-impact mark
  eng::Ref<eng::Text> ui_speed;
  eng::Ref<eng::Text> ui_alt;
  eng::Ref<eng::Transform> ui_blood;        // player's health bar (x scale)
  eng::Ref<eng::Transform> ui_eblood;       // enemy health bar (x scale)
  eng::Ref<eng::GameObject> ui_stall;
  std::vector<eng::Ref<eng::Image>> ui_BH;  // bullet-hole overlays
  std::vector<eng::Ref<eng::GameObject>> targets;  // marked objects of the running objective
  eng::Ref<eng::GameObject> hud_target_pb;         // screen marker template
  std::vector<eng::Ref<eng::GameObject>> hud_targets;
  std::vector<eng::SpritePtr> hud_sprites;         // 0 arrow, 1 near, 2 far, 3 far waypoint
  eng::Ref<eng::GameObject> radar;
  eng::Ref<eng::GameObject> radar_target_pb;       // radar blip template
  std::vector<eng::Ref<eng::GameObject>> radar_targets;
  std::vector<eng::SpritePtr> radar_sprites;       // 0 waypoint, 1 landing, 2 aircraft, 3 ship, 4 point target

  // ---- working values ----
  eng::Vec3 viewPos;
  eng::Vec3 viewPosLead;
  float targetDist = 0;
  float leadTime = 0;
  eng::Vec3 leadPos;
  eng::Vec3 localPos;
  float localEZ = 0;
  bool gunLock = false;
  eng::Quat lockRotation;

  // One screen marker and one radar blip per object the running objective marks.
  void InitHUD();
  void UpdateHUD(eng::GameObject* hudObj, eng::GameObject* target);
  void UpdateRadar(eng::GameObject* radarObj, eng::GameObject* target);
  // Every marker and blip follows its target; the radar turns heading-up.
  void UpdateMarkers();
  // The gun cross follows the nose (chase view of a live flight), else it sits in the middle.
  void UpdateGunCross();
  // The gun cross turns red while an enemy aircraft's lead point lies within a degree of where
  // the player points.
  void UpdateLock();
  // The record's requests onto the widgets: holes, enemy bar, cross, impact mark.
  void ShowRequests();
  // The impact mark glides to where a bomb released now would fall.
  void MoveBombMark(float dt);

  FlightRecord* Record() const { return GCtrl.get(); }

  void update() override;
  void on_gui() override;  // read-outs and the stall warning
  static void declare_fields(eng::Fields<Hud>& f);

 protected:
  void awake() override;

 private:
  int objectiveStarts_ = -1;                // the record's count the markers were built for
  std::array<float, FlightRecord::kBulletHoles> holesShown_{};  // opacity last put on each hole
};
