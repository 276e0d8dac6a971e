#include "ui/pointer/UIPointerEventTrigger.h"

#include <algorithm>

#include "engine/core/HandlerSnapshot.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/pointer/UIPointerClickHandler.h"

using engine::EventTriggerType;
using engine::PointerEventData;

namespace {

// The click sound of a control: every click notice handler of the window
// manager object hears the control's type.
void DeliverClickType(UIPointerEventTrigger::UIType uiType) {
  engine::SceneObject* manager = engine::SceneObject::FindInScene("WindowManager");
  if (!manager) return;
  std::vector<engine::Ref<engine::Component>> handlers;
  for (int i = 0, n = manager->componentCount(); i < n; ++i) {
    engine::Component* component = manager->GetComponentAt(i);
    if (dynamic_cast<UIPointerClickHandler*>(component)) handlers.emplace_back(component);
  }
  for (const auto& ref : handlers)
    if (auto* handler = dynamic_cast<UIPointerClickHandler*>(ref.get())) handler->OnUIPointerClick(static_cast<int>(uiType));
}

}  // namespace

void UIPointerEventTrigger::AddPointerListener(UIEntry entry) {
  const bool listed = std::any_of(delegates.begin(), delegates.end(), [&](const UIEntry& e) {
    return e.uiType == entry.uiType && e.eventID == entry.eventID && e.callback == entry.callback;
  });
  if (!listed) delegates.push_back(std::move(entry));
}

void UIPointerEventTrigger::AddClickListener(UIPointerCallback callBack) {
  AddPointerListener(UIEntry(EventTriggerType::PointerClick, std::move(callBack), UIType::Other));
}

void UIPointerEventTrigger::RemovePointerListener(EventTriggerType eventID, const UIPointerCallback& callback) {
  std::erase_if(delegates, [&](const UIEntry& e) { return e.eventID == eventID && e.callback == callback; });
}

void UIPointerEventTrigger::RemoveAllListener() { delegates.clear(); }

void UIPointerEventTrigger::RemoveAllListener(EventTriggerType type) {
  std::erase_if(delegates, [&](const UIEntry& e) { return e.eventID == type; });
}

void UIPointerEventTrigger::Dispatch(EventTriggerType kind, PointerEventData& eventData) {
  eventData.selectedObject = engine::Ref<engine::SceneObject>(gameObject());
  const engine::HandlerSnapshot<UIEntry> entries(delegates, [kind](const UIEntry& e) { return e.eventID == kind; });
  for (const UIEntry& entry : entries) entry.callback(eventData);
}

void UIPointerEventTrigger::OnPointerEnter(PointerEventData& eventData) {
  Dispatch(EventTriggerType::PointerEnter, eventData);
}
void UIPointerEventTrigger::OnPointerExit(PointerEventData& eventData) {
  Dispatch(EventTriggerType::PointerExit, eventData);
}
void UIPointerEventTrigger::OnPointerDown(PointerEventData& eventData) {
  Dispatch(EventTriggerType::PointerDown, eventData);
}
void UIPointerEventTrigger::OnPointerUp(PointerEventData& eventData) {
  Dispatch(EventTriggerType::PointerUp, eventData);
}

void UIPointerEventTrigger::OnPointerClick(PointerEventData& eventData) {
  eventData.selectedObject = engine::Ref<engine::SceneObject>(gameObject());
  // By index, the length read afresh at each step. Each entry is called from
  // a copy of the list, so that a callback changing the list does not pull
  // its own callback away under it; once a callback has destroyed the
  // control (its window closing on the tap) the copy it was called from is
  // the list the walk goes on with.
  const engine::Ref<UIPointerEventTrigger> self(this);
  std::vector<UIEntry> listed;
  for (size_t i = 0;; ++i) {
    if (self) listed = delegates;
    if (i >= listed.size()) return;
    const UIEntry& entry = listed[i];
    if (entry.eventID != EventTriggerType::PointerClick) continue;
    entry.callback(eventData);
    DeliverClickType(entry.uiType);
  }
}
