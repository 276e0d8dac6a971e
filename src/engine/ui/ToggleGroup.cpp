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
  for (Toggle* other : toggles()) {
    if (other == toggle) continue;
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
  allow_switch_off_ = true;
  for (Toggle* t : toggles()) {
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allow_switch_off_ = old;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = toggles();
  if (!allow_switch_off_ && !AnyTogglesOn() && !members.empty()) {
    members.front()->SetIsOn(true);
    NotifyToggleOn(members.front());
  }
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) {
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != first) t->SetIsOn(false);
  }
}

}  // namespace engine
