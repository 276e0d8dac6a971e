#pragma once
// SilenceBound: the bound on a download that has gone silent. A package or
// a large resource file may rightly take minutes, so it gets no overall
// time-out; a request that has received nothing (no answer, no body bytes)
// for kSeconds of engine time is aborted instead, and ends as a connection
// error on its caller's failure path.
//
//   SilenceBound silence(*request);
//   while (!request->isDone()) { silence.Check(); co_await engine::Yield; }
//
// Threads: main thread.

#include <cstdint>

namespace engine {
class WebRequest;
}

class SilenceBound {
 public:
  static constexpr double kSeconds = 10;

  // The silence counts from now (the request was just sent).
  explicit SilenceBound(engine::WebRequest& request);
  // Once a frame while the request runs: aborts it when nothing arrived for
  // kSeconds; true when it did.
  bool Check();

 private:
  engine::WebRequest& request_;
  double quietSince_;
  uint64_t bytes_ = 0;
  int64_t status_ = 0;
};
