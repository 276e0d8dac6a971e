/*
 * Reports drag start and end as the control's object, without the event record.
 */
#include "ui/pointer/UIOnPointerDrag.h"

void UIOnPointerDrag::OnBeginDrag(engine::PointerEventData&) {
  if (OnUIPointerBeginDrag) OnUIPointerBeginDrag(gameObject());
}

void UIOnPointerDrag::OnEndDrag(engine::PointerEventData&) {
  if (OnUIPointerEndDrag) OnUIPointerEndDrag(gameObject());
}
