#include "ui/pointer/UIDragEventTrigger.h"

#include <vector>

using engine::EventTriggerType;
using engine::PointerEventData;

void UIDragEventTrigger::Dispatch(EventTriggerType kind, PointerEventData& eventData) {
  const std::vector<UIEntry> entries = delegates;
  for (const UIEntry& entry : entries)
    if (entry.eventID == kind) entry.callback(eventData);
}

void UIDragEventTrigger::OnBeginDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::BeginDrag, eventData); }
void UIDragEventTrigger::OnEndDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::EndDrag, eventData); }
void UIDragEventTrigger::OnDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::Drag, eventData); }

void UIDragEventTrigger::RemoveEventListener(EventTriggerType id, const UIPointerCallback& callback) {
  std::erase_if(delegates, [&](const UIEntry& entry) { return entry.eventID == id && entry.callback == callback; });
}
