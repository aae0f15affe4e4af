/*
 * Gives the content benchmarks a common set of component types, a template that uses them, and a
 * folder to load it from. A benchmark calls register_types first, so the type names in the JSON
 * can be found, then writes its files through a TempAssets and gives dir() to an AssetLibrary. The
 * TempAssets must outlive loading, because its destructor deletes the folder.
 */
#pragma once
// A throw-away assets folder with the benchmark's component types and files.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene.h"

namespace bench {

using namespace eng;

struct Stats : Component {
  int hp = 100;
  float armour = 1;
  std::string label;
  static void declare_fields(Fields<Stats>& f) {
    f.add("hp", &Stats::hp);
    f.add("armour", &Stats::armour);
    f.add("label", &Stats::label);
  }
};

struct Marker : Component {
  Color tint;
  static void declare_fields(Fields<Marker>& f) { f.add("tint", &Marker::tint); }
};

struct Pilot : Behaviour {
  Ref<Transform> muzzle;
  float throttle = 0;
  static void declare_fields(Fields<Pilot>& f) {
    f.add("muzzle", &Pilot::muzzle);
    f.add("throttle", &Pilot::throttle);
  }
  void fixed_update() override { throttle += 0.01f; }
};

inline void register_types() {
  TypeRegistry::global().add<Stats>("Stats");
  TypeRegistry::global().add<Marker>("Marker");
  TypeRegistry::global().add<Pilot>("Pilot");
}

// An object with two children and three components, one a behaviour with a reference field.
inline const char* kSmallTemplate = R"({
  "name": "Drone",
  "components": [
    {"type": "Pilot", "muzzle": {"ref": "Nose"}, "throttle": 0.5},
    {"type": "Stats", "hp": 250, "label": "drone"},
    {"type": "Marker", "tint": "#FF8000"}
  ],
  "children": [
    {"name": "Nose", "transform": {"position": [0, 0, 2]}},
    {"name": "Tail", "transform": {"position": [0, 0, -2]}}
  ]
})";

class TempAssets {
 public:
  explicit TempAssets(const std::string& tag)
      : dir_(std::filesystem::temp_directory_path() / ("propwash_bench_" + tag)) {
    // Clears what an interrupted run left behind. Two live objects with the same tag would share
    // one folder and delete each other's files.
    std::filesystem::remove_all(dir_);
  }
  ~TempAssets() { std::filesystem::remove_all(dir_); }
  void write(const std::string& file, const std::string& text) const {
    // An ofstream does not create folders, so "templates/drone.json" needs "templates" made first.
    std::filesystem::create_directories((dir_ / file).parent_path());
    std::ofstream(dir_ / file) << text;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace bench
