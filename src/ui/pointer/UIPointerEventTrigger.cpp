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
  if (listed) return;
  if (entry.follows) {
    delegates.push_back(std::move(entry));
    return;
  }
  const auto firstFollower =
      std::find_if(delegates.begin(), delegates.end(), [](const UIEntry& e) { return e.follows; });
  delegates.insert(firstFollower, std::move(entry));
}

void UIPointerEventTrigger::AddClickListener(UIPointerCallback callBack) {
  AddPointerListener(UIEntry(EventTriggerType::PointerClick, std::move(callBack), UIType::Other));
}

void UIPointerEventTrigger::AddClickFollower(UIPointerCallback callBack) {
  UIEntry entry(EventTriggerType::PointerClick, std::move(callBack), UIType::Other);
  entry.follows = true;
  AddPointerListener(std::move(entry));
}

void UIPointerEventTrigger::RemovePointerListener(EventTriggerType eventID, const UIPointerCallback& callback) {
  std::erase_if(delegates, [&](const UIEntry& e) { return e.eventID == eventID && e.callback == callback; });
}

void UIPointerEventTrigger::RemoveAllListener() {
  std::erase_if(delegates, [](const UIEntry& e) { return !e.follows; });
}

void UIPointerEventTrigger::RemoveAllListener(EventTriggerType type) {
  std::erase_if(delegates, [&](const UIEntry& e) { return e.eventID == type && !e.follows; });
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
  // Over the entries listed when the tap came: a callback that removes its
  // own entry must not make the walk pass over the one behind it.
  const engine::HandlerSnapshot<UIEntry> entries(
      delegates, [](const UIEntry& e) { return e.eventID == EventTriggerType::PointerClick; });
  for (const UIEntry& entry : entries) {
    entry.callback(eventData);
    DeliverClickType(entry.uiType);
  }
}
