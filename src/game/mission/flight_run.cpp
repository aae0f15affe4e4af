/*
 * Runs one flight without a window's frame loop and reports how it went. Prepare notes the save
 * record and may put the autopilot in place of the player's devices, BeforeStep feeds the input of
 * each step, Finished tells when to stop, End settles the replay, and Report writes the outcome as
 * JSON. End has to come before Report, or the replay part is left out. The state hash and the save
 * differences let two runs be compared.
 */
#include "game/mission/flight_run.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/weapons/bullet.h"
#include "game/flight/airplane.h"
#include "engine/input/input.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "game/mission/game_control.h"
#include "game/mission/mission_choice.h"

using nlohmann::ordered_json;

namespace {

// Walks both values together and records only the leaves that differ, in one flat object keyed by
// path, such as "a.b[2]". A key found on one side only gets null for the other side. Arrays of
// different lengths are recorded whole, since their elements cannot be paired by index.
void Diff(const ordered_json& a, const ordered_json& b, const std::string& path, ordered_json& out) {
  if (a == b) return;
  if (a.is_object() && b.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      const std::string key = path.empty() ? it.key() : path + "." + it.key();
      // The contains test is needed because reading a missing key through a const JSON object is
      // undefined.
      if (b.contains(it.key())) Diff(it.value(), b[it.key()], key, out);
      else out[key] = {{"before", it.value()}, {"after", nullptr}};
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) out[path.empty() ? it.key() : path + "." + it.key()] = {{"before", nullptr}, {"after", it.value()}};
    return;
  }
  if (a.is_array() && b.is_array() && a.size() == b.size()) {
    for (size_t k = 0; k < a.size(); ++k) Diff(a[k], b[k], path + "[" + std::to_string(k) + "]", out);
    return;
  }
  out[path] = {{"before", a}, {"after", b}};
}

}  // namespace

uint64_t FlightStateHash(const eng::Scene& scene) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the bits of every value
  // Each step mixes in a whole 32-bit word rather than a byte, and the product wraps at 64 bits.
  // Feeding single bytes would change every hash.
  auto bits = [&](uint32_t v) { hash = (hash ^ v) * 1099511628211ull; };
  auto number = [&](float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    bits(v);
  };
  auto vector = [&](eng::Vec3 v) {
    number(v.x);
    number(v.y);
    number(v.z);
  };
  for (const Target* t : scene.find_objects_of_type<Target>(true)) {
    vector(t->transform().position());
    const eng::Quat q = t->transform().rotation();
    number(q.x), number(q.y), number(q.z), number(q.w);
    if (const auto* rb = t->get_component<eng::Rigidbody>()) {
      vector(rb->velocity());
      vector(rb->angular_velocity());
    }
    bits(static_cast<uint32_t>(t->blood));
    bits(t->isDead ? 1u : 0u);
    bits(t->game_object().active_self() ? 1u : 0u);
    if (const auto* a = dynamic_cast<const Airplane*>(t)) {
      number(a->control.throttle);
      vector(a->control.joystick);
      for (int v : {a->knots, a->feet, a->gearState, a->bulletCount, a->bombCount, a->rocketAmmo, a->control.sec_weapon,
                    a->ai_state, a->sub_state, a->wp_i, static_cast<int>(a->control.gunOn),
                    static_cast<int>(a->grounded), a->touchDown})
        bits(static_cast<uint32_t>(v));
    }
  }
  for (const Bullet* b : scene.find_objects_of_type<Bullet>(true)) vector(b->transform().position());
  if (const GameControl* gc = FindGameControl(scene)) {
    for (int v : {gc->gameState, gc->obj_index, gc->bossState, gc->planeKills, gc->wave, static_cast<int>(gc->frame_i)})
      bits(static_cast<uint32_t>(v));
    // The distance is 64 bits wide, so it goes in as two words, the low half first.
    uint64_t d;
    std::memcpy(&d, &gc->distance, sizeof d);
    bits(static_cast<uint32_t>(d));
    bits(static_cast<uint32_t>(d >> 32));
  }
  return hash;
}

GameControl* FindGameControl(const eng::Scene& scene) { return scene.find_object_of_type<GameControl>(true); }

// Comparing the JSON forms gives the changes the names used in the stored record; an empty object
// means nothing changed.
ordered_json SaveChanges(const GAMESAVE& before, const GAMESAVE& after) {
  ordered_json out = ordered_json::object();
  Diff(ordered_json::parse(GameSaveToJson(before)), ordered_json::parse(GameSaveToJson(after)), "", out);
  return out;
}

// The installed reader captures this object, so it must be replaced before the object goes away.
FlightRun::~FlightRun() {
  if (readerTaken_) playerInputReader() = std::move(devices_);
}

std::string FlightRun::Prepare() {
  before_ = GameData::gameSave;
  // The flag keeps a second call from saving the run's own reader as the devices, which would lose
  // the real one. From here until destruction the object must stay at the same address.
  if (options_.autopilot && !readerTaken_) {
    devices_ = std::move(playerInputReader());
    playerInputReader() = [this] { return autopilotInput_; };
    readerTaken_ = true;
  }
  if (options_.inputFile.empty()) return {};
  script_ = InputScript::Load(options_.inputFile, eng::input().bindings());
  return script_.error;
}

void FlightRun::BeforeStep(eng::Scene& scene, int64_t step) {
  // A headless frame is one fixed step: the input's frame runs as a window's would, so scripted
  // keys ramp the named axes as real ones do.
  eng::Input& input = eng::input();
  input.begin_frame();
  if (!options_.inputFile.empty()) script_.Apply(step, input);
  input.update(eng::kFixedDeltaTime);
  if (options_.autopilot) {
    GameControl* gc = FindGameControl(scene);
    // Without a GameControl the input is cleared, so the last step's controls are not held on.
    autopilotInput_ = gc ? autopilot_.Step(*gc) : PlayerInput{};
  }
}

// Without a GameControl this stays false, so the caller needs a limit of its own to end such a
// run.
bool FlightRun::Finished(const eng::Scene& scene) const {
  const GameControl* gc = FindGameControl(scene);
  if (!gc) return false;
  if (!gc->refusedMission.empty()) return true;
  if (options_.wavesToClear > 0 && gc->launch.gameMode == kSurvivalMode && gc->wave >= options_.wavesToClear) return true;
  // Free flight never ends by itself: the pilot's flight plan is done once it has landed again.
  if (options_.autopilot && gc->launch.gameMode == kFreeFlightMode && autopilot_.freeFlight().done()) return true;
  // A failed flight ends at once, but an accomplished one goes on until resultCount has come down
  // to zero.
  return gc->gameState == GameState::Over || (gc->gameState == GameState::Accomplished && gc->resultCount == 0);
}

void FlightRun::End(eng::Scene& scene) {
  GameControl* gc = FindGameControl(scene);
  Airplane* player = gc ? gc->player.get() : nullptr;
  // A refused mission or a missing player leaves replay_ null, and Report then omits the replay
  // entry.
  if (!player || !gc->refusedMission.empty()) return;
  if (gc->launch.isReplay) {
    replay_ = {{"played", player->total_i}, {"file", gc->replayFile.string()}};
    // The problem goes both into the report and into replayError_.
    if (!player->replayProblem.empty()) replay_["problem"] = replayError_ = player->replayProblem;
    return;
  }
  // The save comes first because its result decides which of the two forms the entry takes.
  replayError_ = gc->SaveFlightReplay();
  if (!replayError_.empty()) replay_ = {{"saved", false}, {"error", replayError_}};
  else replay_ = {{"saved", true}, {"frames", player->total_i}, {"file", gc->replayFile.string()}};
}

// The flight's values need a GameControl, but the save changes and the state hash are written
// either way.
void FlightRun::Report(const eng::Scene& scene, ordered_json& report) const {
  if (GameControl* gc = FindGameControl(scene)) {
    if (!gc->refusedMission.empty()) report["refused"] = gc->refusedMission;
    report["gameState"] = gc->gameState;
    report["obj_index"] = gc->obj_index;
    const Objective* o = gc->CurrentObjective();
    report["objectiveType"] = o ? o->type : -1;
    report["failReason"] = gc->gameState == GameState::Over ? gc->lastFailReason : "";
    report["planeKills"] = gc->planeKills;
    report["wave"] = gc->wave;
    report["distance"] = gc->distance;
    report["rewardPaid"] = gc->rewardPaid;
    report["plane"] = gc->launch.playerID;
    report["figures"] = gc->launch.playerSpec;
    if (options_.autopilot && gc->launch.gameMode == kFreeFlightMode) {
      // The steps at which the pilot's flight plan took off, came round the circuit and landed.
      const autopilot::FreeFlightPlan& plan = autopilot_.freeFlight();
      // A negative step marks a stage the plan has not reached, and is reported as null.
      auto step = [](int64_t s) { return s < 0 ? ordered_json(nullptr) : ordered_json(s); };
      report["freeFlight"] = {{"takeOff", step(plan.takeOffStep())},
                              {"circuit", step(plan.circuitStep())},
                              {"landed", step(plan.landedStep())}};
    }
  } else {
    report["gameState"] = nullptr;
  }
  report["saveChanged"] = SaveChanges(before_, GameData::gameSave);
  // True when the record in memory (with the changes above) could not be stored.
  report["saveFailed"] = GameData::SavePending();
  // Written as 16 hex digits in a string, because many JSON readers hold numbers as doubles and
  // would round a 64-bit value above 2^53.
  report["stateHash"] = fmt::format("{:016x}", FlightStateHash(scene));
  if (!replay_.is_null()) report["replay"] = replay_;
}
