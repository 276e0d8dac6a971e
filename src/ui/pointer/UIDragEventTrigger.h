#pragma once
// UIDragEventTrigger: forwards a control's drag events (begin drag, end
// drag, drag) to a list of callbacks, each entry of the matching kind in
// list order, over the entries listed when the event came
// (engine::HandlerSnapshot): a callback may add or remove entries, its own
// included. A copy made by Instantiate starts with no entries.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/events/EventTriggerType.h"
#include "ui/pointer/UIPointerCallback.h"

class UIDragEventTrigger : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IDragHandler {
 public:
  struct UIEntry {
    UIEntry(engine::EventTriggerType id, UIPointerCallback trigger) : eventID(id), callback(std::move(trigger)) {}
    engine::EventTriggerType eventID;
    UIPointerCallback callback;
  };

  UIDragEventTrigger() = default;
  UIDragEventTrigger(const UIDragEventTrigger& other) : engine::Component(other) {}

  std::vector<UIEntry> delegates;

  // Appends `entry` (a duplicate is appended too).
  void AddEventListener(UIEntry entry) { delegates.push_back(std::move(entry)); }
  // Removes every entry of kind `id` whose callback equals `callback`.
  void RemoveEventListener(engine::EventTriggerType id, const UIPointerCallback& callback);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

 private:
  void Dispatch(engine::EventTriggerType kind, engine::PointerEventData& eventData);
};
