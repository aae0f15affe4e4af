#pragma once
// The splash scene: one of the title pictures, a different one at each launch ("splash_i"
// keeps the next), fading in from black, then the main menu.
//
//   start:      splash_i from the store; its picture shown; the next index stored (wrapping);
//               the overlay opaque (fadeDir 0, fadeCount 60)
//   frame 60:   fadeDir -2, fadeCount 60: the overlay fades out over 30 frames
//   frame 120:  the menu starts loading behind the picture (it is parsed, not yet shown)
//   frame 300:  "MenuID" = 0, the menu takes over, the advertising service's box offer
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "game/startup/picture.h"

namespace eng {
struct AsyncSceneLoad;
}

class Splash : public eng::Behaviour {
 public:
  static constexpr char kSplashKey[] = "splash_i";
  static constexpr int kFadeOutAt = 60;
  static constexpr int kMenuAt = 300;

  eng::Ref<eng::Image> splash;       // the picture widget
  std::vector<Picture> splashPics;
  eng::Ref<eng::Image> fadeImage;    // full-screen overlay
  int splash_i = 0;
  int splash_count = 0;              // frames since the start
  int fadeDir = 0;
  int fadeCount = 0;
  std::string menuScene = "MainMenu";
  int prepareAt = 120;               // the frame the menu starts loading in the background

  static void declare_fields(eng::Fields<Splash>& f);

 protected:
  void start() override;
  void update() override;

 private:
  void StepFade();
  std::shared_ptr<eng::AsyncSceneLoad> load_;
};
