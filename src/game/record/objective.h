#pragma once
// Objective: one step of a mission's script, a plain record. Its integer `type` selects how the
// mission controller prepares it and when it is complete; the meaning of most other fields
// depends on the type (waypoint and landing markers, enemies to destroy, units to protect, the
// number of survivors allowed in `gearState`, ...).
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

// What an objective asks for (`Objective::type`, the numbers mission content stores).
namespace ObjectiveType {
inline constexpr int Waypoint = 0;        // fly through the marker (or bring the escort there)
inline constexpr int Destroy = 1;         // destroy the enemies, all but gearState of them
inline constexpr int Protect = 2;         // destroy the enemies while gearState friendlies live
inline constexpr int Cinematic = 3;       // a cut-scene shot for the message timer
inline constexpr int Dialogue = 4;        // radio lines, one per timer run
inline constexpr int TimedMessage = 5;    // a message for the timer; shows or hides its enemies
inline constexpr int SurvivalFight = 6;   // the survival wave the intro created
inline constexpr int SurvivalIntro = 7;   // the countdown before a survival wave
inline constexpr int Hold = 8;            // never completes
inline constexpr int Orders = 9;          // new orders for friends and enemies, with a fade
inline constexpr int Landing = 10;        // come to a stop inside the landing area
inline constexpr int Boss = 11;           // the boss and its respawning escort
inline constexpr int CameraHandBack = 13; // the camera follows a bombing run, then returns
inline constexpr int ShowHide = 20;       // shows objects, then hides them again
inline constexpr int Placement = 100;     // puts the player's aircraft somewhere
inline constexpr int Accomplished = 101;  // the flight is won
}  // namespace ObjectiveType

struct Objective {
  int type = 0;
  std::string texts;              // opening line or cinematic caption
  std::vector<std::string> msgs;  // radio lines, or the objective label in msgs[0]
  eng::Ref<eng::Transform> waypoint;
  float radius = 0;
  int countdown = 120;            // fixed steps of the message timer
  std::vector<eng::Ref<eng::GameObject>> enemy;
  std::vector<eng::Ref<eng::GameObject>> friendly;
  std::vector<eng::Ref<eng::GameObject>> targets;
  eng::Ref<eng::Transform> initTrans;
  eng::Vec3 initVel;
  float throttle = 0;
  int gearState = 0;
  float timeLimit = 0;            // seconds; -1 continues the previous objective's clock

  static void declare_fields(eng::Fields<Objective>& f);
};
