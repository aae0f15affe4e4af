// Hit testing and pointer routing: which widget the pointer reaches, clicks against drags,
// several fingers at once.
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "pointer_script.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Each button's tally. The listeners that button() adds keep a reference to it, so it has to
// outlive the pointer events a test sends, and two buttons that must be told apart need one each.
struct Counts {
  int click = 0, press = 0, release = 0;
};

// Builds widgets around the middle of the screen, sends them pointers through fingers and reads
// back what was hit or called. Pointers and time advance separately: a fingers call processes one
// or more pointer frames without moving the clock, while frames() runs the scene's updates without
// processing pointers.
class Events : public eng::test::UiFixture {
 protected:
  // Screen 1280x720 at scale 1: canvas units are pixels, the canvas centre is (640, 360).
  Image* image(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    // Anchored at the parent's centre, so pos is the offset from there: with no parent given, x =
    // -300 lands at screen x 640 - 300 = 340.
    return box(name, parent, {0.5f, 0.5f}, pos, size).add_component<Image>();
  }
  Button* button(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Counts& c) {
    Image* img = image(name, parent, pos, size);
    Button* b = img->game_object().add_component<Button>();
    // Captures the caller's Counts by reference, not a copy, so that the test sees the numbers
    // change.
    b->on_click.add_listener([&c] { ++c.click; });
    b->on_press.add_listener([&c] { ++c.press; });
    b->on_release.add_listener([&c] { ++c.release; });
    return b;
  }
  // Turns a miss into nullptr, which lets a test compare objects and "nothing hit" in the same
  // way.
  GameObject* hit(Vec2 at) {
    Graphic* g = ui.raycast(at);
    return g ? &g->game_object() : nullptr;
  }
  // Both clocks must be set before the updates run, since those read them. Each step is 0.02 s, so
  // six frames make 0.12 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.time().unscaled_frame_delta = 0.02f;
      scene.time().frame_delta = 0.02f;
      scene.run_update();
      scene.run_late_update();
    }
  }
  // Remembers where each pointer is between calls. It holds a reference to the base fixture's ui,
  // which is built before this member.
  eng::test::Fingers fingers{ui};
};

TEST_F(Events, RaycastFindsTheTopmostGraphicThatCatchesThePointer) {
  Image* below = image("Below", nullptr, {0, 0}, {200, 200});
  Image* above = image("Above", nullptr, {0, 0}, {100, 100});
  Vec2 centre{640, 360};
  struct Step {
    const char* what;
    std::function<void()> change;
    GameObject* expected;
  };
  // Captured by reference because the group does not exist until the click-through step adds it;
  // the last step then uses the same pointer.
  CanvasGroup* group = nullptr;
  // The steps build on one another, so their order matters: each begins by undoing what the one
  // before it did, then makes its own change. Alpha is the exception, staying 0 from the fourth
  // step on, so the later steps test an image that is transparent as well.
  const Step steps[] = {
      {"the later sibling is on top", [] {}, &above->game_object()},
      {"outside the upper one", [] {}, &below->game_object()},  // probed off-centre below
      {"not a raycast target", [&] { above->raycast_target = false; }, &below->game_object()},
      {"a transparent image still catches", [&] { above->raycast_target = true; above->color.a = 0; },
       &above->game_object()},
      {"an inactive object is skipped", [&] { above->game_object().set_active(false); }, &below->game_object()},
      {"a disabled image is skipped", [&] { above->game_object().set_active(true); above->set_enabled(false); },
       &below->game_object()},
      {"a click-through group", [&] { above->set_enabled(true); group = above->game_object().add_component<CanvasGroup>();
                                      group->blocks_raycasts = false; }, &below->game_object()},
      {"a fully hidden canvas", [&] { group->blocks_raycasts = true; canvas_object->set_active(false); }, nullptr},
  };
  for (const Step& s : steps) {
    s.change();
    // 80 pixels right of the centre is outside the upper image, which reaches 50 to each side, but
    // still inside the lower one, which reaches 100.
    Vec2 at = std::string(s.what) == "outside the upper one" ? Vec2{640 + 80, 360} : centre;
    EXPECT_EQ(hit(at), s.expected) << s.what;
  }
}

TEST_F(Events, CanvasSortingOrderDecidesBetweenCanvases) {
  GameObject& second_canvas = make("Popup", nullptr);
  Canvas* popup = second_canvas.add_component<Canvas>();
  Image* back = image("Back", nullptr, {0, 0}, {100, 100});
  Image* front = image("Front", &second_canvas, {0, 0}, {100, 100});
  EXPECT_EQ(hit({640, 360}), &front->game_object()) << "equal orders: the canvas enabled later is on top";
  // A lower order puts the popup underneath although it was enabled later: the order is compared
  // first, and the time of enabling only settles ties.
  popup->sorting_order = -1;
  EXPECT_EQ(hit({640, 360}), &back->game_object());
  // Masks clip what lies under them.
  GameObject& view = box("View", nullptr, {0.5f, 0.5f}, {400, 0}, {100, 100});
  view.add_component<RectMask>();
  Image* item = image("Item", &view, {60, 0}, {100, 100});  // sticks out right of the mask
  // The mask is centred at x = 1040 and spans 990 to 1090; the item is centred at 1100 and spans
  // 1050 to 1150. This probe at 1130 is on the item but outside the mask, the next one at 1070 is
  // inside both.
  EXPECT_NE(hit({640 + 490, 360}), &item->game_object());
  EXPECT_EQ(hit({640 + 430, 360}), &item->game_object()) << "the overlap with the mask still catches";
}

TEST_F(Events, ACanvasKeptThroughASceneLoadIsHitAndDrawnInTheNextScene) {
  GameObject& kept = make("Kept", nullptr);
  // The order of 5 is what keeps this canvas on top later: at equal orders the canvas enabled last
  // would win, and that is the one made after the load.
  kept.add_component<Canvas>()->sorting_order = 5;
  Image* front = image("Front", &kept, {0, 0}, {100, 100});
  scene.dont_destroy_on_load(kept);
  scene.clear_for_load();
  // The system is fetched again after the load, and the rest of the test goes through it. hit()
  // would ask the fixture's ui instead, so the raycast below is written out.
  UiSystem& next = scene.system<UiSystem>();  // the next scene's
  next.set_screen_size(screen_);
  GameObject& own = make("Own", nullptr);
  own.add_component<Canvas>();
  image("Back", &own, {0, 0}, {100, 100});
  // The kept canvas and the new one; the fixture's own canvas must not have come along.
  ASSERT_EQ(next.canvases().size(), 2u);
  const Graphic* top = next.raycast({640, 360});
  EXPECT_EQ(top ? &top->game_object() : nullptr, &front->game_object());
}

TEST_F(Events, TapsClickAndDragsOffTheButtonDoNot) {
  Counts c;
  button("Fire", nullptr, {0, 0}, {100, 100}, c);
  Vec2 on{640, 360}, off{900, 360};
  fingers.down(1, on);
  EXPECT_EQ(c.press, 1);
  EXPECT_EQ(c.click, 0);
  fingers.up(1);
  EXPECT_EQ(c.release, 1);
  EXPECT_EQ(c.click, 1);

  // The finger stays down while it moves, so the release happens 260 pixels from the centre of a
  // button that reaches only 50.
  fingers.down(2, on);
  fingers.move(2, off);
  fingers.up(2);
  EXPECT_EQ(c.release, 2) << "the press ends wherever the finger lifts";
  EXPECT_EQ(c.click, 1) << "released elsewhere: no click";

  fingers.down(3, on);
  fingers.move(3, off);
  // 20 pixels off centre is still on the button, so only the place of the lift decides, not the
  // path taken to it.
  fingers.move(3, on + Vec2{20, 0});
  fingers.up(3);
  EXPECT_EQ(c.click, 2) << "back over the button before lifting";

  // Here pressed and released are both set while down is already false. Code that only compared
  // down between frames would miss the tap.
  fingers.tap_in_one_frame(4, on);
  EXPECT_EQ(c.click, 3) << "press and release within one frame";
  // Four touches so far, each with exactly one press and one release, whether or not it clicked.
  EXPECT_EQ(c.press, 4);
  EXPECT_EQ(c.release, 4);
}

TEST_F(Events, ANonInteractableButtonSwallowsTheTapWithoutReacting) {
  Counts under, over;
  button("Under", nullptr, {0, 0}, {200, 200}, under);
  Button* b = button("Over", nullptr, {0, 0}, {100, 100}, over);
  b->set_interactable(false);
  fingers.tap_in_one_frame(1, {640, 360});
  // Adding the two counts checks both at once, since neither can be negative.
  EXPECT_EQ(over.click + over.press, 0);
  EXPECT_EQ(under.click, 0) << "the disabled button still covers what is below";
  b->set_interactable(true);
  // The group sits on the canvas, an ancestor of the button, so it locks the button even though
  // the button's own flag has just been set back to true.
  CanvasGroup* g = canvas_object->add_component<CanvasGroup>();
  g->interactable = false;
  fingers.tap_in_one_frame(1, {640, 360});
  EXPECT_EQ(over.click, 0) << "a locked group disables its buttons";
  g->interactable = true;
  fingers.tap_in_one_frame(1, {640, 360});
  EXPECT_EQ(over.click, 1);
}

TEST_F(Events, LabelsOverButtonsLetTheTapThrough) {
  Counts c;
  Button* b = button("Start", nullptr, {0, 0}, {200, 60}, c);
  // Same size as the button and its child, so it covers the button completely; a tap can reach the
  // button only if the label is ignored or hands the event on.
  GameObject& label = box("Label", &b->game_object(), {0.5f, 0.5f}, {0, 0}, {200, 60});
  label.add_component<Text>()->text = "START";
  fingers.tap_in_one_frame(1, {640, 360});
  EXPECT_EQ(c.click, 1);
  // A label that does catch the pointer passes the click up to the button it belongs to.
  label.get_component<Text>()->raycast_target = true;
  fingers.tap_in_one_frame(1, {640, 360});
  EXPECT_EQ(c.click, 2);
}

TEST_F(Events, ASwipeOverAButtonInAScrollViewScrollsInsteadOfClicking) {
  GameObject& view = box("List", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 100});
  view.add_component<Image>();
  view.add_component<RectMask>();
  ScrollRect* scroll = view.add_component<ScrollRect>();
  // Leaves sideways scrolling only, the direction in which the content is larger than the view.
  scroll->vertical = false;
  GameObject& content = make("Content", &view);
  RectTransform& crt = rect(content);
  crt.set_anchor_min({0, 0});
  // Stretched to the view's height and pinned to its left edge. With 1200 of content in a view of
  // 400 there are 800 to scroll, so the 60 used below stay clear of the end.
  crt.set_anchor_max({0, 1});
  crt.set_pivot({0, 0.5f});
  crt.set_size_delta({1200, 0});
  crt.set_anchored_position({0, 0});
  scroll->content = &crt;
  Counts c;
  GameObject& item = box("Item", &content, {0, 0.5f}, {150, 0}, {100, 80});
  item.add_component<Image>();
  Button* b = item.add_component<Button>();
  b->on_click.add_listener([&c] { ++c.click; });
  b->on_release.add_listener([&c] { ++c.release; });
  // The view's left edge is at x = 440 and the item is 150 into the content, which gives x = 590.
  Vec2 at = item.transform().position().xy();

  fingers.down(1, at);
  fingers.move(1, at + Vec2{-4, 0});  // under the drag threshold
  fingers.up(1);
  EXPECT_EQ(c.click, 1) << "a small wobble is still a tap";
  EXPECT_FLOAT_EQ(crt.anchored_position().x, 0.0f);

  fingers.down(1, at);
  // Three frames of 20 pixels. The content must end at the full -60, so the distance spent
  // crossing the drag threshold is not lost.
  fingers.drag(1, at + Vec2{-60, 0}, 3);
  // One release came from the tap above. The second arrives while the finger is still down, which
  // is why it is checked before up().
  EXPECT_EQ(c.release, 2) << "the drag takes the pointer from the button";
  EXPECT_NEAR(crt.anchored_position().x, -60.0f, 0.01f) << "the content follows the finger";
  fingers.up(1);
  EXPECT_EQ(c.click, 1) << "a swipe is not a click";
}

TEST_F(Events, FingersAreTrackedApart) {
  Counts gun, gear;
  button("Gun", nullptr, {-300, 0}, {100, 100}, gun);
  button("Gear", nullptr, {300, 0}, {100, 100}, gear);
  // The buttons are 300 to either side of the centre, at x = 340 and x = 940.
  fingers.down(1, {340, 360});  // holds the gun
  fingers.down(2, {940, 360});
  fingers.up(2);
  EXPECT_EQ(gear.click, 1);
  EXPECT_EQ(gun.press, 1);
  EXPECT_EQ(gun.release, 0) << "the other finger's tap does not lift the first";
  // The pointer just drops out of the list with no released flag set, so the system has to notice
  // the missing id by itself.
  fingers.vanish(1);
  EXPECT_EQ(gun.release, 1) << "a cancelled touch lets go";
  EXPECT_EQ(gun.click, 0);
}

TEST_F(Events, AButtonHiddenWhileHeldLetsGo) {
  Counts c;
  Button* b = button("Gun", nullptr, {0, 0}, {100, 100}, c);
  fingers.down(1, {640, 360});
  EXPECT_TRUE(b->is_pressed());
  b->game_object().set_active(false);
  // Checked before another pointer frame runs: hiding the button must release it at once, not at
  // the next event.
  EXPECT_EQ(c.release, 1);
  fingers.up(1);
  EXPECT_EQ(c.release, 1) << "no second release";
  EXPECT_EQ(c.click, 0);
}

TEST_F(Events, HoverAndPressTintTheButton) {
  Counts c;
  Button* b = button("B", nullptr, {0, 0}, {100, 100}, c);
  Graphic* g = b->target_graphic.get();
  ASSERT_NE(g, nullptr);
  // The tint changes only as time advances, so one frame is needed before it can be compared with
  // the normal colour.
  frames(1);
  EXPECT_EQ(g->tint(), b->colors.normal);
  // Hovering needs id -1: Fingers drops other pointers from its list after any frame in which they
  // are not down, but keeps this one.
  fingers.move(-1, {640, 360});  // the mouse hovers
  EXPECT_EQ(b->state(), SelectionState::Highlighted);
  frames(6);
  EXPECT_EQ(g->tint(), b->colors.highlighted);
  fingers.down(-1, {640, 360});
  EXPECT_EQ(b->state(), SelectionState::Pressed);
  // 0.04 s is part of the fade; the four frames after it bring the total to 0.12 s, the time that
  // was enough for the highlight above.
  frames(2);
  EXPECT_NE(g->tint(), b->colors.pressed) << "the tint fades in";
  frames(4);
  EXPECT_EQ(g->tint(), b->colors.pressed);
  fingers.up(-1);
  // After the release the mouse is still over the button, so it has to be moved off before the
  // state can return to Normal.
  fingers.move(-1, {100, 100});
  EXPECT_EQ(b->state(), SelectionState::Normal);
  b->set_interactable(false);
  frames(6);
  EXPECT_EQ(g->tint(), b->colors.disabled);
}

// A game behaviour that takes pointer events through the interfaces.
struct DragArea : Behaviour, PointerDownHandler, DragHandler {
  int downs = 0, begins = 0, ends = 0;
  Vec2 moved;
  void on_pointer_down(const PointerEvent&) override { ++downs; }
  void on_begin_drag(const PointerEvent&) override { ++begins; }
  // Adds up the movement of each frame, so a lost or repeated event shows in the total.
  void on_drag(const PointerEvent& e) override { moved += e.delta; }
  void on_end_drag(const PointerEvent&) override { ++ends; }
};

TEST_F(Events, GameBehavioursReceiveEventsFromTheGraphicsBelowThem) {
  GameObject& area = box("Area", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  DragArea* d = area.add_component<DragArea>();
  image("Picture", &area, {0, 0}, {100, 100});  // the area itself draws nothing
  // Inside the 300-pixel area but above or below the picture, which covers y 310 to 410. Having
  // handlers does not make an object catch the pointer; a graphic must do it.
  EXPECT_EQ(hit({640, 300}), nullptr);
  fingers.down(1, {640, 360});
  // Six steps of (10, -5). The total checked below is the whole path, including the part before
  // the drag was recognised.
  fingers.drag(1, {700, 330}, 6);
  fingers.up(1);
  EXPECT_EQ(d->downs, 1);
  EXPECT_EQ(d->begins, 1);
  EXPECT_EQ(d->ends, 1);
  eng::test::expect_near(d->moved, {60, -30}, 0.01f);
  EXPECT_FALSE(ui.events().pointer_over_ui(1));
  fingers.down(5, {640, 360});
  EXPECT_TRUE(ui.events().pointer_over_ui(5));
  EXPECT_TRUE(ui.events().any_pointer_over_ui());
  // Disabled handlers hear nothing.
  d->set_enabled(false);
  // The count stays at 2, from fingers 1 and 5; finger 6 lands on the same picture but adds
  // nothing.
  fingers.up(5);
  fingers.down(6, {640, 360});
  EXPECT_EQ(d->downs, 2);
}

TEST_F(Events, TriggersTurnEventsIntoListeners) {
  GameObject& page = box("Page", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 300});
  page.add_component<Image>();
  auto* p = page.add_component<PointerTrigger>();
  auto* d = page.add_component<DragTrigger>();
  float swipe_from = 0, swipe_to = 0;
  int clicks = 0;
  p->on_click.add_listener([&](const PointerEvent&) { ++clicks; });
  // A drag begins only after the finger has moved, so position is already past the start by now;
  // press_position still holds the 700 where the finger came down.
  d->on_begin.add_listener([&](const PointerEvent& e) { swipe_from = e.press_position.x; });
  d->on_end.add_listener([&](const PointerEvent& e) { swipe_to = e.position.x; });
  fingers.down(1, {700, 360});
  fingers.drag(1, {600, 360}, 5);
  fingers.up(1);
  EXPECT_FLOAT_EQ(swipe_from, 700);
  EXPECT_FLOAT_EQ(swipe_to, 600);
  // Unlike the button in the scroll view, which lost its click because another object took over
  // the drag.
  EXPECT_EQ(clicks, 1) << "the trigger itself took both the press and the drag";
}

}  // namespace
