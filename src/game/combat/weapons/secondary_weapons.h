#pragma once
// The secondary weapons as released by aircraft. Their flight, strike tests and bursts are
// added with the weapons' own work; for now they carry what the releasing aircraft sets (the
// owner `self` and the `strength`) and fly as their template's body does.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Target;

class Bomb : public eng::Behaviour {
 public:
  int strength = 500;
  eng::Ref<Target> self;
  static void declare_fields(eng::Fields<Bomb>& f);
};

class Rocket : public eng::Behaviour {
 public:
  int strength = 100;
  eng::Ref<Target> self;
  static void declare_fields(eng::Fields<Rocket>& f);
};

class Torpedo : public eng::Behaviour {
 public:
  int strength = 500;
  eng::Ref<Target> self;
  static void declare_fields(eng::Fields<Torpedo>& f);
};
