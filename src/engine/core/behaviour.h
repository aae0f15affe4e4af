#pragma once
// Game behaviours: components with per-step hooks, all called on the one main thread.
//
// One frame runs: input; zero or more fixed steps (pending starts, every behaviour's
// fixed_update in creation order, the physics step, contact and trigger callbacks, expired
// delayed destroys, destroys requested during the step); pending starts; update; late_update;
// render; the interface pass (on_gui); end of frame (destroys, then scene loads).
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;     // points from the other body toward this one
  float separation = 0;
  Collider* this_collider = nullptr;
  Collider* other_collider = nullptr;
};

// What a behaviour is told about a contact with another body.
struct Collision {
  GameObject* game_object = nullptr;  // the other side (its body's object, or the collider's)
  Collider* collider = nullptr;       // the other side's collider
  Rigidbody* rigidbody = nullptr;     // the other side's body, if it has one
  Vec3 relative_velocity;             // this minus other at the first contact, before the solve
  std::vector<ContactPoint> contacts;
};

class Behaviour : public Component {
 public:
  // Called once before the first fixed_update or update it receives.
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_gui() {}
  virtual void on_collision_enter(const Collision&) {}
  virtual void on_collision_stay(const Collision&) {}
  virtual void on_collision_exit(const Collision&) {}
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}

  bool started() const { return started_; }

  // Behaviours step in ascending order of this value, and in creation order within one value.
  // A type that must see the others' results of the step (a mission controller testing what the
  // aircraft did) returns a higher value. Read once, when the behaviour joins the scene.
  virtual int execution_order() const { return 0; }

 private:
  friend class Scene;
  bool started_ = false;
  int order_ = 0;
  size_t scene_index_ = 0;  // position in the scene's behaviour table
};

}  // namespace eng
