/*
 * Defines small component and transform types for content tests to load into, and registers them
 * by name. Each type lists its loadable members in declare_fields(); the string given there is the
 * key used in JSON, and extra calls such as range() add rules that the loader enforces. Members
 * left out of that list can't be set from content. Tests must call register_fixture_types() before
 * loading anything that uses these types.
 */
#pragma once
// Component types the content fixtures use, registered by register_fixture_types().
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace fixture {

using namespace eng;

struct Rotor : Component {
  float rpm = 0;
  Ref<Transform> blade;
  static void declare_fields(Fields<Rotor>& f) {
    // Content outside these bounds is an error, not clamped; the out_of_range case in
    // errors_test.cpp expects the message to quote 0 to 5000, so change both together.
    f.add("rpm", &Rotor::rpm).range(0, 5000).units("1/min");
    f.add("blade", &Rotor::blade);
  }
};

struct Bullet : Component {
  int strength = 1;
  Ref<GameObject> spawn;  // a template to spawn on impact
  Ref<GameObject> owner;
  static void declare_fields(Fields<Bullet>& f) {
    f.add("strength", &Bullet::strength);
    f.add("spawn", &Bullet::spawn);
    f.add("owner", &Bullet::owner);
  }
};

struct Motor : Behaviour {
  float power = 0;
  int ai_state = 0;
  Ref<GameObject> bullet;
  Ref<Bullet> projectile;
  Ref<Rotor> gun;
  Ref<Transform> body;
  Ref<GameObject> root;
  Ref<GameObject> leader;
  // This counter and steps are not declared as fields. They count calls, so a test can tell a
  // prototype, which stays at 0, from a live copy.
  int awakened = 0;
  int steps = 0;
  static void declare_fields(Fields<Motor>& f) {
    f.add("power", &Motor::power);
    f.add("ai_state", &Motor::ai_state);
    f.add("bullet", &Motor::bullet);
    f.add("projectile", &Motor::projectile);
    f.add("gun", &Motor::gun);
    f.add("body", &Motor::body);
    f.add("root", &Motor::root);
    f.add("leader", &Motor::leader);
  }
  void awake() override { ++awakened; }
  void fixed_update() override { ++steps; }
};

struct Follow : Behaviour {
  Ref<Transform> target;
  Ref<Motor> wingman;
  static void declare_fields(Fields<Follow>& f) {
    f.add("target", &Follow::target);
    f.add("wingman", &Follow::wingman);
  }
};

// An interface rectangle stand-in: a transform with fields of its own.
struct Panel : Transform {
  Vec2 size;
  static void declare_fields(Fields<Panel>& f) { f.add("size", &Panel::size); }
};

enum class Mode { Off, Cruise, Attack };

// Not a component and not registered: it is read as an element of Kinds::route, and its own
// declare_fields() is enough for that.
struct Waypoint {
  Vec3 point;
  float radius = 50;
  std::vector<std::string> msgs;
  static void declare_fields(Fields<Waypoint>& f) {
    f.add("point", &Waypoint::point);
    f.add("radius", &Waypoint::radius);
    f.add("msgs", &Waypoint::msgs);
  }
};

// One field of every kind content can hold.
struct Kinds : Component {
  bool flag = false;
  int count = 0;
  Mode mode = Mode::Off;
  int64_t big = 0;
  float speed = 0;
  std::string label;
  Vec2 uv;
  Vec3 offset;
  Vec4 plane;
  Color tint;
  Color tint2;
  Quat heading;
  Quat spin;
  std::vector<Waypoint> route;
  std::array<int, 3> slots{};
  std::vector<Ref<GameObject>> refs;
  Ref<Transform> self_t;
  static void declare_fields(Fields<Kinds>& f) {
    f.add("flag", &Kinds::flag);
    f.add("count", &Kinds::count);
    f.add("mode", &Kinds::mode);
    f.add("big", &Kinds::big);
    f.add("speed", &Kinds::speed);
    f.add("label", &Kinds::label);
    f.add("uv", &Kinds::uv);
    f.add("offset", &Kinds::offset);
    f.add("plane", &Kinds::plane);
    f.add("tint", &Kinds::tint);
    f.add("tint2", &Kinds::tint2);
    f.add("heading", &Kinds::heading);
    f.add("spin", &Kinds::spin);
    f.add("route", &Kinds::route);
    f.add("slots", &Kinds::slots);
    f.add("refs", &Kinds::refs);
    f.add("self_t", &Kinds::self_t);
  }
};

// Setters that refuse or only log, as engine components do (Rigidbody's inertia, a light's level).
struct Lamp : Component {
  float brightness_ = 1;
  Vec3 size_{1, 1, 1};
  float brightness() const { return brightness_; }
  // Too high a value is logged and then capped: 150 is stored as 100. The warning names the owning
  // object, so the lamp must be attached to one.
  void set_brightness(float b) {
    if (b > 100) log_warn("Lamp on '{}': brightness {} is more than 100; using 100", game_object().name, b);
    brightness_ = std::min(b, 100.0f);
  }
  Vec3 size() const { return size_; }
  void set_size(Vec3 s) { size_ = s; }
  static void declare_fields(Fields<Lamp>& f) {
    f.property("brightness", &Lamp::brightness, &Lamp::set_brightness);
    // The lower bound belongs to the field, so it applies to values read from content. Calling
    // set_size() directly stores whatever it is given.
    f.property("size", &Lamp::size, &Lamp::set_size).above(0);
  }
};

// The strings are the type names that content uses, so a new fixture type needs a line here. Many
// tests call this in one process, so adding a type that is already registered has to work.
inline void register_fixture_types() {
  TypeRegistry& r = TypeRegistry::global();
  r.add<Rotor>("Rotor");
  r.add<Bullet>("Bullet");
  r.add<Motor>("Motor");
  r.add<Follow>("Follow");
  r.add<Panel>("Panel");
  r.add<Kinds>("Kinds");
  r.add<Lamp>("Lamp");
}

// The template root of the fixtures: "Levels/m01" is levels/m01.json.
inline constexpr char kLevels[] = "Levels/";

// The argument picks the set: fixtures("good") for content that loads, fixtures("broken") for
// content that must fail.
inline std::string fixtures(const char* folder) { return std::string(PROPWASH_SOURCE_DIR) + "/tests/engine/content/fixtures/" + folder; }

}  // namespace fixture
