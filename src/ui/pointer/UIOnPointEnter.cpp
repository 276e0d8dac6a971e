/*
 * Reports a pointer enter as the control's object, without the event record.
 */
#include "ui/pointer/UIOnPointEnter.h"

void UIOnPointEnter::OnPointerEnter(engine::PointerEventData&) {
  if (OnUIPointerEnter) OnUIPointerEnter(gameObject());
}
