// Every plane drawn in a real window: standing on the airfield's runway, close by in flight
// and far off, each picture checked for the aircraft's pixels. With PROPWASH_GALLERY set to a
// folder the pictures are saved there for looking at (planeNN-parked.png, -flight.png,
// -far.png); otherwise they go to the test's temporary folder.
//   PROPWASH_GALLERY=/tmp/gallery xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1
//     build/release/tests/game/flight/test_game_flight_display
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/window/frame_loop.h"
#include "engine/window/display_fixture.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// For each plane and each of three views the test builds a new scene, spawns and trims the
// aircraft, lets it run for two frames, places the camera by its span and saves a picture. It then
// renders the same moment twice, with the aircraft and without it, and counts the pixels that
// differ. Nothing is compared with a stored picture, so a plane may change its looks freely as
// long as it covers enough of the view.
const char* const kPlanes[] = {"plane00", "plane01", "plane02", "plane03", "plane04", "plane05", "plane06",
                               "plane07", "plane08", "plane09", "plane10", "plane11", "plane12", "plane13"};
// Matched to kPlanes by index, so a plane added there needs its entry here; numbers 2 and 12 are
// the seaplanes.
const bool kSeaplane[] = {false, false, true, false, false, false, false, false, false, false, false, false, true, false};

std::string gallery_path(const std::string& file) {
  const char* dir = std::getenv("PROPWASH_GALLERY");
  // A variable that is set but empty counts as not set.
  std::string folder = dir && *dir ? dir : testing::TempDir();
  std::filesystem::create_directories(folder);
  return folder + "/" + file;
}

// Pixels that differ clearly between two pictures.
int changed(const eng::PixelImage& a, const eng::PixelImage& b) {
  // The loops run over the size of a and read b at the same places, so both pictures must have the
  // same size.
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
      // The three colour differences are summed and alpha is left out. A change of 10 in each
      // channel makes 30 and does not count yet, which keeps faint shading differences out.
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
    }
  return n;
}

void light_the_scene(eng::Scene& scene) {
  eng::RenderSettings& rs = eng::render_settings(scene);
  rs.fog.enabled = true;
  rs.fog.mode = eng::FogMode::ExponentialSquared;
  // Squared fog leaves exp(-(distance * density)^2) of a colour: nearly everything at 300 m, about
  // 6% at the far plane of 14000 m.
  rs.fog.density = 0.00012f;
  rs.fog.color = {0.74f, 0.81f, 0.88f, 1};
  rs.ambient_light = {0.44f, 0.49f, 0.58f, 1};
  rs.sky.colors.zenith = {0.18f, 0.38f, 0.74f, 1};
  // The horizon takes the fog colour so that distant ground fades into the sky without a visible
  // edge.
  rs.sky.colors.horizon = rs.fog.color;
  rs.sky.colors.ground = {0.5f, 0.56f, 0.6f, 1};
  rs.sky.colors.sun = {1.0f, 0.93f, 0.78f, 1};
  eng::GameObject& sun = scene.create_object("Sun");
  sun.transform().set_rotation(eng::Quat::look_rotation(Vec3{-0.55f, -0.55f, 0.62f}.normalized()));
  sun.add_component<eng::Light>()->set_color({1.0f, 0.94f, 0.84f, 1});
}

struct Shot {
  const char* suffix;
  bool flying;
  Vec3 camera;   // from the aircraft, in span-lengths
  // The count has to be greater than this, not equal to it.
  int min_pixels;
};

class PlaneGallery : public eng::test::DisplayTest {};

TEST_F(PlaneGallery, EveryPlaneIsDrawnParkedAndInFlight) {
  // The far view stands about 31 spans away, where only a few pixels are left, hence the low bound
  // of 15.
  const Shot shots[] = {{"parked", false, {-1.1f, 0.06f, 0.45f}, 8000},
                        {"flight", true, {0.8f, 0.45f, -1.2f}, 8000},
                        {"far", true, {6, 3, -30}, 15}};
  for (size_t i = 0; i < std::size(kPlanes); ++i) {
    for (const Shot& s : shots) {
      SCOPED_TRACE(std::string(kPlanes[i]) + " " + s.suffix);
      reset_world();
      eng::Engine engine;
      engine.set_headless(true);
      eng::Scene& scene = engine.scene();
      light_the_scene(scene);
      add_airfield(scene, true);
      bool sea = kSeaplane[i];
      const eng::GameObject& t = load(std::string("planes/") + kPlanes[i]);
      // The template's parked pose: y is the height of the origin above the ground and x the pitch
      // in degrees. Both are needed before the aircraft is spawned.
      Vec3 ground = t.get_component<Airplane>()->GroundOffset;
      Vec3 at = sea ? Vec3{Airfield::kSeaLaneX, ground.y, 0} : Vec3{Airfield::kRunwayX, Airfield::kRunwayTop + ground.y, 0};
      if (s.flying) at.y = 300;
      Airplane& a = spawn_in(scene, std::string("planes/") + kPlanes[i], at,
                             eng::Quat::euler(s.flying || sea ? 0 : ground.x, 0, 0));
      a.isAI = false;
      a.type = -1;
      a.InitSpec();
      // A seaplane has no wheels to lower, so it keeps the gear-up state even when parked.
      if (s.flying || sea) {
        a.SetGearUp();
      } else {
        a.SetGearDown();
        a.grounded = true;
      }
      if (s.flying) {
        a.Body()->set_velocity({0, 0, 80});
        a.control.throttle = 0.8f;
      }
      // Size the view by the span: the distance from the wing tips' trail points.
      const AirplaneView& view = view_of(a);
      // A plane without both trail points is framed as if its span were 10 m.
      float span = view.trail.size() == 2 && view.trail[0] && view.trail[1]
                       ? (view.trail[0]->transform().position() - view.trail[1]->transform().position()).magnitude()
                       : 10.0f;
      eng::GameObject& cam = scene.create_object("Main Camera");
      cam.tag = "MainCamera";
      auto* camera = cam.add_component<eng::Camera>();
      camera->set_field_of_view(50);
      camera->set_near_clip_plane(0.3f);
      camera->set_far_clip_plane(14000);
      eng::FrameLoop loop(engine, window, renderer.get());
      // These frames move the aircraft, so its position is read only afterwards; a camera placed
      // earlier would aim at where it had been.
      ASSERT_EQ(loop.run({2, ""}), 0);
      Vec3 p = a.transform().position();
      // The offset is along the world axes, which fits because every plane heads along +z: a
      // negative z puts the camera behind it.
      cam.transform().set_position(p + s.camera * span);
      cam.transform().look_at(p);
      const std::string path = gallery_path(std::string(kPlanes[i]) + "-" + s.suffix + ".png");
      ASSERT_EQ(loop.run({1, path}), 0);
      int w = 0, h = 0;
      window.drawable_size(w, h);
      renderer->render(scene, w, h);
      eng::PixelImage with = renderer->read_pixels(w, h);
      // No step runs between the two renders, so the only thing that differs is the aircraft with
      // the objects below it.
      a.game_object().set_active(false);
      renderer->render(scene, w, h);
      eng::PixelImage without = renderer->read_pixels(w, h);
      EXPECT_GT(changed(with, without), s.min_pixels);
      scene.clear_for_load();
    }
  }
}

}  // namespace
