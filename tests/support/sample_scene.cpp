/*
 * Builds an outdoor scene in code: island, sea, runway, parked aircraft, trees, smoke, surf,
 * clouds and a camera. The small functions return descriptions of meshes, terrain and particles,
 * and build_sample_scene turns them into objects. The terrain has to come early, because the
 * runway, the trees and the smoke take their heights from it; the aircraft's parking spot then
 * serves as the origin for clouds and camera. Fixed seeds, with an unchanged order of draws, make
 * the layout repeat.
 */
#include "support/sample_scene.h"

#include <cmath>
#include <stdexcept>

#include "app/game_content.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_presets.h"
#include "engine/render/particles.h"
#include "engine/render/register.h"
#include "engine/render/render_settings.h"
#include "engine/render/sea_renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"

namespace sample {

using namespace eng;

namespace {

// Turns its object about its own forward axis (a propeller).
class Spin : public Behaviour {
 public:
  float degrees_per_second = 1500;
  // Scaled by the frame time, so the turning rate does not depend on the frame rate: at 420
  // degrees per second a frame of 1/60 s turns it 7 degrees.
  void update() override { transform().rotate(Vec3{0, 0, degrees_per_second * scene().time().delta_time()}); }
};

MeshDesc shape(const char* kind, Color color) {
  MeshDesc d;
  d.shape = kind;
  d.color = color;
  return d;
}

// Takes the description by value, so one shape can be placed several times, as the wing tips are.
// Position and rotation already in it are overwritten.
MeshDesc part_at(MeshDesc d, Vec3 position, Vec3 euler = {}) {
  d.position = position;
  d.rotation = Quat::euler(euler);
  return d;
}

const Color kBody{0.93f, 0.74f, 0.16f, 1};   // trainer yellow
const Color kTrim{0.78f, 0.12f, 0.10f, 1};   // red cowling and tips
const Color kDark{0.16f, 0.16f, 0.18f, 1};
const Color kGlass{0.22f, 0.32f, 0.42f, 1};

// Shared by the levelled ground and the strip laid on it; the two must agree or the strip would
// cross unlevelled ground.
constexpr float kRunwayHeading = 80;
// A ground position: the second number is world z, not height.
const Vec2 kRunwayCenter{-900, -2850};

}  // namespace

// One mesh description with the nose toward +z and the origin inside the fuselage. The propeller
// is left out, because it turns on an object of its own.
MeshDesc sample_aircraft_desc() {
  MeshDesc plane;
  // Fuselage: a lathed body, rising toward the tail.
  MeshDesc body = shape("lathe", kBody);
  body.segments = 10;
  // Each row gives the place along z, the radius and the height of the centre line. The last
  // number climbs from 0 to 0.36, which lifts the tail.
  body.profile = {{4.0f, 0.62f, 0.0f},  {3.0f, 0.68f, 0.02f}, {1.2f, 0.70f, 0.06f}, {-0.6f, 0.62f, 0.12f},
                  {-2.4f, 0.44f, 0.20f}, {-4.0f, 0.24f, 0.30f}, {-4.9f, 0.06f, 0.36f}};
  body.ellipse = {0.92f, 1.05f};
  plane.parts.push_back(body);
  // Cowling ring round the engine.
  MeshDesc cowl = shape("lathe", kTrim);
  cowl.segments = 10;
  // Slightly wider than the fuselage where they overlap (0.71 against 0.68 at z = 3), so the ring
  // stays outside the body. Its front edge at 4.45 is where the propeller is mounted.
  cowl.profile = {{3.0f, 0.71f, 0.02f}, {4.1f, 0.70f, 0.0f}, {4.45f, 0.56f, 0.0f}};
  cowl.ellipse = {0.95f, 1.05f};
  plane.parts.push_back(cowl);
  // Canopy.
  MeshDesc canopy = shape("lathe", kGlass);
  canopy.segments = 8;
  // The radius falls to 0 at both ends, which closes the shape.
  canopy.profile = {{1.3f, 0.0f, 0.55f}, {0.8f, 0.34f, 0.55f}, {-0.4f, 0.40f, 0.55f}, {-1.5f, 0.0f, 0.5f}};
  canopy.ellipse = {0.9f, 1.1f};
  plane.parts.push_back(canopy);
  // Wings, low on the body.
  MeshDesc wing = shape("wing", kBody);
  wing.root_chord = 2.1f;
  wing.tip_chord = 1.1f;
  wing.span = 5.4f;
  wing.sweep = 5;
  wing.dihedral = 6;
  wing.thickness = 0.14f;
  // One description yields both wings.
  wing.mirror = true;
  plane.parts.push_back(part_at(wing, {0, -0.42f, 1.6f}));
  MeshDesc tips = shape("box", kTrim);  // red wing tips
  tips.size = {0.5f, 0.16f, 1.0f};
  // The tips are separate boxes, so their mirroring is done by hand: x and the tilt change sign
  // together. The 6 degrees match the wing's dihedral, and a box 0.5 wide at 5.15 ends at 5.4, the
  // wing's span.
  plane.parts.push_back(part_at(tips, {5.15f, 0.18f, 0.6f}, {0, 0, 6}));
  plane.parts.push_back(part_at(tips, {-5.15f, 0.18f, 0.6f}, {0, 0, -6}));
  // Tail: stabiliser and fin.
  MeshDesc stab = shape("wing", kBody);
  stab.root_chord = 1.2f;
  stab.tip_chord = 0.65f;
  stab.span = 1.9f;
  stab.sweep = 8;
  stab.thickness = 0.1f;
  stab.camber = 0;
  stab.mirror = true;
  plane.parts.push_back(part_at(stab, {0, 0.3f, -3.55f}));
  MeshDesc fin = shape("wing", kTrim);
  fin.root_chord = 1.4f;
  fin.tip_chord = 0.6f;
  fin.span = 1.5f;
  fin.sweep = 22;
  fin.thickness = 0.1f;
  fin.camber = 0;
  // Not mirrored, and turned 90 degrees about z so that a shape which normally reaches sideways
  // stands upright.
  plane.parts.push_back(part_at(fin, {0, 0.4f, -3.45f}, {0, 0, 90}));
  // Main gear and tail wheel.
  for (float side : {-1.0f, 1.0f}) {
    MeshDesc leg = shape("cylinder", kDark);
    leg.radius = 0.07f;
    leg.height = 1.3f;
    leg.segments = 6;
    plane.parts.push_back(part_at(leg, {side * 1.5f, -1.05f, 1.1f}, {0, 0, side * -8}));
    MeshDesc wheel = shape("cylinder", kDark);
    wheel.radius = 0.36f;
    wheel.height = 0.2f;
    wheel.segments = 10;
    // The quarter turn about z lays the cylinder's axis across the aircraft, as an axle.
    plane.parts.push_back(part_at(wheel, {side * 1.6f, -1.72f, 1.1f}, {0, 0, 90}));
  }
  MeshDesc tail_wheel = shape("cylinder", kDark);
  tail_wheel.radius = 0.14f;
  tail_wheel.height = 0.08f;
  tail_wheel.segments = 8;
  plane.parts.push_back(part_at(tail_wheel, {0, -0.05f, -4.3f}, {0, 0, 90}));
  return plane;
}

// Modelled around its own origin with the disc in xy, so that turning the object about its z axis
// spins it in place.
MeshDesc sample_propeller_desc() {
  MeshDesc prop;
  MeshDesc spinner = shape("lathe", kTrim);
  spinner.segments = 10;
  spinner.profile = {{-0.1f, 0.3f, 0}, {0.25f, 0.26f, 0}, {0.6f, 0.0f, 0}};
  prop.parts.push_back(spinner);
  // Three blades 120 degrees apart, at 90, 210 and 330 degrees; the first points straight up.
  for (int k = 0; k < 3; ++k) {
    MeshDesc blade = shape("wing", kDark);
    blade.root_chord = 0.26f;
    blade.tip_chord = 0.16f;
    blade.span = 1.35f;
    blade.thickness = 0.12f;
    blade.incidence = 28;
    blade.twist = 16;
    // Blades fan out in the propeller's disc (xy), each chord along z.
    prop.parts.push_back(part_at(blade, {0, 0, 0.12f}, {0, 0, 90.0f + 120.0f * static_cast<float>(k)}));
  }
  return prop;
}

namespace {

// The origin is at the foot of the trunk: 3 m tall and centred at 1.5, it starts at y = 0, so an
// instance can be placed by its ground height.
MeshDesc tree_desc() {
  MeshDesc tree;
  MeshDesc trunk = shape("cylinder", {0.36f, 0.25f, 0.16f, 1});
  trunk.radius = 0.35f;
  trunk.height = 3;
  trunk.segments = 5;
  tree.parts.push_back(part_at(trunk, {0, 1.5f, 0}));
  MeshDesc low = shape("cone", {0.16f, 0.36f, 0.15f, 1});
  low.radius = 3.2f;
  low.height = 6;
  low.segments = 7;
  tree.parts.push_back(part_at(low, {0, 5, 0}));
  MeshDesc high = shape("cone", {0.19f, 0.42f, 0.17f, 1});
  high.radius = 2.3f;
  high.height = 5;
  high.segments = 7;
  tree.parts.push_back(part_at(high, {0, 8.5f, 0}, {0, 25, 0}));
  return tree;
}

// Far away a tree is a single cone without a base (never seen from above), smooth so its
// few vertices are shared: eight per tree instead of thirty.
MeshDesc far_tree_desc() {
  MeshDesc cone = shape("lathe", {0.17f, 0.38f, 0.16f, 1});
  // Spans 9.5 m along the axis. Stood up around y = 6 it reaches from 1.25 to 10.75, close to the
  // crown of the detailed tree it replaces. The step from -4.75 to -4.7 forms the flat underside.
  cone.profile = {{-4.75f, 0, 0}, {-4.7f, 3.0f, 0}, {4.75f, 0, 0}};
  cone.segments = 6;
  cone.flat = false;
  cone.position = {0, 6.0f, 0};
  cone.rotation = Quat::euler(-90, 0, 0);  // the lathe runs along z; stand it up
  return cone;
}

MeshDesc runway_desc(float length, float width) {
  MeshDesc rw;
  MeshDesc strip = shape("box", {0.30f, 0.31f, 0.32f, 1});
  strip.size = {width, 0.3f, length};
  rw.parts.push_back(strip);
  MeshDesc dash = shape("box", {0.92f, 0.92f, 0.90f, 1});
  // Slightly thicker than the strip and raised by 0.01, so the paint's top is at 0.17 against the
  // strip's 0.15 and the two surfaces do not coincide.
  dash.size = {0.9f, 0.32f, 24};
  // One dash every 60 m, kept clear of the end markings. For a length of 1400 they run from z =
  // -580 to 560, which is 20 dashes.
  for (float z = -length * 0.5f + 120; z < length * 0.5f - 110; z += 60) rw.parts.push_back(part_at(dash, {0, 0.01f, z}));
  MeshDesc bar = shape("box", {0.92f, 0.92f, 0.90f, 1});
  bar.size = {1.6f, 0.32f, 30};
  for (float end : {-1.0f, 1.0f})
    for (int k = -5; k <= 5; ++k) {
      // The middle stays free, leaving ten bars at each end, from x = -17.5 to 17.5.
      if (k == 0) continue;
      rw.parts.push_back(part_at(bar, {static_cast<float>(k) * 3.5f, 0.01f, end * (length * 0.5f - 30)}));
    }
  return rw;
}

// Makes a new material on each call, so changing one object's look leaves the others alone. A
// gloss of 0 keeps the material's default.
std::shared_ptr<Material> lit(Color c, float gloss = 0) {
  auto m = std::make_shared<Material>("lit");
  m->set_color(c);
  if (gloss > 0) m->set_float("_Glossiness", gloss);
  return m;
}

}  // namespace

TerrainDesc sample_terrain_desc() {
  TerrainDesc td;
  td.size = 12000;
  // 513 samples make 512 cells, each about 23.4 m wide over 12000 m.
  td.resolution = 513;
  td.seed = 3;
  td.max_height = 650;
  td.island_radius = 0.3f;
  td.octaves = 8;
  TerrainFlat runway;
  runway.center = kRunwayCenter;
  // Larger than the 40 x 1400 m strip that goes on it: 25 m to spare on each side and 50 m at each
  // end.
  runway.size = {90, 1500};
  runway.heading = kRunwayHeading;
  // No height is fixed here, so build_sample_scene has to ask the finished terrain how high the
  // runway lies.
  runway.auto_height = true;
  runway.blend = 140;
  td.flats.push_back(runway);
  return td;
}

// Loads the game's presets only when the name is not yet known. Content errors are logged and do
// not stop the load; a name still missing afterwards throws. The result is a copy, so a caller may
// alter it without changing the library.
ParticleSettings game_preset(const std::string& name) {
  if (!particle_presets().find(name)) {
    // The path is fixed at build time, so the source tree must still be there when this runs.
    AssetLibrary assets(PROPWASH_SOURCE_DIR "/assets");
    std::vector<ContentError> problems;
    app::load_particle_presets(assets, problems);
    for (const ContentError& e : problems) log_error("{}", e.to_string());
  }
  const ParticleSettings* preset = particle_presets().find(name);
  if (!preset) throw std::runtime_error("no particle preset \"" + name + "\" in the game's assets");
  return *preset;
}

SampleScene build_sample_scene(Scene& scene) {
  // Comes first, before any render component is added.
  register_render_components(TypeRegistry::global());
  SampleScene out;

  RenderSettings& rs = render_settings(scene);
  rs.fog.enabled = true;
  rs.fog.mode = FogMode::ExponentialSquared;
  // Squared exponential fog keeps exp(-(density x distance)^2) of a colour: about 0.41 at 4500 m,
  // where the trees are culled.
  rs.fog.density = 0.00021f;
  rs.fog.color = {0.74f, 0.81f, 0.88f, 1};
  rs.ambient_light = {0.44f, 0.49f, 0.58f, 1};
  rs.sky.colors.zenith = {0.18f, 0.38f, 0.74f, 1};
  // The horizon takes the fog's colour so that distant land fades into the sky without a visible
  // edge.
  rs.sky.colors.horizon = rs.fog.color;
  rs.sky.colors.ground = {0.5f, 0.56f, 0.6f, 1};
  rs.sky.colors.sun = {1.0f, 0.93f, 0.78f, 1};

  GameObject& sun = scene.create_object("Sun");
  sun.transform().set_rotation(Quat::look_rotation(Vec3{-0.55f, -0.55f, 0.62f}.normalized()));
  sun.add_component<Light>()->set_color({1.0f, 0.94f, 0.84f, 1});

  // The island.
  const TerrainDesc td = sample_terrain_desc();
  GameObject& land = scene.create_object("Terrain");
  land.set_layer(9);
  auto* terrain = land.add_component<Terrain>();
  // Must precede the height queries below, which read the field made from this description.
  terrain->set_desc(td);
  land.add_component<TerrainRenderer>();
  out.terrain = &land;

  GameObject& sea = scene.create_object("Sea");
  sea.set_layer(4);
  sea.tag = "water";
  sea.add_component<SeaRenderer>();
  out.sea = &sea;

  // The runway strip, laid on the levelled ground.
  const float runway_y = terrain->world_height_at(kRunwayCenter.x, kRunwayCenter.y);
  const Quat heading = Quat::euler(0, kRunwayHeading, 0);
  GameObject& strip = scene.create_object("Runway");
  // The strip's box is centred on this height, so its surface lies 0.15 above the levelled ground.
  strip.transform().set_position({kRunwayCenter.x, runway_y, kRunwayCenter.y});
  strip.transform().set_rotation(heading);
  strip.add_component<MeshFilter>()->set_desc(runway_desc(1400, 40));
  strip.add_component<MeshRenderer>()->set_shared_material(lit(Color::white()));

  // The aircraft, parked near the runway's western end, looking down it.
  const Vec3 along = heading * Vec3::forward();
  const Vec3 across = heading * Vec3::right();
  // 520 m back from the centre of a strip 700 m long each way, and 4 m to the right of the centre
  // line: about x = -1411, z = -2944.
  Vec3 parked = Vec3{kRunwayCenter.x, runway_y, kRunwayCenter.y} - along * 520 + across * 4;
  GameObject& plane = scene.create_object("Aircraft");
  plane.transform().set_position(parked + Vec3{0, 1.9f, 0});
  // Nose raised 2 degrees and turned 18 degrees off the runway's line.
  plane.transform().set_rotation(heading * Quat::euler(-2, 18, 0));
  plane.add_component<MeshFilter>()->set_desc(sample_aircraft_desc());
  plane.add_component<MeshRenderer>()->set_shared_material(lit(Color::white(), 0.35f));
  // A child of the aircraft, so it follows the aircraft's pose while Spin turns only the
  // propeller.
  GameObject& prop = scene.create_object("Propeller", &plane.transform());
  prop.transform().set_local_position({0, 0, 4.45f});
  prop.add_component<MeshFilter>()->set_desc(sample_propeller_desc());
  prop.add_component<MeshRenderer>()->set_shared_material(lit(Color::white(), 0.2f));
  prop.add_component<Spin>()->degrees_per_second = 420;
  out.aircraft = &plane;

  // Trees on the grassy slopes, kept off the runway.
  GameObject& forest = scene.create_object("Trees");
  forest.set_layer(9);
  auto* trees = forest.add_component<InstancedMeshRenderer>();
  trees->set_mesh(shared_mesh(tree_desc()));
  trees->set_shared_material(lit(Color::white()));
  trees->set_lod_mesh(shared_mesh(far_tree_desc()));
  trees->set_lod_distance(350);
  trees->set_cull_distance(4500);
  // The fixed seed repeats the forest. Rejected attempts use up draws for the position only, so
  // changing a filter below moves the trees that follow.
  Random rng(42);
  const HeightField& field = *terrain->field();
  int placed = 0;
  // Two limits: the loop stops at 1600 trees, or after 40000 attempts with fewer if the filters
  // reject too many.
  for (int attempt = 0; attempt < 40000 && placed < 1600; ++attempt) {
    // Mostly around the airfield, some scattered over the island.
    Vec2 p = attempt % 3 ? kRunwayCenter + rng.inside_unit_circle() * 1600.0f
                         : Vec2{rng.range(-3500.0f, 3500.0f), rng.range(-3500.0f, 3500.0f)};
    // The terrain object is never moved, so p serves both as world x and z and as the field's own
    // coordinates.
    float h = field.height_at(p.x, p.y);
    Vec3 n = field.normal_at(p.x, p.y);
    Vec2 d = p - kRunwayCenter;
    // Distances along and across the runway, found by projecting the offset from its centre on the
    // two directions.
    float run = std::fabs(d.x * along.x + d.y * along.z), side = std::fabs(d.x * across.x + d.y * across.z);
    // Leaves out the shoreline, the high ground, slopes steeper than about 31 degrees (normal y
    // below 0.86) and a box around the runway. A point 700 m along is refused at 100 m to the side
    // but may pass at 120 m.
    if (h < 6 || h > 380 || n.y < 0.86f || (run < 800 && side < 110)) continue;
    // Clumps: keep trees where a coarse noise says forest.
    if (perlin_noise(p.x / 500.0f + 3.1f, p.y / 500.0f + 7.7f) < 0.47f) continue;
    float shade = rng.range(0.8f, 1.15f);
    // Sunk 0.3 m so that the foot does not hang in the air on a slope. The braced list is
    // evaluated left to right, so the turn is always drawn before the scale.
    trees->add_instance({{p.x, h - 0.3f, p.y}, rng.range(0.0f, 360.0f), rng.range(0.7f, 1.5f), {shade, shade, shade * 0.95f, 1}});
    ++placed;
  }
  out.trees = &forest;

  // A burning wreck's smoke on the hills, and surf breaking off the shore.
  GameObject& smoke = scene.create_object("Smoke");
  Vec2 sp{-1750, -2560};
  smoke.transform().set_position({sp.x, field.height_at(sp.x, sp.y), sp.y});
  smoke.add_component<ParticleEmitter>()->set_settings(game_preset("smoke_column"));
  GameObject& fire = scene.create_object("Fire", &smoke.transform());
  // Given no position of its own, so it burns at the foot of the smoke.
  fire.add_component<ParticleEmitter>()->set_settings(game_preset("fire"));
  out.smoke = &smoke;

  GameObject& splash = scene.create_object("Splash");
  Vec2 wp{-2400, -2950};
  // Placed at y = 0 and not at the field's height, because this spot is on the water.
  splash.transform().set_position({wp.x, 0, wp.y});
  ParticleSettings surf = game_preset("water_splash");
  // A big plume (a shell landing), repeating so it is always somewhere in its rise and fall.
  surf.looping = true;
  surf.duration = 2.6f;
  surf.size = surf.size * 2.5f;
  surf.speed = surf.speed * 1.7f;
  surf.radius = 4;
  splash.add_component<ParticleEmitter>()->set_settings(surf);
  out.splash = &splash;

  // Fair-weather clouds over the island: camera-facing sprites, kept upright.
  MaterialDesc cloud_look;
  cloud_look.shader = "particle";
  cloud_look.blend = "alpha";
  cloud_look.texture = "smoke";
  cloud_look.color = {1, 1, 1, 0.85f};
  auto cloud_material = shared_material(cloud_look);
  // A generator of its own, so changes to the forest do not move the clouds.
  Random sky_rng(7);
  for (int k = 0; k < 9; ++k) {
    GameObject& cloud = scene.create_object("Cloud");
    float a = sky_rng.range(-60.0f, 80.0f) * kDeg2Rad, d = sky_rng.range(2500.0f, 5200.0f);
    // Spread around the view to the north-west of the field.
    Vec3 dir{-std::cos(a) * 0.8f, 0, std::sin(a) * 0.8f + 0.4f};
    // Distance is measured from the parked aircraft, with 650 to 950 m of height added on top.
    cloud.transform().set_position(parked + dir.normalized() * d + Vec3{0, sky_rng.range(650.0f, 950.0f), 0});
    auto* b = cloud.add_component<Billboard>();
    b->set_shared_material(cloud_material);
    float w = sky_rng.range(380.0f, 620.0f);
    // The height is 0.3 to 0.45 of the width, which keeps the clouds long and flat.
    b->set_size({w, w * sky_rng.range(0.3f, 0.45f)});
    b->set_upright(true);
  }

  // The camera, above the field on the sea side, looking past the aircraft at the hills, with
  // the western shore on the left.
  GameObject& cam = scene.create_object("Main Camera");
  cam.tag = "MainCamera";
  auto* camera = cam.add_component<Camera>();
  camera->set_field_of_view(55);
  camera->set_near_clip_plane(0.5f);
  // Longer than the terrain's side of 12000 m.
  camera->set_far_clip_plane(14000);
  camera->set_layer_cull_spherical(true);
  cam.transform().set_position(parked + Vec3{18, 7.5f, -19});
  // Follows the position, since the aim is taken from where the camera stands. The target is 4 m
  // lower and about 57 m away, so the view tips down by about 4 degrees.
  cam.transform().look_at(parked + Vec3{-29, 3.5f, 14});
  out.camera = &cam;
  return out;
}

}  // namespace sample
