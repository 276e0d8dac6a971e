#include "qz/QzStatics.h"

#include "engine/core/StaticReset.h"
#include "qz/Logger.h"

namespace Qz {

void RegisterQzStatics() {
  // Whoever starts over records its main thread again (Logger::Init).
  engine::RegisterStaticReset("Qz::Logger", &Logger::ResetForTesting, &Logger::AtDefault);
}

}  // namespace Qz
