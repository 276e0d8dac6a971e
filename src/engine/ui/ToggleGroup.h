#pragma once
// engine::ToggleGroup: at most one of its toggles on (see Toggle.h). When
// it is enabled (and at start) it fixes its state: with allowSwitchOff off
// and no toggle on, the first one is switched on; with several on, all but
// the first are switched off (both notify).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;
void RegisterUiTypes();

class ToggleGroup final : public Component {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Component(other), allow_switch_off_(other.allow_switch_off_) {}

  bool allowSwitchOff() const { return allow_switch_off_; }
  void SetAllowSwitchOff(bool value) { allow_switch_off_ = value; }

  // Switches every other member off (notifying when `notify`).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  void EnsureValidState();
  // The members, in the order they joined.
  std::vector<Toggle*> toggles() const;

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  friend void RegisterUiTypes();
  bool allow_switch_off_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
