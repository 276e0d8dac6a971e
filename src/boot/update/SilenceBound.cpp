/*
 * Detects silence by comparing the request's byte count and status code with those of the last
 * change, so it works only if Check is called regularly.
 */
#include "boot/update/SilenceBound.h"

#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"
#include "qz/Logger.h"

SilenceBound::SilenceBound(engine::WebRequest& request)
    : request_(request), quietSince_(engine::Time::realtimeSinceStartup()) {}

bool SilenceBound::Check() {
  if (request_.isDone()) return false;
  const double now = engine::Time::realtimeSinceStartup();
  // A new status code counts as progress too, so an answer without body bytes restarts the clock.
  if (request_.downloadedBytes() != bytes_ || request_.responseCode() != status_) {
    bytes_ = request_.downloadedBytes();
    status_ = request_.responseCode();
    quietSince_ = now;
    return false;
  }
  if (now - quietSince_ < kSeconds) return false;
  Qz::Logger::LogWarning(Qz::Format("{0}: nothing received for {1} s", request_.url(), kSeconds));
  request_.Abort();
  return true;
}
