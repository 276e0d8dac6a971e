#pragma once
// A receiver of one controller view name that writes each call into a trace
// shared by a fixture (RecordGlobalEvents.h adds the bus events to the same
// trace), so a test reads what the controller told its views in one order.
// Header only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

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

}  // namespace engine::testing
