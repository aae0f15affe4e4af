#pragma once
// The pictures of the secondary weapons in flight, beside them on their objects; read once per
// rendered frame, never feeding back.
//  - RocketView: the exhaust glow (`flare`) turned to face the camera.
//  - TorpedoView: the mark of the run (`shadow`) on the sea's surface above a running torpedo,
//    along its heading; hidden until it is in the water.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Torpedo;

class RocketView : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> flare;

  void update() override;
  static void declare_fields(eng::Fields<RocketView>& f);
};

class TorpedoView : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> shadow;

  void update() override;
  static void declare_fields(eng::Fields<TorpedoView>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Ref<Torpedo> torpedo_;
};
