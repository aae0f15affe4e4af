// The scene choice of survival (screen 2) and free flight (screen 3): the five scenes on a
// scroller that a flick turns by one page, a dot per scene (open or locked, the one on show
// larger), the locked scene's note or the open one's select button into the hangar, and the sky.
#include "engine/core/scene.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/js_interface.h"
#include "game/text/text_lines.h"

using widgets::Show;

namespace {
constexpr float kSelectedDotScale = 1.5f;
constexpr float kSceneDotX[] = {-100, -60, -20, 20, 60};
constexpr int kSceneCount = 5;

bool SceneOpen(int scene) {
  const std::vector<int>& flags = GameData::gameSave.sceneUnlock;
  return scene >= 0 && scene < static_cast<int>(flags.size()) && flags[static_cast<size_t>(scene)] == 1;
}
}  // namespace

void MenuControl::ButtonSurvival(int mode) {
  if (mode != MenuMode::Survival && mode != MenuMode::FreeFlight) return;
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
  Show(canvasMain.get(), false);
  Show(canvasScene.get(), true);
  PlaySound(MenuSound::Click);
  gameMode = mode;
  menuID = mode == MenuMode::FreeFlight ? MenuScreen::FreeFlightScenes : MenuScreen::SurvivalScenes;
  ShowTitle(menuID);
  sceneScroller.SnapTo(mapID);
  // It opens a page further on and slides back to the scene flown last.
  if (eng::ScrollRect* scroller = scrollScene.get())
    scroller->set_horizontal_normalized_position(sceneScroller.dragSnap() + SceneScroller::kPageStep);
  MakeSceneDots();
  for (int i = 0; i < kSceneCount; ++i) {
    if (eng::Image* picture = imageScene[static_cast<size_t>(i)].get()) {
      const Picture& shown = SceneOpen(i) ? picsScene[static_cast<size_t>(i)] : picsLocked;
      picture->sprite = shown.name.empty() ? PicturePlaceholder() : LoadPicture(shown);
    }
  }
  UpdateMap();
  for (size_t k = 0; k < toggleSky.size(); ++k) Show(toggleSky[k].get(), static_cast<int>(k) == skyID);
}

void MenuControl::MakeSceneDots() {
  MakeDots(dotsScene ? dotsScene.get() : canvasScene ? &canvasScene->transform() : nullptr,
           {std::begin(kSceneDotX), std::end(kSceneDotX)});
}

void MenuControl::UpdateMap() {
  for (size_t k = 0; k < dots.size(); ++k) {
    eng::Image* dot = dots[k].get();
    if (!dot) continue;
    dot->color = dotSprite[SceneOpen(static_cast<int>(k)) ? 2 : 0];
    const float scale = static_cast<int>(k) == mapID ? kSelectedDotScale : 1.0f;
    dot->transform().set_local_scale({scale, scale, 1});
  }
  const bool open = SceneOpen(mapID);
  Show(panelSceneLocked.get(), !open);
  Show(panelSceneUnlocked.get(), open);
}

void MenuControl::SceneDragBegin() { sceneScroller.DragBegin(); }
void MenuControl::SceneDragEnd() { sceneScroller.DragEnd(); }

void MenuControl::ToggleSky(int sID) {
  PlaySound(MenuSound::Click);
  if (sID < 0 || sID >= static_cast<int>(toggleSky.size())) return;
  skyID = sID;
  for (size_t k = 0; k < toggleSky.size(); ++k) Show(toggleSky[k].get(), static_cast<int>(k) == skyID);
}

void MenuControl::UpdateSceneScroller() {
  eng::ScrollRect* scroller = scrollScene.get();
  if (!scroller) return;
  // The scroller's own drag is the press and release on it.
  if (scroller->dragging() && !sceneScroller.dragScene) SceneDragBegin();
  else if (!scroller->dragging() && sceneScroller.dragScene) SceneDragEnd();
  float position = scroller->horizontal_normalized_position();
  if (sceneScroller.Update(position, scroller->velocity().x, scene().time().frame_delta)) {
    mapID = sceneScroller.MapID();
    UpdateMap();
  }
  if (!sceneScroller.dragScene && position >= 0 && position <= 1) scroller->set_horizontal_normalized_position(position);
}
