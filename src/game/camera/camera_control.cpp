#include "game/camera/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/record/flight_record.h"

using eng::Vec3;

namespace {
// Far islands and scenery of the map (render layer 13) are drawn up to this distance,
// measured from the camera so that turning the view does not pop them in and out.
constexpr int kSceneryLayer = 13;
constexpr float kSceneryDistance = 8000;
// The downward ray of the ground clearance starts this far above the camera and reaches
// kClearance below it.
constexpr float kClearanceRayStart = 400;
constexpr float kClearance = 2;
// What the camera never goes into: hulls (ships, buildings), the sea and the ground. It stays
// kSolidsMargin in front of the first one between it and what it frames, and never comes closer
// to that than kSolidsMinDistance.
constexpr uint32_t kSolidsMask = eng::layer_mask({Layers::Hull, Layers::Water, Layers::Ground});
constexpr float kSolidsMargin = 0.6f;
constexpr float kSolidsMinDistance = 0.5f;

bool IsAircraft(const eng::GameObject* go) { return go && go->get_component_in_parent<Airplane>(); }
}  // namespace

void CameraControl::declare_fields(eng::Fields<CameraControl>& f) {
  CameraState::declare_fields(f);
  f.add("secCam", &CameraControl::secCam);
  f.add("rotateCam", &CameraControl::rotateCam);
}

void CameraControl::awake() {
  GCtrl = scene().find_object_of_type<FlightRecord>(true);
  if (eng::Camera* lens = Lens()) {
    lens->set_layer_cull_distance(kSceneryLayer, kSceneryDistance);
    lens->set_layer_cull_spherical(true);
  }
  // The orbiting views turn the pivot on its own: one kept under the camera would also turn
  // with every look the camera takes, so it is moved out to the scene's top level.
  eng::Transform* p = rotateCam.get();
  if (!p || p == &transform()) {
    eng::Transform& made = scene().create_object("RotateCam").transform();
    made.set_position(transform().position());
    rotateCam = &made;
  } else if (p->is_child_of(transform())) {
    p->set_parent(nullptr);
  }
}

void CameraControl::start() {
  AimAtTarget();
  if (compCamDir == -1) {
    for (i = 0; i < 3; ++i) {
      compPos[i].x = -compPos[i].x;
      compLookat[i].x = -compLookat[i].x;
      compVel[i].x = -compVel[i].x;
      compRot[i].y = -compRot[i].y;
      compRot[i].z = -compRot[i].z;
    }
  }
}

Airplane* CameraControl::Player() const {
  FlightRecord* record = GCtrl.get();
  return record ? record->player.get() : nullptr;
}

eng::Camera* CameraControl::Lens() const { return get_component<eng::Camera>(); }

void CameraControl::SetFieldOfView(float degrees) {
  if (eng::Camera* lens = Lens()) lens->set_field_of_view(degrees);
}

bool CameraControl::AimAtTarget() {
  eng::Transform* t = target.get();
  if (!t) {
    Airplane* pl = Player();
    t = pl ? &pl->transform() : nullptr;
  }
  if (!t) return false;
  Vec3 f = t->forward();
  cross_fu = Vec3::cross(Vec3::up(), f);
  cross_ur = Vec3::cross(cross_fu, Vec3::up());
  toV = -(f + 0.3f * cross_ur).normalized();
  upV = t->up();
  relativeX = 0;
  relativeY = 0;
  randXY = NewRandXY();
  aimed_ = true;
  return true;
}

void CameraControl::late_update() {
  // A target that is gone (a cut-scene's aircraft shot down) leaves the player in view.
  if (!target) {
    if (Airplane* pl = Player()) target = &pl->transform();
  }
  if (!target) return;
  if (!aimed_) AimAtTarget();
  float dt = scene().time().frame_delta;
  SmoothPlayerMotion(dt);
  // The secondary camera follows every view that starts, also one that starts on the frame
  // right after another (when the change flag is being cleared), so it never stays on
  // outside the cockpit view.
  bool starting = !CamSet || reset;
  if (starting) {
    if (eng::Transform* s = secCam.get())
      s->game_object().set_active(CameraMode == CamMode::Player && UICamMode == CamView::Cockpit);
  }
  if (CamChange) CamChange = false;
  else if (starting) CamChange = true;
  Dispatch(dt);
  // The pilot's eye sits inside the canopy on purpose; every other view stays outside things.
  if (CameraMode == CamMode::Cinematic || UICamMode != CamView::Cockpit) KeepOutOfSolids();
}

void CameraControl::SmoothPlayerMotion(float dt) {
  Airplane* pl = Player();
  if (!pl) return;
  const eng::Transform& pt = pl->transform();
  upV = Vec3::slerp(upV, pt.up(), 3 * dt);
  // Looking slightly along the flight path (and more so when slow, where the nose is high),
  // the chase view shows where the aircraft is going rather than where it points.
  float a = (1 - pl->aeroFactor) * 0.3f;
  Vec3 v = pl->Body() ? pl->Body()->velocity() : Vec3::zero();
  Vec3 d = (0.02f * v + pt.forward() + a * pl->cross_ur).normalized();
  toV = Vec3::slerp(toV, -d, 3 * dt);
  relativeX += (pl->relativeSpeed.x - relativeX) * 0.2f;
  relativeY += (pl->relativeSpeed.y - relativeY) * 0.2f;
}

void CameraControl::Dispatch(float dt) {
  bool init = !CamSet;
  CamSet = true;
  if (CameraMode == 1) {
    shake = false;
    if (CineCamMode == 1) {
      // The end shots need a standing aircraft; a player still rolling or flying gets the
      // fly-by. Going from one to the other starts the new view afresh, as a mode change does.
      Airplane* pl = Player();
      int stopped = !pl || pl->knots <= 0 ? 1 : 0;
      if (endShotsShown_ != -1 && endShotsShown_ != stopped) init = true;
      endShotsShown_ = stopped;
      if (stopped) EndShots(init);
      else FlyBy(init);
      return;
    }
    endShotsShown_ = -1;
    if (CineCamMode == 0) DriftShot(init);
    else if (CineCamMode == 2) DeathView(init);
    else if (CineCamMode == 3) BombingOrbit(init);
    return;
  }
  endShotsShown_ = -1;
  switch (UICamMode) {
    case CamView::Chase:
      ChaseView(init);
      break;
    case CamView::FramedChase:
      FramedChaseView(init);
      break;
    case CamView::Cockpit:
      CockpitView(init);
      break;
    case CamView::Action:
      shake = false;
      if (TargetCamCount <= 0) {
        FlyBy(init);
      } else if (!bomb) {
        // The focus was destroyed: straight to a fresh fly-by, and nothing more this frame.
        TargetCamCount = 0;
        FlyBy(true);
        CamSet = true;
        return;
      } else {
        ActionView(init);
        TargetCamCount -= dt;
        if (TargetCamCount < 0) {
          TargetCamCount = 0;
          CamSet = false;
          bomb = nullptr;
        }
      }
      break;
    case CamView::Orbit:
      shake = false;
      OrbitView(init);
      break;
    default:
      break;
  }
  if (shake) {
    Tilt(0.1f * Wave(51), 0.1f * Wave(57));
  }
}

void CameraControl::KeepOutOfSolids() {
  const eng::Transform* t = target.get();
  if (!t) return;
  eng::Transform& me = transform();
  const Vec3 from = t->position();
  const Vec3 eye = me.position();
  const Vec3 gap = eye - from;
  const float distance = gap.magnitude();
  if (distance > kSolidsMinDistance) {
    // The nearest solid between the framed object and the camera, aircraft not counted: the
    // framed one is the ray's own start, and one flying past would only make the view jump.
    auto& world = scene().system<eng::PhysicsWorld>();
    const Vec3 dir = gap * (1.0f / distance);
    for (const eng::RaycastHit& h : world.raycast_all(from, dir, distance + kSolidsMargin, kSolidsMask)) {
      if (IsAircraft(h.game_object)) continue;
      me.set_position(from + dir * std::max(h.distance - kSolidsMargin, kSolidsMinDistance));
      break;
    }
  }
  // What frames from inside a hull (a wreck come to rest in a ship) sees no wall on the way
  // out: a camera that is still inside one goes up onto it.
  auto& world = scene().system<eng::PhysicsWorld>();
  for (const eng::Collider* c : world.overlap_sphere(me.position(), kSolidsMargin, eng::layer_mask({Layers::Hull}))) {
    if (IsAircraft(&c->game_object())) continue;
    Vec3 p = me.position();
    if (world.raycast(p + kClearanceRayStart * Vec3::up(), Vec3::down(), kClearanceRayStart, kSolidsMask, hit))
      me.set_position({p.x, hit.point.y + kClearance, p.z});
    break;
  }
  GroundClearance();
}

void CameraControl::GroundClearance() {
  eng::Transform& me = transform();
  Vec3 p = me.position();
  auto& world = scene().system<eng::PhysicsWorld>();
  if (world.raycast(p + kClearanceRayStart * Vec3::up(), Vec3::down(), kClearanceRayStart + kClearance,
                    Layers::Clearance, hit)) {
    p.y = hit.point.y + kClearance;
    me.set_position(p);
  }
}

void CameraControl::LookEasingUp(Vec3 point, float rate) {
  float dt = scene().time().frame_delta;
  transform().look_at(point, Vec3::slerp(transform().up(), Vec3::up(), rate * dt));
}

void CameraControl::Tilt(float about_right, float about_up) {
  transform().rotate(Vec3::right(), about_right, eng::Space::Self);
  transform().rotate(Vec3::up(), about_up, eng::Space::Self);
}

void CameraControl::TurnPivot() {
  if (eng::Transform* p = rotateCam.get()) p->rotate(Vec3::up(), 10 * scene().time().frame_delta, eng::Space::Self);
}

Vec3 CameraControl::PivotForward() const {
  const eng::Transform* p = rotateCam.get();
  return p ? p->forward() : Vec3::forward();
}

Vec3 CameraControl::PlayerPosition() const {
  Airplane* pl = Player();
  return pl ? pl->transform().position() : target->position();
}

Vec3 CameraControl::InPlayerFrame(Vec3 v) const {
  Vec3 side, heading;
  if (Airplane* pl = Player()) {
    side = pl->cross_fu;
    heading = pl->cross_ur;
  } else {
    side = Vec3::cross(Vec3::up(), target->forward());
    heading = Vec3::cross(side, Vec3::up());
  }
  return v.x * side + v.y * Vec3::up() + v.z * heading;
}

float CameraControl::Wave(double rate, double phase) const {
  // The clock is kept in double: sin(51 t) of a float clock would step visibly after an hour.
  return static_cast<float>(std::sin(rate * scene().time().time() + phase));
}

eng::Vec2 CameraControl::NewRandXY() { return sway_random_.inside_unit_circle() * 10.0f; }
