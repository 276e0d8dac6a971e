/*
 * Reads real time from a replaceable clock function, and falls back to the frame's unscaled time
 * while none is set.
 */
#include "engine/core/Time.h"

namespace engine {

double Time::realtimeSinceStartup() {
  return realtime_source_ ? realtime_source_() : unscaled_time_;
}

}  // namespace engine
