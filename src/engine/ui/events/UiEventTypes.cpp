#include "engine/assets/SerializedFields.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

void RegisterUiEventTypes() {
  // Field tables grow with every registration: register once per process.
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  SerializedFields::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  SerializedFields::Register<GraphicRaycaster>("GraphicRaycaster");
}

}  // namespace engine
