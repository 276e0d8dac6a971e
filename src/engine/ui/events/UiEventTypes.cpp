#include "engine/assets/SerializedFields.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace engine {

void RegisterUiEventTypes() {
  // Field tables grow with every registration: register once per process.
  static bool done = false;
  if (done) return;
  done = true;
  SerializedFields::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  SerializedFields::Register<GraphicRaycaster>("GraphicRaycaster");
}

}  // namespace engine
