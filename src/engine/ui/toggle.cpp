/*
 * Keeps a toggle's flag, its check mark and its group in step. A change goes through set(), which
 * brings group membership up to date, applies the group's rule and switches the other toggles off
 * before its own listeners run. Membership is held twice, in the toggle's registered_ and the
 * group's toggles_, and sync_group() joins the two. Queries on the group call refresh() first, so
 * late changes to a group field count.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace eng {

void Toggle::declare_fields(Fields<Toggle>& f) {
  Selectable::declare_fields(f);
  f.property("is_on", &Toggle::is_on, &Toggle::set_is_on_without_notify);
  f.add("graphic", &Toggle::graphic);
  f.add("group", &Toggle::group);
}

ToggleGroup* Toggle::sync_group() {
  ToggleGroup* want = is_active_and_enabled() ? group.get() : nullptr;
  if (registered_.get() != want) {
    if (ToggleGroup* old = registered_.get()) old->remove(this);
    // Recorded before the calls below: turned_on() invokes listeners, and one that sets this
    // toggle again must find it already registered.
    registered_ = want;
    if (want) {
      want->add(this);
      if (is_on_) want->turned_on(this, true);
    }
  }
  return registered_.get();
}

void Toggle::on_enable() {
  Selectable::on_enable();
  sync_group();
  show_graphic();
}

// is_on_ survives being disabled, so a toggle that was on rejoins as on and switches the others
// off when enabled again.
void Toggle::on_disable() {
  if (ToggleGroup* g = registered_.get()) g->remove(this);
  registered_.reset();
  Selectable::on_disable();
}

void Toggle::update() {
  Selectable::update();
  show_graphic();
}

void Toggle::set(bool on, bool notify) {
  ToggleGroup* g = sync_group();
  bool grouped = g && g->usable();
  // The last toggle on in a group that needs one stays on.
  if (!on && grouped && !g->allow_switch_off && is_on_) {
    bool others = false;
    for (Toggle* t : g->active_toggles()) others = others || t != this;
    if (!others) return;
  }
  if (on == is_on_) return;
  is_on_ = on;
  show_graphic();
  // With A on and B clicked, A's listeners hear false here before B's hear true below; both flags
  // have changed by then.
  if (on && grouped) g->turned_on(this, notify);
  if (notify) on_value_changed.invoke(on);
}

void Toggle::show_graphic() {
  if (Graphic* gr = graphic.get(); gr && gr->enabled() != is_on_) gr->set_enabled(is_on_);
}

void Toggle::on_pointer_click(const PointerEvent&) {
  if (!is_interactable() || !is_active_and_enabled()) return;
  set_is_on(!is_on_);
}

void ToggleGroup::add(Toggle* t) {
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::turned_on(Toggle* on, bool notify) {
  if (!usable()) return;
  // Loops over a copy, because a listener may make toggles join or leave and so change toggles_.
  for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || t == on || !t->is_on_) continue;
    t->is_on_ = false;
    t->show_graphic();
    if (notify) t->on_value_changed.invoke(false);
  }
}

void ToggleGroup::refresh() const {
  // Toggles whose group field was set after they were enabled join here.
  if (!is_active_and_enabled()) return;
  // Joining can switch toggles off and call listeners, so even the const queries may have those
  // effects.
  for (Toggle* t : scene().find_objects_of_type<Toggle>())
    if (t->group.get() == this) t->sync_group();
  std::erase_if(toggles_, [this](const Ref<Toggle>& r) { return !r || r->group.get() != this; });
}

bool ToggleGroup::any_toggles_on() const {
  refresh();
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->is_on(); });
}

std::vector<Toggle*> ToggleGroup::active_toggles() const {
  refresh();
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (r && r->is_on()) out.push_back(r.get());
  return out;
}

void ToggleGroup::set_all_toggles_off(bool notify) {
  refresh();
  for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || !t->is_on_) continue;
    // Written directly, since set() would refuse to turn off the last one while allow_switch_off
    // is false.
    t->is_on_ = false;
    t->show_graphic();
    if (notify) t->on_value_changed.invoke(false);
  }
}

void ToggleGroup::start() {
  std::vector<Toggle*> on = active_toggles();
  if (on.size() > 1) {
    turned_on(on.front(), true);  // content left several on: the first listed wins
  } else if (on.empty() && !allow_switch_off) {
    for (const Ref<Toggle>& r : toggles_)
      if (r) {
        r->set_is_on(true);
        // Stops here, as listeners may have changed toggles_ under this loop.
        return;
      }
  }
}

}  // namespace eng
