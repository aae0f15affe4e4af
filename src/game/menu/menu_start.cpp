// The menu's creation and the scene's start: the bridge, the save record, the texts, the
// reflections' sky and the fade in; then the stored settings and the choice a flight left, the
// display aircraft, the percentages, the counters, the orbit's home pose, the music, and the
// screen "MenuID" names.
#include "engine/audio/audio_engine.h"
#include "engine/content/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/font_library.h"
#include "engine/render/camera.h"
#include "engine/render/shader_globals.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/text/language.h"
#include "game/menu/campaign_progress.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_keys.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/desktop_settings.h"
#include "game/platform/js_interface.h"
#include "game/text/mission_descriptions.h"
#include "game/text/text_lines.h"
#include "game/text/text_source.h"

using widgets::Show;

namespace {

std::vector<int> MissionCounts() {
  std::vector<int> counts;
  for (const CAMPAIGNDATA& c : GameData::campaignData) counts.push_back(static_cast<int>(c.missionData.size()));
  return counts;
}

}  // namespace

void MenuControl::awake() {
  // 1. The host bridge answers to the menu now.
  if (JSInterface* bridge = FindBridge(scene())) {
    bridge->menuControl = this;
    bridge->gameControl.reset();
    jsInterface = bridge;
  }
  if (MenuMission* pages = menuMission.get()) pages->menuCtrl = this;
  for (MissionPics* pictures : scene().find_objects_of_type<MissionPics>(true)) pictures->menuCtrl = this;
  // 2. The tables and the player's record, once per run.
  GameData::EnsureLoaded();
  if (eng::AssetLibrary* library = eng::asset_library()) {
    FileTextSource texts((library->root() / "text").string());
    menuText.Init(texts, eng::input().preferred_locales(), DescriptSlots(GameData::campaignData));
    eng::FontLibrary::global().set_language(LanguageFolder(menuText.lang_i));  // Han forms of the language
  }
  FillStaticLines();
  // 3. The first-time hints.
  if (GameData::gameSave.missionStarts == 0) {
    Show(uiTutorial[0].get(), true);
    Show(uiTutorial[1].get(), true);
  }
  // 4. The backdrop's sky; every surface untinted, and the menu's sky in the reflections.
  if (const Sky* backdrop = sky.get())
    backdrop->Apply(scene(), menuCam ? menuCam->game_object().get_component<eng::Camera>() : nullptr);
  eng::set_global_color("GlobalColor", eng::Color{1, 1, 1, 1});
  eng::set_global_texture("CubeMap", cubeMap.Build());
  // 5. The screen fades in.
  StartFadeIn();
  if (eng::Image* overlay = fadeImage.get()) {
    overlay->game_object().set_active(true);
    overlay->color.a = FadeAlpha();
  }
  Show(splashImage ? &splashImage->game_object() : nullptr, false);
}

void MenuControl::start() {
  eng::KeyValueStore& store = eng::key_value_store();
  // 1-2. The player's settings (a damaged one is repaired) and the control mode the flights
  // read; the choice the last flight was launched with.
  ReadSettings(store, *this);
  mouseFlight = MouseFlightChosen() ? 1 : 0;
  touchLayout = TouchLayoutChosen() ? 1 : 0;
  StoreControlMode(store, *this);
  const int storedMenu = ReadReturnKeys(store, *this, MissionCounts(), static_cast<int>(GameData::planeData.size()));
  // 3. The settings screen's switches and the music's volume.
  ShowSettings();
  // 4. The display aircraft.
  InitPlane(planeID);
  // 5. A later start of the scene opens the main screen.
  store.set_int(LaunchKeyName::MenuID, MenuScreen::Main);
  // 6-7. Progress and the counters.
  ComputePercent();
  funds = GameData::gameSave.funds;
  diamonds = GameData::gameSave.diamonds;
  fuel = GameData::gameSave.fuel;
  WriteCounters();
  // 8-9.
  eng::audio().set_paused(false);
  OrbitHome();
  // 11. Nothing on show yet; the music.
  HideAllMenu();
  if (eng::AudioSource* music = menu_music.get()) {
    music->set_loop(true);
    music->play();
  }
  // 12. The screen the flight asked for.
  menuID = OpeningScreen(storedMenu);
  ShowScreen(menuID);
  // Back from a campaign mission: its list, on the mission flown, with the state it left.
  if (menuID == MenuScreen::Missions && gameMode >= 0 && gameMode < static_cast<int>(GameData::campaignData.size()))
    ButtonCampaign(gameMode);
  else if (menuID == MenuScreen::SurvivalScenes) ButtonSurvival(MenuMode::Survival);
  else if (menuID == MenuScreen::FreeFlightScenes) ButtonSurvival(MenuMode::FreeFlight);
  Show(buttonReplay.get(), ReplayOffered());
  started_ = true;
}

void MenuControl::ComputePercent() {
  campaignPercent = ComputePercentages(GameData::campaignData, GameData::gameSave);
  for (size_t c = 0; c < campaignPercent.size(); ++c)
    widgets::SetText(textPercent[c].get(), std::to_string(campaignPercent[c]) + Line(MenuLine::PercentAfter));
}

void MenuControl::ShowSettings() {
  syncingWidgets_ = true;
  const int mode = controlMode;
  if (eng::Toggle* t = toggleCMode[static_cast<size_t>(mode)].get()) t->set_is_on_without_notify(true);
  if (eng::Toggle* t = toggleCMode[static_cast<size_t>(1 - mode)].get()) t->set_is_on_without_notify(false);
  if (eng::Toggle* t = toggleInvertY.get()) t->set_is_on_without_notify(invertY == 1);
  if (eng::Toggle* t = toggleMouseFlight.get()) t->set_is_on_without_notify(mouseFlight == 1);
  if (eng::Toggle* t = toggleTouchLayout.get()) t->set_is_on_without_notify(touchLayout == 1);
  if (eng::Slider* bar = barVolume.get()) bar->set_value_without_notify(volume_music);
  if (eng::AudioSource* music = menu_music.get()) music->set_volume(volume_music);
  if (eng::Toggle* t = toggleIGM.get()) t->set_is_on_without_notify(IGM == 1);
  if (eng::Toggle* t = toggleRPM.get()) t->set_is_on_without_notify(RPM == 1);
  syncingWidgets_ = false;
}
