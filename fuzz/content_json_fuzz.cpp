// Feeds arbitrary bytes to the content reader as a content file: a template (templates/fuzz.json),
// a scene (scenes/Fuzz.json) or a template under a named root (levels/fuzz.json, "Levels/fuzz"),
// the way mission definitions are read; the input's length picks which, so that each input is
// parsed once. It is loaded through a fresh asset library beside a few fixed templates it may
// copy or name, and what loads is copied into a scene as the game copies its prototypes.
//
// The component types are the engine's headless ones (transforms, physics, meshes) and a set
// declared here with one field of every kind content can hold, records and references among
// them, so that every codec is reached. Checked beyond "no crash": a file either loads or says
// why with its file name, loading the same bytes twice gives the same answer, and one file in
// four is also listed and read as a document, the way the validator reads it (one that loaded reads).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "engine/content/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/physics/physics_world.h"
#include "game/record/objective.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace eng;

enum class Mode { Off, Cruise, Attack };

// A record inside a component, like the mission's objectives.
struct Leg {
  Vec3 point;
  float radius = 50;
  std::vector<std::string> msgs;
  Ref<Transform> marker;
  static void declare_fields(Fields<Leg>& f) {
    f.add("point", &Leg::point);
    f.add("radius", &Leg::radius).range(0, 1e6);
    f.add("msgs", &Leg::msgs);
    f.add("marker", &Leg::marker);
  }
};

// One field of every kind.
struct Kinds : Component {
  bool flag = false;
  int count = 0;
  Mode mode = Mode::Off;
  int64_t big = 0;
  uint8_t small = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vec2 uv;
  Vec3 offset;
  Vec4 plane;
  Color tint;
  Quat heading;
  std::vector<Leg> route;
  std::array<int, 3> slots{};
  std::vector<Ref<GameObject>> refs;
  Ref<Transform> self_t;
  Ref<GameObject> prototype;
  std::vector<Objective> objectives;
  static void declare_fields(Fields<Kinds>& f) {
    f.add("flag", &Kinds::flag);
    f.add("count", &Kinds::count).range(-100, 100);
    f.add("mode", &Kinds::mode);
    f.add("big", &Kinds::big);
    f.add("small", &Kinds::small);
    f.add("speed", &Kinds::speed).above(0);
    f.add("precise", &Kinds::precise);
    f.add("label", &Kinds::label);
    f.add("uv", &Kinds::uv);
    f.add("offset", &Kinds::offset).range(-10, 10);
    f.add("plane", &Kinds::plane);
    f.add("tint", &Kinds::tint);
    f.add("heading", &Kinds::heading);
    f.add("route", &Kinds::route);
    f.add("slots", &Kinds::slots);
    f.add("refs", &Kinds::refs);
    f.add("self_t", &Kinds::self_t);
    f.add("prototype", &Kinds::prototype);
    f.add("objectives", &Kinds::objectives);
  }
};

// A component reached through setters, as engine components are.
struct Dial : Component {
  float level_ = 0;
  Vec3 size_{1, 1, 1};
  float level() const { return level_; }
  void set_level(float v) { level_ = v; }
  Vec3 size() const { return size_; }
  void set_size(Vec3 v) { size_ = v; }
  static void declare_fields(Fields<Dial>& f) {
    f.property("level", &Dial::level, &Dial::set_level).range(0, 1);
    f.property("size", &Dial::size, &Dial::set_size).above(0);
  }
};

// A transform with fields of its own, like an interface rectangle.
struct Panel : Transform {
  Vec2 size;
  static void declare_fields(Fields<Panel>& f) { f.add("size", &Panel::size); }
};

// The templates a fuzzed file may copy or name.
const std::pair<const char*, const char*> kFixedFiles[] = {
    {"templates/parts/gun.json",
     R"({"name": "Gun", "components": [{"type": "Kinds", "self_t": {"ref": "Barrel"}}],
         "children": [{"name": "Barrel", "transform": {"position": [0, 0, 1.5]}}]})"},
    {"templates/weapons/bullet.json", R"({"name": "Bullet", "components": [{"type": "Rigidbody", "mass": 2}]})"},
    {"templates/cycle.json", R"({"name": "Cycle", "children": [{"instance": "fuzz"}]})"},
    {"levels/base.json", R"({"name": "Base", "components": [{"type": "Dial", "level": 0.5}],
         "children": [{"instance": "parts/gun", "name": "Left"}]})"},
};

struct World {
  ScratchFolder folder{"content"};
  const fs::path& root = folder.path();
  World() {
    set_log_level(LogLevel::Off);
    TypeRegistry& r = TypeRegistry::global();
    register_physics_components(r);
    register_mesh_components(r);
    r.add<Kinds>("Kinds");
    r.add<Dial>("Dial");
    r.add<Panel>("Panel");
    for (const auto& [file, text] : kFixedFiles)
      folder.write(file, std::span(reinterpret_cast<const uint8_t*>(text), std::strlen(text)));
    fs::create_directories(root / "scenes");
  }
};

World& TheWorld() {
  static World w;
  return w;
}

// Every error names the file it is in (the fuzzed one or a file it needs).
void CheckErrors(const std::vector<ContentError>& errors) {
  for (const ContentError& e : errors)
    if (e.file.empty() || e.message.empty()) __builtin_trap();
}

enum class Form { Template, Scene, Level };
constexpr const char* kFile[] = {"templates/fuzz.json", "scenes/Fuzz.json", "levels/fuzz.json"};

// Loads the file in its form: whether it loaded. A file that does not load says why.
bool Load(const World& w, Form form) {
  AssetLibrary library(w.root);
  library.set_log_errors(false);
  if (!library.add_template_root("Levels/", "levels")) __builtin_trap();
  std::vector<ContentError> errors;
  Scene live(true);
  bool loaded = false;
  if (form == Form::Scene) {
    if (const AssetLibrary::SceneContent* s = library.load_scene("Fuzz", &errors)) {
      live.instantiate_group(s->objects);
      loaded = true;
    }
  } else if (const GameObject* t = library.load_template(form == Form::Template ? "fuzz" : "Levels/fuzz", &errors)) {
    live.instantiate(*t);
    loaded = true;
  }
  if (!loaded && errors.empty()) __builtin_trap();
  CheckErrors(errors);
  return loaded;
}

// Reads the file as the validator and the mission checks do: listed in its folder, then read as
// a document. A document that does not read says why, and one that loaded reads.
void ReadAsDocument(const World& w, Form form, bool loaded) {
  AssetLibrary library(w.root);
  library.set_log_errors(false);
  const std::string file = kFile[static_cast<int>(form)];
  const std::string folder = file.substr(0, file.find('/'));
  std::vector<ContentError> errors;
  const std::vector<std::string> listed = library.json_files(folder, errors);
  if (std::find(listed.begin(), listed.end(), file) == listed.end()) __builtin_trap();
  const std::optional<Json> doc = library.read_document(file, errors);
  if (!doc && errors.empty()) __builtin_trap();
  if (loaded && !doc) __builtin_trap();
  CheckErrors(errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  const Form form = static_cast<Form>(size % 3);
  w.folder.write(kFile[static_cast<int>(form)], std::span(data, size));
  const bool loaded = Load(w, form);
  // The library keeps nothing between libraries: the same bytes load the same way again.
  if (size % 16 == 0 && Load(w, form) != loaded) __builtin_trap();
  if (size % 4 == 1) ReadAsDocument(w, form, loaded);
  return 0;
}
