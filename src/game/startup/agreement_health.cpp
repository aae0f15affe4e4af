/*
 * Decides at start-up between the agreement panel and the health notice, then counts the notice
 * down while the next scene loads. start() reads the stored answer: if the player has agreed,
 * RunHealth() begins at once, otherwise the button listener added in awake() leads there through
 * Agree(). RunHealth() sets the flag, the timer and the load handle that update() works on, so
 * update() does nothing until it has run.
 */
#include "game/startup/agreement_health.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/kv_store.h"
#include "game/startup/startup_line.h"

namespace {

template <class T>
void Show(T* widget, bool on) {
  if (widget) widget->set_active(on);
}

void SetText(eng::Text* label, const std::string& text) {
  if (label) label->text = text;
}

// Whether the stored key says the player agreed; a damaged value counts as not agreed (the
// agreement shows again) and is logged.
bool Agreed(const eng::KeyValueStore& store) {
  // The kind is checked before the value is read, so a key of another type never reaches get_int.
  // A missing key is the normal first launch and returns false without a warning.
  const auto kind = store.kind_of(AgreementHealth::key_agre);
  if (!kind) return false;
  if (*kind == eng::KeyValueStore::Kind::Int) {
    const int v = store.get_int(AgreementHealth::key_agre);
    // 1 gives true and 0 gives false, both silently; another number, such as 2, falls through to
    // the warning.
    if (v == AgreementHealth::kAgreed || v == 0) return v == AgreementHealth::kAgreed;
  }
  eng::log_warn("key \"{}\" does not hold 0 or 1; the agreement is shown again", AgreementHealth::key_agre);
  return false;
}

}  // namespace

void PrivacyContent::declare_fields(eng::Fields<PrivacyContent>& f) {
  f.add("company", &PrivacyContent::company).doc("the rights holder");
  f.add("code", &PrivacyContent::code).doc("the registration number");
  f.add("str", &PrivacyContent::str).doc("the privacy policy");
}

void PrivacyContent::awake() {
  if (auto* label = get_component<eng::Text>()) label->text = str;
}

void AgreementHealth::declare_fields(eng::Fields<AgreementHealth>& f) {
  f.add("m_agreeGo", &AgreementHealth::m_agreeGo);
  f.add("m_healthGo", &AgreementHealth::m_healthGo);
  f.add("c_privacyText", &AgreementHealth::c_privacyText);
  f.add("c_companyText", &AgreementHealth::c_companyText);
  f.add("c_codeText", &AgreementHealth::c_codeText);
  f.add("agreeButton", &AgreementHealth::agreeButton);
  f.add("declineButton", &AgreementHealth::declineButton);
  f.add("nextScene", &AgreementHealth::nextScene).doc("loaded behind the health notice");
  f.add("healthSeconds", &AgreementHealth::healthSeconds).range(0, 60).units("s");
}

void AgreementHealth::awake() {
  if (eng::Button* b = agreeButton.get()) b->on_click.add_listener([this] { Agree(); });
  if (eng::Button* b = declineButton.get()) b->on_click.add_listener([this] { Decline(); });
}

void AgreementHealth::start() {
  const PrivacyContent* privacy = c_privacyText ? c_privacyText->get_component<PrivacyContent>() : nullptr;
  // The component on the policy label's own object is preferred; the scene-wide search is used
  // only when that label is unset or carries none. If both fail, this step leaves the three labels
  // as they are.
  if (!privacy) privacy = scene().find_object_of_type<PrivacyContent>(true);
  if (privacy) {
    SetText(c_privacyText.get(), privacy->str);
    SetText(c_companyText.get(), privacy->company);
    SetText(c_codeText.get(), privacy->code);
  }
  Show(m_agreeGo.get(), false);
  Show(m_healthGo.get(), false);
  if (Agreed(eng::key_value_store())) RunHealth();
  else Show(m_agreeGo.get(), true);
  // Last: showing a panel wakes its PrivacyContent, which writes the policy's English; the
  // language's lines replace it wherever the language has them.
  FillStartupLines(scene().find_objects_of_type<StartupLine>(true));
}

void AgreementHealth::Agree() {
  // Ignores a second press while the notice is already running, so the answer is not stored twice.
  // A failed store is only logged: the player still goes on in this session.
  if (healthRunning_) return;
  if (!eng::key_value_store().set_int(key_agre, kAgreed))
    eng::log_error("the agreement could not be stored; it will be asked for again at the next start");
  Show(m_agreeGo.get(), false);
  RunHealth();
}

void AgreementHealth::RunHealth() {
  if (healthRunning_) return;
  healthRunning_ = true;
  healthLeft_ = healthSeconds;
  Show(m_healthGo.get(), true);
  load_ = scene().load_scene_async(nextScene);
  // Holds the loaded scene back, so a fast load cannot cut the notice short; update() lifts this
  // once the time is up.
  load_->allow_activation = false;
}

void AgreementHealth::update() {
  if (!healthRunning_) return;
  // Unscaled time keeps the countdown independent of the game's time scale. With 3 seconds and
  // frames of 0.5 s, the sixth update reaches 0 and ends the notice; a setting of 0 ends it on the
  // first update.
  healthLeft_ -= scene().time().unscaled_frame_delta;
  if (healthLeft_ > 0) return;
  healthRunning_ = false;
  Show(m_healthGo.get(), false);
  if (load_ && !load_->failed) load_->allow_activation = true;
  else eng::log_error("the scene \"{}\" could not be loaded; the game stays on the health notice", nextScene);
}
