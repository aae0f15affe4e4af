#pragma once
// What every pilot routine shares: how it sees other aircraft and targets, its own flight path,
// the steering by a direction, the pull-up near the ground and the common state changes.
//
// Steering: to aim by a unit direction d, with a = normalise(v x W) the horizontal vector to
// the left of the flight path, the roll command is -k (a . d) and the pitch command -k (U . d)
// (a negative pitch command raises the nose).
//
// The routines read the aircraft and write their commands into `out`: the aircraft's own record
// when they fly it, or another pilot's working copy (the headless autopilot borrows the
// dogfight).
#include "engine/math/vec.h"
#include "game/flight/plane_control.h"

class Airplane;
class Target;
struct Objective;
namespace eng {
class Transform;
}

namespace pilot {

// ---- other objects ----

// The Target or Airplane on the object of `t`, or null.
Target* TargetOf(const eng::Transform* t);
Airplane* AircraftOf(const eng::Transform* t);
// Removed, switched off, or a destroyed Target: nothing to chase or escort any more.
bool IsGone(const eng::Transform* t);
// The velocity of the object's rigid body; zero without one.
eng::Vec3 VelocityOf(const eng::Transform* t);
// The player's aircraft while it flies on (present, active, not destroyed), else null.
Airplane* LivePlayer(const Airplane& plane);
// The mission's running objective, or null.
Objective* CurrentObjective(const Airplane& plane);

bool IsHostile(const Airplane& plane);   // tag "AirR"
bool IsFriendly(const Airplane& plane);  // tag "AirG"

// ---- own flight ----

eng::Vec3 OwnVelocity(const Airplane& plane);
// a = normalise(v x W): horizontal, to the left of the flight path; zero when v is vertical or 0.
eng::Vec3 LeftOfPath(eng::Vec3 velocity);
// Sets `levelDot` = -(F . W), the sine of the nose-down angle, and returns it.
float UpdateLevelDot(Airplane& plane);
// waypoint[index], or null when the index is outside the route or the entry is empty.
eng::Transform* RouteEntry(const Airplane& plane, int index);
// Whether a route entry's scale carries orders. A route that ends at the player's aircraft (or
// at any other target) takes no orders from it: its scale of 1 would ask for 1 m/s and stall
// the aircraft short of the player.
bool CarriesOrders(const eng::Transform* entry);

// ---- commands ----

// Roll and pitch commands that turn the nose toward the unit direction d with gain k.
void AimBy(Airplane& plane, PlaneControl& out, eng::Vec3 d, float rollGain, float pitchGain);
// Below 200 m of clearance, or below 800 m diving steeper than about 44 degrees: full throttle
// and a pull toward a climb of about 24 degrees. Reads `levelDot`. True when it took over.
bool AvoidGround(Airplane& plane, PlaneControl& out);

// ---- state changes ----

// Patrol the own route, guns off.
void StartPatrol(Airplane& plane, PlaneControl& out);
// A hostile aircraft turns on the live player (chase, guns as they are); any other patrols.
// Returns true when it now chases the player.
bool ChasePlayerOrPatrol(Airplane& plane, PlaneControl& out);

}  // namespace pilot
