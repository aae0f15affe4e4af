#pragma once
// The publisher's offer box and the tap-to-open overlay it leads to.
//
// BoxUiManager lives from its first scene to the end of the run (a second one destroys itself).
// From 180 s after it starts, every 120 s, it asks the advertising service for its box offer;
// when the service says the player opened the box ("1001") it shows the overlay, OpenboxForm.
//
// OpenBoxFormSrc runs that overlay: each showing starts an empty bar and draws a threshold in
// [0.3, 0.7] and a gain per press in [0.05, 0.5]. Pressing the box grows it and fills the bar;
// while it is not held the bar drains 0.15 a second; when the bar reaches the threshold the
// service is asked for the rewarded video "key_SetPlay1" and the overlay goes.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

class BoxUiManager : public eng::Behaviour {
 public:
  static constexpr float kFirstOffer = 180;  // seconds of real time after the start
  static constexpr float kOfferPeriod = 120;

  eng::Ref<eng::GameObject> OpenboxForm;  // the overlay
  std::string proName;                    // empty
  std::string cName;                      // empty
  eng::Ref<eng::GameObject> Are;
  bool canShowAddThings = true;
  bool b_timeReach = false;               // the clock is past 18 June 2024 19:00

  // The one live manager, or null.
  static BoxUiManager* instance();
  // A message of the advertising service; "1001" opens the overlay.
  void OnMessage(const std::string& message);
  // Real time since this manager started, and when the next offer is due.
  double Elapsed() const { return elapsed_; }
  double NextOffer() const { return nextOffer_; }

  static void declare_fields(eng::Fields<BoxUiManager>& f);

 protected:
  void awake() override;
  void update() override;
  void on_destroy() override;

 private:
  double elapsed_ = 0;
  double nextOffer_ = kFirstOffer;
  bool live_ = false;
};

class OpenBoxFormSrc : public eng::Behaviour {
 public:
  static constexpr char key_SetPlay[] = "key_SetPlay1";
  static constexpr float kDrainPerSecond = 0.15f;

  eng::Ref<eng::GameObject> btnOpen;  // the box's button
  eng::Ref<eng::Image> bar2;          // horizontal fill bar
  eng::Ref<eng::GameObject> boxImg;   // the box picture
  bool isUp = false;                  // the box is not held
  float randomFill = 0;               // what one press adds
  float AdCanShowFill = 0;            // where the video starts

  void Press();
  void Release();
  float Fill() const;

  static void declare_fields(eng::Fields<OpenBoxFormSrc>& f);

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
};
