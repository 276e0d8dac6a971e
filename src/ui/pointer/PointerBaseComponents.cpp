/*
 * Default pointer handlers that ignore their event argument and at most write one log line. They
 * hold no state and need no order of calls, so a subclass can replace one without calling the base
 * and lose nothing but that line.
 */
#include "ui/pointer/PointerBaseComponents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "qz/Format.h"
#include "qz/Logger.h"

void ComponentAndDrag::OnDrag(engine::PointerEventData&) { Qz::Logger::Log("ComponentAndDrag OnDrag"); }
void ComponentAndDrag::OnBeginDrag(engine::PointerEventData&) { Qz::Logger::Log("ComponentAndDrag OnBeginDrag"); }
void ComponentAndDrag::OnEndDrag(engine::PointerEventData&) { Qz::Logger::Log("ComponentAndDrag OnEndDrag"); }
void ComponentAndDrag::OnPointerExit(engine::PointerEventData&) {
  Qz::Logger::Log("ComponentAndDrag OnPointerExit");
}

// Adds the click alone; drag and exit events still reach the inherited handlers.
void ComponentAndDragAndClick::OnPointerClick(engine::PointerEventData&) {
  engine::Log::Info("ComponentAndDragAndClick OnPointerClick");
}

void ComponentAndDrop::OnDrop(engine::PointerEventData&) { engine::Log::Info("ComponentAndDrop OnDrop"); }
void ComponentAndDrop::OnPointerEnter(engine::PointerEventData&) {
  engine::Log::Info("ComponentAndDrop OnPointerEnter");
}
void ComponentAndDrop::OnPointerExit(engine::PointerEventData&) { engine::Log::Info("ComponentAndDrop OnPointerExit"); }

void ComponentAndIPointerClick::OnPointerClick(engine::PointerEventData&) {}

// The name is read through gameObject(), so the component must be attached to an object when the
// click arrives.
void ComponentAndUIPointerClickHandler::OnUIPointerClick(int) {
  engine::Log::Info(Qz::Format("ComponentAndUIPointerClickHandler OnUIPointerClick {0}", gameObject()->name()));
}
