/*
 * Turns an exception caught during event delivery into one log entry built from the component's
 * type and object names.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void ExecuteEvents::LogHandlerException(const Component& handler, std::string_view what) {
  Log::Exception(fmt::format("{} on '{}' threw while handling a UI event: {}", handler.typeName(), handler.objectName(),
                             what));
}

}  // namespace engine
