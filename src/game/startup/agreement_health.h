#pragma once
// The first scene of the game: the privacy agreement, shown until the player agrees once, and
// the health notice, shown on every launch while the next scene (the splash) loads behind it.
//
//   start:   the labels get the policy, the rights holder and the registration, then every
//            StartupLine label its line of the chosen language; both panels
//            hidden; "1001" is 1 -> the health notice, else the agreement panel
//   Agree:   "1001" = 1, the agreement panel goes, the health notice
//   Decline: nothing (the game cannot be played without the agreement)
//   notice:  shown; the next scene loads without activating; after healthSeconds of real
//            time the panel goes and the loaded scene takes over
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace eng {
struct AsyncSceneLoad;
}

// Fills the label on its object with the privacy policy; the agreement screen shows the
// policy's rights holder and registration number beside it.
class PrivacyContent : public eng::Behaviour {
 public:
  std::string company;  // the rights holder
  std::string code;     // the registration number
  std::string str;      // the policy text

  static void declare_fields(eng::Fields<PrivacyContent>& f);

 protected:
  void awake() override;
};

class AgreementHealth : public eng::Behaviour {
 public:
  static constexpr char key_agre[] = "1001";  // 1 once the agreement was accepted
  static constexpr int kAgreed = 1;

  eng::Ref<eng::GameObject> m_agreeGo;   // the agreement panel
  eng::Ref<eng::GameObject> m_healthGo;  // the health-notice panel
  eng::Ref<eng::Text> c_privacyText;
  eng::Ref<eng::Text> c_companyText;
  eng::Ref<eng::Text> c_codeText;
  eng::Ref<eng::Button> agreeButton;
  eng::Ref<eng::Button> declineButton;
  std::string nextScene = "Splash";
  float healthSeconds = 3;

  void Agree();
  void Decline() {}
  // The health notice, while the next scene loads.
  void RunHealth();
  bool HealthShowing() const { return healthRunning_; }

  static void declare_fields(eng::Fields<AgreementHealth>& f);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  bool healthRunning_ = false;
  float healthLeft_ = 0;
  std::shared_ptr<eng::AsyncSceneLoad> load_;
};
