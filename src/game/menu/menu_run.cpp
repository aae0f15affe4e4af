/*
 * Plays a script of commands against the running menu and reports what changed. In each frame
 * input runs commands until one needs the frame for itself, and gathers the pointers that
 * interface_pass then gives to the interface. Step keeps its place between frames in next_, the
 * current command, and sub_, the frames spent on it. Prepare has to come before the script starts,
 * since Report compares the save and the stored keys with the copies it takes.
 */
#include "game/menu/menu_run.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/ui_system.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_navigator.h"
#include "game/mission/flight_run.h"

using nlohmann::ordered_json;

namespace {

constexpr char kSaveKey[] = "GameSave";
constexpr int64_t kPointerId = -1;  // the mouse

// The object's path of names from its root.
std::string PathOf(const eng::GameObject& go) {
  // Built from the object upward, so each parent's name goes in front.
  std::string path = go.name;
  for (const eng::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->game_object().name + "/" + path;
  return path;
}

// Whether a path of names ("Menu/Screens/Main/More/Settings") is named by a script's name: the
// name's parts appear along the path in order, the last being the object's own ("Settings",
// "Main/Settings", "More/Settings").
bool Names(const std::string& path, const std::string& name) {
  std::vector<std::string_view> parts, wanted;
  auto split = [](std::string_view s, std::vector<std::string_view>& out) {
    // The condition is <= so that an empty string still yields one empty part, which keeps
    // parts.back() below valid.
    for (size_t at = 0; at <= s.size();) {
      const size_t slash = std::min(s.find('/', at), s.size());
      out.push_back(s.substr(at, slash - at));
      at = slash + 1;
    }
  };
  split(path, parts);
  split(name, wanted);
  if (wanted.empty() || parts.back() != wanted.back()) return false;
  size_t k = 0;
  // Parts between the matches are skipped. For "Main/Settings" against
  // "Menu/Screens/Main/More/Settings", "Main" matches at the third part and k becomes 1; with the
  // last part already compared, k + 1 equals 2 and the name fits.
  for (size_t i = 0; i + 1 < parts.size() && k + 1 < wanted.size(); ++i)
    if (parts[i] == wanted[k]) ++k;
  return k + 1 == wanted.size();
}

const MenuControl* Menu(const eng::Scene& scene) { return scene.find_object_of_type<MenuControl>(true); }

}  // namespace

std::map<std::string, ordered_json> StoreSnapshot() {
  std::map<std::string, ordered_json> out;
  const eng::KeyValueStore& store = eng::key_value_store();
  for (const std::string& key : store.keys()) {
    // The save is left out because Report compares it on its own, through SaveChanges.
    if (key == kSaveKey) continue;
    switch (store.kind_of(key).value_or(eng::KeyValueStore::Kind::String)) {
      case eng::KeyValueStore::Kind::Int: out[key] = store.get_int(key); break;
      case eng::KeyValueStore::Kind::Float: out[key] = store.get_float(key); break;
      case eng::KeyValueStore::Kind::String: out[key] = store.get_string(key); break;
    }
  }
  return out;
}

MenuRun::MenuRun(MenuScript script, eng::Vec2 screen) : script_(std::move(script)), screen_(screen) {}
// Defined here, where FlightRun is a complete type, as deleting the flight through its unique_ptr
// requires.
MenuRun::~MenuRun() = default;

void MenuRun::Prepare() {
  // Loading comes first, so that the copies below describe the loaded state and whatever loading
  // does is not reported as a change.
  GameData::EnsureLoaded();
  before_ = GameData::gameSave;
  keysBefore_ = StoreSnapshot();
}

// Records the failure under the command's line in the script. Step runs nothing more once error_
// is set, while Follow and Report still work.
bool MenuRun::Fail(const MenuCommand& c, const std::string& why) {
  error_ = fmt::format("line {}: {}", c.line, why);
  return false;
}

// Looks through hidden objects as well, so that the error can tell an object that is not on show
// from one that does not exist. A single match on show wins even if hidden objects share its name;
// several on show are an error, since the choice would be arbitrary.
eng::GameObject* MenuRun::Find(eng::Scene& scene, const MenuCommand& c, bool mustBeShown) {
  std::vector<eng::GameObject*> shown, hidden;
  for (eng::GameObject* go : scene.find_objects_of_type<eng::GameObject>(true)) {
    if (!Names(PathOf(*go), c.target)) continue;
    (go->active_in_hierarchy() ? shown : hidden).push_back(go);
  }
  if (shown.size() > 1) {
    Fail(c, fmt::format("'{}' names {} objects on show ({}, {}, ...); give more of its path", c.target, shown.size(),
                        PathOf(*shown[0]), PathOf(*shown[1])));
    return nullptr;
  }
  if (shown.size() == 1) return shown[0];
  if (!mustBeShown && hidden.size() == 1) return hidden[0];
  if (hidden.empty()) Fail(c, fmt::format("no object '{}' in the scene \"{}\"", c.target, scene.name()));
  else Fail(c, fmt::format("'{}' is not on show", c.target));
  return nullptr;
}

void MenuRun::input(eng::Scene& scene) {
  eng::input().begin_frame();
  pointers_.clear();
  // Set before Step, because a click lays out the interface there and takes its point from the
  // result.
  scene.system<eng::UiSystem>().set_screen_size(screen_);
  // The scene's objects start in the run's first frame (the agreement panel goes up then): the
  // script's commands begin with the second.
  if (frame_ > 0) Step(scene);
  // Between commands the mouse rests where the last click or drag left it, with no button down, so
  // it does not vanish from the interface. A negative x means that it has no place yet.
  if (pointers_.empty() && pointerAt_.x >= 0) {
    eng::Pointer rest;
    rest.id = kPointerId;
    rest.position = pointerAt_;
    pointers_.push_back(rest);
  }
  // This runs before interface_pass handles the frame's pointers, so a screen opened by a click
  // enters the trail in a later frame.
  Follow(scene);
  frame_ += 1;
}

void MenuRun::interface_pass(eng::Scene& scene) {
  eng::UiSystem& ui = scene.system<eng::UiSystem>();
  ui.set_screen_size(screen_);
  ui.process_pointers(pointers_);
}

// A command that continues the loop takes no frame of its own, so several expectations can be
// checked in one frame; one that returns waits for the next call. Resetting sub_ in done is what
// lets the next command start from its first stage.
void MenuRun::Step(eng::Scene& scene) {
  using K = MenuCommand::Kind;
  while (next_ < script_.commands.size() && error_.empty()) {
    const MenuCommand& c = script_.commands[next_];
    auto done = [&] {
      next_ += 1;
      sub_ = 0;
    };
    switch (c.kind) {
      case K::Wait:
        // A count of 3 returns in three frames; the fourth call goes straight on to the next
        // command.
        if (sub_ >= c.count) {
          done();
          continue;
        }
        sub_ += 1;
        return;
      case K::Scene:
        // The name alone is not enough: a load still pending would replace the scene under the
        // commands that follow.
        if (scene.name() == c.target && scene.pending_load().empty() && !scene.pending_async_load()) {
          done();
          continue;
        }
        if (sub_ >= c.count) {
          Fail(c, fmt::format("the scene \"{}\" did not come within {} frames (the scene is \"{}\")", c.target, c.count,
                              scene.name()));
          return;
        }
        sub_ += 1;
        return;
      case K::Fly: {
        // The flight is created on the command's first call and dropped when it ends, so a later
        // "fly" starts a fresh one.
        if (!flight_) {
          if (!FindGameControl(scene)) return void(Fail(c, fmt::format("\"fly\" needs a flight, and the scene is \"{}\"", scene.name())));
          FlightRunOptions options;
          options.autopilot = true;
          flight_ = std::make_unique<FlightRun>(options);
          if (std::string error = flight_->Prepare(); !error.empty()) return void(Fail(c, error));
        }
        // Asked before the step limit, so a flight that ends with its last permitted step still
        // counts as finished.
        if (flight_->Finished(scene)) {
          flight_->End(scene);
          ordered_json result;
          flight_->Report(scene, result);
          flights_.push_back(std::move(result));
          flight_.reset();
          done();
          continue;
        }
        if (sub_ >= c.count) return void(Fail(c, fmt::format("the flight was not over after {} steps", c.count)));
        flight_->BeforeStep(scene, sub_);
        sub_ += 1;
        return;
      }
      case K::Key: {
        eng::Input& in = eng::input();
        // The button is held for one frame and up for the next, so that both changes can be seen;
        // the third call removes the override and moves on without using up a frame.
        if (sub_ == 0) in.set_button_override(c.target, true);
        else if (sub_ == 1) in.set_button_override(c.target, false);
        else {
          in.clear_override(c.target);
          done();
          continue;
        }
        sub_ += 1;
        return;
      }
      case K::Click:
      case K::Drag: {
        // A click is a drag without moves: pressed in one frame, released in the next. A drag of 4
        // moves takes six frames: the press, four moves of a quarter each, and the release at the
        // end point.
        const int64_t moves = c.kind == K::Drag ? c.count : 0;
        if (sub_ == 0) {
          // Positions must be current before the rectangle is read, as the previous command may
          // have changed the screen.
          scene.system<eng::UiSystem>().layout();
          eng::GameObject* go = Find(scene, c, true);
          if (!go) return;
          const eng::Rect r = ScreenRectOf(*go);
          pressAt_ = r.center();
          // The script may press only what a player's pointer could reach, so a button behind a
          // dialog fails here and is not pressed.
          if (!ReachableAt(scene, *go, pressAt_))
            return void(Fail(c, fmt::format("'{}' is covered or catches no pointer at its middle ({:.0f}, {:.0f})", c.target,
                                            pressAt_.x, pressAt_.y)));
        }
        eng::Pointer p;
        p.id = kPointerId;
        const float t = moves > 0 ? std::min(1.0f, static_cast<float>(sub_) / static_cast<float>(moves)) : 0.0f;
        p.position = pressAt_ + c.move * t;
        // With no moves the condition is false, so the division by zero is not reached.
        p.delta = sub_ > 0 && sub_ <= moves ? c.move * (1.0f / static_cast<float>(moves)) : eng::Vec2{};
        p.down = sub_ <= moves;
        p.pressed = sub_ == 0;
        p.released = sub_ == moves + 1;
        pointers_.push_back(p);
        pointerAt_ = p.position;
        // The release still takes this frame, so the next command begins after the interface has
        // been given it.
        if (p.released) done();
        else sub_ += 1;
        return;
      }
      case K::ExpectMenu: {
        const MenuControl* menu = Menu(scene);
        if (!menu) return void(Fail(c, fmt::format("the scene \"{}\" has no menu", scene.name())));
        if (menu->menuID != c.count) return void(Fail(c, fmt::format("the menu shows screen {}, not {}", menu->menuID, c.count)));
        done();
        continue;
      }
      case K::ExpectShown:
        if (!Find(scene, c, true)) return;
        done();
        continue;
      case K::ExpectHidden: {
        int shown = 0, all = 0;
        // Find is not used here, because several hidden matches are fine for this check. No match
        // at all is an error, or a misspelt name would pass as hidden.
        for (eng::GameObject* go : scene.find_objects_of_type<eng::GameObject>(true)) {
          if (!Names(PathOf(*go), c.target)) continue;
          all += 1;
          if (go->active_in_hierarchy()) shown += 1;
        }
        if (all == 0) return void(Fail(c, fmt::format("no object '{}' in the scene \"{}\"", c.target, scene.name())));
        if (shown > 0) return void(Fail(c, fmt::format("'{}' is on show", c.target)));
        done();
        continue;
      }
    }
  }
}

void MenuRun::Follow(const eng::Scene& scene) {
  const MenuControl* menu = Menu(scene);
  const std::optional<int> shown = menu ? std::optional<int>(menu->menuID) : std::nullopt;
  // Only a change of scene or screen adds an entry, so the trail lists the places visited and the
  // frame each was first noticed.
  if (scene.name() == lastScene_ && shown == lastMenu_) return;
  lastScene_ = scene.name();
  lastMenu_ = shown;
  ordered_json entry = {{"frame", frame_}, {"scene", scene.name()}};
  entry["menuID"] = shown ? ordered_json(*shown) : ordered_json(nullptr);
  trail_.push_back(entry);
}

void MenuRun::Report(const eng::Scene& scene, ordered_json& report) const {
  const MenuControl* menu = Menu(scene);
  report["menuID"] = menu ? ordered_json(menu->menuID) : ordered_json(nullptr);
  report["trail"] = trail_;
  report["saveChanged"] = SaveChanges(before_, GameData::gameSave);
  ordered_json keys = ordered_json::object();
  const auto now = StoreSnapshot();
  for (const auto& [key, value] : now) {
    auto it = keysBefore_.find(key);
    // A key that is new has null as its "before", and one that was removed has null as its
    // "after"; unchanged keys are left out.
    if (it == keysBefore_.end()) keys[key] = {{"before", nullptr}, {"after", value}};
    else if (it->second != value) keys[key] = {{"before", it->second}, {"after", value}};
  }
  // The loop above sees only the keys that exist now, so removed ones need this second pass.
  for (const auto& [key, value] : keysBefore_)
    if (!now.count(key)) keys[key] = {{"before", value}, {"after", nullptr}};
  report["keysChanged"] = keys;
  if (!flights_.empty()) report["flights"] = flights_;
  if (!error_.empty()) report["scriptError"] = error_;
}
