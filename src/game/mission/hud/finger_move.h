#pragma once
// FingerMove: animates a hint image (a finger showing how to steer): it rocks about z, blinks,
// or slides back and forth along moveDir, with s = sin((freq t + phase) 2 pi).
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class FingerMove : public eng::Behaviour {
 public:
  eng::Vec3 orgPos;  // rest position, taken at first activation
  bool isRotate = false;
  bool isBlink = false;
  eng::Vec3 moveDir;
  float freq = 1;
  float mag = 1;
  float phase = 0;

  void update() override;
  static void declare_fields(eng::Fields<FingerMove>& f);

 protected:
  void start() override;
};
