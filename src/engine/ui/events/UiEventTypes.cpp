#include "engine/assets/SerializedFields.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace engine {

void RegisterUiEventTypes() {
  SerializedFields::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  SerializedFields::Register<GraphicRaycaster>("GraphicRaycaster");
}

}  // namespace engine
