#pragma once
// MenuMission: the mission screen's two pages. Page 0 shows the selected mission; when another
// is selected, page 1 is filled with it beside page 0 and both slide until page 1 stands where
// page 0 stood (the motion is MissionCarousel's), then page 0 takes page 1's contents and
// returns. Each page has a title, a description, the funds reward, the fuel cost, the required
// performance value, a picture and the completion mark.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/mission_pages.h"
#include "game/startup/picture.h"

class MenuControl;

class MenuMission : public eng::Behaviour {
 public:
  eng::Ref<MenuControl> menuCtrl;
  Picture picsLocked;
  std::vector<Picture> picsTrain, picsCamp01, picsCamp02;  // by mission; the last repeats for the rest
  std::array<eng::Ref<eng::Text>, 2> textMissionTitle, textMissionDescp, textMissionReward, textMissionCost, textMissionPV;
  std::array<eng::Ref<eng::Image>, 2> PicsMission;
  std::array<eng::Ref<eng::GameObject>, 2> imageCompleted;
  std::array<eng::Ref<eng::Transform>, 2> pages;  // page 1 stands beside page 0 and moves with it
  MissionCarousel carousel;

  // Fills page `page` (1 from the selected mission, 0 from page 1).
  void UpdateMission(int page);
  // Both pages show the selected mission, without a slide.
  void InitMission();

  void start() override { carousel.dir = 0; }
  void update() override;
  static void declare_fields(eng::Fields<MenuMission>& f);

 private:
  const Picture& PictureOf(int campaign, int mission, int state) const;
  void PlacePages();
};

// MissionPics: the mission screen's large picture, faded out and in as the selection changes
// (PictureFader), each fixed step.
class MissionPics : public eng::Behaviour {
 public:
  eng::Ref<MenuControl> menuCtrl;
  Picture picsLocked;
  std::vector<Picture> picsTrain, picsCamp01, picsCamp02;
  eng::Ref<eng::Image> missionPic;
  PictureFader fader;

  void fixed_update() override;
  static void declare_fields(eng::Fields<MissionPics>& f);
};

// The picture of a mission in its campaign's list (the last one for the missions past its end),
// or the locked picture.
const Picture& MissionPicture(const Picture& locked, const std::vector<Picture>& train, const std::vector<Picture>& camp01,
                              const std::vector<Picture>& camp02, int campaign, int mission, bool isLocked);
