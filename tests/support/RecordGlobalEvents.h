#pragma once
// Writes predefined bus events into a fixture's trace, beside what its
// recording views (RecordingView.h) receive. Header only.

#include <memory>
#include <string>
#include <vector>

#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace engine::testing {

// Each predefined event in `events` goes into `trace` as "event:<number>".
inline void RecordGlobalEvents(const std::shared_ptr<std::vector<std::string>>& trace, const std::vector<int>& events) {
  for (int e : events) {
    const std::string entry = "event:" + std::to_string(e);
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(e)),
                                   Messenger::Callback<>([trace, entry] { trace->push_back(entry); }));
  }
}

}  // namespace engine::testing
