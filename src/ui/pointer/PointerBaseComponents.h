#pragma once
// The pointer base components: bases of interface objects and scene actors
// that react to the event system's pointer events. Each turns the events it
// receives into virtual operations that subclasses replace; the base
// behaviour is a debug line naming the class and the event, a development
// aid with no other effect.
//
//   ComponentAndDrag                 drag step, drag start, drag end, pointer
//                                    leaves (lines through Qz::Logger::Log)
//   ComponentAndDragAndClick         the four above, then click (engine log)
//   ComponentAndDrop                 drop, pointer enters, pointer leaves
//                                    (engine log)
//   ComponentAndIPointerClick        click (nothing)
//   ComponentAndUIPointerClickHandler OnUIPointerClick(uiType) (engine log,
//                                    the line ends with the object's name)
//
// Several windows know these bases under their other names: UIDragReceiver,
// UIDragClickReceiver, UIDropReceiver, ClickableComponent and
// UIClickReceiver are the same classes.

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "ui/pointer/UIPointerClickHandler.h"

class ComponentAndDrag : public engine::Component,
                         public engine::IDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IPointerExitHandler {
 public:
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
};

class ComponentAndDragAndClick : public ComponentAndDrag, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

class ComponentAndDrop : public engine::Component,
                         public engine::IDropHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
 public:
  void OnDrop(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
};

class ComponentAndIPointerClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

class ComponentAndUIPointerClickHandler : public engine::Component, public UIPointerClickHandler {
 public:
  void OnUIPointerClick(int uiType) override;
};

using UIDragReceiver = ComponentAndDrag;
using UIDragClickReceiver = ComponentAndDragAndClick;
using UIDropReceiver = ComponentAndDrop;
using ClickableComponent = ComponentAndIPointerClick;
using UIClickReceiver = ComponentAndUIPointerClickHandler;
