#pragma once
// Internal to the engine core: the runtime's routine scheduler (see
// Routine.h for the rules routines follow).
//
// Tasks live in stable slots (a task never moves while its routine runs) and
// are visited in start order through `order_`, whose entries are nulled when
// a task ends and compacted between visits. A task's routine and its awaited
// children form a stack that Run() drives in a loop: awaiting a child pushes
// it, a finished child is popped and its parent resumed, so no resume nests
// inside another.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::detail {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, ObjectId owner, std::unique_ptr<RoutineClosure> closure);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(ObjectId owner);
  void StopOwnerless();
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return running_; }
  size_t CountOwnedBy(ObjectId owner) const;

  // Step 4 of the frame: routines whose wait is over.
  void ResumeDue();
  // Step 7: end-of-frame routines.
  void ResumeEndOfFrame();
  int64_t EndOfFrameTarget() const;

 private:
  struct Task;
  static constexpr uint32_t kNone = ~0u;

  Task* Find(RoutineHandle handle) const;
  void Run(Task& task);
  void RequestStop(Task& task);
  void Finish(Task& task);
  bool Ready(const Task& task, bool end_of_frame);
  void Visit(bool end_of_frame);
  void Compact();

  std::vector<std::unique_ptr<Task>> tasks_;  // slot index = handle index - 1
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;  // slot indices in start order; kNone once ended
  size_t holes_ = 0;
  size_t running_ = 0;
  int visiting_ = 0;
  int64_t end_of_frame_pass_ = -1;  // frame of the last end-of-frame step that began
};

}  // namespace engine::detail
