/*
 * Fills the desktop player's widgets from the flight record, the aircraft and the input. At the
 * start it takes the gear words from the flight's texts and turns the key list's placeholders into
 * key names. Each frame, update asks the flight panel whether the touch layout is in use, and on
 * that answer shows or hides the status strip and the key list. ShowStatus then copies the
 * aircraft's values and the weapon button's state onto the strip, while ShowMouseStick follows its
 * own conditions whatever the layout.
 */
#include "game/mission/hud/desktop_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/hud/flight_panel.h"
#include "game/mission/hud/hud_view.h"
#include "game/text/text_lines.h"
#include "game/text/text_resource.h"

namespace {

constexpr char kUnbound[] = "-";

// Takes the first key or mouse button in list order and skips bindings of other kinds, so a list
// holding only those reads "-" just as an empty one does.
std::string FirstKey(const std::vector<eng::Binding>& list) {
  for (const eng::Binding& b : list)
    if (b.kind == eng::BindingKind::Key || b.kind == eng::BindingKind::MouseButton) return eng::binding_name(b);
  return kUnbound;
}

// A trailing + or - picks one side of an axis: "Throttle+" looks up the axis "Throttle" and reads
// its positive list. The size check sends a lone "+" or "-" to the button lookup, so the axis name
// is never empty.
std::string KeyOf(std::string_view name, const eng::Bindings& bindings) {
  if (name.size() > 1 && (name.back() == '+' || name.back() == '-')) {
    const eng::AxisBinding* a = bindings.axis(name.substr(0, name.size() - 1));
    if (!a) return kUnbound;
    return FirstKey(name.back() == '+' ? a->positive : a->negative);
  }
  const eng::ButtonBinding* b = bindings.button(name);
  return b ? FirstKey(b->keys) : kUnbound;
}

// Gives an index into gearWords: state 1 is up (0), state 2 is down (1), and any other state
// counts as moving (2).
size_t GearWord(int gearState) {
  if (gearState == 1) return 0;
  if (gearState == 2) return 1;
  return 2;
}

}  // namespace

void TakeGearWords(std::vector<std::string>& words, const std::vector<std::string>& staticLines) {
  constexpr int kLines[] = {MissionStaticLine::GearUp, MissionStaticLine::GearDown, MissionStaticLine::GearMoving};
  // Both lengths bound the copy: words is never grown, and a line number past the end of
  // staticLines leaves the word already there.
  for (size_t k = 0; k < std::size(kLines) && k < words.size(); ++k)
    if (kLines[k] < static_cast<int>(staticLines.size())) words[k] = ExpandLineBreaks(staticLines[static_cast<size_t>(kLines[k])]);
}

std::string FillKeyNames(std::string_view text, const eng::Bindings& bindings) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    // A brace that is never closed ends the loop, and the tail appended after it keeps that brace
    // as written. In "Gun {Fire}" the braces stand at 4 and 9, so the name is the 4 characters
    // from 5 and the scan goes on at 10.
    const size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    out += KeyOf(text.substr(open + 1, close - open - 1), bindings);
    at = close + 1;
  }
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

void DesktopPanel::declare_fields(eng::Fields<DesktopPanel>& f) {
  f.add("flightPanel", &DesktopPanel::flightPanel);
  f.add("desk", &DesktopPanel::desk);
  f.add("throttleFill", &DesktopPanel::throttleFill);
  f.add("throttleText", &DesktopPanel::throttleText);
  f.add("gearText", &DesktopPanel::gearText);
  f.add("gearWords", &DesktopPanel::gearWords).doc("the gear's state: up, down, moving");
  f.add("weaponIcon", &DesktopPanel::weaponIcon);
  f.add("weaponReload", &DesktopPanel::weaponReload);
  f.add("weaponAmmo", &DesktopPanel::weaponAmmo);
  f.add("mouseStick", &DesktopPanel::mouseStick);
  f.add("mouseDot", &DesktopPanel::mouseDot);
  f.add("keys", &DesktopPanel::keys).doc("{Action}, {Axis+} and {Axis-} become the player's keys");
}

void DesktopPanel::awake() {
  if (!GCtrl) GCtrl = scene().find_object_of_type<FlightRecord>(true);
  if (!flightPanel) flightPanel = scene().find_object_of_type<FlightPanel>(true);
}

void DesktopPanel::start() {
  if (const auto* control = dynamic_cast<const GameControl*>(GCtrl.get())) TakeGearWords(gearWords, control->gameText.tarrStatic);
  if (eng::Text* list = keys.get()) {
    // The label's own text is the template. Filling it uses up the placeholders, so the names
    // shown are those of the bindings at the start.
    list->text = FillKeyNames(list->text, eng::input().bindings());
    // The list takes the calibration's place: it shows where the touch controls do not.
    const FlightPanel* panel = flightPanel.get();
    hud::SetShown(&list->game_object(), !panel || !panel->TouchLayout());
  }
}

void DesktopPanel::update() {
  const FlightRecord* record = GCtrl.get();
  const Airplane* me = record ? record->player.get() : nullptr;
  const FlightPanel* panel = flightPanel.get();
  // With no flight panel to ask, the layout counts as desktop.
  const bool desktop = !panel || !panel->TouchLayout();
  hud::SetShown(desk.get(), desktop && me);
  if (desktop && me) ShowStatus(*me);
  if (eng::Text* list = keys.get()) hud::SetShown(&list->game_object(), desktop);
  ShowMouseStick();
}

void DesktopPanel::ShowStatus(const Airplane& me) {
  // The record is used unchecked: update calls this only with an aircraft it reached through
  // GCtrl.
  const FlightRecord& record = *GCtrl;
  const float throttle = std::clamp(me.control.throttle, 0.0f, 1.0f);
  if (eng::Transform* fill = throttleFill.get()) {
    const eng::Vec3 s = fill->local_scale();
    fill->set_local_scale({throttle, s.y, s.z});
  }
  if (eng::Text* t = throttleText.get()) t->text = fmt::format("{}%", static_cast<int>(std::lround(throttle * 100)));
  if (eng::Text* t = gearText.get()) {
    const size_t word = GearWord(me.gearState);
    // gearWords is a declared field, so its length need not be three; with no word at the index
    // the label keeps its text.
    if (word < gearWords.size()) t->text = gearWords[word];
  }
  const WeaponButtonState& w = record.weaponButton;
  // The weapon's icon and count only while a secondary weapon is armed.
  const int armed = me.control.sec_weapon;
  const bool secondary = armed == SecWeapon::Rockets || armed == SecWeapon::Torpedo || armed == SecWeapon::Bomb;
  if (eng::Image* icon = weaponIcon.get()) hud::SetShown(&icon->game_object(), secondary);
  if (eng::Text* t = weaponAmmo.get()) hud::SetShown(&t->game_object(), secondary);
  const FlightPanel* panel = flightPanel.get();
  // The sprites belong to the flight panel. Without the panel, or when SpriteAt gives nothing for
  // the index, the icon keeps the sprite it has.
  if (eng::Image* icon = weaponIcon.get(); icon && w.icon && panel)
    if (eng::SpritePtr s = hud::SpriteAt(panel->ui_icon, static_cast<size_t>(*w.icon))) icon->sprite = s;
  if (eng::Text* t = weaponAmmo.get(); t && w.ammo) t->text = *w.ammo;
  if (eng::Image* ring = weaponReload.get()) {
    // Each of these values may be unset, and then the ring keeps what it last had.
    if (w.reloading) ring->set_enabled(*w.reloading);
    if (w.reloadFill) ring->fill_amount = *w.reloadFill;
  }
}

void DesktopPanel::ShowMouseStick() {
  eng::GameObject* marker = mouseStick.get();
  if (!marker) return;
  const eng::Input& in = eng::input();
  const FlightRecord* record = GCtrl.get();
  const bool flying = record && record->gameState == GameState::Flying;
  hud::SetShown(marker, in.mouse_stick_on() && flying);
  if (!marker->active_self()) return;
  // The stick's full travel in panel units: the canvas keeps the screen's shape, so its shorter
  // side stands for the window's.
  const eng::GameObject* panelObject = marker->transform().parent() ? &marker->transform().parent()->game_object() : nullptr;
  const eng::Vec2 size = hud::PanelSize(panelObject);
  // The binding's radius is a share of half the shorter side: 0.5 on a 1280 by 720 panel gives 0.5
  // * 0.5 * 720 = 180, so the ring is 360 across.
  const float radius = in.bindings().mouse_stick.radius * 0.5f * std::min(size.x, size.y);
  if (auto* rt = dynamic_cast<eng::RectTransform*>(&marker->transform())) rt->set_size_delta({2 * radius, 2 * radius});
  if (eng::Transform* dot = mouseDot.get()) {
    const eng::Vec2 stick = in.mouse_stick();
    // Scaled by the same radius as the ring, so a deflection of 1 along an axis puts the dot on
    // the ring's edge.
    dot->set_local_position({stick.x * radius, stick.y * radius, 0});
  }
}
