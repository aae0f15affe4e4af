// Interface trees survive copying from templates.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {

// Fills a template through the registered field tables, as loaded content would be, copies it into
// a second scene and checks that values came across and that references inside the tree point into
// the copy.
TEST(Registry, InterfaceTreesCopyWithTheirInnerReferences) {
  TypeRegistry& reg = TypeRegistry::global();
  register_ui_components(reg);
  for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "RectMask", "Image", "Text", "Button", "Toggle",
                           "ToggleGroup", "Slider", "Scrollbar", "ScrollRect", "PointerTrigger", "DragTrigger"})
    EXPECT_NE(reg.find(name), nullptr) << name;

  // A template slider whose fill and handle live inside it, as content describes one.
  Scene templates(true);
  GameObject& t = templates.create_object(std::make_unique<RectTransform>(), "Bar");
  GameObject& fill = templates.create_object(std::make_unique<RectTransform>(), "Fill", &t.transform());
  GameObject& label = templates.create_object(std::make_unique<RectTransform>(), "Label", &t.transform());
  // Shared by all the reads below, so a single check after the last one covers them all.
  LoadContext ctx;
  // Works for any component through its base pointer: type_info() gives the field table of the
  // actual type, and self() the matching object pointer that the table works on.
  auto read = [&](Component* c, const char* json) {
    const TypeInfo& ti = c->type_info();
    ti.fields.read_object(ti.self(c), Json::parse(json), ctx);
  };
  read(&t.transform(), R"({"size_delta": [200, 20]})");
  read(&fill.transform(), R"({"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]})");
  read(t.add_component<Image>(), R"({"sprite": "rounded_rect", "image_type": 1, "color": "#203040C0"})");
  read(fill.add_component<Image>(), R"({"sprite": "white", "color": [1, 0.5, 0]})");
  read(label.add_component<Text>(), R"({"text": "<b>Throttle</b>", "font_size": 18, "alignment": 4})");
  Slider* ts = t.add_component<Slider>();
  read(ts, R"({"min_value": 0, "max_value": 10, "value": 4, "whole_numbers": true})");
  // Set by hand, since the JSON above carries no references. The cast holds because every object
  // here was created with a RectTransform.
  ts->fill_rect = &static_cast<RectTransform&>(fill.transform());
  // The message reads errors[0], which is fine because it is evaluated only when the check fails
  // and the list therefore has an entry.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();

  Scene scene;
  scene.system<UiSystem>().set_screen_size({1280, 720});
  GameObject& canvas = scene.create_object(std::make_unique<RectTransform>(), "Canvas");
  canvas.add_component<Canvas>();
  GameObject& copy = scene.instantiate(t, &canvas.transform());
  Slider* s = copy.get_component<Slider>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->value(), 4.0f);
  EXPECT_FLOAT_EQ(s->max_value(), 10.0f);
  ASSERT_TRUE(s->fill_rect);
  EXPECT_EQ(&s->fill_rect->game_object(), &copy.transform().find("Fill")->game_object()) << "points at the copy";
  EXPECT_EQ(s->target_graphic.get(), copy.get_component<Image>()) << "found at wake-up";
  // A value of 4 in the range 0 to 10 fills 0.4 of the bar. The template's fill had 1 here, so the
  // copied slider must have applied its value.
  EXPECT_NEAR(s->fill_rect->anchor_max().x, 0.4f, 1e-5f);
  Text* text = copy.transform().find("Label")->game_object().get_component<Text>();
  EXPECT_EQ(text->text, "<b>Throttle</b>");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  // The alpha was written as C0 in hexadecimal, which is 192.
  EXPECT_NEAR(copy.get_component<Image>()->color.a, 192 / 255.0f, 1e-5f);

  // Bad content names the field.
  LoadContext bad;
  const TypeInfo& ti = reg.get_or_add<Image>();
  Image img;
  // One value out of range and one unknown name: expecting two errors means that reading carries
  // on after the first.
  ti.fields.read_object(ti.self(&img), Json::parse(R"({"fill_amount": 2, "colour": [1, 1, 1]})"), bad);
  EXPECT_EQ(bad.errors.size(), 2u);
}

}  // namespace
