/*
 * Enters the pointer classes in the serialized field registry under the names that templates use.
 * A static flag lets the first call through and turns later ones away, which keeps the field
 * tables from growing.
 */
#include "ui/pointer/UiPointerTypes.h"

#include "engine/assets/SerializedFields.h"
#include "ui/pointer/GraphicRaycaster2.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/pointer/UIDragEventTrigger.h"
#include "ui/pointer/UIOnPointEnter.h"
#include "ui/pointer/UIOnPointerDrag.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/pointer/UIPressEventTrigger.h"
#include "engine/core/OnceRegistration.h"

void RegisterUiPointerTypes() {
  // Field tables grow with every registration: register once per process.
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made while they run returns as well.
  done = true;
  const engine::OnceRegistration once;
  using engine::SerializedFields;
  SerializedFields::Register<ComponentAndDrag>("ComponentAndDrag");
  SerializedFields::Register<ComponentAndDragAndClick>("ComponentAndDragAndClick");
  SerializedFields::Register<ComponentAndDrop>("ComponentAndDrop");
  SerializedFields::Register<ComponentAndIPointerClick>("ComponentAndIPointerClick");
  SerializedFields::Register<ComponentAndUIPointerClickHandler>("ComponentAndUIPointerClickHandler");
  SerializedFields::Register<UIPointerEventTrigger>("UIPointerEventTrigger");
  // The hold time is the one field registered here; the triggers' callback lists are left out,
  // since code fills them on each instance.
  SerializedFields::Register<UIPressEventTrigger>("UIPressEventTrigger").Field("_pressTime", &UIPressEventTrigger::_pressTime);
  SerializedFields::Register<UIDragEventTrigger>("UIDragEventTrigger");
  SerializedFields::Register<UIOnPointerDrag>("UIOnPointerDrag");
  SerializedFields::Register<UIOnPointEnter>("UIOnPointEnter");
  SerializedFields::Register<GraphicRaycaster2>("GraphicRaycaster2");
}
