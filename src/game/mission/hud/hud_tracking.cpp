// Every frame: screen markers and radar blips follow their targets, the radar turns heading-up
// and the gun cross follows the nose.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "game/combat/targets/target.h"
#include "game/flight/airplane.h"
#include "game/mission/hud/hud.h"
#include "game/mission/hud/hud_view.h"

namespace {

constexpr float kArrowRadius = 280;     // panel units from the centre where off-screen arrows sit
constexpr float kEdgeMargin = 24;       // panel units: a marker this near the edge is off the screen
constexpr float kNearRange = 2000;      // closer than this a target gets the near marker
constexpr float kLeadRange = 1000;      // enemy aircraft closer than this show their lead point
constexpr float kMarkerAlpha = 0.66f;
constexpr float kRadarScale = 0.025f;   // radar units per world unit
constexpr float kRadarRadius = 96;      // radar units: 3840 world units of range

bool Gone(const eng::GameObject* go) { return !go || go->destroy_pending(); }

// Step 1 of marker and blip upkeep: false when the display object has nothing more to do.
bool KeepsTrack(eng::Scene& scene, eng::GameObject* display, eng::GameObject* target) {
  if (!display) return false;
  if (Gone(target)) {
    scene.destroy(display);
    return false;
  }
  if (const Target* t = target->get_component<Target>()) {
    hud::SetShown(display, !t->isDead);
    if (t->isDead) return false;
  }
  return true;
}

void SetAlpha(eng::GameObject& go, float alpha) {
  if (auto* img = go.get_component<eng::Image>()) img->color.a = alpha;
}

void SetSprite(eng::GameObject& go, const std::vector<eng::SpritePtr>& sprites, size_t index) {
  auto* img = go.get_component<eng::Image>();
  if (!img) return;
  if (eng::SpritePtr s = hud::SpriteAt(sprites, index)) img->sprite = s;
}

void SetXScale(eng::GameObject* go, float x) {
  if (!go) return;
  eng::Vec3 s = go->transform().local_scale();
  go->transform().set_local_scale({x, s.y, s.z});
}

// Angle in degrees between straight up and p, negative to the right: the z rotation that aims an
// up-pointing arrow along p.
float ArrowAngle(eng::Vec2 p) {
  float m = p.magnitude();
  if (m < 1e-15f) return 0;
  float a = std::acos(eng::mathf::clamp(p.y / m, -1.0f, 1.0f)) * eng::kRad2Deg;
  return p.x > 0 ? -a : a;
}

// Off the picture: behind the camera, or projected outside the panel (less the margin). A target
// anywhere in the picture keeps its marker, however far from the centre it falls.
bool OffScreen(eng::Vec2 p, float depth, eng::Vec2 size) {
  return depth < 0 || std::fabs(p.x) > 0.5f * size.x - kEdgeMargin || std::fabs(p.y) > 0.5f * size.y - kEdgeMargin;
}

eng::Vec3 ClampLength(eng::Vec3 v, float length) {
  float m = v.magnitude();
  if (m <= length) return v;
  return m > 0.00001f ? v * (length / m) : eng::Vec3{};
}

}  // namespace

void Hud::UpdateHUD(eng::GameObject* hudObj, eng::GameObject* target) {
  if (!KeepsTrack(scene(), hudObj, target)) return;
  eng::Camera* cam = hud::ViewCamera(scene());
  if (!cam) return;
  const eng::Vec2 size = hud::PanelSize(panel.get());
  FlightRecord* record = Record();
  Airplane* player = record ? record->player.get() : nullptr;
  const bool enemyAircraft = target->tag == "AirR";
  eng::Transform& mt = hudObj->transform();
  eng::GameObject* lead = enemyAircraft ? hud::Child(*hudObj, 2) : nullptr;

  const eng::Vec3 targetPos = target->transform().position();
  viewPos = cam->world_to_viewport_point(targetPos);
  eng::Vec2 p{size.x * (viewPos.x - 0.5f), size.y * (viewPos.y - 0.5f)};

  if (OffScreen(p, viewPos.z, size)) {
    // Off screen or behind: an arrow on a circle round the centre, pointing the way to turn.
    float m = p.magnitude();
    p = m > 0.00001f ? p * (kArrowRadius / m) : eng::Vec2{};
    if (viewPos.z < 0) p = -p;
    localEZ = ArrowAngle(p);
    localPos = {p.x, p.y, 0};
    mt.set_local_position(localPos);
    mt.set_local_rotation(eng::Quat::euler(0, 0, localEZ));
    SetSprite(*hudObj, hud_sprites, 0);
    SetAlpha(*hudObj, kMarkerAlpha);
    hud::SetShown(hud::Child(*hudObj, 0), false);
    hud::SetShown(hud::Child(*hudObj, 1), false);
    hud::SetShown(lead, false);
    return;
  }

  localPos = {p.x, p.y, 0};
  mt.set_local_position(localPos);
  const eng::Vec3 from = player ? player->transform().position() : cam->transform().position();
  const float d = (targetPos - from).magnitude();
  if (d <= kNearRange || target->tag == "Land") {
    mt.set_local_rotation(eng::Quat::euler(0, 0, 0));
    SetSprite(*hudObj, hud_sprites, 1);
    // Fades in from 300 units so that a marker never covers a target the player is on top of.
    SetAlpha(*hudObj, eng::mathf::clamp((d - 300) * 0.0025f, 0.0f, kMarkerAlpha));
    if (const Target* t = target->get_component<Target>()) {
      hud::SetShown(hud::Child(*hudObj, 0), true);
      hud::SetShown(hud::Child(*hudObj, 1), true);
      const float health = t->fullblood > 0 ? static_cast<float>(t->blood) / static_cast<float>(t->fullblood) : 0.0f;
      SetXScale(hud::Child(*hudObj, 1), health);
      SetXScale(hud::Child(*hudObj, 0), 1 - health);
    }
    if (enemyAircraft) {
      leadTime = d * 0.001f;
      if (leadTime <= 1 && lead) {
        leadPos = targetPos + hud::VelocityOf(*target) * leadTime;
        viewPosLead = cam->world_to_viewport_point(leadPos);
        const eng::Vec3 w = viewPosLead - viewPos;
        eng::Vec3 lp = lead->transform().local_position();
        lead->transform().set_local_position({size.x * w.x, size.y * w.y, lp.z});
        hud::SetShown(lead, true);
      } else {
        hud::SetShown(lead, false);
      }
    }
    return;
  }

  mt.set_local_rotation(eng::Quat::euler(0, 0, 45));
  SetSprite(*hudObj, hud_sprites, target->tag == "WP" ? 3 : 2);
  SetAlpha(*hudObj, kMarkerAlpha);
  hud::SetShown(hud::Child(*hudObj, 0), false);
  hud::SetShown(hud::Child(*hudObj, 1), false);
  hud::SetShown(lead, false);
}

void Hud::UpdateRadar(eng::GameObject* radarObj, eng::GameObject* target) {
  if (!KeepsTrack(scene(), radarObj, target)) return;
  FlightRecord* record = Record();
  Airplane* player = record ? record->player.get() : nullptr;
  if (!player) return;
  const eng::Vec3 t = target->transform().position();
  const eng::Vec3 me = player->transform().position();
  const eng::Vec3 pos = ClampLength({(t.x - me.x) * kRadarScale, (t.z - me.z) * kRadarScale, 0}, kRadarRadius);
  radarObj->transform().set_local_position(pos);
  radarObj->transform().set_local_rotation(eng::Quat::euler(0, 0, -target->transform().local_euler_angles().y));
}

void Hud::UpdateMarkers() {
  FlightRecord* record = Record();
  Airplane* player = record ? record->player.get() : nullptr;
  const size_t n = std::min(hud_targets.size(), targets.size());
  for (size_t k = 0; k < n; ++k) {
    UpdateHUD(hud_targets[k].get(), targets[k].get());
    if (k < radar_targets.size()) UpdateRadar(radar_targets[k].get(), targets[k].get());
  }
  // Heading-up: the disc turns with the player so that what lies ahead is at the top.
  if (eng::GameObject* disc = radar.get(); disc && player)
    disc->transform().set_local_rotation(eng::Quat::euler(0, 0, player->transform().local_euler_angles().y));
}

void Hud::UpdateGunCross() {
  eng::Image* cross = GUI_cross.get();
  FlightRecord* record = Record();
  if (!cross || !record) return;
  eng::Vec3 at{};
  const CameraState* gameCam = record->GameCam.get();
  Airplane* player = record->player.get();
  eng::Camera* cam = hud::ViewCamera(scene());
  // The chase views see the nose from behind: the cross goes where the guns point. In the
  // cockpit the guns point at the middle of the picture.
  const bool chase = gameCam && (gameCam->UICamMode == CamView::Chase || gameCam->UICamMode == CamView::FramedChase);
  if (!record->launch.isReplay && gameCam && gameCam->CameraMode == CamMode::Player && chase && player && cam) {
    const eng::Transform& pt = player->transform();
    const eng::Vec3 v = cam->world_to_viewport_point(pt.position() + pt.forward() * 200.0f);
    const eng::Vec2 size = hud::PanelSize(panel.get());
    at = {size.x * (v.x - 0.5f), size.y * (v.y - 0.5f), 0};
  }
  cross->transform().set_local_position(at);
}
