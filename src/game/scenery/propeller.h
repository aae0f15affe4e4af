#pragma once
// Propeller: turns its object about its own forward axis while the engine of the aircraft above
// it runs, faster with the throttle. Purely for the eye: it turns in the frame update and never
// touches the simulation. The hangar's display aircraft keeps its propeller still; a destroyed
// aircraft's propeller windmills slowly.
//
// A rendered frame shows the blades at one angle only, so a propeller turning faster than the
// frame rate can follow would seem to stand still or run backwards. The turn per frame is
// therefore held below `maxFrameShare` of the angle between two blades, which reads as a fast
// forward spin at any frame rate.
//
// In the player's own cockpit view the blades sit just ahead of the eye and would cross the
// picture as dark bars: there the player's propeller is not drawn, as a spinning one is all
// but invisible to its pilot.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Airplane;
class CameraState;

class Propeller : public eng::Behaviour {
 public:
  int blades = 3;
  float idleRate = 500;    // degrees per second at zero throttle
  float fullRate = 3000;   // degrees per second at full throttle
  float deadRate = 120;    // windmilling of a destroyed aircraft
  float maxFrameShare = 0.4f;

  // The turn rate (degrees per second) for the aircraft's state; 0 without an aircraft.
  float Rate() const;
  // The turn of one frame of `seconds`, after the frame-rate limit.
  float FrameTurn(float seconds) const;

  // Whether the blades are drawn this frame (false in the player's cockpit view).
  bool BladesShown() const { return bladesShown_; }

  void update() override;
  static void declare_fields(eng::Fields<Propeller>& f);

 protected:
  void start() override;

 private:
  bool InPilotsView();
  void ShowBlades(bool shown);

  eng::Ref<Airplane> plane_;
  eng::Ref<CameraState> camera_;
  bool bladesShown_ = true;
};
