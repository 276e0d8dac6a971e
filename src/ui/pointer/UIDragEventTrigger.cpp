/*
 * Routes the three drag events through one Dispatch, which picks the entries of that kind and
 * hands them all the same event record by reference, so a change one callback makes to the record
 * is seen by the next.
 */
#include "ui/pointer/UIDragEventTrigger.h"

#include "engine/core/HandlerSnapshot.h"

using engine::EventTriggerType;
using engine::PointerEventData;

void UIDragEventTrigger::Dispatch(EventTriggerType kind, PointerEventData& eventData) {
  const engine::HandlerSnapshot<UIEntry> entries(delegates, [kind](const UIEntry& e) { return e.eventID == kind; });
  for (const UIEntry& entry : entries) entry.callback(eventData);
}

void UIDragEventTrigger::OnBeginDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::BeginDrag, eventData); }
void UIDragEventTrigger::OnEndDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::EndDrag, eventData); }
void UIDragEventTrigger::OnDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::Drag, eventData); }

void UIDragEventTrigger::RemoveEventListener(EventTriggerType id, const UIPointerCallback& callback) {
  // Kind and callback must both match: the same callback listed for another kind stays.
  std::erase_if(delegates, [&](const UIEntry& entry) { return entry.eventID == id && entry.callback == callback; });
}
