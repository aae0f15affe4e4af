// The objective loop (every fixed step) and the frame steps: labels, the message timer, the
// failure tests in their order, the completion test of the running objective, the fade, the
// screenshot and pause keys.
#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/mission.h"
#include "game/mission/mission_choice.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/capture.h"
#include "game/text/text_lines.h"

using widgets::kClose;
using widgets::kGreen;
using widgets::kRed;
using widgets::kWhite;
using widgets::SetText;
using widgets::Show;

namespace {

// An object without a Target cannot be marked dead, so it counts as alive for as long as it
// exists.
bool Alive(eng::GameObject* go) {
  if (!go) return false;
  const Target* t = go->get_component<Target>();
  return !t || !t->isDead;
}

int CountAlive(const std::vector<eng::Ref<eng::GameObject>>& list) {
  int n = 0;
  for (const auto& e : list) n += Alive(e.get()) ? 1 : 0;
  return n;
}

// The total is the full list size, including entries already gone: two left of three reads 2/3 in
// the given colour.
std::string Fraction(const char* colour, int n, size_t of) {
  return fmt::format("{}{}/{}{}", colour, n, of, kClose);
}

bool IsMarker(const eng::GameObject& go) { return go.tag == "WP" || go.tag == "bombR"; }

}  // namespace

// Writes the values that depend on the limit or game mode. It runs before the tests of the
// objective, which may overwrite the same slots with a distance, ceiling or count later in the
// step.
void GameControl::FixedStepLabels(const Objective& o) {
  const float clock = static_cast<float>(scene().time().fixed_time());
  if (o.timeLimit > 0) {
    SetText(textInfo[3].get(), "");
    // The extra second keeps the display above zero until the failure test acts: a limit of 60
    // starts at 61 and stands at 1 when 60 seconds have passed. Below 30 it turns red.
    const float r = o.timeLimit + 1 - (clock - objectiveStartTime);
    SetText(textInfo[1].get(), (r >= 30 ? kWhite : kRed) + DisplayTime(r) + kClose);
  } else if (launch.gameMode == kSurvivalMode) {
    SetText(textInfo[1].get(), fmt::format("{}{}{}", kWhite, wave + 1, kClose));
    SetText(textInfo[3].get(), fmt::format("{}{}{}", kWhite, planeKills, kClose));
  } else if (launch.gameMode == kFreeFlightMode) {
    SetText(textInfo[1].get(), kWhite + DisplayTime(clock - gameStartTime) + kClose);
    SetText(textInfo[3].get(), "");
  } else {
    SetText(textInfo[1].get(), "");
    SetText(textInfo[3].get(), "");
  }
}

// Starting from 3, the first step leaves 2, the second hides the text and leaves 1, and the third
// closes the box and leaves 0. Completion tests run after this in the same step, so those waiting
// for 1 need a countdown of at least 2 to begin with.
void GameControl::RunMessageTimer() {
  if (msgCountUp == 1) Show(ui_msg.get(), true);
  if (msgCountdown == 2) Show(ui_msg.get(), false);
  else if (msgCountdown == 1) Show(ui_msgbox.get(), false);
  if (msgCountdown >= 1) {
    msgCountdown -= 1;
    msgCountUp += 1;
  }
}

// Returns true once the mission has failed, and the completion test is then skipped: an objective
// met in the same step as a failure does not count. The player's loss is tested first, so its
// message wins over the others.
bool GameControl::RunFailureTests(Objective& o) {
  const float clock = static_cast<float>(scene().time().fixed_time());
  Airplane* p = player.get();
  Mission* m = mission.get();
  if (!p || p->isDead) {
    MissionFail(gameText.Dynamic(MissionLine::FailDestroyed));
    return true;
  }
  // A limit of 0 means none, and reaching the limit exactly is still allowed.
  if (m && m->timeLimit > 0 && clock - gameStartTime > m->timeLimit) {
    MissionFail(gameText.Dynamic(MissionLine::FailTimeUp));
    return true;
  }
  if (o.timeLimit > 0 && clock - objectiveStartTime > o.timeLimit) {
    MissionFail(gameText.Dynamic(MissionLine::FailTimeUp));
    return true;
  }
  if (o.type == ObjectiveType::Waypoint && o.initVel.y != 0) {
    // While a ceiling is shown the critical targets wait: the two would fight over the label.
    SetText(textInfo[1].get(), fmt::format("{}{} ft{}", kRed, o.initVel.y, kClose));
    // Flying exactly at the ceiling passes: with 1000 feet set, 1001 is the first whole reading
    // that fails.
    if (o.initVel.y < static_cast<float>(p->feet)) {
      MissionFail(gameText.Dynamic(MissionLine::FailCeiling));
      return true;
    }
    return false;
  }
  if (!m) return false;
  for (auto& critical : m->criticals) {
    Target* t = critical.get();
    if (t && !t->isDead) continue;
    // A critical target whose object is gone also fails the mission, but the camera can turn only
    // to one that still exists.
    if (t) {
      if (CameraState* cam = GameCam.get()) {
        cam->target = &t->transform();
        cam->ThirdCam.z = t->deathCamZ;
      }
    }
    MissionFail(m->failText.empty() ? gameText.Dynamic(MissionLine::FailCritical) : m->failText);
    return true;
  }
  return false;
}

// The index moves on even past the end of the list, where ObjInit does nothing.
void GameControl::Advance() {
  obj_index += 1;
  if (obj_index >= static_cast<int>(objectives.size()))
    eng::log_warn("the mission's objective list ended without an accomplished objective (type 101); the flight holds");
  ObjInit(obj_index);
}

// After Advance the reference o still means the finished objective, while obj_index and the shared
// message fields belong to the next one. Code placed after that call has to allow for this.
void GameControl::RunCompletionTest(Objective& o) {
  Airplane* p = player.get();
  CameraState* cam = GameCam.get();
  switch (o.type) {
    case ObjectiveType::Waypoint: {
      eng::Transform* marker = o.waypoint.get();
      if (!marker || !p) break;
      eng::GameObject& mgo = marker->game_object();
      if (mgo.tag == "bombR" && o.initTrans) {
        const eng::Vec3 anchor = o.initTrans->position();
        const eng::Vec3 at = p->transform().position();
        // The marker sits 1200 units from the anchor on the player's side, at the anchor's height.
        // With the anchor at (0, 50, 0) and the player at (300, 900, 400), the direction is (0.6,
        // 0, 0.8) and the marker goes to (720, 50, 960).
        eng::Vec3 toward{at.x - anchor.x, 0, at.z - anchor.z};
        const float len = toward.magnitude();
        // Straight above the anchor there is no direction to divide out, so the marker falls back
        // to the anchor itself.
        toward = len > 1e-5f ? toward / len : eng::Vec3{};
        marker->set_position(anchor + toward * 1200.0f);
      }
      eng::Transform* reference = &p->transform();
      if (!o.enemy.empty()) {
        eng::GameObject* escort = o.enemy[0].get();
        if (!escort) break;  // the escort is gone: nothing to measure from
        reference = &escort->transform();
      }
      dir = reference->position() - marker->position();
      const float d = dir.magnitude();
      SetText(textInfo[3].get(), kWhite + widgets::FormatTenths(d * 0.001) + " km" + kClose);
      if (IsMarker(mgo) && cam) marker->look_at(cam->transform().position());
      if (d < o.radius) {
        if (IsMarker(mgo)) mgo.set_active(false);
        // Cleared before Advance, because starting the next objective may set it to 1 again.
        bossState = 0;
        Advance();
      }
      break;
    }
    case ObjectiveType::Destroy: {
      const int n = CountAlive(o.enemy);
      SetText(textInfo[o.timeLimit > 0 ? 3 : 1].get(), Fraction(kRed, n, o.enemy.size()));
      // gearState is the number of enemies that may remain: with five enemies and a value of 2,
      // the third loss completes the objective. An empty list completes at once for 0 or more.
      if (n <= o.gearState) Advance();
      break;
    }
    case ObjectiveType::Protect: {
      const int f = CountAlive(o.friendly);
      // Here gearState is the least number of friendlies that must survive. It is tested before
      // the enemies, so losing one too many fails the mission even if the last enemy falls in the
      // same step.
      if (f < o.gearState) {
        MissionFail(o.msgs.size() >= 2 ? o.msgs[1] : gameText.Dynamic(MissionLine::FailCritical));
        break;
      }
      const int e = CountAlive(o.enemy);
      SetText(textInfo[1].get(), Fraction(kGreen, f, o.friendly.size()));
      SetText(textInfo[3].get(), Fraction(kRed, e, o.enemy.size()));
      if (e == 0) Advance();
      break;
    }
    case ObjectiveType::Cinematic:
      if (msgCountdown != 1) break;
      if (cam) {
        cam->CameraMode = 0;
        if (p) cam->target = &p->transform();
        cam->CamSet = false;
      }
      Show(launch.isReplay ? canvasReplay.get() : canvasControl.get(), true);
      Show(ui_letterH.get(), false);
      Show(ui_letterL.get(), false);
      if ((o.gearState == 1 || o.gearState == 2) && p) {
        p->game_object().set_active(true);
        // The speed is rebuilt from the aircraft's knots, since it was inactive during the shot;
        // 194 knots become 100 metres per second.
        if (eng::Rigidbody* rb = p->Body()) rb->set_velocity(p->transform().forward() * (static_cast<float>(p->knots) / 1.94f));
        p->StartEngine();
        // Trigger requests held from before the shot are dropped so the gun does not start firing
        // by itself.
        p->control.gunOn = p->gunOnTouch = p->gunOnPC = false;
        if (p->gearState == 1 || p->gearState == -1) p->SetGearUp();
        else p->SetGearDown();
      }
      Advance();
      break;
    case ObjectiveType::Dialogue: {
      if (msgCountdown != 1) break;
      const size_t line = static_cast<size_t>(std::max(msg_i, 0));
      const bool done = line >= o.msgs.size();
      if (done) {
        Show(ui_msgbox.get(), false);
        Advance();
      } else {
        const std::string& words = o.msgs[line];
        SetText(ui_msg.get(), widgets::Expand(words));
        Show(ui_msgbox.get(), !words.empty());
        if (!words.empty() && !launch.isReplay)
          if (eng::AudioSource* chime = sndDialog.get()) chime->play();
      }
      msgCountUp = 1;
      // When the dialogue has ended, Advance has already moved on, so this reads the new
      // objective's countdown; otherwise it restarts the wait for the next line.
      if (const Objective* now = CurrentObjective()) msgCountdown = now->countdown;
      // The objective that follows starts its own lines from the first: counting on past the
      // end would make a dialogue right after this one skip its first line.
      if (!done) msg_i += 1;
      break;
    }
    case ObjectiveType::TimedMessage:
    case ObjectiveType::Orders:
    case ObjectiveType::Placement:
      if (msgCountdown == 0) Advance();
      break;
    case ObjectiveType::SurvivalFight:
      RunSurvivalFight(o);
      break;
    case ObjectiveType::SurvivalIntro:
      RunSurvivalIntro(o);
      break;
    case ObjectiveType::Landing: {
      eng::Transform* marker = o.waypoint.get();
      if (!marker || !p) break;
      dir = p->transform().position() - marker->position();
      const float d = dir.magnitude();
      SetText(textInfo[3].get(), kWhite + widgets::FormatTenths(d * 0.001) + " km" + kClose);
      // Being inside the radius is not enough: the aircraft must also have come to a stop.
      if (d < o.radius && p->knots <= 0) Advance();
      break;
    }
    case ObjectiveType::Boss:
      if (bossState == 1 && CountAlive(o.enemy) == 0) {
        bossState = 0;
        Advance();
      }
      break;
    case ObjectiveType::CameraHandBack:
      if (msgCountdown != 1) break;
      if (cam) {
        cam->CameraMode = 0;
        if (p) {
          cam->target = &p->transform();
          // ObjInit may have lent the camera another aircraft's view offset, so the player's own
          // is put back.
          cam->ThirdCam = p->ThirdCam;
        }
        cam->CamSet = false;
        cam->TargetCamCount = 0;
      }
      Show(launch.isReplay ? canvasReplay.get() : canvasControl.get(), true);
      Show(ui_letterH.get(), false);
      Show(ui_letterL.get(), false);
      Advance();
      break;
    case ObjectiveType::ShowHide:
      if (msgCountdown != 0) break;
      for (auto& e : o.enemy)
        if (eng::GameObject* go = e.get()) go->set_active(false);
      Advance();
      break;
    default:  // hold, accomplished, and the types without a rule (12, 14 to 19) never complete
      break;
  }
}

// The step that fails the mission is left out of frame_i. The message timer has to run before the
// tests, which read its new value.
void GameControl::fixed_update() {
  failedThisStep = false;
  if (!RunsMission()) {
    frame_i += 1;
    return;
  }
  Objective* o = CurrentObjective();
  if (o) FixedStepLabels(*o);
  RunMessageTimer();
  UpdateBH();
  if (gameState == GameState::Accomplished) {
    if (resultCount >= 1) {
      // The result panel and its chime come once, on the last count; at 0 nothing more happens.
      if (resultCount == 1) {
        Show(ui_result.get(), true);
        if (eng::AudioSource* chime = sndDialog.get()) chime->play();
      }
      resultCount -= 1;
    }
  } else if (gameState == GameState::Flying && o) {
    if (!RunFailureTests(*o)) RunCompletionTest(*o);
  }
  if (!failedThisStep) frame_i += 1;
}

// Runs once per frame, with opacity as the count over 60, so 30 is half covered. A finished rise
// leaves the overlay in place; a finished fall hides it.
void GameControl::UpdateFade() {
  if (fadeDir == 0) return;
  fadeCount += fadeDir > 0 ? 1 : -1;
  if (eng::Image* overlay = fadeImage.get()) overlay->color.a = static_cast<float>(fadeCount) / 60.0f;
  if (fadeDir > 0 && fadeCount >= 60) {
    fadeCount = 60;
    fadeDir = 0;
  } else if (fadeDir < 0 && fadeCount <= 0) {
    fadeCount = 0;
    fadeDir = 0;
    Show(fadeImage.get(), false);
  }
}

void GameControl::update() {
  if (!RunsMission()) return;
  frameCount = frameCount >= 59 ? 0 : frameCount + 1;
  const eng::Input& in = eng::input();
  if (in.button_down("Screenshot")) SaveScreenshot();
  ReplayKeys();
  PauseKey();
  DesktopKeys();
  UpdateFade();
  // Past the flying state the time is updated only once in 60 frames.
  if (frameCount == 0 && gameState > GameState::Flying) UpdateTime();
}

// The count starts at 0 in every flight; pictures of earlier flights (or of the flight a replay
// shows) keep their numbers, so the next free one is taken.
void GameControl::SaveScreenshot() { SaveCaptureScreenshot(updatecount); }
