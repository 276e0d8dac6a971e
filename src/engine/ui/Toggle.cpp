/*
 * Keeps a toggle's state in step with its group, check mark, pages and listeners. Clicks, submits
 * and code all end in Set, which writes the state, lets the group settle it, then redraws and, if
 * asked, notifies. Membership follows enabling: OnEnable registers with the stored group and
 * OnDisable leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool value, bool notify) {
  if (is_on_ == value) return;
  // The state is written before the group is asked: the others, switched off by NotifyToggleOn,
  // must find this one on in AnyTogglesOn, or the last of them would turn itself on again.
  is_on_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    if (is_on_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      is_on_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect();
  if (!notify) return;
  for (const Ref<SceneObject>& page : pages_)
    if (SceneObject* object = page.get()) object->SetActive(is_on_);
  onValueChanged.Invoke(is_on_);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(is_on_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = Ref<Graphic>(graphic);
  PlayEffect();
}

void Toggle::SetGroup(ToggleGroup* group) { SetToggleGroup(group, true); }

void Toggle::SetToggleGroup(ToggleGroup* group, bool keep) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (keep) group_ = Ref<ToggleGroup>(group);
  // Registering comes before the others are switched off, since AnyTogglesOn counts members only.
  if (group && IsActive()) group->RegisterToggle(this);
  if (group && is_on_ && IsActive()) group->NotifyToggleOn(this);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!is_on_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  SetToggleGroup(group_.get(), false);
  PlayEffect();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::RemapReferences(const RefRemap& remap) {
  Selectable::RemapReferences(remap);
  remap.Apply(group_);
  remap.Apply(graphic_);
  for (Ref<SceneObject>& page : pages_) remap.Apply(page);
}

}  // namespace engine
