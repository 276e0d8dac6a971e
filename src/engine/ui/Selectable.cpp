/*
 * Keeps the pointer and selection flags that the event handlers set, and derives a control's state
 * from them on request. Nothing is pushed to the graphics here: callers ask GreysOut or
 * currentSelectionState.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

bool Selectable::GreysOut(const Graphic& graphic) const {
  // A disabled control greys nothing, even when its interactable flag is off.
  if (!isActiveAndEnabled() || IsInteractable()) return false;
  const Graphic* target = target_graphic_.get();
  return target ? target == &graphic : graphic.gameObject() == gameObject();
}

// The order of the tests is the priority. A press whose pointer slid off the control reads as
// Selected or Normal, and as Pressed again if the pointer returns while still held.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_down_ && pointer_inside_) return SelectionState::Pressed;
  if (has_selection_) return SelectionState::Selected;
  if (pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointer_down_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointer_down_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointer_inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointer_inside_ = false; }
void Selectable::OnSelect(BaseEventData&) { has_selection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { has_selection_ = false; }

// Clears the flags so that a control enabled again does not report a press, hover or selection
// from before.
void Selectable::OnDisable() {
  pointer_down_ = false;
  pointer_inside_ = false;
  has_selection_ = false;
}

void Selectable::RemapReferences(const RefRemap& remap) { remap.Apply(target_graphic_); }

}  // namespace engine
