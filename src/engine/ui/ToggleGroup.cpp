/*
 * Keeps the member list of a group and switches members through Toggle's own setters, which call
 * back into the group. The list holds references that may have died, so queries go through
 * toggles(), and loops that can run listeners walk a copy. Since toggles join and leave as they
 * are enabled and disabled, "first" means the earliest still joined.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& ref : toggles_)
    if (Toggle* t = ref.get()) out.push_back(t);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (const auto& ref : toggles_)
    if (ref.get() == toggle) return;
  toggles_.push_back(Ref<Toggle>(toggle));
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& ref) { return !ref || ref.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Over a copy, by reference: a listener may destroy members meanwhile.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& ref : members) {
    Toggle* other = ref.get();
    if (!other || other == toggle) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allow_switch_off_;
  // Without this, Set would turn the last member back on, as it finds no other one on.
  allow_switch_off_ = true;
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& ref : members) {
    Toggle* t = ref.get();
    if (!t) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allow_switch_off_ = old;
}

void ToggleGroup::EnsureValidState() {
  if (!allow_switch_off_ && !AnyTogglesOn()) {
    std::vector<Toggle*> members = toggles();
    if (!members.empty()) {
      // Held by reference, because a listener run by SetIsOn may destroy the toggle before the
      // next line uses it.
      Ref<Toggle> first(members.front());
      first->SetIsOn(true);
      if (Toggle* t = first.get()) NotifyToggleOn(t);
    }
  }
  if (ActiveToggles().size() > 1) {
    Ref<Toggle> first(GetFirstActiveToggle());
    std::vector<Ref<Toggle>> on;
    for (Toggle* t : ActiveToggles()) on.push_back(Ref<Toggle>(t));
    // Join order decides who stays: with A off, B on and C on, B is kept and C goes off. B still
    // being on keeps Set from reverting C.
    for (const auto& ref : on)
      if (Toggle* t = ref.get(); t && !(ref == first)) t->SetIsOn(false);
  }
}

}  // namespace engine
