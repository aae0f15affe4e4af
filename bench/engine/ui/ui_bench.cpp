// Per-frame costs of the interface: a head-up display rebuilt every frame, paragraph layout,
// and pointer routing over a full screen of widgets.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {

struct Hud {
  Scene scene;
  // Must stay below scene: members are initialised in declaration order, and this reference is
  // obtained from scene.
  UiSystem& ui = scene.system<UiSystem>();
  std::vector<RectTransform*> markers;
  std::vector<Text*> readouts;

  // Builds one canvas with everything directly under it except the bars, which hang from their
  // marker. Each marker brings three images, so 40 markers give 120, plus the ring and six
  // read-outs. Only the parts that change per frame are kept in the vectors.
  explicit Hud(int marker_count) {
    ui.set_screen_size({2340, 1080});
    GameObject& root = obj("Canvas", nullptr);
    root.add_component<Canvas>();
    for (int i = 0; i < marker_count; ++i) {
      GameObject& m = obj("Marker", &root);
      // The cast holds because obj() gives each object a RectTransform as its transform.
      auto& rt = static_cast<RectTransform&>(m.transform());
      rt.set_size_delta({48, 48});
      Image* img = m.add_component<Image>();
      img->sprite = SpriteLibrary::global().find("frame");
      img->type = ImageType::Sliced;
      for (int b = 0; b < 2; ++b) {
        GameObject& bar = obj("Bar", &m);
        static_cast<RectTransform&>(bar.transform()).set_size_delta({48, 5});
        Image* bi = bar.add_component<Image>();
        bi->type = ImageType::Filled;
        bi->fill_method = FillMethod::Horizontal;
        bi->fill_amount = 0.5f;
      }
      markers.push_back(&rt);
    }
    GameObject& ring = obj("Reload", &root);
    Image* r = ring.add_component<Image>();
    r->sprite = SpriteLibrary::global().find("ring");
    r->type = ImageType::Filled;
    r->fill_amount = 0.4f;
    for (int i = 0; i < 6; ++i) {
      GameObject& t = obj("Readout", &root);
      static_cast<RectTransform&>(t.transform()).set_size_delta({200, 40});
      Text* text = t.add_component<Text>();
      text->font_size = 28;
      readouts.push_back(text);
    }
  }
  // A null parent makes a root object, which the constructor uses once, for the canvas.
  GameObject& obj(const char* name, GameObject* parent) {
    return scene.create_object(std::make_unique<RectTransform>(), name, parent ? &parent->transform() : nullptr);
  }
};

void BM_HudFrame(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  UiMesh mesh;
  int frame = 0;
  for (auto _ : state) {
    // Markers move and the speed and altitude read-outs change every frame.
    ++frame;
    // Each marker moves 7 units a frame and wraps within -600 to 599, with neighbours 53 apart: in
    // frame 1, marker 2 is at (7 + 106) % 1200 - 600 = -487.
    for (size_t i = 0; i < hud.markers.size(); ++i)
      hud.markers[i]->set_local_position({static_cast<float>((frame * 7 + i * 53) % 1200) - 600, 100, 0});
    for (size_t i = 0; i < hud.readouts.size(); ++i) hud.readouts[i]->text = fmt::format("{} kn", (frame + i) % 400);
    hud.ui.build_mesh(mesh);
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
  // Read after the loop, so the counters describe the last frame's mesh and cost no measured time.
  state.counters["vertices"] = static_cast<double>(mesh.vertices().size());
  state.counters["batches"] = static_cast<double>(mesh.batches().size());
}
BENCHMARK(BM_HudFrame)->Arg(10)->Arg(40);

void BM_LayoutParagraph(benchmark::State& state) {
  std::string text;
  // Six repeats mix colour, bold and italic tags with escaped non-ASCII characters, so markup and
  // multi-byte text are both part of the cost.
  for (int i = 0; i < 6; ++i)
    text += "Escort the <color=green>convoy</color> past the <b>islands</b>; watch for <i>torpedo bombers</i>. "
            "\u62A4\u9001\u8239\u961F\u7A7F\u8FC7\u5C9B\u5C7F\u3002 ";
  TextSettings s;
  s.font_size = 22;
  s.extents = {520, 2000};
  s.pixel_scale = 1.5f;
  for (auto _ : state) benchmark::DoNotOptimize(layout_text(text, s).glyphs.data());
  // Counts bytes of the source string, tags included, not glyphs laid out.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LayoutParagraph);

void BM_PointerRouting(benchmark::State& state) {
  Hud hud(0);
  // The canvas is the only root object, since the constructor parents the rest to it.
  GameObject* root = hud.scene.root_objects()[0];
  // Lays out 200 buttons, 20 across and 10 up. A pitch of 64 with a size of 60 leaves gaps of 4,
  // so a pointer can also fall between buttons. Columns run from x = -600 to 616.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      GameObject& b = hud.obj("Button", root);
      auto& rt = static_cast<RectTransform&>(b.transform());
      rt.set_size_delta({60, 60});
      rt.set_anchored_position({-600.0f + static_cast<float>(x) * 64, -300.0f + static_cast<float>(y) * 64});
      b.add_component<Image>();
      b.add_component<Button>();
    }
  std::vector<Pointer> pointers(3);
  // Ids and the pressed state stay fixed for the whole run, so the loop measures held pointers
  // that move, never a release.
  for (size_t i = 0; i < pointers.size(); ++i) {
    pointers[i].id = static_cast<int64_t>(i);
    pointers[i].down = true;
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The pointers sweep along y = 540, half the screen height, 400 apart and 13 further each
    // frame: 13, 413 and 813 in frame 1. The modulo wraps them at the screen width of 2340.
    for (size_t i = 0; i < pointers.size(); ++i)
      pointers[i].position = {static_cast<float>((frame * 13 + i * 400) % 2340), 540};
    hud.ui.process_pointers(pointers);
  }
}
BENCHMARK(BM_PointerRouting);

}  // namespace
