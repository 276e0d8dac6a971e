#pragma once
// UIPointerEventTrigger: forwards a control's pointer events (enter, exit,
// down, up, click) to a list of callbacks. Windows never implement pointer
// handlers themselves; they add entries here (through the window helpers).
//
// Dispatch. Enter, exit, down and up: the event record's selected object
// becomes the trigger's own object, then every entry of that kind is called
// in list order. Click: the selected object is set likewise; then every
// entry of kind click is called in list order and, after each, its control
// type is handed to the UIPointerClickHandler components of the active
// object named "WindowManager" (the click sound; nothing when there is no
// such object).
//
// A click walks the list by index, reading its length afresh at each step:
// a click callback may add or remove entries, and the walk goes on with
// whatever entry then sits at the next index (an entry added behind it is
// called by the same click; one removed before its turn is not, and one
// that moves up into an index already passed is passed over). A callback
// that destroys the control leaves the rest of the walk to the list as it
// stood when that callback was called. Enter, exit, down and up walk the
// entries listed when the event came (engine::HandlerSnapshot).
//
// Entries live as long as the trigger; nothing removes them when their
// target dies (a dead target's call is a logged no-op of its delegate).
// A copy made by Instantiate starts with no entries: entries are added by
// code and belong to the instance they were added to.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/events/EventTriggerType.h"
#include "ui/pointer/UIPointerCallback.h"

class UIPointerEventTrigger : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerClickHandler {
 public:
  // The kind of control, which selects its click sound.
  enum class UIType : int {
    CommonButton = 0,
    Tab = 1,
    UIOpenButton = 2,
    UICloseButton = 3,
    PullDownBtn = 4,
    PullUpBtn = 5,
    Other = 6,
  };

  struct UIEntry {
    UIEntry(engine::EventTriggerType id, UIPointerCallback trigger, UIType type)
        : eventID(id), callback(std::move(trigger)), uiType(type) {}
    engine::EventTriggerType eventID;
    UIPointerCallback callback;
    UIType uiType;
  };

  UIPointerEventTrigger() = default;
  UIPointerEventTrigger(const UIPointerEventTrigger& other) : engine::Component(other) {}

  std::vector<UIEntry> delegates;

  // Appends `entry` unless one with the same uiType, eventID and callback is
  // listed already.
  void AddPointerListener(UIEntry entry);
  // A click entry of type Other.
  void AddClickListener(UIPointerCallback callBack);
  // Removes every entry of that kind with an equal callback.
  void RemovePointerListener(engine::EventTriggerType eventID, const UIPointerCallback& callback);
  // Remove every entry, or every entry of one kind.
  void RemoveAllListener();
  void RemoveAllListener(engine::EventTriggerType type);

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  void Dispatch(engine::EventTriggerType kind, engine::PointerEventData& eventData);
};
