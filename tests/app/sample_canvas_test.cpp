// The sample screen works headless: taps on its button, a drag along its slider, its tabs.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/pointer_script.h"
#include "support/sample_canvas.h"

using namespace eng;

namespace {

// Corners 0 and 2 lie diagonally opposite each other, so their mean is the middle of the rectangle
// whatever its size or anchoring.
Vec2 centre_of(Component& c) {
  auto w = static_cast<RectTransform&>(c.transform()).get_world_corners();
  return {(w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2};
}

TEST(SampleCanvasTest, RespondsToThePointerOnAPhoneScreen) {
  Scene scene;
  UiSystem& ui = scene.system<UiSystem>();
  ui.set_screen_size({2340, 1080});
  sample::SampleCanvas s = sample::build_sample_canvas(scene);
  eng::test::Fingers fingers(ui);
  EXPECT_NEAR(s.ring->fill_amount, 0.65f, 1e-5f);
  EXPECT_NE(s.percent->text.find("65"), std::string::npos);

  // Press and release arrive within a single frame here, and each such tap must still count as one
  // click, so two taps leave a 2 in the label.
  fingers.tap_in_one_frame(1, centre_of(*s.button));
  fingers.tap_in_one_frame(1, centre_of(*s.button));
  EXPECT_NE(s.status->text.find("<b>2</b>"), std::string::npos) << s.status->text;

  // Corners 0 and 1 bound the left edge and corner 3 lies on the right one. The drag goes from 30
  // units inside the left end to 30 units beyond the right end, so the value has to stop at its
  // maximum and the ring at 1.0.
  auto track = static_cast<RectTransform&>(s.slider->transform()).get_world_corners();
  fingers.down(2, {track[0].x + 30, (track[0].y + track[1].y) / 2});
  fingers.move(2, {track[3].x + 30, (track[0].y + track[1].y) / 2});  // past the end
  fingers.up(2);
  EXPECT_NEAR(s.ring->fill_amount, 1.0f, 1e-5f);

  fingers.tap_in_one_frame(3, centre_of(*s.tabs[0]));
  EXPECT_TRUE(s.tabs[0]->is_on());
  EXPECT_FALSE(s.tabs[1]->is_on());

  UiMesh mesh;
  ui.build_mesh(mesh);
  EXPECT_LE(mesh.batches().size(), 3u) << "the whole screen draws in a few batches";
}

}  // namespace
