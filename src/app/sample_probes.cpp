/*
 * Records what physics and interface callbacks see under the "sample" key of the shared run
 * report. Each probe writes to the entry of its label, so probes with equal labels share one.
 * Position and speed are overwritten as the steps go by and end as the latest values, a landing or
 * a stop is noted once per probe, and trigger events pile up in a list.
 */
#include "app/sample_probes.h"

#include "app/run_report.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// Indexing creates missing keys, so the first use makes the entry. The label "clicks" is taken by
// ClickCounter's total, which is a number and not an object.
nlohmann::ordered_json& probe_entry(const std::string& label) { return run_report()["sample"][label]; }

nlohmann::ordered_json vec_json(eng::Vec3 v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

}  // namespace

void LandingProbe::declare_fields(eng::Fields<LandingProbe>& f) { f.add("label", &LandingProbe::label); }

// Falling at (0, -5, 0) onto ground with the normal (0, 1, 0) gives a dot product of -5, reported
// as an impact speed of 5.
void LandingProbe::on_collision_enter(const eng::Collision& c) {
  // The first contact's normal is read below, so a collision without contacts is passed over and a
  // later one can still count as the landing.
  if (landed_ || c.contacts.empty()) return;
  landed_ = true;
  auto& e = probe_entry(label);
  e["landedStep"] = scene().time().fixed_tick;
  e["landedOn"] = c.game_object ? c.game_object->name : "";
  // Speed into the surface: the relative velocity is ours minus theirs, the normal points at us.
  e["impactSpeed"] = -eng::Vec3::dot(c.relative_velocity, c.contacts[0].normal);
}

void LandingProbe::fixed_update() {
  auto& e = probe_entry(label);
  e["position"] = vec_json(transform().position());
  if (auto* rb = get_component<eng::Rigidbody>()) e["speed"] = rb->velocity().magnitude();
}

void BrakeProbe::declare_fields(eng::Fields<BrakeProbe>& f) {
  f.add("label", &BrakeProbe::label);
  f.add("brake_from_step", &BrakeProbe::brake_from_step).range(0, 1e9);
  f.add("motor_torque", &BrakeProbe::motor_torque).units("N m");
  f.add("brake_torque", &BrakeProbe::brake_torque).range(0, 1e9).units("N m");
}

void BrakeProbe::fixed_update() {
  int64_t step = scene().time().fixed_tick;
  // With the default of 150, steps up to 149 drive the wheels and step 150 onwards brakes them.
  bool braking = step >= brake_from_step;
  for (auto* wheel : game_object().get_components_in_children<eng::WheelCollider>()) {
    wheel->set_motor_torque(braking ? 0.0f : motor_torque);
    wheel->set_brake_torque(braking ? brake_torque : 0.0f);
  }
  auto* rb = get_component<eng::Rigidbody>();
  if (!rb) return;
  float speed = rb->velocity().magnitude();
  auto& e = probe_entry(label);
  e["speed"] = speed;
  e["position"] = vec_json(transform().position());
  e["up"] = vec_json(transform().up());
  if (step == brake_from_step) e["speedAtBrake"] = speed;
  // A cart that has not yet moved off is also slow, so only a braking one counts as stopped. The
  // small threshold accepts a body that creeps a little and never reads exactly zero.
  if (braking && !stopped_ && speed < 0.05f) {
    stopped_ = true;
    e["stoppedStep"] = step;
  }
}

void TriggerProbe::declare_fields(eng::Fields<TriggerProbe>& f) { f.add("label", &TriggerProbe::label); }

void TriggerProbe::on_trigger_enter(eng::Collider& other) {
  // The first push turns the missing value into an array, so "events" is absent when nothing
  // entered or left.
  probe_entry(label)["events"].push_back(
      {{"event", "enter"}, {"step", scene().time().fixed_tick}, {"other", other.game_object().name}});
}

void TriggerProbe::on_trigger_exit(eng::Collider& other) {
  probe_entry(label)["events"].push_back(
      {{"event", "exit"}, {"step", scene().time().fixed_tick}, {"other", other.game_object().name}});
}

void Spin::declare_fields(eng::Fields<Spin>& f) {
  f.add("degrees_per_second", &Spin::degrees_per_second).units("degrees/s");
}

void Spin::update() {
  // Scaling by the frame's time keeps the rate independent of the frame rate: 1500 degrees/s over
  // 0.02 s is 30 degrees.
  transform().rotate(eng::Vec3{0, 0, degrees_per_second * scene().time().delta_time()});
}

void ClickCounter::declare_fields(eng::Fields<ClickCounter>& f) {
  f.add("button", &ClickCounter::button);
  f.add("label", &ClickCounter::label);
  f.add("format", &ClickCounter::format);
}

void ClickCounter::start() {
  eng::Button* b = button.get();
  if (!b) {
    eng::log_warn("{}: SampleClickCounter has no Button to count (\"button\" is null or its object is gone)",
                  game_object().name);
    return;
  }
  if (!label) eng::log_warn("{}: SampleClickCounter has no Text to write the count into", game_object().name);
  // The listener captures this component, which must be alive whenever the button fires.
  b->on_click.add_listener([this] {
    ++clicks;
    if (eng::Text* t = label.get()) {
      // Starts from a fresh copy of the format, so the placeholder is there again on the next
      // click. Only the first "{}" is replaced: the third click gives "Clicked <b>3</b> times".
      std::string text = format;
      if (size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(clicks));
      t->text = text;
    }
    run_report()["sample"]["clicks"] = clicks;
  });
}

void register_sample_components(eng::TypeRegistry& registry) {
  registry.add<Spin>("SampleSpin");
  registry.add<ClickCounter>("SampleClickCounter");
  registry.add<LandingProbe>("SampleLandingProbe");
  registry.add<BrakeProbe>("SampleBrakeProbe");
  registry.add<TriggerProbe>("SampleTriggerProbe");
}

}  // namespace app
