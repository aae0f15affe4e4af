#include "game/mission/game_control.h"

#include "game/camera/camera_control.h"
#include "game/flight/airplane.h"
#include "game/flight/touch_stick.h"
#include "game/mission/mission.h"
#include "game/platform/js_interface.h"
#include "game/scenery/sky.h"

Objective* GameControl::CurrentObjective() {
  if (obj_index < 0 || static_cast<size_t>(obj_index) >= objectives.size()) return nullptr;
  return &objectives[static_cast<size_t>(obj_index)];
}

void GameControl::declare_fields(eng::Fields<GameControl>& f) {
  f.add("mapStrings", &GameControl::mapStrings).doc("0-2 campaigns, 3 free-flight maps, 4 survival maps, 5 stick variants");
  f.add("isTest", &GameControl::isTest).doc("the scene holds its own Mission; no resource is loaded");
  f.add("skies", &GameControl::skies).doc("sky templates by sky index");
  f.add("airplanes", &GameControl::airplanes).doc("aircraft templates by plane id");
  f.add("mission", &GameControl::mission).doc("with isTest: the scene's own mission");
  f.add("missionID", &GameControl::missionID);
  f.add("gameMode", &GameControl::gameMode);
  f.add("mapID", &GameControl::mapID);
  f.add("skyID", &GameControl::skyID);
  f.add("playerID", &GameControl::playerID);
  f.add("playerSpec", &GameControl::playerSpec);
  f.add("isArcade", &GameControl::isArcade).doc("assisted flight model for the aircraft it creates");
  f.add("controlMode", &GameControl::controlMode).range(0, 1);
  f.add("invertY", &GameControl::invertY).range(0, 1);
  f.add("calibrate", &GameControl::calibrate);
  f.add("gameState", &GameControl::gameState);
  f.add("objectives", &GameControl::objectives);
  f.add("GameCam", &GameControl::GameCam);
  f.add("GUI_cross", &GameControl::GUI_cross);
  f.add("mark", &GameControl::mark);
  f.add("ui_touchStick", &GameControl::ui_touchStick);
  f.add("ui_throttle", &GameControl::ui_throttle);
  f.add("ui_gun", &GameControl::ui_gun);
  f.add("ui_bomb", &GameControl::ui_bomb);
  f.add("ui_circle", &GameControl::ui_circle);
  f.add("ui_icon", &GameControl::ui_icon).doc("secondary-weapon icons by sec_weapon 0..4");
  f.add("ui_speed", &GameControl::ui_speed);
  f.add("ui_alt", &GameControl::ui_alt);
  f.add("ui_weapon", &GameControl::ui_weapon);
  f.add("ui_gear", &GameControl::ui_gear);
  f.add("ui_gearIcon", &GameControl::ui_gearIcon);
  f.add("ui_blood", &GameControl::ui_blood);
  f.add("ui_eblood", &GameControl::ui_eblood);
  f.add("ui_stall", &GameControl::ui_stall);
  f.add("ui_msgbox", &GameControl::ui_msgbox);
  f.add("ui_msg", &GameControl::ui_msg);
  f.add("ui_msgCine", &GameControl::ui_msgCine);
  f.add("ui_reason", &GameControl::ui_reason);
  f.add("ui_BH", &GameControl::ui_BH);
  f.add("ui_letterH", &GameControl::ui_letterH);
  f.add("ui_letterL", &GameControl::ui_letterL);
  f.add("ui_result", &GameControl::ui_result);
  f.add("textInfo", &GameControl::textInfo);
  f.add("textObjective", &GameControl::textObjective);
  f.add("textMissionTime", &GameControl::textMissionTime);
  f.add("textDistance", &GameControl::textDistance);
  f.add("textBonus", &GameControl::textBonus);
  f.add("textReward", &GameControl::textReward);
  f.add("textSuvivalTime", &GameControl::textSuvivalTime);
  f.add("textSuvivalWaves", &GameControl::textSuvivalWaves);
  f.add("textSuvivalKills", &GameControl::textSuvivalKills);
  f.add("textSuvivalReward", &GameControl::textSuvivalReward);
  f.add("hud_target_pb", &GameControl::hud_target_pb);
  f.add("hud_sprites", &GameControl::hud_sprites);
  f.add("radar", &GameControl::radar);
  f.add("radar_target_pb", &GameControl::radar_target_pb);
  f.add("radar_sprites", &GameControl::radar_sprites);
  f.add("canvasControl", &GameControl::canvasControl);
  f.add("canvasReplay", &GameControl::canvasReplay);
  f.add("canvasResult", &GameControl::canvasResult);
  f.add("canvasDead", &GameControl::canvasDead);
  f.add("canvasSurvival", &GameControl::canvasSurvival);
  f.add("textFail", &GameControl::textFail);
  f.add("canvasPause", &GameControl::canvasPause);
  f.add("panelCalib", &GameControl::panelCalib);
  f.add("panelTop", &GameControl::panelTop);
  f.add("fadeImage", &GameControl::fadeImage);
  f.add("dialog", &GameControl::dialog);
  f.add("dialogTitle", &GameControl::dialogTitle);
  f.add("dialogDesc", &GameControl::dialogDesc);
  f.add("textDebug", &GameControl::textDebug);
  f.add("textTime", &GameControl::textTime);
  f.add("textFuelDial", &GameControl::textFuelDial);
  f.add("buttonDialFuel", &GameControl::buttonDialFuel);
  f.add("buttonDialFuelFull", &GameControl::buttonDialFuelFull);
  f.add("buttonDialOK", &GameControl::buttonDialOK);
  f.add("volume_music", &GameControl::volume_music).range(0, 1);
  f.add("IGM", &GameControl::IGM).range(0, 1);
  f.add("RPM", &GameControl::RPM).range(0, 1);
  f.add("B", &GameControl::B).doc("flight music pieces");
  f.add("C", &GameControl::C).doc("end jingles: 0 accomplished, 1 failed");
  f.add("BGM", &GameControl::BGM);
  f.add("sndDialog", &GameControl::sndDialog);
}
