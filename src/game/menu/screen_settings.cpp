// The settings screen: three tabs (controls, audio, cloud), the control mode, inverted pitch,
// the desktop's mouse flight and touch layout, the music's volume and whether music plays in flights and in replays. The back action stores
// them (menu_back.cpp); the credits open from here.
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/ad_service.h"

using widgets::SetText;
using widgets::Show;

void MenuControl::ButtonSettings() {
  Show(canvasMain.get(), false);
  Show(canvasSetting.get(), true);
  menuID = MenuScreen::Settings;
  ShowTitle(menuID);
  SetText(textCloud.get(), "");
  PlaySound(MenuSound::Click);
  if (!toggleSettings.empty())
    if (eng::Toggle* first = toggleSettings[0].get()) first->set_is_on(true);
  Tools::WhiteCustomAd();
}

void MenuControl::ToggleControl(bool on) {
  PlaySound(MenuSound::Click);
  Show(panelSettings[0].get(), on);
}

void MenuControl::ToggleAudio(bool on) {
  PlaySound(MenuSound::Click);
  Show(panelSettings[1].get(), on);
}

void MenuControl::ToggleCloud(bool on) {
  PlaySound(MenuSound::Click);
  Show(panelSettings[2].get(), on);
}

void MenuControl::ToggleTilt(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleTilt(on);
}

void MenuControl::ToggleTouch(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleTouch(on);
}

void MenuControl::ToggleInvertY(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleInvertY(on);
}

void MenuControl::ToggleIGM(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleIGM(on);
}

void MenuControl::ToggleRPM(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleRPM(on);
}

void MenuControl::ToggleMouseFlight(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleMouseFlight(on);
}

void MenuControl::ToggleTouchLayout(bool on) {
  if (syncingWidgets_) return;
  MenuRecord::ToggleTouchLayout(on);
}

void MenuControl::BarVolume() {
  if (syncingWidgets_) return;
  if (eng::Slider* bar = barVolume.get()) SetVolume(bar->value());
  if (eng::AudioSource* music = menu_music.get()) music->set_volume(volume_music);
}
