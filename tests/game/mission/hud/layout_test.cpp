// The flight panel on desktop windows and landscape phones, in both control modes: every control
// lies inside the screen with a margin and none covers another or the read-outs, radar and
// message box. Also
// checks that every widget docs/hud.md names is where it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/ui/rect.h"
#include "game/mission/hud/hud_fixture.h"

using hud_test::HudWorld;

namespace {

struct Box {
  std::string name;
  float x0, y0, x1, y1;
};

Box ScreenBox(const HudWorld& w, const std::string& path) {
  auto c = w.Rect(path).get_world_corners();
  Box b{path, c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST(HudLayout, ControlsStayOnScreenAndApart) {
  const eng::Vec2 screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {1600, 720},
                               {1600, 900}, {1024, 768}};
  for (int stickMode = 0; stickMode < 2; ++stickMode)
    for (eng::Vec2 screen : screens) {
      HudWorld w(screen);
      if (stickMode) w.panel->TouchInit();
      w.Layout(screen);
      std::vector<std::string> paths = {"Control/Gun", "Control/Bomb", "Control/Switch", "Control/Gear",
                                        "Control/Camera", "Control/Pause", "Control/Throttle", "Control/RadarFrame",
                                        "Control/Readouts", "Control/Info", "Control/MsgBox"};
      if (stickMode) paths.push_back("Control/Stick");
      std::vector<Box> boxes;
      for (const auto& p : paths) boxes.push_back(ScreenBox(w, p));
      const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                                (stickMode ? " stick mode" : " tilt mode");
      // Clear of the edges by a finger's breadth on a phone (about 1.5 % of the short side).
      const float margin = 0.015f * std::min(screen.x, screen.y);
      for (const Box& b : boxes) {
        EXPECT_GE(b.x0, margin) << b.name << " " << where;
        EXPECT_GE(b.y0, margin) << b.name << " " << where;
        EXPECT_LE(b.x1, screen.x - margin) << b.name << " " << where;
        EXPECT_LE(b.y1, screen.y - margin) << b.name << " " << where;
      }
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name << " " << where;
    }
}

TEST(HudLayout, PanelsFitThePhoneScreen) {
  const eng::Vec2 screen{2340, 1080};
  HudWorld w(screen);
  for (const char* p : {"Pause/Box", "Result/Box", "Dead/Box", "Survival/Box", "Dialog/Box", "Top"}) {
    Box b = ScreenBox(w, p);
    EXPECT_GE(b.x0, 0) << p;
    EXPECT_GE(b.y0, 0) << p;
    EXPECT_LE(b.x1, screen.x) << p;
    EXPECT_LE(b.y1, screen.y) << p;
  }
}

TEST(HudLayout, EveryDocumentedPathExists) {
  HudWorld w;
  for (const auto& fp : hud_test::DocumentedPaths())
    EXPECT_NO_THROW(w.At(fp.path)) << fp.field << " -> " << fp.path;
  // The wiring snippet in docs/hud.md uses the same paths under the scene's "HUD" instance.
  std::ifstream doc(PROPWASH_SOURCE_DIR "/docs/hud.md");
  ASSERT_TRUE(doc) << "docs/hud.md";
  std::stringstream text;
  text << doc.rdbuf();
  const std::string s = text.str();
  std::regex ref(R"re("ref": "HUD/([^"]+)")re");
  int refs = 0;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), ref); it != std::sregex_iterator(); ++it, ++refs)
    EXPECT_NO_THROW(w.At((*it)[1].str())) << (*it)[1].str();
  EXPECT_GT(refs, 50);
  for (const auto& fp : hud_test::DocumentedPaths())
    EXPECT_NE(s.find("\"HUD/" + fp.path + "\""), std::string::npos) << fp.path << " is missing from docs/hud.md";
}

}  // namespace
