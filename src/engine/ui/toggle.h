#pragma once
// On/off switches, alone or in groups. A group keeps at most one toggle on; unless it allows
// switching off, the one that is on stays on when clicked (tabs, radio choices). The check
// mark graphic is shown while the toggle is on.
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;     // shown while on
  Ref<ToggleGroup> group;   // may be changed at any time
  Signal<bool> on_value_changed;

  bool is_on() const { return is_on_; }
  // Follows the group's rules; listeners hear of a change.
  void set_is_on(bool on) { set(on, true); }
  void set_is_on_without_notify(bool on) { set(on, false); }

  void on_pointer_click(const PointerEvent& e) override;
  static void declare_fields(Fields<Toggle>& f);

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;  // the check mark follows even if it was assigned late

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void show_graphic();
  // The group this toggle is listed in, brought in line with the group field.
  ToggleGroup* sync_group();
  Ref<ToggleGroup> registered_;
  bool is_on_ = false;
};

class ToggleGroup : public Behaviour {
 public:
  bool allow_switch_off = false;

  bool any_toggles_on() const;
  std::vector<Toggle*> active_toggles() const;  // those that are on
  const std::vector<Ref<Toggle>>& toggles() const {
    refresh();
    return toggles_;
  }
  void set_all_toggles_off(bool notify = true);

  static void declare_fields(Fields<ToggleGroup>& f) { f.add("allow_switch_off", &ToggleGroup::allow_switch_off); }

 protected:
  // A group that needs one toggle on starts with the first on if content left all off; of
  // several left on, the first listed stays on.
  void start() override;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  void turned_on(Toggle* t, bool notify);
  bool usable() const { return is_active_and_enabled(); }
  void refresh() const;
  mutable std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
