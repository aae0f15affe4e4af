// The fade overlay: the menu fades in from black at its start; a launch fades to black, shows
// the launch screen (a picture and the next tip) for 300 frames and then loads the flight.
#include "engine/core/scene.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_keys.h"
#include "game/mission/mission_widgets.h"

namespace {
constexpr char kMissionScene[] = "Mission";
}  // namespace

void MenuControl::UpdateFade() {
  const FadeEvent event = MenuRecord::UpdateFade();
  eng::Image* overlay = fadeImage.get();
  if (overlay) overlay->color.a = FadeAlpha();
  switch (event) {
    case FadeEvent::FadedIn: widgets::Show(overlay, false); break;
    case FadeEvent::LaunchScreen: ShowLaunchScreen(); break;
    case FadeEvent::LoadMission: scene().load_scene(kMissionScene); break;
    case FadeEvent::None: break;
  }
}

void MenuControl::ShowLaunchScreen() {
  if (eng::Image* picture = splashImage.get()) {
    const int64_t count = static_cast<int64_t>(splashPics.size());
    const int64_t starts = GameData::gameSave.missionStarts;
    picture->sprite = count > 0 ? LoadPicture(splashPics[static_cast<size_t>(((starts % count) + count) % count)])
                                : PicturePlaceholder();
    picture->game_object().set_active(true);
  }
  const int tips = static_cast<int>(menuText.tips.size());
  if (tips_i >= tips && tips > 0) tips_i = 0;  // the language has fewer tips than the stored index
  widgets::SetText(textTips.get(), tips > 0 ? menuText.Tip(tips_i) : std::string("[menu tips]"));
  tips_i = menuText.NextTip(tips_i);
  StoreTipIndex(eng::key_value_store(), *this);
}
