#pragma once
// MenuControl: the controller of the "MainMenu" scene. It is the menu's record (MenuRecord: the
// screen on show, the back action, the settings, the fade, the orbit; rules that run headless)
// and it shows that record: the screens are panels that it shows and hides, the header's
// title and counters, the shared dialog, the fade overlay with the launch screen, the display
// aircraft the camera circles, the music and the click sounds. Buttons, toggles and sliders
// call its operations by name (MenuButton, menu_button.h).
//
// Where the bodies live: creation and start in menu_start.cpp, the fixed step and the frame in
// menu_frame.cpp, the back action and showing a screen in menu_back.cpp, the main screen and
// the campaign list in screen_main.cpp, the settings in screen_settings.cpp, the credits in
// screen_credits.cpp, the statistics in screen_statistics.cpp, the shared dialog in
// menu_dialog.cpp, the fade and launch screen in launch_fade.cpp, the display aircraft and the
// camera orbit in menu_orbit.cpp, the mission list in screen_missions.cpp, the hangar in
// screen_hangar.cpp, its upgrade view in screen_upgrades.cpp, the start and the replay in
// menu_launch.cpp, the timer pass and the counters in menu_timers.cpp, the scene choice of
// survival and free flight in screen_scenes.cpp. A new screen is a file of its own with its operations, its
// panel among the screens below and its entries in the operations table (menu_operations.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/data/game_tables.h"
#include "game/data/hangar_rules.h"
#include "game/data/mission_file.h"
#include "game/menu/menu_mission.h"
#include "game/menu/menu_record.h"
#include "game/menu/scene_scroller.h"
#include "game/platform/bridge_listener.h"
#include "game/scenery/sky.h"
#include "game/startup/picture.h"
#include "game/text/menu_text.h"

class Airplane;
class JSInterface;


// The menu's click sounds (`sound_clips`), by index.
namespace MenuSound {
inline constexpr int Click = 0;
inline constexpr int Refuse = 1;  // not enough gold, funds or fuel; no video
inline constexpr int Stamp = 2;   // a mission completed
inline constexpr int Gain = 3;    // a reward
}  // namespace MenuSound

// The shared dialog's button sets (DialogButton).
namespace DialogSet {
inline constexpr int Buy = 1, NoGold = 2, NoFunds = 3, Fuel = 4, Quit = 5, OK = 6, Rate = 7, Unlock = 8, Reward = 9;
}  // namespace DialogSet

class MenuControl : public eng::Behaviour, public MenuRecord, public MenuBridgeListener {
 public:
  // ---- the host bridge ----
  eng::Ref<JSInterface> jsInterface;

  // ---- the display aircraft and the camera orbit ----
  std::vector<eng::Ref<Airplane>> airplanes;  // display templates, by plane id
  eng::Ref<Airplane> player;                  // the one on display
  eng::Ref<eng::Transform> initTrans;         // where it stands
  eng::Ref<eng::Transform> Orbit;             // the orbit's pivot
  eng::Ref<eng::Transform> camPos;            // the camera anchor, a child of the pivot
  eng::Ref<eng::Transform> menuCam;           // the menu camera
  eng::Ref<Sky> sky;                          // the backdrop's sky: fog, light and dome
  SkyCube cubeMap;                            // the reflections' sky, set for every shader

  // ---- the header ----
  eng::Ref<eng::Text> textTitle;
  eng::Ref<eng::Text> textFund;
  eng::Ref<eng::Text> textDiamond;
  eng::Ref<eng::Text> textFuel;
  eng::Ref<eng::GameObject> BackBtn;  // shown on every screen but the main one

  // ---- the screens ----
  eng::Ref<eng::GameObject> canvasMain;
  eng::Ref<eng::GameObject> canvasHanger;
  eng::Ref<eng::GameObject> canvasStore;
  eng::Ref<eng::GameObject> canvasScene;
  eng::Ref<eng::GameObject> canvasCampaign;
  eng::Ref<eng::GameObject> canvasMission;
  eng::Ref<eng::GameObject> canvasSetting;
  eng::Ref<eng::GameObject> canvasCredit;
  eng::Ref<eng::GameObject> canvasStats;
  std::array<eng::Ref<eng::Text>, 4> textPercent;         // 0-2 the campaign list, 3 the mission list
  std::array<eng::Ref<eng::GameObject>, 4> uiTutorial;    // first-time hints
  eng::Ref<eng::Text> textCredit;
  eng::Ref<eng::Text> textStats;

  // ---- the settings screen ----
  std::array<eng::Ref<eng::Toggle>, 2> toggleCMode;  // by control mode: 0 tilt, 1 stick
  eng::Ref<eng::Toggle> toggleInvertY;
  eng::Ref<eng::Toggle> toggleMouseFlight;
  eng::Ref<eng::Toggle> toggleTouchLayout;
  eng::Ref<eng::Slider> barVolume;
  eng::Ref<eng::Toggle> toggleIGM;
  eng::Ref<eng::Toggle> toggleRPM;
  std::vector<eng::Ref<eng::Toggle>> toggleSettings;       // the tabs
  std::array<eng::Ref<eng::GameObject>, 3> panelSettings;  // 0 controls, 1 audio, 2 cloud
  eng::Ref<eng::Text> textCloud;
  std::vector<eng::Ref<eng::Button>> buttonCloud;  // the cloud's save and load buttons

  // ---- the reward sequence (screen_rewards.cpp, rules in reward_sequence.h) ----
  std::array<eng::Ref<eng::RectTransform>, 4> rewardHide;  // 0, 1 slide out; 2, 3 hidden meanwhile
  std::array<float, 2> rewardRestY{};                     // where 0 and 1 stand outside the sequence
  eng::Ref<eng::GameObject> imageCompleted;                // the completion stamp
  eng::Ref<eng::Image> imageRewardCampaign;
  eng::Ref<eng::Text> textRewardPercent;
  eng::Ref<eng::Text> textRewardGold;
  eng::Ref<eng::Image> imageSceneUnlocked;
  std::vector<Picture> picsCampaign;  // by campaign; the scenes' are picsScene

  // ---- the store (screen_store.cpp) ----
  eng::Ref<eng::GameObject> scrollDiamond, scrollFund, scrollPack;  // the gold, funds and pack pages
  eng::Ref<eng::Toggle> toggleDiamond, toggleFund, togglePack;      // their tabs

  // ---- the shared dialog ----
  eng::Ref<eng::GameObject> dialog;
  eng::Ref<eng::Text> dialogTitle;
  eng::Ref<eng::Text> dialogDesc;
  eng::Ref<eng::GameObject> buttonDialBuy, buttonDialDiam, buttonDialFund, buttonDialFuel, buttonDialFuelFull,
      buttonDialQuit, buttonDialOK, buttonDialRate, buttonDialUnlock, buttonDialReward;
  eng::Ref<eng::Text> textTime;  // the fuel dialog's time to the next unit

  // ---- the fade and the launch screen ----
  eng::Ref<eng::Image> fadeImage;
  eng::Ref<eng::Image> splashImage;
  std::vector<Picture> splashPics;
  eng::Ref<eng::Text> textTips;

  // ---- sound ----
  eng::Ref<eng::AudioSource> menu_music;
  eng::Ref<eng::AudioSource> menu_sound;
  eng::Ref<eng::AudioSource> menu_sound2;  // the counting sound
  std::vector<eng::ClipPtr> sound_clips;   // MenuSound

  // ---- the mission list (screen_missions.cpp) ----
  eng::Ref<MenuMission> menuMission;            // the pages of the selected mission
  eng::Ref<eng::GameObject> hangerDot;          // the dot the mission and plane lists copy
  std::array<eng::Color, 3> dotSprite{};        // dot looks: 0 locked / not owned, 1 open / delivering, 2 completed / owned
  std::vector<eng::Ref<eng::Image>> dots;       // the dots made for the list on show
  eng::Ref<eng::Transform> dotsMission;         // where the mission dots go (under the page)
  eng::Ref<eng::GameObject> menuLocked;         // the selected mission is locked: its unlock button
  eng::Ref<eng::GameObject> menuUnlocked;       // ... open: its fly button
  eng::Ref<eng::Text> textUnlockGold;
  eng::Ref<eng::GameObject> buttonReplay;       // shown while the last flight can be replayed
  float missionX = 0;                           // the pointer's x when a swipe began

  // ---- the scene choice of survival and free flight (screen_scenes.cpp) ----
  eng::Ref<eng::ScrollRect> scrollScene;               // the scenes' pages, 0.2 apart
  std::array<eng::Ref<eng::Image>, 5> imageScene;      // each scene's picture on its page
  std::array<Picture, 5> picsScene;
  Picture picsLocked;                                  // shown for a locked scene
  eng::Ref<eng::GameObject> panelSceneLocked, panelSceneUnlocked;
  eng::Ref<eng::Transform> dotsScene;                  // where the scene dots go
  std::array<eng::Ref<eng::GameObject>, 3> toggleSky;  // the mark of each sky's button
  SceneScroller sceneScroller;

  // ---- the hangar (screen_hangar.cpp) and its upgrade view (screen_upgrades.cpp) ----
  std::vector<int> hangerPlanes;                // the planes of the hangar on show
  int hanger_i = 0;                             // the position on show
  std::array<float, 14> planePV{};              // performance values, by plane id
  std::array<float, 4> playerSpec{};            // the figures of the last launch
  std::array<eng::Ref<eng::Transform>, 4> uiSpec;   // figure bars, scaled to the figure
  std::array<eng::Ref<eng::Transform>, 4> uiDelta;  // the next stage behind each bar
  std::array<eng::Ref<eng::Text>, 4> textSpecStages;
  eng::Ref<eng::Text> textModel, textPV, textMissionCost, textMissionPV;
  std::array<eng::Ref<eng::Text>, 2> textBPrice;
  eng::Ref<eng::Text> textFinishTime, textBFPrice;
  std::array<eng::Ref<eng::Text>, 4> textUTime, textUPrice, textUPriceGold, textUFPrice;
  std::array<eng::Ref<eng::Text>, 2> textUFinished;
  eng::Ref<eng::GameObject> panelStart, panelUpgrade, panelTraining, panelInfo, panelBuy, panelFinish;
  eng::Ref<eng::GameObject> menuPlane, menuUpgrade, buttonLeft, buttonRight;
  std::array<eng::Ref<eng::GameObject>, 2> upgradeEnabled, upgradeDisabled;
  std::array<eng::Ref<eng::GameObject>, 4> buttonUpgradeBuy, buttonUpgradeBuyGold, buttonUpgradeFin;
  int64_t finishBD = 0;                         // gold to finish the delivery on show
  int64_t finishUD = 0;                         // ... the highest-numbered upgrade under way
  std::array<int64_t, 4> finishUDs{};           // ... each upgrade under way, as its button shows

  // ---- texts and the counters on display ----
  MenuText menuText;
  int64_t funds = 0;
  int64_t diamonds = 0;
  int fuel = 0;

  // ---- the pointer, as the drag areas report it ----
  eng::Vec2 pointerXY;
  bool pointerWentDown = false;

  // ---- operations (bound by name in content, see menu_operations.cpp) ----
  void PlaySound(int c);
  // The mission list.
  void ButtonCampaign(int mID);
  void ButtonMissionL();
  void ButtonMissionR();
  void MissionDragBegin();
  void MissionDragEnd();
  void UpdateMission();
  void ButtonMission();
  void ButtonUnlockMission();
  // The scene choice.
  void ButtonSurvival(int mode);
  void SceneDragBegin();
  void SceneDragEnd();
  void UpdateMap();
  void ToggleSky(int sID);
  void UpdateSceneScroller();
  // The hangar.
  void ButtonHanger();  // browsing, from the main screen
  void ButtonScene(int sID);
  void InitPlane(int pID);
  void UpdateHanger();
  void ButtonLeft();
  void ButtonRight();
  void ButtonBuyPlane();
  void ButtonDialBuy();
  void ButtonBuyFin();
  void ButtonUpgrade();
  void ButtonSpecs();
  void ButtonBuyUpgrade(int sID);
  void ButtonBuyUpgradeGold(int sID);
  void ButtonUpgradeFin(int sID);
  // The launch and the replay of the last flight.
  void ButtonStart();
  void SaveMission(const MissionFile& launch);
  void LoadMission();
  // The economy's timers and the header's counters.
  void UpdateTime();
  void UpdateNumbers();
  void ButtonCampaigns();
  void ButtonSettings();
  void ButtonCredit();
  void ButtonStats();
  void ButtonAchievement();
  void ButtonLeaderboard();
  // the reward sequence: started as the mission list opens, a frame of it while it is up
  void StartReward();
  void UpdateReward();
  // The mission list slides on to the next mission (ButtonMissionR).
  void ShowNextMission();
  // the store and deliveries (screen_store.cpp)
  void ButtonStore(int tab);
  void ToggleDiamond(bool on);
  void ToggleFund(bool on);
  void TogglePack(bool on);
  void ButtonBuyProduct(int product_i);
  void ProductSuccess(int kind, int64_t amountG, int64_t amountC) override;
  // the fuel dialog (menu_fuel_dialog.cpp); the last three are the host's answers
  void ButtonFuel();
  void ButtonRefill();
  void ShowRewardedAd();
  void HandleReward() override;
  void DialogNoFill() override;
  void DialogFill() override;
  // the social page, the rate request and the cloud (menu_social.cpp)
  void ButtonRate();
  void ButtonFacebook();
  void ButtonCloudSave();
  void ButtonCloudLoad();
  void ButtonCloudSaveUI();
  void CloudButtons(int state) override;
  void DialogButton(int dial);
  void ButtonYes();
  void ButtonCancel();
  void ButtonBack();
  void ToggleControl(bool on);
  void ToggleAudio(bool on);
  void ToggleCloud(bool on);
  void ToggleTilt(bool on);
  void ToggleTouch(bool on);
  void ToggleInvertY(bool on);
  void ToggleMouseFlight(bool on);
  void ToggleTouchLayout(bool on);
  void ToggleIGM(bool on);
  void ToggleRPM(bool on);
  void BarVolume();
  void HideAllMenu();
  void UpdateFade();
  void DragBegin();
  void DragEnd();
  // The drag areas' pointer: where it is, and whether it went down this frame.
  void PointerAt(eng::Vec2 position, bool wentDown);

  // ---- pieces ----
  // The display aircraft of plane pID on its stand (plane 0 when pID has no template).
  void ShowDisplayAircraft(int pID);
  // Shows screen `id` as the back action does: its panel, its title, and what it starts with.
  // A screen whose panel this scene lacks opens its parent instead.
  void ShowScreen(int id);
  bool HasScreen(int id) const;
  // The header's title for the screen.
  void ShowTitle(int id);
  // Dynamic line n, or a visible placeholder naming it when the language lacks it.
  std::string Line(int n) const;
  // Fills the labels that show static lines (StaticLine components).
  void FillStaticLines();
  // The record's settings and the desktop's choices into the store; false when one was refused.
  bool StoreAllSettings();
  // The counters in the header, as the record has them.
  void WriteCounters();
  // The counters take the record's balances at once (after a delivery, a refill, a cloud load).
  void ShowBalances();
  // The settings screen's switches as the record has them.
  void ShowSettings();
  void ShowStatistics();
  void UpdateCredits();
  void UpdateOrbitCamera();
  void ShowLaunchScreen();
  void ShowBanner();
  void HideBanner();
  // The percentages of the campaigns and the record's total.
  void ComputePercent();
  // The refusal dialog: sound 1, the title and text lines, the button set.
  void Refuse(int titleLine, const std::string& text, int dialogSet);
  // Done: true. Short of funds or gold: the dialog that says so, false. Not offered: false.
  bool Purchased(Purchase result);
  void UpgradeBought();  // after any of the three upgrade buttons went through
  // The selected mission of the current campaign, or null outside a campaign.
  const MISSIONDATA* SelectedMission() const;
  int MissionStateOf(int campaign, int mission) const;
  // The plane's panels as its ownership has it (InitPlane's step 5 and the owned-plane panels).
  void ShowPlanePanels();
  void ShowOwnedPanels();
  void ShowPerformance();
  // The list's dots: n copies of hangerDot under parent at the given x positions.
  void MakeDots(eng::Transform* parent, const std::vector<float>& xs);
  // The dots of the mission list and of the scene choice (the hangar's replace them).
  void MakeMissionDots();
  void MakeSceneDots();
  void ClearDots();
  // Whether the data folder holds a replay the menu may offer.
  bool ReplayOffered() const;

  // ---- engine hooks ----
  void awake() override;         // creation
  void start() override;         // the scene's start
  void fixed_update() override;
  void update() override;
  static void declare_fields(eng::Fields<MenuControl>& f);

 private:
  bool started_ = false;
  int screenshots_ = 0;          // the next capture/ number to try
  bool syncingWidgets_ = false;  // the widgets are being set to the record: their callbacks stay quiet
  bool countingSound_ = false;   // the funds or gold counter moved last frame
  bool fuelCounting_ = false;    // the fuel counter moved last frame
};
