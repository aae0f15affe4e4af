/*
 * Builds a full-window message picture out of interface objects and waits for the player to
 * dismiss it. A root object carries the canvas, the dark backing image and the behaviour that
 * polls the input, and three text areas hang below it. The caller's callback moves into that
 * behaviour, which runs it from its update when a press is reported.
 */
#include "app/refusal_screen.h"

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

constexpr float kTitleSize = 36;
constexpr float kMessageSize = 26;
constexpr float kHintSize = 18;
constexpr int kMouseLeft = 1;  // SDL_BUTTON_LEFT

class CloseOnPress : public eng::Behaviour {
 public:
  std::function<void()> close;
  void update() override {
    const eng::Input& in = eng::input();
    // Calling an empty std::function throws, so a screen built without a callback ignores the
    // press.
    if (close && (in.button_down("Submit") || in.button_down("Cancel") || in.back_pressed() || in.mouse_button_down(kMouseLeft)))
      close();
  }
};

// With both offsets at zero the rectangle is exactly its anchor span: {0.1, 0.6} to {0.9, 0.75}
// covers 80 % of the parent's width and 15 % of its height. The static_cast holds because the
// object is created with a RectTransform as its transform. A null parent makes a root object.
eng::RectTransform& Area(eng::Scene& scene, const char* name, eng::GameObject* parent, eng::Vec2 amin, eng::Vec2 amax) {
  eng::GameObject& go =
      scene.create_object(std::make_unique<eng::RectTransform>(), name, parent ? &parent->transform() : nullptr);
  auto& rt = static_cast<eng::RectTransform&>(go.transform());
  rt.set_anchor_min(amin);
  rt.set_anchor_max(amax);
  rt.set_offset_min({0, 0});
  rt.set_offset_max({0, 0});
  return rt;
}

void Label(eng::RectTransform& at, const std::string& text, float size, eng::Color color) {
  auto* t = at.game_object().add_component<eng::Text>();
  t->text = text;
  t->font_size = size;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->color = color;
}

}  // namespace

void build_refusal_screen(eng::Scene& scene, const std::string& reason, std::function<void()> close) {
  eng::RectTransform& root = Area(scene, "Refusal", nullptr, {0, 0}, {1, 1});
  auto* canvas = root.game_object().add_component<eng::Canvas>();
  canvas->reference_resolution = {1280, 720};
  canvas->match_width_or_height = 0.5f;
  auto* back = root.game_object().add_component<eng::Image>();
  back->sprite = eng::SpriteLibrary::global().find("white");
  back->color = {0.04f, 0.05f, 0.08f, 1};
  Label(Area(scene, "Title", &root.game_object(), {0.1f, 0.6f}, {0.9f, 0.75f}), "<b>The flight cannot start</b>", kTitleSize,
        {1, 0.4f, 0.3f, 1});
  Label(Area(scene, "Reason", &root.game_object(), {0.1f, 0.35f}, {0.9f, 0.6f}), reason, kMessageSize,
        eng::Color::white());
  Label(Area(scene, "Hint", &root.game_object(), {0.1f, 0.15f}, {0.9f, 0.25f}), "Return, Escape or a click closes the game",
        kHintSize, {0.7f, 0.75f, 0.8f, 1});
  root.game_object().add_component<CloseOnPress>()->close = std::move(close);
}

}  // namespace app
