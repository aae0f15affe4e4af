// ObjInit: what each kind of objective prepares when it starts (objects shown or hidden, roles
// handed to computer aircraft, labels, the camera and the fades).
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/mission_choice.h"
#include "game/mission/mission_widgets.h"
#include "game/text/text_lines.h"

using widgets::Expand;
using widgets::SetText;
using widgets::Show;

namespace {

// A null object and an object without an Airplane both give null, so callers pass list entries
// straight in and test only the result.
Airplane* PlaneOf(eng::GameObject* go) { return go ? go->get_component<Airplane>() : nullptr; }

// Shows an object; an aircraft gets its figures applied again first (a hidden one may have been
// placed with different ones).
void Reveal(eng::GameObject* go) {
  if (!go) return;
  if (Airplane* a = PlaneOf(go)) a->InitSpec();
  go->set_active(true);
}

// The label of a type that may replace its standard line with msgs[0].
const std::string& LabelOf(const Objective& o, const GameText& text, int standardLine) {
  return o.msgs.empty() ? text.Dynamic(standardLine) : o.msgs[0];
}

// An aircraft that already has an enemy keeps it; the player is given only to those without one.
// The state becomes Chase in either case, even when there is no player.
void SendToChase(std::vector<eng::Ref<eng::GameObject>>& friendly, Airplane* player) {
  for (auto& f : friendly) {
    Airplane* a = PlaneOf(f.get());
    if (!a) continue;
    if (!a->enemy && player) a->enemy = &player->transform();
    a->ai_state = AiState::Chase;
  }
}

}  // namespace

// A cinematic writes to its own caption and leaves the message box and chime alone. In a replay
// the ordinary line is still written, but the box stays as it is and no sound plays.
void GameControl::ShowOpeningLine(const Objective& o) {
  if (o.type == ObjectiveType::Cinematic) {
    SetText(ui_msgCine.get(), Expand(o.texts));
    return;
  }
  // Without texts the previous line and the state of the box are left untouched.
  if (o.texts.empty()) return;
  SetText(ui_msg.get(), Expand(o.texts));
  if (launch.isReplay) return;
  Show(ui_msgbox.get(), true);
  if (eng::AudioSource* chime = sndDialog.get()) chime->play();
}

// Serves friendly lists as well as enemy ones. With onlyHidden set, objects already active are
// skipped, so an aircraft in the air does not have its figures applied a second time.
void GameControl::ShowEnemies(std::vector<eng::Ref<eng::GameObject>>& list, bool onlyHidden) {
  for (auto& e : list) {
    eng::GameObject* go = e.get();
    if (!go || (onlyHidden && go->active_self())) continue;
    Reveal(go);
  }
}

// An index outside the list changes nothing and does not count as a start. Advance relies on this
// when it steps past the last objective.
void GameControl::ObjInit(int index) {
  if (index < 0 || index >= static_cast<int>(objectives.size())) return;
  Objective& o = objectives[static_cast<size_t>(index)];
  const float clock = static_cast<float>(scene().time().fixed_time());
  Airplane* p = player.get();
  CameraState* cam = GameCam.get();
  const GameText& text = gameText;

  // 1. Time limit: -1 runs on with the previous objective's limit and clock. The first
  // objective has none to continue and starts without a limit.
  if (o.timeLimit == -1.0f) {
    // The copied limit is stored in the objective, so a chain resolves link by link: limits of
    // 120, -1, -1 become 120, 120, 120. The start time is not touched, so all three share one 120
    // second span counted from the first.
    if (index > 0) {
      o.timeLimit = objectives[static_cast<size_t>(index - 1)].timeLimit;
    } else {
      o.timeLimit = 0;
      objectiveStartTime = clock;
    }
  } else {
    objectiveStartTime = clock;
  }
  // 2. Info labels.
  if (o.timeLimit > 0) {
    // Slots 0 and 2 hold the labels, slots 1 and 3 the values that FixedStepLabels writes. A time
    // limit takes precedence over the game mode in both places, so the two chains of tests must
    // stay in the same order.
    SetText(textInfo[0].get(), text.Dynamic(MissionLine::LabelTimeLeft));
    SetText(textInfo[2].get(), "");
  } else if (launch.gameMode == kSurvivalMode) {
    SetText(textInfo[0].get(), text.Dynamic(MissionLine::LabelWave));
    SetText(textInfo[2].get(), text.Dynamic(MissionLine::LabelKills));
  } else if (launch.gameMode == kFreeFlightMode) {
    SetText(textInfo[0].get(), text.Dynamic(MissionLine::LabelFlightTime));
    SetText(textInfo[2].get(), "");
  } else {
    SetText(textInfo[0].get(), "");
    SetText(textInfo[2].get(), "");
  }
  // 3-5. Message timer, opening line, bomb mark.
  msgCountdown = o.countdown;
  // The value 1 makes the next RunMessageTimer show the message text again after the previous line
  // hid it.
  msgCountUp = 1;
  ShowOpeningLine(o);
  ShowBombMark(&o);

  // 6. By type.
  switch (o.type) {
    case ObjectiveType::Waypoint:
      SetText(textInfo[2].get(), text.Dynamic(MissionLine::LabelDistance));
      // For a waypoint initVel.y is a ceiling in feet, with 0 for none. Its label replaces the
      // time label, though a time limit is still enforced.
      if (o.initVel.y != 0) SetText(textInfo[0].get(), text.Dynamic(MissionLine::LabelCeiling));
      SetText(textObjective.get(), LabelOf(o, text, MissionLine::ObjWaypoint));
      if (eng::Transform* marker = o.waypoint.get()) marker->game_object().set_active(true);
      if (o.gearState == 1) bossState = 1;
      break;
    case ObjectiveType::Destroy:
      // A running time limit occupies the first pair of slots, so the enemy count moves to the
      // second. RunCompletionTest picks the value slot, 3 or 1, by the same test.
      SetText(textInfo[o.timeLimit > 0 ? 2 : 0].get(), text.Dynamic(MissionLine::LabelEnemies));
      SetText(textObjective.get(), LabelOf(o, text, MissionLine::ObjDestroy));
      ShowEnemies(o.enemy, true);
      SendToChase(o.friendly, p);
      for (auto& t : o.targets)
        if (eng::GameObject* go = t.get()) go->set_active(true);
      break;
    case ObjectiveType::Protect:
      SetText(textInfo[0].get(), text.Dynamic(MissionLine::LabelFriendlies));
      SetText(textInfo[2].get(), text.Dynamic(MissionLine::LabelEnemies));
      SetText(textObjective.get(), LabelOf(o, text, MissionLine::ObjProtect));
      ShowEnemies(o.enemy, false);
      ShowEnemies(o.friendly, false);
      break;
    case ObjectiveType::Cinematic: {
      Show(ui_msgbox.get(), false);
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      eng::GameObject* subject = o.enemy.empty() ? nullptr : o.enemy[0].get();
      // An empty list or a first entry that no longer exists falls back to the player; without a
      // player the camera gets a null target.
      eng::Transform* subjectTransform = subject ? &subject->transform() : (p ? &p->transform() : nullptr);
      if (cam) {
        cam->bomb.reset();
        cam->CameraMode = 1;
        cam->CineCamMode = 0;
        cam->TargetCamCount = 0;
        cam->target = subjectTransform;
        // For a cinematic the radius field carries the lens's field of view.
        if (auto* lens = cam->game_object().get_component_in_children<eng::Camera>(true))
          lens->set_field_of_view(o.radius);
        cam->CamSet = false;
        if (eng::Transform* start = o.initTrans.get()) cam->newTargetPosition = start->position();
        cam->FlyVel = o.initVel;
        // With gearState 2 initVel is read along the subject's own axes: (0, 0, 50) moves the
        // camera at 50 along its nose, whichever way it points. Otherwise the vector is passed on
        // unchanged.
        if (o.gearState == 2 && subjectTransform)
          cam->FlyVel = subjectTransform->right() * o.initVel.x + subjectTransform->up() * o.initVel.y +
                        subjectTransform->forward() * o.initVel.z;
      }
      ShowEnemies(o.enemy, false);
      for (auto& f : o.friendly)
        if (eng::GameObject* go = f.get()) go->set_active(false);
      Show(canvasControl.get(), false);
      Show(canvasReplay.get(), false);
      Show(ui_letterH.get(), true);
      Show(ui_letterL.get(), true);
      // RunCompletionTest shows the aircraft again under the same gearState test; if the two
      // differed, the player could stay hidden after the shot.
      if ((o.gearState == 1 || o.gearState == 2) && p) p->game_object().set_active(false);
      // Shots that follow another cinematic or a boss fight cut straight over. The first objective
      // has no predecessor, so -1 stands in and it gets the fade.
      const int previous = index > 0 ? objectives[static_cast<size_t>(index - 1)].type : -1;
      if (previous != ObjectiveType::Cinematic && previous != ObjectiveType::Boss) {
        Show(fadeImage.get(), true);
        // Counting down from 60, UpdateFade takes the overlay from opaque to clear in 60 frames
        // and then hides it.
        fadeDir = -1;
        fadeCount = 60;
      }
      break;
    }
    case ObjectiveType::Dialogue:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      msg_i = 0;
      break;
    case ObjectiveType::TimedMessage:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      for (auto& e : o.enemy) {
        eng::GameObject* go = e.get();
        if (!go) continue;
        // 1 brings the listed objects in, 0 takes them away, and other values leave them as they
        // are.
        if (o.gearState == 1) {
          if (Airplane* a = PlaneOf(go)) a->ReEnable();
          else go->set_active(true);
        } else if (o.gearState == 0) {
          go->set_active(false);
        }
      }
      break;
    case ObjectiveType::SurvivalFight:  // the wave the intro created
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjSurvival));
      // The enemies are taken from the entry just before this one, so a survival fight has to
      // follow its intro directly in the list.
      if (index > 0) o.enemy = objectives[static_cast<size_t>(index - 1)].enemy;
      o.targets = o.enemy;
      ShowEnemies(o.enemy, false);
      break;
    case ObjectiveType::SurvivalIntro:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjSurvival));
      // The wave counter starts from zero while the player reads it from one: wave 0 is announced
      // as 1.
      SetText(ui_msg.get(), text.Dynamic(MissionLine::WaveBefore) + std::to_string(wave + 1) +
                                text.Dynamic(MissionLine::WaveAfter));
      SpawnWave(o);
      break;
    case ObjectiveType::Hold:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjHold));
      break;
    case ObjectiveType::Orders:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      SendToChase(o.friendly, p);
      for (auto& e : o.enemy)
        if (Airplane* a = PlaneOf(e.get())) a->ai_state = AiState::GroundAttack;
      // A fade with direction 1 ends with the overlay still showing at full strength. The opposite
      // fade, for -1, therefore starts from 60 without showing it again.
      if (o.gearState == 1) {
        Show(fadeImage.get(), true);
        fadeDir = 1;
        fadeCount = 0;
      } else if (o.gearState == -1) {
        fadeDir = -1;
        fadeCount = 60;
      }
      break;
    case ObjectiveType::Landing:
      SetText(textInfo[2].get(), text.Dynamic(MissionLine::LabelDistance));
      SetText(textObjective.get(), LabelOf(o, text, MissionLine::ObjLanding));
      break;
    case ObjectiveType::Boss:
      bossState = 1;
      SetText(textObjective.get(), LabelOf(o, text, MissionLine::ObjBoss));
      for (auto& e : o.enemy) {
        eng::GameObject* go = e.get();
        if (!go) continue;
        // Invincibility is lifted before the object appears, so it can be hit from its first
        // active step.
        if (Target* t = go->get_component<Target>()) t->isInvincible = false;
        Reveal(go);
      }
      ShowEnemies(o.friendly, false);
      break;
    case ObjectiveType::CameraHandBack: {
      Show(ui_msgbox.get(), false);
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      // A listed object that is not an aircraft leaves subject null: the camera still follows it,
      // but the view offset and the bombing run order are skipped. With an empty list the player's
      // own aircraft receives that order.
      Airplane* subject = o.enemy.empty() ? p : PlaneOf(o.enemy[0].get());
      if (cam) {
        cam->bomb.reset();
        cam->CameraMode = 1;
        cam->CineCamMode = 3;
        cam->TargetCamCount = 0;
        if (!o.enemy.empty() && o.enemy[0]) cam->target = &o.enemy[0]->transform();
        else if (p) cam->target = &p->transform();
        if (subject) cam->ThirdCam = subject->ThirdCam;
        cam->CamSet = false;
      }
      if (subject) subject->ai_state = AiState::BombingRun;
      Show(canvasControl.get(), false);
      Show(canvasReplay.get(), false);
      Show(ui_letterH.get(), true);
      Show(ui_letterL.get(), true);
      break;
    }
    case ObjectiveType::ShowHide:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      // Shown in replays too: what these objects do while shown belongs to the flight, and the
      // replay flies it again exactly.
      for (auto& e : o.enemy)
        if (eng::GameObject* go = e.get()) go->set_active(true);
      break;
    case ObjectiveType::Placement:
      SetText(textObjective.get(), text.Dynamic(MissionLine::ObjStandBy));
      if (p) {
        if (eng::Transform* at = o.initTrans.get()) p->transform().set_position_and_rotation(at->position(), at->rotation());
        // The aircraft must be placed first, because forward() has to give the new heading.
        if (eng::Rigidbody* rb = p->Body()) rb->set_velocity(p->transform().forward() * o.initVel.z);
        p->control.throttle = o.throttle;
        // The slider is set together with the throttle; on phones the control reads the slider and
        // would otherwise bring back the old setting.
        throttleSlider = o.throttle;
        if (o.gearState == 2) {
          p->SetGearDown();
          eng::Transform& t = p->transform();
          // GroundOffset is not a plain displacement: y lifts along the world's up, z shifts along
          // the nose, and x is added to the pitch angle below. The shift uses the heading from
          // before that pitch is added.
          t.set_position(t.position() + eng::Vec3::up() * p->GroundOffset.y + t.forward() * p->GroundOffset.z);
          eng::Vec3 e = t.euler_angles();
          e.x += p->GroundOffset.x;
          t.set_euler_angles(e);
        } else if (o.gearState == 1) {
          p->SetGearUp();
        }
      }
      // A mission that opens with a placement gets no fade from here.
      if (index != 0) {
        Show(fadeImage.get(), true);
        fadeDir = -1;
        fadeCount = 60;
      }
      break;
    case ObjectiveType::Accomplished:
      Accomplished();
      break;
    default:  // the types without a rule (12, 14 to 19): only the common steps
      break;
  }

  // 7-8. The head-up display puts up the markers of the objective that started.
  objectiveStarts += 1;
}
