#pragma once
// engine::Toggle: an on/off control, alone or in a ToggleGroup.
//
// Notices. SetIsOn(v) changes the state and, when it changed, runs
// onValueChanged(v) - code that sets a toggle while listening hears it, as
// the windows expect (they bind their handler after setting the start
// state). SetIsOnWithoutNotify(v) changes it silently. The player's click
// flips the state through SetIsOn.
//
// Groups. A toggle joins its group while it is active and enabled. Switching
// one on switches the group's others off first (each off-switch notifies,
// unless the switch-on itself was silent); a group that does not allow
// switching off keeps one toggle on: switching that one off leaves it on
// (and, from SetIsOn, notifies true again).
//
// The `graphic` (the check mark) shows the state through its renderer alpha
// (1 on, 0 off).
//
// Pages. A template may name objects the toggle shows while it is on
// (`pages`, the serialized field "pages"): every notified change sets their
// active state to the new value, as a template wires a tab to its page. The
// template sets their starting state itself.

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;
class Graphic;
void RegisterUiTypes();

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  UIEvent<bool> onValueChanged;

  bool isOn() const { return is_on_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);
  const std::vector<Ref<SceneObject>>& pages() const { return pages_; }
  void SetPages(std::vector<Ref<SceneObject>> pages) { pages_ = std::move(pages); }
  ToggleTransition toggleTransition() const { return toggle_transition_; }
  void SetToggleTransition(ToggleTransition transition) { toggle_transition_ = transition; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend class ToggleGroup;
  friend void RegisterUiTypes();
  void Set(bool value, bool notify);
  void InternalToggle();
  void PlayEffect();
  // Leaves the current group and joins `group` (registering only while
  // active); `keep` stores it as the toggle's group.
  void SetToggleGroup(ToggleGroup* group, bool keep);

  bool is_on_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  std::vector<Ref<SceneObject>> pages_;
  ToggleTransition toggle_transition_ = ToggleTransition::Fade;
};

}  // namespace engine
