#pragma once
// AircraftRef: a reference to an aircraft that code below the flight folder can hold and use as
// a Target. Airplane derives from Target, but a weapon or a target cannot see Airplane; the
// reference keeps both views of the one object, taken where the aircraft is known.
#include "engine/core/object.h"

class Airplane;
class Target;

class AircraftRef {
 public:
  AircraftRef() = default;
  AircraftRef(std::nullptr_t) {}
  // Instantiated where Airplane is complete (the mission controller, the tests).
  template <class A>
  AircraftRef(A* aircraft) : plane_(aircraft), target_(aircraft) {}

  Airplane* get() const { return plane_.get(); }
  Airplane* operator->() const { return get(); }
  operator Airplane*() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = AircraftRef(); }

  // The aircraft as a Target, for code that cannot see Airplane.
  Target* target() const { return target_.get(); }
  // Whether `t` is this aircraft (false when either is gone).
  bool is(const Target* t) const { return t && target() == t; }

 private:
  eng::Ref<Airplane> plane_;
  eng::Ref<Target> target_;
};
