// InitHUD: one screen marker and one radar blip per object the running objective marks; a
// boss's parts stand out.
#include "engine/core/scene.h"
#include "game/mission/hud/hud.h"
#include "game/mission/hud/hud_view.h"
#include "game/mission/hud/marker_style.h"

namespace {

// Works on the marker template's children by index: 0 and 1 form the health bar, and 2 is the lead
// mark. The enemyAircraft test matters because InitHUD hands child 2 of other targets to destroy
// before calling this, so only "AirR" markers have one to tint.
void StyleMarker(eng::GameObject& marker, const hud::MarkerStyle& s, bool enemyAircraft) {
  if (auto* img = marker.get_component<eng::Image>()) img->color = s.marker;
  if (s.tintBar) {
    if (eng::Image* bar = hud::ChildImage(marker, 1)) bar->color = s.marker;
    if (enemyAircraft)
      if (eng::Image* lead = hud::ChildImage(marker, 2)) lead->color = s.marker;
  }
  if (!s.keepBar) {
    hud::SetShown(hud::Child(marker, 0), false);
    hud::SetShown(hud::Child(marker, 1), false);
  }
}

void StyleBlip(eng::GameObject& blip, const hud::MarkerStyle& s, const std::vector<eng::SpritePtr>& sprites) {
  auto* img = blip.get_component<eng::Image>();
  if (!img) return;
  img->color = s.blip;
  // When the list has no sprite at the style's index, the blip keeps the template's picture and
  // takes only the colour.
  if (eng::SpritePtr sprite = hud::SpriteAt(sprites, static_cast<size_t>(s.blipSprite))) img->sprite = sprite;
}

}  // namespace

void Hud::InitHUD() {
  eng::Scene& sc = scene();
  // The old objects must go before the lists are reassigned below, since these references are how
  // this method finds them again.
  for (auto& m : hud_targets)
    if (eng::GameObject* go = m.get()) sc.destroy(go);
  for (auto& b : radar_targets)
    if (eng::GameObject* go = b.get()) sc.destroy(go);

  FlightRecord* record = Record();
  const Objective* o = record ? record->CurrentObjective() : nullptr;
  const size_t n = o ? o->targets.size() : 0;
  // The three lists share one index with the objective's own targets. A missing target or template
  // leaves a null at its place instead of shifting the rest, so readers must test each entry.
  // Without a record or a running objective, n is 0 and all three end up empty.
  targets.assign(n, nullptr);
  hud_targets.assign(n, nullptr);
  radar_targets.assign(n, nullptr);

  eng::Transform* markerParent = hud::MarkerParent(panel.get());
  eng::GameObject* radarObj = radar.get();
  for (size_t k = 0; k < n; ++k) {
    eng::GameObject* target = o->targets[k].get();
    if (!target) continue;
    targets[k] = target;
    const bool enemyAircraft = target->tag == "AirR";
    const std::optional<hud::MarkerStyle> style = hud::StyleForTag(target->tag);

    if (hud_target_pb && markerParent) {
      eng::GameObject& marker = sc.instantiate(*hud_target_pb, markerParent);
      marker.set_active(true);
      hud_targets[k] = &marker;
      if (!enemyAircraft)
        if (eng::GameObject* lead = hud::Child(marker, 2)) sc.destroy(lead);
      // A tag without a style leaves the template's colours, sprite and bar as they are.
      if (style) StyleMarker(marker, *style, enemyAircraft);
    }
    if (radar_target_pb && radarObj) {
      eng::GameObject& blip = sc.instantiate(*radar_target_pb, &radarObj->transform());
      blip.set_active(true);
      radar_targets[k] = &blip;
      if (style) StyleBlip(blip, *style, radar_sprites);
    }
  }
  // Needs the lists filled above. A marker grows to one and a half times its size when its target
  // is the very object held in the objective's enemy list, compared by pointer.
  if (o && o->type == ObjectiveType::Boss) {
    for (size_t k = 0; k < targets.size() && k < hud_targets.size(); ++k) {
      eng::GameObject* marker = hud_targets[k].get();
      eng::GameObject* target = targets[k].get();
      if (!marker || !target) continue;
      for (auto& e : o->enemy)
        if (e.get() == target) marker->transform().set_local_scale({1.5f, 1.5f, 1});
    }
  }
}
