#pragma once
// ShipView: the picture and sound of a TargetShip, beside it on its object. Once per rendered
// frame: the wake (`fadeObjects`, each with its own copy of its material) scrolls its texture
// while the ship sails and fades with the ship's `alpha` once it is destroyed (each part's own
// opacity times the ship's); the wake marker
// (`shadow`) lies on the sea's surface under the ship, trailing astern; each broadside the ship
// fired plays the gun sound (`C`, heard to 4 km); hits and the destruction sound as any target's.
#include <vector>

#include "engine/render/material.h"
#include "game/scenery/target_view.h"

class TargetShip;

class ShipView : public TargetView {
 public:
  eng::ClipPtr C;                              // the guns
  eng::Ref<eng::AudioSource> CAudio;           // made at start when C is set
  std::vector<eng::Ref<eng::Transform>> fadeObjects;  // the wake's parts
  float scrollSpeedV = 0.25f;                  // the first wake part's texture scroll, units per second
  eng::Ref<eng::Transform> shadow;             // the wake marker on the surface
  float offsetV = 0;                           // the texture's scroll now

  // The wake's own materials (one per fade object), made at start.
  const std::vector<eng::Material*>& fadeMats() const { return fadeMats_; }

  void update() override;
  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    TargetView::declare_fields(f);
    f.add("C", &ShipView::C);
    f.add("fadeObjects", &ShipView::fadeObjects).doc("the wake: scrolls while sailing, fades once sunk");
    f.add("scrollSpeedV", &ShipView::scrollSpeedV).units("texture units per second");
    f.add("shadow", &ShipView::shadow).doc("the wake marker kept on the surface");
  }

 protected:
  void awake() override;
  void start() override;

 private:
  void PlaceMarker();

  eng::Ref<TargetShip> ship_;
  std::vector<eng::Material*> fadeMats_;
  std::vector<float> fadeBase_;  // each wake part's own opacity, which the ship's alpha scales
  int broadsidesHeard_ = 0;
  float alphaShown_ = 1;  // the ship's alpha the wake shows now
};
