/*
 * Gives an aircraft its moving control surfaces, ground shadow, wing trails, muzzle flashes and
 * sounds, all read from the Airplane on the same object. The voices are made in awake, and start
 * takes the plane's event counters as a baseline. Each frame then compares those counters with the
 * last values seen and plays a sound for a difference. An aircraft in the menu gets only its
 * shadow.
 */
#include "game/scenery/airplane_view.h"

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/scenery/voices.h"

namespace {
constexpr float kRayLift = 10;      // the shadow's ray starts this far above the aircraft
constexpr float kRayLength = 5000;
constexpr float kShadowHeight = 200;  // higher up the shadow is too faint to show
constexpr float kSurfaceRate = 20;    // the control surfaces close this share of the gap per second
constexpr float kSurfaceTravel = 60;  // degrees at full stick

// Only the one axis is replaced, so the part keeps its other two angles; a part the model lacks is
// skipped.
void SetLocalAngle(eng::Transform* part, int axis, float degrees) {
  if (!part) return;
  eng::Vec3 e = part->local_euler_angles();
  e[axis] = degrees;
  part->set_local_euler_angles(e);
}
}  // namespace

void AirplaneView::declare_fields(eng::Fields<AirplaneView>& f) {
  TargetView::declare_fields(f);
  f.add("AroneL", &AirplaneView::AroneL);
  f.add("AroneR", &AirplaneView::AroneR);
  f.add("Rudder", &AirplaneView::Rudder);
  f.add("RudderR", &AirplaneView::RudderR);
  f.add("Vator", &AirplaneView::Vator);
  f.add("VatorR", &AirplaneView::VatorR);
  f.add("GunFire", &AirplaneView::GunFire).doc("muzzle flashes, shown while the guns fire");
  f.add("shadow", &AirplaneView::shadow);
  f.add("trail", &AirplaneView::trail);
  f.add("trailMatO", &AirplaneView::trailMatO);
  f.add("trailShader", &AirplaneView::trailShader);
  f.add("G", &AirplaneView::G);
  f.add("Gr", &AirplaneView::Gr);
  f.add("E", &AirplaneView::E);
}

void AirplaneView::awake() {
  TargetView::awake();
  plane_ = get_component<Airplane>();
  const Airplane* a = plane_.get();
  XAudio = AddVoice(game_object(), H, 0.4f, 500, false);
  EAudio = AddVoice(game_object(), E, a && a->IsPlayer() ? 0.4f : 0.3f, 500, true);
  EAudio->set_pitch((a ? a->EPitch : 0.7f) * 0.4f);
  GAudio = AddVoice(game_object(), G, 0.5f, 500, true);
}

void AirplaneView::start() {
  TargetView::start();
  Airplane* a = plane_.get();
  if (!a) return;
  // Taking the current counts here keeps events from before the start from being heard on the
  // first frame.
  gearMovesHeard_ = a->gearMoves;
  revivalsHeard_ = a->revivals;
  engineStartsHeard_ = a->engineStarts;
  UpdateShadow();
  if (a->isMenu) return;  // the hangar's aircraft stands silent
  if (eng::AudioSource* engine = EAudio.get()) engine->play();
  if (const eng::Material* from = trailMatO.get()) {
    // One copy serves all of this aircraft's trails, so the per-frame alpha change leaves the
    // source material untouched.
    trailMat = std::make_shared<eng::Material>(trailShader, *from);
    for (auto& t : trail) {
      eng::Transform* tt = t.get();
      if (!tt) continue;
      if (auto* r = tt->game_object().get_component<eng::Renderer>()) r->set_shared_material(trailMat);
      tt->game_object().set_active(true);
    }
  }
}

void AirplaneView::UpdateShadow() {
  eng::Transform* s = shadow.get();
  const Airplane* a = plane_.get();
  if (!s || !a) return;
  const eng::Vec3 p = a->transform().position();
  eng::RaycastHit h;
  // Starting above the aircraft lets the ray still meet the surface when the plane's origin is at
  // or just below it. On a miss the shadow keeps its last place and visibility.
  if (!scene().system<eng::PhysicsWorld>().raycast(p + eng::Vec3::up() * kRayLift, eng::Vec3::down(), kRayLength,
                                                  Layers::Clearance, h))
    return;
  // The shadow's forward axis follows the surface normal, and the aircraft's forward serves as the
  // up hint, so the shadow lies on the slope and turns with the heading.
  s->set_position_and_rotation({p.x, h.point.y, p.z}, eng::Quat::look_rotation(h.normal, a->transform().forward()));
  // In the sea the aircraft has none; high up it fades out, low down it shows.
  if (a->isWater || a->height > kShadowHeight) s->game_object().set_active(false);
  else if (a->height > 1) s->game_object().set_active(true);
}

// Turning hard at speed thickens the trail: a base of 0.2, a turn rate of 0.5 and a forward speed
// of 140 give 0.2 + 1 - 0.7 = 0.5. A dead aircraft leaves none.
float AirplaneView::TrailStrength() const {
  const Airplane* a = plane_.get();
  if (!a || a->isDead) return 0;
  const eng::Rigidbody* rb = a->Body();
  const float w = rb ? rb->angular_velocity().magnitude() : 0.0f;
  return eng::mathf::clamp(a->trailStrenth + w * a->relativeSpeed.z / 70 - 0.7f, 0.0f, 1.0f);
}

void AirplaneView::ShowFiring(bool on) {
  firing_ = on;
  if (eng::AudioSource* v = GAudio.get()) {
    if (on) v->play();
    else v->stop();
  }
  for (auto& f : GunFire)
    if (eng::Transform* t = f.get()) t->game_object().set_active(on);
}

// Replaces the engine's clip with B at a fixed pitch; the clip stays until a revival puts E back.
void AirplaneView::OnExplosion() {
  if (eng::AudioSource* voice = XAudio.get()) {
    voice->set_clip(X);
    voice->set_volume(1);
    voice->set_max_distance(1000);
    voice->play();
  }
  if (eng::AudioSource* engine = EAudio.get()) {
    engine->set_clip(B);
    engine->set_pitch(0.8f);
    engine->play();
  }
}

// Needs a live plane_, which update checks first. Counters are compared for difference only, so
// several changes between two frames give one sound.
void AirplaneView::FollowEvents() {
  Airplane& a = *plane_.get();
  if (a.gearMoves != gearMovesHeard_) {
    gearMovesHeard_ = a.gearMoves;
    if (eng::AudioSource* voice = XAudio.get(); voice && Gr) {
      // This voice is shared with the explosion, so clip, volume and range are all set again
      // before each use.
      voice->set_clip(Gr);
      voice->set_volume(0.5f);
      voice->set_max_distance(50);
      voice->play();
    }
  }
  if (a.revivals != revivalsHeard_) {
    revivalsHeard_ = a.revivals;
    if (eng::Transform* s = shadow.get()) s->game_object().set_active(true);
    if (eng::AudioSource* engine = EAudio.get()) {
      engine->set_clip(E);
      engine->play();
    }
  }
  if (a.engineStarts != engineStartsHeard_) {
    engineStartsHeard_ = a.engineStarts;
    if (eng::AudioSource* engine = EAudio.get()) engine->play();
  }
}

void AirplaneView::update() {
  Airplane* a = plane_.get();
  if (!a) return;
  UpdateShadow();
  if (a->isMenu) return;
  const float dt = scene().time().delta_time();
  // The step is a share of the remaining gap, so the surfaces ease in: at 60 frames per second a
  // third of it closes per frame, taking a full deflection from 0 to 20, then to about 33 degrees.
  localE += (a->control.joystick * kSurfaceTravel - localE) * (kSurfaceRate * dt);
  SetLocalAngle(AroneL.get(), 1, localE.x);
  // The opposite sign makes the two sides deflect against each other, while the rudder and
  // elevator pairs below move together.
  SetLocalAngle(AroneR.get(), 1, -localE.x);
  SetLocalAngle(Rudder.get(), 2, -localE.z);
  SetLocalAngle(RudderR.get(), 2, -localE.z);
  SetLocalAngle(Vator.get(), 1, localE.y);
  SetLocalAngle(VatorR.get(), 1, localE.y);

  TargetView::update();
  FollowEvents();
  // Acting only on a change keeps the gun sound from being restarted every frame.
  if (a->gunOnLast != firing_) ShowFiring(a->gunOnLast);
  if (eng::Material* mat = trailMat.get()) mat->set_color(mat->color().with_alpha(TrailStrength()));
  eng::AudioSource* engine = EAudio.get();
  // The clip test leaves the pitch set by the explosion alone. With E playing, a speed of 100,
  // full throttle and an EPitch of 0.7 give 0.5 + 0.1 + 0.28 = 0.88.
  if (engine && engine->is_playing() && engine->clip() == E)
    engine->set_pitch(0.005f * a->relativeSpeed.z + 0.1f * a->control.throttle + 0.4f * a->EPitch);
}
