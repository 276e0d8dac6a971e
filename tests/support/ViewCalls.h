#pragma once
// The calls a recording view received from its controller, by view name, in
// order, with their parameters. Header only; test views hold one and record
// into `calls`.

#include <any>
#include <string>
#include <vector>

namespace engine::testing {

struct ViewCalls {
  struct Call {
    std::string name;
    std::any param;
  };
  std::vector<Call> calls;

  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& call : calls) n += call.name == name;
    return n;
  }
  // The newest call's parameter under `name`, or null.
  const std::any* Last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return &it->param;
    return nullptr;
  }
};

}  // namespace engine::testing
