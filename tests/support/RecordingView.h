#pragma once
// A receiver of one controller view name that writes each call into a trace
// shared by a fixture, and a recorder of bus events into the same trace, so
// a test reads what the controller told its views and the bus in one order.
// Header only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace engine::testing {

class RecordingView : public engine::Component {
 public:
  std::string name;
  std::shared_ptr<std::vector<std::string>> trace;
  std::vector<std::any> args;
  void Listen(std::string viewName) {
    name = std::move(viewName);
    Receive(name, &RecordingView::Got);
  }
  void Got(std::any arg) {
    trace->push_back(name);
    args.push_back(std::move(arg));
  }
};

// Each predefined event in `events` goes into `trace` as "event:<number>".
inline void RecordGlobalEvents(const std::shared_ptr<std::vector<std::string>>& trace, const std::vector<int>& events) {
  for (int e : events) {
    const std::string entry = "event:" + std::to_string(e);
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(e)),
                                   Messenger::Callback<>([trace, entry] { trace->push_back(entry); }));
  }
}

}  // namespace engine::testing
