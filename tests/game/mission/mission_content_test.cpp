// The authored flight content: the "Mission" scene and every mission definition under
// assets/missions, checked against what the mission controller, the pilots and the players
// rely on. Each mission is looked at as a prototype (its records and references) and once as a
// live copy with physics, so that markers, start points and routes are measured against the
// terrain and the mission area they will really fly in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/combat/targets/target.h"
#include "game/mission/hud/flight_panel.h"
#include "game/mission/hud/hud.h"
#include "game/mission/mission.h"
#include "game/scenery/sky.h"
#include "game/text/text_resource.h"
#include "game/combat/targets/target_ship.h"
#include "support/flight_scenes.h"

using namespace flight_test;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kGroundAndWater = 528;  // layers 4 and 9

fs::path AssetsDir() { return fs::path(PROPWASH_SOURCE_DIR) / "assets"; }

// The mission names as the game launches them: the files under assets/missions.
std::vector<std::string> AuthoredMissions() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(AssetsDir() / "missions"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const Mission* LoadMission(const std::string& name, std::string* errors = nullptr) {
  std::vector<eng::ContentError> errs;
  const eng::GameObject* proto = assets().load_template("Missions/" + name, &errs);
  if (errors)
    for (const auto& e : errs) *errors += e.to_string() + "\n";
  return proto ? proto->get_component<Mission>() : nullptr;
}

// The Mission scene's component of type T (the controller, the head-up display, the panel).
template <class T>
const T& SceneComponent() {
  const auto* content = assets().load_scene("Mission");
  EXPECT_NE(content, nullptr);
  for (const eng::GameObject* o : content->objects)
    if (const auto* c = o->get_component<T>()) return *c;
  ADD_FAILURE() << "the Mission scene holds no " << typeid(T).name();
  static const T none;
  return none;
}

const GameControl& SceneController() { return SceneComponent<GameControl>(); }

void Walk(eng::GameObject& o, const std::function<void(eng::GameObject&)>& f) {
  f(o);
  for (eng::Transform* c : o.transform().children()) Walk(c->game_object(), f);
}

// The mission-area volumes of a live tree.
std::vector<eng::BoxCollider*> Bounds(eng::GameObject& root) {
  std::vector<eng::BoxCollider*> out;
  Walk(root, [&](eng::GameObject& o) {
    if (o.tag != "Bound") return;
    if (auto* box = o.get_component<eng::BoxCollider>(); box && box->is_trigger()) out.push_back(box);
  });
  return out;
}

bool Inside(const eng::BoxCollider& box, eng::Vec3 p, float margin) {
  const eng::Vec3 c = box.transform().position() + box.center();
  const eng::Vec3 h = box.size() * 0.5f;
  return std::abs(p.x - c.x) <= h.x - margin && std::abs(p.y - c.y) <= h.y - margin && std::abs(p.z - c.z) <= h.z - margin;
}

// Height of the first ground or water below p (the terrain, runway, deck or sea).
float GroundBelow(eng::PhysicsWorld& physics, eng::Vec3 p) {
  eng::RaycastHit hit;
  if (!physics.raycast(p + eng::Vec3{0, 5, 0}, {0, -1, 0}, 6000, kGroundAndWater, hit)) return -1e9f;
  return hit.point.y;
}

// A live copy of one mission, at the origin as the controller spawns it.
struct LiveMission {
  eng::Scene scene;
  eng::GameObject* root = nullptr;
  Mission* mission = nullptr;

  explicit LiveMission(const std::string& name) {
    reset_world();
    scene.system<eng::PhysicsWorld>();
    const eng::GameObject* proto = assets().load_template("Missions/" + name);
    if (!proto) return;
    root = &scene.instantiate(*proto);
    mission = root->get_component<Mission>();
    scene.system<eng::PhysicsWorld>().sync();
  }
  eng::PhysicsWorld& physics() { return scene.system<eng::PhysicsWorld>(); }
};

// Every case starts from a fresh world with the game's component types registered.
class MissionContent : public ::testing::Test {
 protected:
  void SetUp() override { reset_world(); }
};

TEST_F(MissionContent, EveryAuthoredMissionLoadsAndIsComplete) {
  const GameControl& gc = SceneController();
  const auto names = AuthoredMissions();
  ASSERT_GE(names.size(), 8u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::string errors;
    const Mission* m = LoadMission(name, &errors);
    ASSERT_NE(m, nullptr) << errors;
    ASSERT_FALSE(m->objectives.empty());
    EXPECT_TRUE(m->objectives[0].initTrans) << "objective 0 carries the player's start";
    // A campaign flight ends accomplished; a survival run loops its wave intro and fight until
    // the player falls; free flight holds until the player leaves.
    if (m->gameMode == 10) {
      ASSERT_GE(m->objectives.size(), 3u);
      EXPECT_EQ(m->objectives[m->objectives.size() - 2].type, 7);
      EXPECT_EQ(m->objectives.back().type, 6);
      EXPECT_EQ(m->enemyTrans.size(), 8u) << "the wave table uses spawn points 0 to 7";
      for (const auto& t : m->enemyTrans) EXPECT_TRUE(t) << "a spawn point that leads nowhere";
      EXPECT_NE(m->game_object().get_component<SurvivalWaves>(), nullptr) << "nothing fills the wave table";
    } else if (m->gameMode == 20) {
      // Free flight holds for ever over a place of its own: the hold names the home field the
      // mission pilot takes off from and lands on, and the map brings its own look of the day.
      const Objective& hold = m->objectives.back();
      EXPECT_EQ(hold.type, 8);
      ASSERT_TRUE(hold.waypoint) << "the hold names no home field";
      EXPECT_EQ(hold.waypoint->game_object().tag, "Land");
      EXPECT_GT(hold.radius, 0);
      EXPECT_EQ(m->objectives[0].gearState, 2) << "the flight starts on the ground";
      ASSERT_FALSE(m->skies.empty());
      EXPECT_TRUE(m->skies[0]) << "a free-flight map flies its own day";
    } else {
      EXPECT_EQ(m->objectives.back().type, 101) << "every flight ends accomplished";
    }
    EXPECT_GE(m->skyID, 0);
    EXPECT_LT(m->skyID, static_cast<int>(gc.skies.size()));
    EXPECT_NE(m->objectives[0].type, 3) << "a cinematic has no objective before it to come back to";
    EXPECT_NE(m->objectives[0].timeLimit, -1.0f) << "no earlier clock to continue";
    for (size_t k = 0; k < m->objectives.size(); ++k) {
      const Objective& o = m->objectives[k];
      SCOPED_TRACE("objective " + std::to_string(k));
      if (o.type == 0 || o.type == 10) {
        ASSERT_TRUE(o.waypoint) << "a waypoint or landing needs its marker";
        EXPECT_GT(o.radius, 0);
      }
      if (o.type == 10) {
        EXPECT_EQ(o.waypoint->game_object().tag, "Land");
      }
      if (o.type == 100) {
        EXPECT_TRUE(o.initTrans) << "a placement needs its point";
      }
      if (o.type == 1 || o.type == 2 || o.type == 11) {
        EXPECT_FALSE(o.enemy.empty());
      }
      for (const auto& list : {&o.enemy, &o.friendly, &o.targets})
        for (const auto& e : *list) EXPECT_TRUE(e) << "a reference that leads nowhere";
      for (const auto& e : o.enemy)
        if (o.type == 1 || o.type == 11) {
          EXPECT_NE(e->get_component<Target>(), nullptr) << e->name << " cannot be destroyed";
        }
      if (o.type == 1) {
        EXPECT_LT(o.gearState, static_cast<int>(o.enemy.size())) << "something must be destroyed";
      }
    }
  }
}

TEST_F(MissionContent, EveryScriptHasExactlyTheLinesItsObjectivesTake) {
  for (const auto& name : AuthoredMissions()) {
    SCOPED_TRACE(name);
    const Mission* m = LoadMission(name);
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->texts.empty()) << "a mission without a script shows no words";
    auto text = ReadFile(AssetsDir() / "text/en/missions" / (m->texts + ".txt"));
    ASSERT_TRUE(text) << "text/en/missions/" << m->texts << ".txt is missing";
    size_t needed = 0;
    for (const Objective& o : m->objectives) needed += 1 + o.msgs.size();
    const auto lines = SplitLines(*text);
    EXPECT_EQ(lines.size(), needed);
    EXPECT_TRUE(IsValidUtf8(*text));
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k].find('\r'), std::string::npos) << "line " << k << " ends in a carriage return";
      EXPECT_LE(lines[k].size(), 140u) << "line " << k << " is too long for the message box";
    }
    // The words a player needs: each objective's label (msgs[0] for the types that show it)
    // and the opening line of the first objective.
    for (size_t k = 0, line = 0; k < m->objectives.size(); line += 1 + m->objectives[k].msgs.size(), ++k) {
      const Objective& o = m->objectives[k];
      if ((o.type == 0 || o.type == 1 || o.type == 10) && !o.msgs.empty() && line + 1 < lines.size()) {
        EXPECT_FALSE(lines[line + 1].empty()) << "objective " << k << " would show an empty label";
      }
    }
    EXPECT_FALSE(lines.empty() || lines[0].empty()) << "the flight opens without a word";
  }
}

TEST_F(MissionContent, SceneListsEveryMissionAndNamesNothingElseThatLoads) {
  const GameControl& gc = SceneController();
  ASSERT_EQ(gc.mapStrings.size(), 6u);
  // Campaigns of 10, 20 and 20 missions, five scenes each for free flight and survival, the
  // stick variants of training missions 0 and 1.
  const size_t sizes[] = {10, 20, 20, 5, 5, 2};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(gc.mapStrings[k].names.size(), sizes[k]) << "mapStrings " << k;
  std::set<std::string> listed;
  for (const auto& group : gc.mapStrings)
    for (const auto& n : group.names) listed.insert(n);
  for (const auto& name : AuthoredMissions()) EXPECT_TRUE(listed.count(name)) << name << " cannot be launched";
  EXPECT_EQ(gc.mapStrings[0].names[0], "training00");
  EXPECT_EQ(gc.mapStrings[1].names[0], "campaign1_00");
  EXPECT_EQ(gc.mapStrings[5].names[0], "training00_stick");
  EXPECT_EQ(gc.mapStrings[5].names[1], "training01_stick");
  // The stick variants fly the same objectives as the missions they stand for.
  for (int k = 0; k < 2; ++k) {
    const Mission* tilt = LoadMission(gc.mapStrings[0].names[static_cast<size_t>(k)]);
    const Mission* stick = LoadMission(gc.mapStrings[5].names[static_cast<size_t>(k)]);
    ASSERT_TRUE(tilt && stick);
    ASSERT_EQ(tilt->objectives.size(), stick->objectives.size());
    for (size_t j = 0; j < tilt->objectives.size(); ++j) EXPECT_EQ(tilt->objectives[j].type, stick->objectives[j].type);
    EXPECT_NE(tilt->texts, stick->texts);
  }
}

TEST_F(MissionContent, SceneHasEveryPlaneSkyAndWidgetTheControllerUses) {
  const GameControl& gc = SceneController();
  ASSERT_EQ(gc.airplanes.size(), 14u);
  for (size_t k = 0; k < gc.airplanes.size(); ++k) EXPECT_TRUE(gc.airplanes[k]) << "plane " << k;
  EXPECT_GE(gc.skies.size(), 3u);
  EXPECT_TRUE(gc.GameCam);
  const Hud& hud = SceneComponent<Hud>();
  const FlightPanel& panel = SceneComponent<FlightPanel>();
  EXPECT_EQ(panel.ui_icon.size(), 5u) << "one icon per secondary weapon 0..4";
  EXPECT_EQ(panel.ui_gearIcon.size(), 2u);
  EXPECT_FALSE(gc.B.empty());
  EXPECT_EQ(gc.C.size(), 2u) << "accomplished and failed";
  for (const auto& c : gc.B) EXPECT_TRUE(c);
  for (const auto& c : gc.C) EXPECT_TRUE(c);
  EXPECT_TRUE(gc.BGM && gc.sndDialog);
  for (const auto& t : gc.textInfo) EXPECT_TRUE(t);
  EXPECT_TRUE(gc.textObjective && gc.ui_msgbox && gc.ui_msg && gc.ui_msgCine && gc.ui_reason && gc.textFail);
  EXPECT_TRUE(gc.ui_letterH && gc.ui_letterL && gc.ui_result && gc.fadeImage);
  EXPECT_TRUE(gc.canvasControl && gc.canvasReplay && gc.canvasResult && gc.canvasDead && gc.canvasSurvival && gc.canvasPause);
  EXPECT_TRUE(hud.ui_speed && hud.ui_alt && panel.ui_gun && panel.ui_bomb && panel.ui_weapon && hud.ui_stall && hud.GUI_cross);
  EXPECT_TRUE(hud.panel && panel.ui_throttle && panel.ui_touchStick && hud.radar && hud.ui_eblood && hud.ui_BH.size() == 6);
  ASSERT_TRUE(hud.mark) << "the bomb-impact mark";
  EXPECT_FALSE(hud.mark->active_self()) << "the mark shows only with bombs armed against the ground";
  EXPECT_TRUE(gc.textMissionTime && gc.textDistance && gc.textBonus && gc.textReward);
}

// Fog the colour of the horizon (so the distance melts into the sky), and dense enough that
// land 5 to 8 km away is hazy: at 5 km between a fifth and three fifths of its light is left,
// at 8 km at most a quarter.
TEST_F(MissionContent, SkiesFogToTheirHorizonAndHaze5To8Km) {
  const GameControl& gc = SceneController();
  for (size_t k = 0; k < gc.skies.size(); ++k) {
    SCOPED_TRACE("sky " + std::to_string(k));
    const Sky* sky = gc.skies[k].get();
    ASSERT_NE(sky, nullptr);
    const eng::Color f = sky->fogColor, h = sky->skyColors.horizon;
    EXPECT_FLOAT_EQ(f.r, h.r);
    EXPECT_FLOAT_EQ(f.g, h.g);
    EXPECT_FLOAT_EQ(f.b, h.b);
    ASSERT_EQ(sky->fogMode, 3) << "the haze figures below assume exponential squared fog";
    auto left = [&](float d) { return std::exp(-(d * sky->fogDensity) * (d * sky->fogDensity)); };
    EXPECT_GE(left(5000), 0.2f);
    EXPECT_LE(left(5000), 0.6f);
    EXPECT_LE(left(8000), 0.25f);
    EXPECT_GT(left(1000), 0.9f) << "the near ground stays clear";
  }
}

// Where the player starts, every marker and every computer aircraft's route: inside the
// mission area, and (in the air) well clear of the ground below.
TEST_F(MissionContent, StartsMarkersAndRoutesAreInsideTheAreaAndClearOfTheGround) {
  for (const auto& name : AuthoredMissions()) {
    SCOPED_TRACE(name);
    LiveMission live(name);
    ASSERT_NE(live.mission, nullptr);
    const auto bounds = Bounds(*live.root);
    ASSERT_EQ(bounds.size(), 1u) << "one mission area";
    auto check_air = [&](const eng::Transform& t, const std::string& what, float clearance) {
      const eng::Vec3 p = t.position();
      EXPECT_TRUE(Inside(*bounds[0], p, 500)) << what << " is not well inside the mission area";
      const float ground = GroundBelow(live.physics(), p);
      EXPECT_GE(p.y - ground, clearance) << what << " at " << p.x << ", " << p.y << ", " << p.z << " over ground at " << ground;
    };
    const auto& objectives = live.mission->objectives;
    for (size_t k = 0; k < objectives.size(); ++k) {
      const Objective& o = objectives[k];
      const std::string tag = "objective " + std::to_string(k);
      if (o.type == 100 && o.initTrans) {
        if (o.gearState == 2) {
          // On the ground: over a runway or deck, within a metre of its surface.
          const eng::Vec3 p = o.initTrans->position();
          const float ground = GroundBelow(live.physics(), p);
          EXPECT_NEAR(p.y, ground, 1.0f) << tag << ": the parked start floats or is buried";
          EXPECT_TRUE(Inside(*bounds[0], p, 500));
        } else {
          check_air(*o.initTrans, tag + " start", 150);
          EXPECT_GE(o.initVel.z, 50) << tag << ": an aircraft placed in the air needs flying speed";
        }
      }
      if (o.type == 0 && o.waypoint && o.waypoint->game_object().tag == "WP") check_air(*o.waypoint, tag + " marker", 50);  // an approach gate sits low
      if (o.type == 10 && o.waypoint) {
        EXPECT_TRUE(Inside(*bounds[0], o.waypoint->position(), 500));
      }
    }
    for (size_t k = 0; k < live.mission->enemyTrans.size(); ++k)
      if (const eng::Transform* spawn = live.mission->enemyTrans[k].get()) check_air(*spawn, "spawn point " + std::to_string(k), 300);
    Walk(*live.root, [&](eng::GameObject& go) {
      auto* plane = go.get_component<Airplane>();
      if (!plane) return;
      EXPECT_TRUE(plane->isAI) << go.name << " would take the player's input";
      EXPECT_TRUE(go.tag == "AirR" || go.tag == "AirG") << go.name << " has no side";
      check_air(go.transform(), go.name, 150);
      // A ground attacker's list names its targets, which sit on the ground or the sea.
      for (const auto& wp : plane->waypoint)
        if (wp && !wp->game_object().get_component<Target>())
          check_air(*wp, go.name + "'s route point " + wp->game_object().name, 150);
    });
  }
}

// The maps: the ground the wheels roll on, the sea the bullets splash in, the carrier's
// deck, wire and landing point.
TEST_F(MissionContent, MapsCarryTheirGroundSeaAndCarrierParts) {
  struct Case {
    std::string mission;
    std::vector<std::string> ground;  // paths of colliders on layer 9
  };
  const Case cases[] = {
      {"training00", {"Island/Airfield/Runway", "Island/Terrain", "Island/Airfield/Hangar"}},
      {"training04", {"Sea/Carrier"}},  // hull, deck and island, all on the carrier's own object
      {"campaign2_01", {"Atolls/TernAtoll", "Atolls/EasternAtoll", "Atolls/NorthernAtoll", "Atolls/Sandbar",
                        "Atolls/Airstrip/Strip", "Atolls/Lighthouse"}},
      {"campaign2_04", {"Coast/Terrain", "Coast/Kell/Quay", "Coast/Kell/Mole"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    LiveMission live(c.mission);
    ASSERT_NE(live.root, nullptr);
    std::map<std::string, eng::GameObject*> byPath;
    std::function<void(eng::GameObject&, const std::string&)> index = [&](eng::GameObject& o, const std::string& path) {
      byPath[path] = &o;
      for (eng::Transform* ch : o.transform().children())
        index(ch->game_object(), path.empty() ? ch->game_object().name : path + "/" + ch->game_object().name);
    };
    index(*live.root, "");
    for (const auto& path : c.ground) {
      ASSERT_TRUE(byPath.count(path)) << path;
      EXPECT_EQ(byPath[path]->layer(), 9) << path << " is not ground";
      EXPECT_NE(byPath[path]->get_component<eng::Collider>(), nullptr) << path;
    }
    int seas = 0;
    Walk(*live.root, [&](eng::GameObject& o) {
      if (o.tag != "water") return;
      ++seas;
      EXPECT_EQ(o.layer(), 4);
      auto* box = o.get_component<eng::BoxCollider>();
      ASSERT_NE(box, nullptr) << "rays need the sea's surface";
      EXPECT_NEAR(o.transform().position().y + box->center().y + box->size().y / 2, 0.0f, 1e-3f) << "the sea's top is y = 0";
    });
    EXPECT_EQ(seas, 1);
  }
  // The carrier: the wire's volume lies over the after deck with its anchor (2 m under its
  // centre) at deck level, and the landing point sits on the deck beyond the wires.
  LiveMission live("training04");
  ASSERT_NE(live.root, nullptr);
  eng::GameObject* wire = nullptr;
  eng::GameObject* land = nullptr;
  Walk(*live.root, [&](eng::GameObject& o) {
    if (o.tag == "hook") wire = &o;
    if (o.tag == "Land") land = &o;
  });
  ASSERT_TRUE(wire && land);
  auto* carrier = land->transform().parent()->game_object().get_component<TargetShip>();
  ASSERT_NE(carrier, nullptr) << "the carrier is a ship";
  EXPECT_TRUE(carrier->isKinematic) << "held still for landings";
  EXPECT_FALSE(carrier->isTurret) << "a friend's guns stay silent";
  auto* volume = wire->get_component<eng::BoxCollider>();
  ASSERT_TRUE(volume && volume->is_trigger());
  EXPECT_EQ(wire->get_component<Target>(), nullptr) << "a volume that belongs to a target explodes what touches it";
  const float deck = GroundBelow(live.physics(), land->transform().position() + eng::Vec3{0, 10, 0});
  EXPECT_NEAR(deck, 18, 0.01f);
  EXPECT_NEAR(wire->transform().position().y - 2, deck, 0.6f);
  EXPECT_NEAR(GroundBelow(live.physics(), wire->transform().position()), deck, 0.01f) << "the wires lie over the deck";
  EXPECT_GT(land->transform().position().z, wire->transform().position().z) << "the landing point is past the wires";
}

// Each free-flight map's home field: the start stands on the runway or deck (the aircraft set on
// its wheels from there), the landing point lies on it too, ahead of the start along the
// take-off run, and both lie inside the mission area.
TEST_F(MissionContent, FreeFlightFieldsCarryTheirStartAndLandingPoint) {
  int maps = 0;
  for (const auto& name : AuthoredMissions()) {
    if (name.rfind("free", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++maps;
    LiveMission live(name);
    ASSERT_TRUE(live.mission);
    const eng::Transform& start = *live.mission->objectives.front().initTrans;
    const eng::Transform& land = *live.mission->objectives.back().waypoint;
    for (const eng::Transform* point : {&start, &land})
      EXPECT_NEAR(GroundBelow(live.physics(), point->position()), point->position().y, 0.3f)
          << point->game_object().name << " is not on its field";
    const eng::Vec3 run = land.position() - start.position();
    EXPECT_GT(eng::Vec3::dot(run, start.forward()), 0.9f * run.magnitude()) << "the start faces away from the landing point";
    EXPECT_GT(eng::Vec3::dot(land.forward(), start.forward()), 0.99f) << "the landing runs the way the take-off does";
    std::vector<eng::GameObject*> bounds;
    Walk(*live.root, [&](eng::GameObject& o) {
      if (o.tag == "Bound") bounds.push_back(&o);
    });
    ASSERT_EQ(bounds.size(), 1u);
    // The circuit reaches some 4.5 km from the field on every side.
    const auto* area = bounds[0]->get_component<eng::BoxCollider>();
    ASSERT_NE(area, nullptr);
    const eng::Vec3 centre = area->transform().position() + area->center(), half = area->size() * 0.5f;
    for (const eng::Transform* point : {&start, &land}) {
      EXPECT_LT(std::abs(point->position().x - centre.x), half.x - 5000) << "the field lies near the area's edge";
      EXPECT_LT(std::abs(point->position().z - centre.z), half.z - 5000) << "the field lies near the area's edge";
      EXPECT_GT(point->position().y, centre.y - half.y) << "the field lies under the area's floor";
    }
  }
  EXPECT_EQ(maps, 5);
}

}  // namespace
