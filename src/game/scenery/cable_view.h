#pragma once
// CableView: the drawn arresting wire of a Cable, beside it on its object: a thin cable across
// the deck (`span` long along its own x axis, `thickness` thick, lying at `offset` from the
// object, which may carry a taller trigger) in two lengths, whose middle is pulled along to the
// aircraft's hook while the wire holds it and springs back to rest the frame it lets go. The
// mesh is built at start and rebuilt only while the middle moves.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/mesh/mesh_data.h"

class Cable;

class CableView : public eng::Behaviour {
 public:
  float span = 26;          // m, anchor to anchor
  float thickness = 0.12f;  // m
  eng::Color color{0.1f, 0.1f, 0.1f, 1};
  eng::Vec3 offset;         // where the wire lies at rest, in its object's axes

  // The middle of the drawn wire in its object's axes (`offset` at rest).
  eng::Vec3 middle() const { return middle_; }

  void update() override;
  static void declare_fields(eng::Fields<CableView>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  void Build();

  eng::Ref<Cable> cable_;
  eng::Vec3 middle_;
  bool built_ = false;
};
