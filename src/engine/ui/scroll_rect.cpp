/*
 * Moves a content rectangle behind a view by measuring both in the view's space. Drags,
 * scrollbars, the normalised setters and the per-frame motion all end in set_content_position,
 * which holds disabled axes still and, if anything moved, updates the bars and signals the new
 * position. While a drag is held, late_update turns the content's movement into a velocity; after
 * release it uses that velocity to coast or pull the content back inside. on_drag works from the
 * start points stored by on_begin_drag and does nothing without them.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/ui/scrollbar.h"

namespace eng {

namespace {

// Past the end the content follows the finger less and less: the rubber band.
float rubber_delta(float over, float view_size) {
  // A view without size has no room to stretch into, and dividing by it would fail.
  if (view_size <= 0) return 0;
  // The result keeps the sign of over and approaches view_size without reaching it. In a view of
  // 200, an overshoot of 100 gives (1 - 1 / 1.275) * 200, about 43.
  return (1 - 1 / (std::fabs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::declare_fields(Fields<ScrollRect>& f) {
  f.add("content", &ScrollRect::content);
  f.add("viewport", &ScrollRect::viewport);
  f.add("horizontal", &ScrollRect::horizontal);
  f.add("vertical", &ScrollRect::vertical);
  f.add("movement_type", &ScrollRect::movement_type).range(0, 2).doc("0 unrestricted, 1 elastic, 2 clamped");
  f.add("elasticity", &ScrollRect::elasticity).range(0, 10).units("s");
  f.add("inertia", &ScrollRect::inertia);
  f.add("deceleration_rate", &ScrollRect::deceleration_rate).range(0, 1);
  f.add("horizontal_scrollbar", &ScrollRect::horizontal_scrollbar);
  f.add("vertical_scrollbar", &ScrollRect::vertical_scrollbar);
}

// Returns null when no viewport is set and this object's transform is not a RectTransform, so
// callers check the result.
RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::bounds(Rect& cb, Rect& vb) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return false;
  vb = v->rect();
  auto corners = c->get_world_corners();
  // Starting from the opposite extremes lets the first corner set both limits. Going through world
  // corners includes the content's scale and rotation, and the result is the upright box around
  // it.
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 mx{-mn.x, -mn.y};
  for (const Vec3& w : corners) {
    Vec3 p = v->inverse_transform_point(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    // For a view of 0 to 200 and content at 0 to 100, the excess is 100. With pivot 0 the bounds
    // become 0 to 200 and nothing needs to move; with pivot 1 they become -100 to 100, and the
    // content is later moved 100 to the right.
    float excess = vb.size()[a] - (mx[a] - mn[a]);
    if (excess > 0) {
      mn[a] -= excess * pivot[a];
      mx[a] += excess * (1 - pivot[a]);
    }
  }
  cb = Rect::from_min_max(mn, mx);
  return true;
}

Vec2 ScrollRect::calculate_offset(Vec2 delta) const {
  Vec2 offset;
  if (movement_type == MovementType::Unrestricted) return offset;
  Rect cb, vb;
  if (!bounds(cb, vb)) return offset;
  bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float mn = cb.min()[a] + delta[a], mx = cb.max()[a] + delta[a];
    // For a view of 0 to 200 and content of 0 to 500, a delta of 30 opens a gap at the low end and
    // gives -30, while -350 leaves the high end at 150 and gives 50. bounds() makes content at
    // least view-sized, so both gaps cannot open at once. The small tolerance keeps rounding
    // errors from counting as a gap.
    if (mn > vb.min()[a] + 0.001f) offset[a] = vb.min()[a] - mn;
    else if (mx < vb.max()[a] - 0.001f) offset[a] = vb.max()[a] - mx;
  }
  return offset;
}

float ScrollRect::normalized(int a) const {
  Rect cb, vb;
  if (!bounds(cb, vb)) return 0;
  float hidden = cb.size()[a] - vb.size()[a];
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0.001f) return vb.min()[a] > cb.min()[a] + 0.001f ? 1.0f : 0.0f;
  // With 500 of content in a view of 200, 300 is hidden; a content edge 75 before the view's edge
  // gives 0.25.
  return (vb.min()[a] - cb.min()[a]) / hidden;
}

void ScrollRect::set_normalized(int a, float value) {
  Rect cb, vb;
  RectTransform* c = content.get();
  // A value that is not finite would end up in the content's position, so it is dropped.
  if (!c || !bounds(cb, vb) || !std::isfinite(value)) return;
  float hidden = cb.size()[a] - vb.size()[a];
  float target_min = vb.min()[a] - value * hidden;
  float delta = target_min - cb.min()[a];
  if (std::fabs(delta) < 0.001f) return;
  Vec2 p = c->anchored_position();
  // The delta is measured in the view's space and fits the anchored position because the content
  // is a child of the view.
  p[a] += delta;
  set_content_position(p);
}

void ScrollRect::set_normalized_position(Vec2 p) {
  // Each axis is applied on its own, so a change on both signals on_value_changed twice, the first
  // time with the old vertical position.
  set_normalized(0, p.x);
  set_normalized(1, p.y);
}

void ScrollRect::set_content_position(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 old = c->anchored_position();
  if (!horizontal) p.x = old.x;
  if (!vertical) p.y = old.y;
  // An unchanged position ends here, so listeners are not called for frames without movement.
  if (p == old) return;
  c->set_anchored_position(p);
  content_moved();
}

void ScrollRect::content_moved() {
  Rect cb, vb;
  if (bounds(cb, vb)) {
    // While this is set, the listeners added in on_enable ignore the bars, so writing to a bar
    // cannot move the content in return.
    updating_bars_ = true;
    if (Scrollbar* h = horizontal_scrollbar.get()) {
      // The handle shows the visible share: a view of 200 over content of 500 gives 0.4. Empty
      // content gives a full-length handle.
      h->set_size(cb.width > 0 ? std::clamp(vb.width / cb.width, 0.0f, 1.0f) : 1.0f);
      h->set_value_without_notify(horizontal_normalized_position());
    }
    if (Scrollbar* v = vertical_scrollbar.get()) {
      v->set_size(cb.height > 0 ? std::clamp(vb.height / cb.height, 0.0f, 1.0f) : 1.0f);
      v->set_value_without_notify(vertical_normalized_position());
    }
    updating_bars_ = false;
  }
  on_value_changed.invoke(normalized_position());
}

void ScrollRect::on_enable() {
  // The bars are read only at this point, so a bar assigned later is not listened to until the
  // component is enabled again.
  if (Scrollbar* h = horizontal_scrollbar.get())
    listen_h_ = h->on_value_changed.add_listener([this](float v) {
      if (!updating_bars_) set_horizontal_normalized_position(v);
    });
  if (Scrollbar* v = vertical_scrollbar.get())
    listen_v_ = v->on_value_changed.add_listener([this](float val) {
      if (!updating_bars_) set_vertical_normalized_position(val);
    });
  // Forgets the last position, so movement made while disabled is not taken for drag speed.
  has_previous_ = false;
}

void ScrollRect::on_disable() {
  if (Scrollbar* h = horizontal_scrollbar.get()) h->on_value_changed.remove_listener(listen_h_);
  if (Scrollbar* v = vertical_scrollbar.get()) v->on_value_changed.remove_listener(listen_v_);
  listen_h_ = listen_v_ = 0;
  dragging_ = false;
  velocity_ = Vec2::zero();
}

void ScrollRect::on_initialize_potential_drag(const PointerEvent&) {
  velocity_ = Vec2::zero();  // a touch catches a flung list
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
  RectTransform* v = view();
  RectTransform* c = content.get();
  // From where the press began, so the content stays under the finger past the threshold.
  if (!v || !c || !v->screen_to_local(e.press_position, pointer_start_)) return;
  // Both start points are taken together; each drag event measures from them rather than adding to
  // the last position.
  content_start_ = c->anchored_position();
  dragging_ = true;
}

void ScrollRect::on_drag(const PointerEvent& e) {
  if (!dragging_) return;
  RectTransform* v = view();
  RectTransform* c = content.get();
  Vec2 local;
  if (!v || !c || !v->screen_to_local(e.position, local)) return;
  Vec2 pos = content_start_ + (local - pointer_start_);
  Vec2 offset = calculate_offset(pos - c->anchored_position());
  // This puts the content exactly at its end. Clamped movement stays there; elastic movement then
  // gives part of the overshoot back, so 100 too far in a view of 200 shows as about 43.
  pos += offset;
  if (movement_type == MovementType::Elastic) {
    Rect cb, vb;
    bounds(cb, vb);
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) pos[a] -= rubber_delta(offset[a], vb.size()[a]);
  }
  set_content_position(pos);
}

void ScrollRect::on_end_drag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::late_update() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = scene().time().unscaled_frame_delta;
  Vec2 pos = c->anchored_position();
  if (dt > 0) {
    Vec2 offset = calculate_offset({});
    if (!dragging_ && (offset != Vec2::zero() || velocity_ != Vec2::zero())) {
      bool axes[2] = {horizontal, vertical};
      for (int a = 0; a < 2; ++a) {
        if (!axes[a]) {
          velocity_[a] = 0;
          continue;
        }
        if (movement_type == MovementType::Elastic && offset[a] != 0) {
          float speed = velocity_[a];
          // The target is the nearest position back inside. The current speed feeds into the
          // damping, so a fling that runs past the end slows and returns without a jump.
          pos[a] = mathf::smooth_damp(pos[a], pos[a] + offset[a], speed, std::max(elasticity, 0.001f), dt);
          velocity_[a] = std::fabs(speed) < 1 ? 0 : speed;
        } else if (inertia) {
          // Raising the rate to the power of dt makes the slowdown independent of frame rate: two
          // steps of half a second each keep about 0.367 of the speed, together 0.135.
          velocity_[a] *= std::pow(std::clamp(deceleration_rate, 0.0f, 1.0f), dt);
          if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
          pos[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0;
        }
      }
      // Corrected before it is applied, so listeners do not see a position past the end.
      if (movement_type == MovementType::Clamped) pos += calculate_offset(pos - c->anchored_position());
      set_content_position(pos);
    }
    if (dragging_ && inertia && has_previous_) {
      Vec2 now = c->anchored_position();
      Vec2 v = (now - previous_position_) / dt;
      // Blends toward the measured speed, by a sixth at 60 frames per second. This evens out
      // jitter, and a finger that rests before letting go bleeds the speed away.
      velocity_ = Vec2::lerp(velocity_, v, dt * 10);
    }
  }
  // Stored on every pass with content, dragging or not, so the next speed covers one frame only.
  previous_position_ = c->anchored_position();
  has_previous_ = true;
}

}  // namespace eng
