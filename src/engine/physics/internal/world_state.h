#pragma once
// The records behind the physics components and the Bullet world that holds them. Internal to
// the physics module; Bullet's include path is private to engine_physics, so nothing outside
// can include this.
//
// Who owns what: components hold a PhysicsHandle into these tables; records own every Bullet
// object and shape. A body's canonical motion (object pose, velocity, angular velocity) lives
// in its BodyRec between steps; Bullet receives it just before its step and gives it back just
// after, so Bullet objects can be rebuilt at any time without losing motion.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "internal/bullet_math.h"
#include "internal/record_table.h"
#include "internal/shapes.h"
#include "internal/swept_world.h"

namespace eng::detail {

struct BodyRec;
struct ColliderRec;

// One side of a contact, as a Bullet object's user pointer: a body (for its solid body and its
// trigger object alike) or a static collider.
struct Side {
  uint64_t seq = 0;
  BodyRec* body = nullptr;
  ColliderRec* collider = nullptr;
};

struct ColliderRec {
  uint32_t slot = 0, generation = 0;
  size_t order_index = 0;
  uint64_t seq = 0;
  Collider* component = nullptr;
  Transform* xf = nullptr;  // the component's, for the per-query version checks
  Ref<Collider> ref;
  BodyRec* owner = nullptr;  // null: a static collider
  Side side;                 // used while static

  int layer = 0;
  bool trigger = false;
  PhysicMaterial material;
  ShapeDesc desc;
  Ref<Component> source;  // desc.source while it lives
  // Relative to the owner's object (unscaled frame), or the world pose when static.
  Pose pose;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  uint32_t transform_version = 0;

  std::unique_ptr<BuiltShape> shape;
  bool shape_dirty = true;
  bool built_as_convex = false;
  bool warned = false;

  // Static colliders only.
  std::unique_ptr<btCollisionObject> object;
  bool dirty = true;  // static: rebuild the object
};

struct WheelRec {
  uint32_t slot = 0, generation = 0;
  size_t order_index = 0;
  uint64_t seq = 0;
  WheelCollider* component = nullptr;
  Transform* xf = nullptr;
  BodyRec* owner = nullptr;
  uint32_t transform_version = 0;

  bool grounded = false;
  float compression = 0.0f;
  float spin = 0.0f;        // rad/s
  float spin_angle = 0.0f;  // degrees
  WheelHit hit;
  Ref<Collider> hit_collider;

  // Scratch of the current step.
  bool touching = false;
  bool bottomed = false;
  Side* ground = nullptr;
  Vec3 mount;
  float along_up = 1.0f;
  float normal_force = 0.0f;
  float drive = 0.0f, brake_limit = 0.0f, grip_f = 0.0f, grip_s = 0.0f;
  float j_fwd = 0.0f, j_side = 0.0f;  // accumulated friction impulses
  bool fwd_capped = false;
};

struct BodyRec {
  uint32_t slot = 0, generation = 0;
  size_t order_index = 0;
  uint64_t seq = 0;
  Rigidbody* component = nullptr;
  Transform* xf = nullptr;
  Side side;
  std::vector<ColliderRec*> colliders;  // by seq
  std::vector<WheelRec*> wheels;        // by seq

  // Bullet presence: solid colliders in a rigid body, triggers in a trigger object that follows.
  std::unique_ptr<btCompoundShape> solid_shape;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> trigger_shape;
  std::unique_ptr<btCollisionObject> trigger_object;
  bool dirty = true;

  // Mass frame: the centre-of-mass frame inside the object's frame.
  Pose mass_frame;
  bool mass_frame_valid = false;  // false until the first build
  Vec3 inertia{1.0f, 1.0f, 1.0f};
  float inv_mass = 1.0f;
  Vec3 inv_inertia{1.0f, 1.0f, 1.0f};
  bool kinematic = false;

  // Canonical motion between steps.
  Pose pose;  // of the object
  Vec3 velocity;
  Vec3 angular_velocity;
  uint32_t transform_version = 0;

  // Pending for the next step.
  Vec3 dv;               // velocity change, m/s
  Vec3 dw;               // angular velocity change ignoring inertia, rad/s
  Vec3 angular_impulse;  // N m s, through the inverse inertia
  bool has_target_position = false, has_target_rotation = false;
  Vec3 target_position;
  Quat target_rotation;

  Vec3 pre_solve_velocity;  // of the last step, for contact reports
  Vec3 start_velocity, start_angular_velocity;  // before this step's pushes (wheel dampers)
  int grounded_wheels = 0;                      // this step

  Vec3 com_world() const { return pose.position + pose.rotation * mass_frame.position; }
  Pose com_pose() const { return compose(pose, mass_frame); }
  // Inverse inertia in world axes applied to a vector.
  Vec3 apply_inv_inertia(Vec3 v) const {
    Quat r = pose.rotation * mass_frame.rotation;
    return r * Vec3::scale(inv_inertia, Quat::inverse(r) * v);
  }
  Vec3 point_velocity(Vec3 p) const { return velocity + Vec3::cross(angular_velocity, p - com_world()); }
  bool in_bullet() const { return body || trigger_object; }
};

// State of a touching pair of sides between steps.
struct PairState {
  uint64_t a_seq = 0, b_seq = 0;  // a_seq < b_seq
  Side* a = nullptr;
  Side* b = nullptr;
  bool solid = false;
  bool trigger = false;
  Ref<Collider> a_collider, b_collider;  // representatives: the first touching point's
  Ref<Collider> a_trigger, b_trigger;
};

// Who receives an event on one side, captured when it is raised.
struct SideInfo {
  Ref<GameObject> object;     // the body's object or the static collider's
  Ref<Rigidbody> body;
  Ref<Collider> collider;     // representative collider
  Vec3 velocity;
};

struct EventPoint {
  Vec3 point;
  Vec3 normal;  // toward side a
  float separation = 0.0f;
  Ref<Collider> a_collider, b_collider;
};

struct PhysicsEvent {
  enum Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };
  Kind kind = CollisionEnter;
  uint64_t a_seq = 0, b_seq = 0;
  SideInfo a, b;
  std::vector<EventPoint> points;
};

class OverlapFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Ray machinery shared by queries and wheels.
struct RayHitRec {
  ColliderRec* rec = nullptr;
  Side* side = nullptr;
  float fraction = 1.0f;
  Vec3 normal;
};

struct WorldState {
  WorldState(Scene& scene);
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  Scene& scene;
  uint32_t serial = 0;

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<SweptWorld> world;
  OverlapFilter filter;

  RecordTable<BodyRec> bodies;
  RecordTable<ColliderRec> colliders;
  RecordTable<WheelRec> wheels;
  uint64_t next_seq = 1;
  uint32_t settings_revision = 0;
  uint64_t seen_transform_changes = ~0ull;  // Transform::watched_change_count() at the last poll
  bool pending_rebuild = true;              // some record may be dirty
  std::vector<ColliderRec*> sourced;        // mesh and terrain colliders, polled for new data
  bool materials_dirty = false;
  bool syncing = false;
  int64_t steps = 0;

  std::vector<PairState> pairs;  // sorted by (a_seq, b_seq)
  std::vector<PhysicsEvent> events;

  // ---- registration (world_registry.cpp) ----
  BodyRec* body_of(const Rigidbody& rb) const;
  ColliderRec* collider_of(const Collider& c) const;
  WheelRec* wheel_of(const WheelCollider& w) const;
  void adopt_scene();
  void register_body(Rigidbody& rb);
  void unregister_body(Rigidbody& rb);
  void body_changed(Rigidbody& rb);
  void register_collider(Collider& c);
  void unregister_collider(Collider& c);
  void collider_shape_changed(Collider& c);
  void collider_layer_changed(Collider& c);
  void collider_trigger_changed(Collider& c);
  void collider_material_changed(Collider& c);
  void collider_parent_changed(Collider& c);
  void register_wheel(WheelCollider& w);
  void unregister_wheel(WheelCollider& w);
  void wheel_parent_changed(WheelCollider& w);
  void set_wheel_owner(WheelRec& w, BodyRec* owner);

  BodyRec* find_owner(const Transform& t) const;
  // Puts an unplaced collider under owner (or makes it static) with its pose and scale.
  void attach(ColliderRec& c, BodyRec* owner);
  // Moves a placed collider to another owner.
  void assign_owner(ColliderRec& c, BodyRec* owner);
  void claim_subtree(BodyRec& b);

  // ---- keeping Bullet up to date (world_sync.cpp) ----
  void sync();
  void check_collider_transform(ColliderRec& c);
  void check_body_transform(BodyRec& b);
  void rebuild_body(BodyRec& b);
  void rebuild_static(ColliderRec& c);
  bool ensure_shape(ColliderRec& c, bool as_convex);
  void remove_bullet(BodyRec& b);
  void remove_static(ColliderRec& c);
  void place_body_in_bullet(BodyRec& b);
  void update_materials();
  void record_child_versions(BodyRec& b);

  // ---- the step (world_step.cpp) ----
  void step(float dt);
  void integrate_free(BodyRec& b, float h);
  void write_transform(BodyRec& b);

  // ---- wheels (wheels.cpp) ----
  void simulate_wheels(float h);

  // ---- contacts (contacts.cpp) and their delivery (events.cpp) ----
  void collect_contacts();
  void dispatch_events();
  // Ends every pair of a side that is leaving the world and returns the exits.
  std::vector<PhysicsEvent> remove_side(Side& side);
  // Delivers events at once from a component callback; inside the step or a sync they wait
  // for dispatch_events; none while the scene is being cleared.
  void emit(std::vector<PhysicsEvent>&& out);
  SideInfo side_info(const Side& s, const Ref<Collider>& rep) const;
  // `removal`: raised because a side is leaving; objects being destroyed or deactivated (whose
  // behaviours have already had on_disable) are not told.
  void deliver(const PhysicsEvent& e, bool removal = false);

  // ---- queries (queries.cpp) ----
  bool ray_closest(Vec3 from, Vec3 to, uint32_t mask, const Side* exclude, RayHitRec& out);
  void ray_all(Vec3 from, Vec3 to, uint32_t mask, std::vector<RayHitRec>& out);
  std::vector<ColliderRec*> overlap_sphere(Vec3 center, float radius, uint32_t mask, bool include_triggers);
  RaycastHit make_hit(const RayHitRec& r, Vec3 from, Vec3 to) const;

  static Side* side_of(const btCollisionObject* o) { return static_cast<Side*>(o->getUserPointer()); }
  // The collider a manifold point was tagged with (see apply_materials).
  ColliderRec* tagged(int tag) const { return tag > 0 ? colliders.at_slot(static_cast<uint32_t>(tag - 1)) : nullptr; }
};

// The private members of the components, for the module's own code.
struct Access {
  static PhysicsHandle& handle(Rigidbody& r) { return r.handle_; }
  static const PhysicsHandle& handle(const Rigidbody& r) { return r.handle_; }
  static PhysicsHandle& handle(Collider& c) { return c.handle_; }
  static const PhysicsHandle& handle(const Collider& c) { return c.handle_; }
  static PhysicsHandle& handle(WheelCollider& w) { return w.handle_; }
  static const PhysicsHandle& handle(const WheelCollider& w) { return w.handle_; }
  static Vec3& cached_velocity(Rigidbody& r) { return r.velocity_; }
  static Vec3& cached_angular_velocity(Rigidbody& r) { return r.angular_velocity_; }
  // What game code set, whatever the world computed.
  static Vec3 chosen_center_of_mass(const Rigidbody& r) { return r.com_; }
  static Vec3 chosen_inertia(const Rigidbody& r) { return r.inertia_; }
};

// The collider a contact or query wrapper stands for (walking up from triangles and compound
// children), or null for query shapes.
ColliderRec* collider_of_wrapper(const btCollisionObjectWrapper* w);
// Sets a manifold point's combined friction and bounciness and tags it with its two colliders.
void apply_materials(btManifoldPoint& p, ColliderRec* a, ColliderRec* b);
// Points Bullet's process-wide narrowphase hooks at ours (idempotent).
void install_bullet_callbacks();

// Shapes built from another component's data (a mesh filter, a terrain).
bool is_sourced(ShapeDesc::Kind k);

// The live world state a component is registered with, or null.
WorldState* state_for(const Component& c, const PhysicsHandle& h);
// The world of the component's scene, created if needed (registration only).
WorldState& state_creating(Component& c);

// Pose of `t` relative to the unscaled frame of `body` (an ancestor or t itself), from local
// values only, so it does not wobble when the body moves. Also gives the accumulated scale.
Pose relative_pose(const Transform& body, const Transform& t, Vec3& scale);

}  // namespace eng::detail
