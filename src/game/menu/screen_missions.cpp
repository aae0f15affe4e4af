// The mission list (screen 10): a campaign's missions one page at a time, with a dot per mission
// (locked, open, completed; the selected one larger), paging by buttons or a swipe, the locked
// page's gold unlock, and the way into the hangar with the mission's planes.
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/data/hangar_rules.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_mission.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/js_interface.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {
constexpr float kSelectedDotScale = 1.5f;
}  // namespace

// Callers read the answer by its sign: below 0 locked, 0 open, above 0 completed. A campaign or
// mission outside the save answers Locked, so it can be asked with a gameMode that is no campaign.
int MenuControl::MissionStateOf(int campaign, int mission) const {
  const std::vector<CAMPAIGNSAVE>& saves = GameData::gameSave.campaignSave;
  if (campaign < 0 || campaign >= static_cast<int>(saves.size())) return MissionState::Locked;
  const std::vector<int>& states = saves[static_cast<size_t>(campaign)].missionState;
  if (mission < 0 || mission >= static_cast<int>(states.size())) return MissionState::Locked;
  return states[static_cast<size_t>(mission)];
}

// Gives null for a mode that is no campaign or a selection outside its missions. The pointer leads
// into GameData::campaignData, so it must not be kept across a change of that table.
const MISSIONDATA* MenuControl::SelectedMission() const {
  if (gameMode < 0 || gameMode >= static_cast<int>(GameData::campaignData.size())) return nullptr;
  const std::vector<MISSIONDATA>& missions = GameData::campaignData[static_cast<size_t>(gameMode)].missionData;
  const int m = missionID[static_cast<size_t>(gameMode)];
  if (m < 0 || m >= static_cast<int>(missions.size())) return nullptr;
  return &missions[static_cast<size_t>(m)];
}

// Clearing the list along with the objects keeps UpdateMission and UpdateHanger from walking over
// dots already destroyed.
void MenuControl::ClearDots() {
  for (eng::Ref<eng::Image>& dot : dots)
    if (eng::Image* d = dot.get()) scene().destroy(&d->game_object());
  dots.clear();
}

// The mission list and the hangar share the one dots list, so the old row goes first, even when no
// new one can be made.
void MenuControl::MakeDots(eng::Transform* parent, const std::vector<float>& xs) {
  ClearDots();
  const eng::GameObject* proto = hangerDot.get();
  if (!proto || !parent) return;
  for (float x : xs) {
    eng::GameObject& dot = scene().instantiate(*proto, parent);
    // Activated explicitly, so the prototype itself can stay hidden in the scene.
    dot.set_active(true);
    if (auto* rect = dynamic_cast<eng::RectTransform*>(&dot.transform())) rect->set_anchored_position({x, rect->anchored_position().y});
    // One entry is added for each x, which keeps dots[k] matched to mission or plane k.
    dots.push_back(dot.get_component<eng::Image>());
  }
}

void MenuControl::ButtonCampaign(int mID) {
  if (mID < 0 || mID >= static_cast<int>(GameData::campaignData.size())) {
    eng::log_error("the menu has no campaign {}", mID);
    return;
  }
  PlaySound(MenuSound::Click);
  // Set before the calls below, since MakeMissionDots, UpdateMission and the text pages all take
  // the campaign from gameMode.
  gameMode = mID;
  menuID = MenuScreen::Missions;
  Show(canvasCampaign.get(), false);
  Show(canvasMission.get(), true);
  Show(uiTutorial[2].get(), false);
  Show(uiTutorial[3].get(), false);
  ShowTitle(menuID);
  if (mID == 0 && GameData::gameSave.missionStarts == 0) {
    Show(uiTutorial[2].get(), true);
    Show(uiTutorial[3].get(), true);
  }
  SetText(textPercent[3].get(), std::to_string(campaignPercent[static_cast<size_t>(mID)]) + Line(MenuLine::PercentAfter));
  MakeMissionDots();
  const int n = static_cast<int>(GameData::campaignData[static_cast<size_t>(mID)].missionData.size());
  // With a success waiting, the selection stays where it is for the reward sequence to begin on.
  // Otherwise SelectOnOpening chooses, starting from the present selection.
  if (missionPassed == 0) {
    const std::vector<int>& states = GameData::gameSave.campaignSave[static_cast<size_t>(mID)].missionState;
    // The saved states and the campaign's missions can differ in number: 12 states for 10 missions
    // give 10 slots.
    const int slots = std::min(n, static_cast<int>(states.size()));
    missionID[static_cast<size_t>(mID)] = SelectOnOpening(std::span(states.data(), static_cast<size_t>(slots)), missionID[static_cast<size_t>(mID)]);
  }
  UpdateMission();
  if (MenuMission* pages = menuMission.get()) pages->InitMission();
  // A first completion waiting ("MissionPassed"): the stamp, the milestone, then on to the next mission.
  StartReward();
}

void MenuControl::MakeMissionDots() {
  if (gameMode < 0 || gameMode >= static_cast<int>(GameData::campaignData.size())) return;
  const int n = static_cast<int>(GameData::campaignData[static_cast<size_t>(gameMode)].missionData.size());
  std::vector<float> xs;
  for (int k = 0; k < n; ++k) xs.push_back(MissionDotX(k, n));
  // The dots hang under dotsMission, or under the mission canvas if that is not set. With neither,
  // the parent is null and MakeDots adds none.
  MakeDots(dotsMission ? dotsMission.get() : canvasMission ? &canvasMission->transform() : nullptr, xs);
}

void MenuControl::UpdateMission() {
  // gameMode also takes values for modes without missions; the clamp keeps the index within the
  // three campaigns.
  const int selected = missionID[static_cast<size_t>(std::clamp(gameMode, 0, 2))];
  for (size_t k = 0; k < dots.size(); ++k) {
    eng::Image* dot = dots[k].get();
    if (!dot) continue;
    const int state = MissionStateOf(gameMode, static_cast<int>(k));
    // Colours 0, 1 and 2 mean locked, open and completed here; the hangar uses the same three for
    // not owned, under delivery and owned.
    dot->color = dotSprite[state < 0 ? 0 : state > 0 ? 2 : 1];
    const float scale = static_cast<int>(k) == selected ? kSelectedDotScale : 1.0f;
    dot->transform().set_local_scale({scale, scale, 1});
  }
  const bool locked = MissionStateOf(gameMode, selected) < 0;
  if (locked) {
    if (const MISSIONDATA* m = SelectedMission()) SetText(textUnlockGold.get(), widgets::FormatCount(m->unlockGold));
  }
  Show(menuLocked.get(), locked);
  Show(menuUnlocked.get(), !locked);
}

// Changes the selection and the dots but not the texts: MenuMission::update passes the new
// missionID to its carousel, which asks for the pages to be refilled as they slide.
void MenuControl::ButtonMissionL() {
  PlaySound(MenuSound::Click);
  int& m = missionID[static_cast<size_t>(std::clamp(gameMode, 0, 2))];
  m = PageLeft(m);
  UpdateMission();
}

void MenuControl::ButtonMissionR() {
  PlaySound(MenuSound::Click);
  const size_t c = static_cast<size_t>(std::clamp(gameMode, 0, 2));
  // PageRight needs the number of missions to know where the list ends; PageLeft manages with the
  // index alone.
  missionID[c] = PageRight(missionID[c], static_cast<int>(GameData::campaignData[c].missionData.size()));
  UpdateMission();
}

void MenuControl::MissionDragBegin() { missionX = pointerXY.x; }

// The swipe is judged on release, from the x kept by MissionDragBegin to the pointer's x now. It
// then acts as a press of the matching button, click included.
void MenuControl::MissionDragEnd() {
  switch (SwipeOf(missionX, pointerXY.x)) {
    case Swipe::Left: ButtonMissionL(); break;
    case Swipe::Right: ButtonMissionR(); break;
    case Swipe::None: break;
  }
}

void MenuControl::ButtonMission() {
  PlaySound(MenuSound::Click);
  // Has to come before ButtonScene, which takes the mission's own plane list only when menuID is
  // MissionHangar. The missionID passed on is the current one, so the selection does not change.
  menuID = MenuScreen::MissionHangar;
  Show(canvasMission.get(), false);
  ButtonScene(missionID[static_cast<size_t>(std::clamp(gameMode, 0, 2))]);
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
}

void MenuControl::ButtonUnlockMission() {
  const int campaign = std::clamp(gameMode, 0, 2);
  if (!Purchased(UnlockMission(GameData::gameSave, campaign, missionID[static_cast<size_t>(campaign)]))) return;
  PlaySound(MenuSound::Click);
  UpdateMission();
  // The selection is still the same mission, so no page turn will refill the texts; InitMission
  // replaces the locked ones directly.
  if (MenuMission* pages = menuMission.get()) pages->InitMission();
  GameData::SaveGame();
}

// ---- MenuMission ----

void MenuMission::declare_fields(eng::Fields<MenuMission>& f) {
  f.add("menuCtrl", &MenuMission::menuCtrl);
  f.add("picsLocked", &MenuMission::picsLocked);
  f.add("picsTrain", &MenuMission::picsTrain).doc("training mission pictures under pictures/, by mission");
  f.add("picsCamp01", &MenuMission::picsCamp01);
  f.add("picsCamp02", &MenuMission::picsCamp02);
  f.add("textMissionTitle", &MenuMission::textMissionTitle);
  f.add("textMissionDescp", &MenuMission::textMissionDescp);
  f.add("textMissionReward", &MenuMission::textMissionReward);
  f.add("textMissionCost", &MenuMission::textMissionCost);
  f.add("textMissionPV", &MenuMission::textMissionPV);
  f.add("PicsMission", &MenuMission::PicsMission);
  f.add("imageCompleted", &MenuMission::imageCompleted);
  f.add("pages", &MenuMission::pages).doc("page 0 on show and page 1, its child, arriving");
}

// Serves both the pages and MissionPics. The locked picture comes before any list, and a mission
// beyond the end of its list gets the last picture: mission 7 with three pictures uses index 2.
// The empty picture is static because a reference to it is returned.
const Picture& MissionPicture(const Picture& locked, const std::vector<Picture>& train, const std::vector<Picture>& camp01,
                              const std::vector<Picture>& camp02, int campaign, int mission, bool isLocked) {
  static const Picture none;
  if (isLocked) return locked;
  const std::vector<Picture>& list = campaign == 0 ? train : campaign == 1 ? camp01 : camp02;
  if (list.empty()) return none;
  return list[static_cast<size_t>(std::clamp(mission, 0, static_cast<int>(list.size()) - 1))];
}

const Picture& MenuMission::PictureOf(int campaign, int mission, int state) const {
  return MissionPicture(picsLocked, picsTrain, picsCamp01, picsCamp02, campaign, mission, state < 0);
}

// Page 1 is filled from the mission data, while page 0 only copies what page 1 holds. Page 1 must
// therefore be up to date before page 0 is asked for.
void MenuMission::UpdateMission(int page) {
  MenuControl* menu = menuCtrl.get();
  if (!menu || page < 0 || page > 1) return;
  const size_t p = static_cast<size_t>(page);
  if (page == 0) {
    for (auto* texts : {&textMissionTitle, &textMissionDescp, &textMissionReward, &textMissionCost, &textMissionPV}) {
      if ((*texts)[0] && (*texts)[1]) (*texts)[0]->text = (*texts)[1]->text;
    }
    if (PicsMission[0] && PicsMission[1]) PicsMission[0]->sprite = PicsMission[1]->sprite;
    Show(imageCompleted[0].get(), widgets::Shown(imageCompleted[1].get()));
    return;
  }
  const MISSIONDATA* m = menu->SelectedMission();
  // Passing this test also proves that gameMode and the selection are in range, so the lookups
  // below need no clamp.
  if (!m) return;
  const int campaign = menu->gameMode;
  const int mission = menu->missionID[static_cast<size_t>(campaign)];
  const int state = menu->MissionStateOf(campaign, mission);
  // Missions are counted from 0 in the data and from 1 on screen.
  SetText(textMissionTitle[p].get(), menu->Line(MenuLine::MissionBefore) + std::to_string(mission + 1));
  SetText(textMissionCost[p].get(), menu->Line(MenuLine::CostBefore) + "<b>" + std::to_string(m->fuel) + "</b>");
  SetText(textMissionPV[p].get(), menu->Line(MenuLine::PVBefore) + "<b>" + widgets::FormatTenths(m->PV) + "</b>");
  SetText(textMissionReward[p].get(), widgets::FormatCount(m->rewardFund));
  // A locked mission gives a fixed line in place of its description and never the completed mark;
  // its cost, demand and reward are shown all the same.
  if (state < 0) {
    SetText(textMissionDescp[p].get(), menu->Line(MenuLine::MissionLocked));
    Show(imageCompleted[p].get(), false);
  } else {
    SetText(textMissionDescp[p].get(), m->descript);
    Show(imageCompleted[p].get(), state > 0);
  }
  if (eng::Image* pic = PicsMission[p].get()) {
    const Picture& picture = PictureOf(campaign, mission, state);
    pic->sprite = picture.name.empty() ? PicturePlaceholder() : LoadPicture(picture);
  }
}

void MenuMission::InitMission() {
  MenuControl* menu = menuCtrl.get();
  if (!menu) return;
  // This order matters: page 0 takes its texts and picture from page 1, so the other way round it
  // would keep the previous mission's.
  UpdateMission(1);
  UpdateMission(0);
  carousel.Init(menu->missionID[static_cast<size_t>(std::clamp(menu->gameMode, 0, 2))]);
  PlacePages();
}

// Only x follows the carousel; each page keeps its own y.
void MenuMission::PlacePages() {
  if (auto* page0 = dynamic_cast<eng::RectTransform*>(pages[0].get())) page0->set_anchored_position({carousel.x, page0->anchored_position().y});
  if (auto* page1 = dynamic_cast<eng::RectTransform*>(pages[1].get()))
    page1->set_anchored_position({carousel.x + carousel.arrivingX, page1->anchored_position().y});
}

void MenuMission::update() {
  MenuControl* menu = menuCtrl.get();
  if (!menu || menu->menuID != MenuScreen::Missions || menu->gameMode < 0 || menu->gameMode > 2) return;
  // The carousel is given the selection every frame. When it asks for the arriving page, page 1
  // gets the new mission; when the slide is finished, page 0 takes over the same contents.
  switch (carousel.Update(menu->missionID[static_cast<size_t>(menu->gameMode)], scene().time().frame_delta)) {
    case MissionCarousel::Event::FillArriving: UpdateMission(1); break;
    case MissionCarousel::Event::Finished: UpdateMission(0); break;
    case MissionCarousel::Event::None: break;
  }
  PlacePages();
}

// ---- MissionPics ----

void MissionPics::declare_fields(eng::Fields<MissionPics>& f) {
  f.add("menuCtrl", &MissionPics::menuCtrl);
  f.add("picsLocked", &MissionPics::picsLocked);
  f.add("picsTrain", &MissionPics::picsTrain).doc("training mission pictures under pictures/, by mission");
  f.add("picsCamp01", &MissionPics::picsCamp01);
  f.add("picsCamp02", &MissionPics::picsCamp02);
  f.add("missionPic", &MissionPics::missionPic);
}

void MissionPics::fixed_update() {
  MenuControl* menu = menuCtrl.get();
  eng::Image* picture = missionPic.get();
  if (!menu || !picture) return;
  const int campaign = std::clamp(menu->gameMode, 0, 2);
  const int mission = menu->missionID[static_cast<size_t>(campaign)];
  const bool locked = menu->MissionStateOf(campaign, mission) < 0;
  const bool onScreen = menu->menuID == MenuScreen::Missions;
  // The lock is passed along with the mission because an unlock changes the picture while campaign
  // and mission stay the same. The sprite is exchanged only on Swap, the moment the fader picks
  // for it.
  if (fader.Step(onScreen, campaign, mission, locked) == PictureFader::Event::Swap) {
    const Picture& shown = MissionPicture(picsLocked, picsTrain, picsCamp01, picsCamp02, campaign, mission, locked);
    picture->sprite = shown.name.empty() ? PicturePlaceholder() : LoadPicture(shown);
  }
  // Written on every step, and 0 away from the mission list, so the picture cannot show through on
  // another screen.
  picture->color.a = onScreen ? fader.Alpha() : 0;
}
