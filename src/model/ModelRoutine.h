#pragma once
// Model::ModelRoutine: the one timer routine of a model. The routine runs on
// Main's object (the host the boot layer installs) so that the scheduler
// drives it every frame, but it belongs to the model that holds this handle:
// Start stops the routine it already runs, and the destructor stops it, so a
// model that is replaced or dropped takes its timer with it and a model runs
// at most one timer per handle.
//
// Without a host (unit tests, tools) the routine runs without an owner on the
// current runtime; without a runtime nothing starts.
//
// Threads: main thread only.

#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/Runtime.h"

namespace Model {

class ModelRoutine {
 public:
  // Main's object; Main installs it at start-up.
  static inline std::function<engine::Ref<engine::Object>()> host;

  ModelRoutine() = default;
  ~ModelRoutine() { Stop(); }
  ModelRoutine(const ModelRoutine&) = delete;
  ModelRoutine& operator=(const ModelRoutine&) = delete;

  // Runs `fn` (a callable returning engine::Routine) in place of the routine
  // this handle ran. False when there is no runtime to run it.
  template <class F>
  bool Start(F fn) {
    Stop();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return false;
    handle_ = runtime->StartRoutine(std::move(fn), host ? host() : engine::Ref<engine::Object>{});
    return true;
  }
  void Stop() {
    if (!handle_.empty() && engine::Runtime::Current()) handle_.Stop();
    handle_ = {};
  }
  bool IsRunning() const { return !handle_.empty() && engine::Runtime::Current() && handle_.IsRunning(); }

 private:
  engine::RoutineHandle handle_;
};

}  // namespace Model
