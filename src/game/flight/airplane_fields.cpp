// The content fields of Airplane: what templates and scenes set. Run-time state (speeds, counters,
// working vectors) is not listed: every copy starts it afresh.
#include "game/combat/weapons/anti_air.h"
#include "game/combat/weapons/bullet.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "game/flight/airplane.h"

// Binds content names to members of Airplane, after the fields of its base Target, with units,
// ranges and notes where they help. Most entries name a member directly; throttle and sec_weapon
// reach through control into PlaneControl. Several values are only starting points, since start()
// and InitSpec overwrite them according to the aircraft's role and figures.
void Airplane::declare_fields(eng::Fields<Airplane>& f) {
  Target::declare_fields(f);
  // The order matters: SetHull switches [0] and [1] by index, and for the player [2] then takes
  // the place of [1].
  f.add("collisions", &Airplane::collisions).doc("hull colliders: [0] gear up, [1] gear down, [2] player's gear down");
  f.add("gunCount", &Airplane::gunCount).doc("per gun: its phase 0..4 in the five-step firing cycle");
  f.add("Gun", &Airplane::Gun).doc("per gun: the muzzle");
  f.add("BombRack", &Airplane::BombRack).units("m");
  f.add("RocketRack", &Airplane::RocketRack).units("m");
  f.add("ThirdCam", &Airplane::ThirdCam).units("m");
  f.add("FPCam", &Airplane::FPCam).units("m");
  // Reborn adds x to the pitch and y to the height when it places an aircraft at a standstill.
  f.add("GroundOffset", &Airplane::GroundOffset).doc("parked placement: x pitch (deg), y height, z forward (m)");
  f.add("tireOffset", &Airplane::tireOffset).units("m");
  f.add("CoM", &Airplane::CoM).units("m").doc("centre of mass with the gear up");
  f.add("CoMLand", &Airplane::CoMLand).units("m").doc("centre of mass with the gear down");
  f.add("Hook", &Airplane::Hook);
  f.add("bullet", &Airplane::bullet);
  f.add("bStrength", &Airplane::bStrength);
  f.add("bomb", &Airplane::bomb);
  f.add("rocket", &Airplane::rocket);
  f.add("torpedo", &Airplane::torpedo);
  f.add("anim", &Airplane::anim);
  f.add("splash", &Airplane::splash);
  f.add("tireSmoke", &Airplane::tireSmoke);
  f.add("isSeaplane", &Airplane::isSeaplane);
  f.add("floats", &Airplane::floats);
  f.add("antiAir", &Airplane::antiAir);
  // Multiplies the roll, yaw, pitch and levelling strengths in InitSpec, so 0 leaves the aircraft
  // with none of them.
  f.add("agilAdjust", &Airplane::agilAdjust).range(0, 100);
  f.add("aeroF_1", &Airplane::aeroF_1).units("1/(m/s)");
  f.add("aeroF_2", &Airplane::aeroF_2).units("m/s");
  f.add("aeroF_3", &Airplane::aeroF_3);
  // InitSpec replaces this with spec[0] + 0.4, and also recomputes aeroRow, aeroYaw, aeroPitch,
  // aeroLevelR, aeroLevelP and aeroDrag. Values set here last only until it runs.
  f.add("aeroPower", &Airplane::aeroPower).units("m/s per step");
  f.add("aeroFlap", &Airplane::aeroFlap);
  f.add("aeroNoFlap", &Airplane::aeroNoFlap);
  f.add("aeroRow", &Airplane::aeroRow);
  f.add("aeroYaw", &Airplane::aeroYaw);
  f.add("aeroPitch", &Airplane::aeroPitch);
  f.add("aeroLevelR", &Airplane::aeroLevelR);
  f.add("aeroLevelP", &Airplane::aeroLevelP);
  f.add("aeroDrag", &Airplane::aeroDrag);
  f.add("aeroDead", &Airplane::aeroDead);
  f.add("aeroTaxiLean", &Airplane::aeroTaxiLean);
  f.add("aeroMult", &Airplane::aeroMult);
  f.add("throttle", &Airplane::control, &PlaneControl::throttle).range(0, 1);
  // 1 is up, 2 is down, -1 is retracting and -2 is extending. start() overwrites it for menu and
  // computer aircraft, but not for the player's.
  f.add("gearState", &Airplane::gearState).range(-2, 2);
  f.add("isArcade", &Airplane::isArcade);
  f.add("isAI", &Airplane::isAI);
  f.add("isMenu", &Airplane::isMenu);
  f.add("EPitch", &Airplane::EPitch).doc("the engine's pitch, and the computer pilot's weave phase");
  f.add("grounded", &Airplane::grounded).doc("computer aircraft: starts parked");
  f.add("sec_weapon", &Airplane::control, &PlaneControl::sec_weapon).range(0, 6)
      .doc("0 none, 1 rockets, 2 torpedo, 3 bomb, 4 no weapons (guns off), 5 bombing run, 6 route after take-off");
  f.add("spec", &Airplane::spec).doc("engine power, agility, durability, firepower");
  f.add("ai_state", &Airplane::ai_state);
  f.add("next_state", &Airplane::next_state);
  f.add("sub_state", &Airplane::sub_state);
  f.add("ai_strenthR", &Airplane::ai_strenthR);
  f.add("ai_strenthP", &Airplane::ai_strenthP);
  f.add("ai_initSpeed", &Airplane::ai_initSpeed).units("m/s");
  f.add("kamikaze", &Airplane::kamikaze);
  f.add("enemy", &Airplane::enemy);
  // For a computer aircraft, an empty last entry is a placeholder: InitSpec puts the player's
  // transform there.
  f.add("waypoint", &Airplane::waypoint);
  // Its local z scale is the speed in m/s on revival. 0 means parked with the gear down, ready for
  // take-off; another value means flying with the gear up.
  f.add("rebornPoint", &Airplane::rebornPoint);
  f.add("leader", &Airplane::leader);
  f.add("chaseDistance", &Airplane::chaseDistance).units("m");
  f.add("breakVector", &Airplane::breakVector);
  f.add("takeoffDelay", &Airplane::takeoffDelay).units("steps");
  // start() allocates this many frames at once for an aircraft that is neither menu nor computer
  // flown, and recording stops when they are used up.
  f.add("ReplayMax", &Airplane::ReplayMax).range(0, 10000000).units("steps");
  f.add("wheel", &Airplane::wheel).doc("visible wheel models, in the order of wCollider");
  // The count selects the ground check: with more than two wheels, the third alone decides
  // grounded in StepSuspension.
  f.add("wCollider", &Airplane::wCollider);
  f.add("susAxis", &Airplane::susAxis);
}
