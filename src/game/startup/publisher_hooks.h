#pragma once
// Small hooks into the publisher's advertising and age-compliance service:
//   Button3    on a button: opens the service's more-games, customer-contact or privacy page
//   ShowAD     on a panel: asks for an interstitial whenever the panel appears
//   GameScene  in a scene: at its start the compliance service's loading panel and log overlay go
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Button3 : public eng::Behaviour {
 public:
  int page = 0;  // 0 more games, 1 customer contact, 2 privacy policy

  void Open() const;
  static void declare_fields(eng::Fields<Button3>& f);

 protected:
  void awake() override;
};

class ShowAD : public eng::Behaviour {
 public:
  static void declare_fields(eng::Fields<ShowAD>& f) {}

 protected:
  void on_enable() override;
};

class GameScene : public eng::Behaviour {
 public:
  static void declare_fields(eng::Fields<GameScene>& f) {}

 protected:
  void start() override;
};
