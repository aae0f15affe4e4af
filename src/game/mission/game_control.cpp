/*
 * Formats a time in seconds as a minutes and seconds label, and registers the controller's fields
 * by name with the engine. The registered fields are mostly references to panels, texts, templates
 * and sounds; running values such as the message timer, the fade level and the flight clocks are
 * left out, since the code sets them during a flight.
 */
#include "game/mission/game_control.h"

#include <cmath>

#include <fmt/format.h>

#include "game/flight/airplane.h"
#include "game/mission/mission.h"
#include "game/platform/js_interface.h"
#include "game/scenery/sky.h"

namespace {
// Two digits, with a minus sign in front of negative values ("-05").
std::string TwoDigits(int v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }
}  // namespace

std::string GameControl::DisplayTime(float seconds) {
  // A clock that is not a number (a broken time limit) shows like one that is too long.
  if (!std::isfinite(seconds)) return "--:--";
  // Truncating toward zero gives minutes and rest the same sign: 125.7 becomes 02:05, and -65
  // becomes -01:-05.
  const float m = std::trunc(seconds / 60);
  // Exactly 60 minutes still shows, so 3659 seconds gives 60:59 and 3660 gives dashes. The test
  // comes before the conversion to int, which a huge positive value would not fit.
  if (m > 60) return "--:--";
  const int minutes = static_cast<int>(m);
  const int rest = static_cast<int>(std::trunc(seconds - 60.0f * m));
  return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

void GameControl::declare_fields(eng::Fields<GameControl>& f) {
  // Adds the flight record's fields to the same list; without this call only the ones below would
  // be in it.
  FlightRecord::declare_fields(f);
  f.add("mapStrings", &GameControl::mapStrings).doc("0-2 campaigns, 3 free-flight maps, 4 survival maps, 5 stick variants");
  // When this is false and mapStrings is empty, awake returns at once and no flight is set up.
  f.add("isTest", &GameControl::isTest).doc("the scene holds its own Mission; no resource is loaded");
  f.add("skies", &GameControl::skies).doc("sky templates by sky index");
  // The position in the list is the plane id, so reordering it changes which aircraft a launch
  // spawns; an id outside the list refuses the flight.
  f.add("airplanes", &GameControl::airplanes).doc("aircraft templates by plane id");
  // Left null, it makes LoadMission search the scene for a Mission. When a resource is loaded, the
  // spawned copy replaces it.
  f.add("mission", &GameControl::mission).doc("with isTest: the scene's own mission");
  f.add("isArcade", &GameControl::isArcade).doc("assisted flight model for the aircraft it creates");
  f.add("ui_msgbox", &GameControl::ui_msgbox);
  f.add("ui_msg", &GameControl::ui_msg);
  f.add("ui_msgCine", &GameControl::ui_msgCine);
  f.add("ui_reason", &GameControl::ui_reason);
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
  f.add("textSaveFailed", &GameControl::textSaveFailed);
  // The start step picks a piece by the saved count of mission starts modulo the list size: 7
  // starts with 3 pieces play index 1. An empty list means no music.
  f.add("B", &GameControl::B).doc("flight music pieces");
  f.add("C", &GameControl::C).doc("end jingles: 0 accomplished, 1 failed");
  f.add("BGM", &GameControl::BGM);
  f.add("sndDialog", &GameControl::sndDialog);
}
