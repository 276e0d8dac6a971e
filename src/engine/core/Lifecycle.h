#pragma once
// Internal to the engine core: the runtime's state and the one place that
// moves objects and components through their lifecycle (activation, Awake /
// OnEnable / Start / OnDisable / OnDestroy, the per-frame lists, destruction,
// copies). SceneObject, Component and Runtime call in here; nothing outside
// src/engine/core includes this header.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

// Components to call every frame, in the order they joined. Leaving nulls the
// entry (the component keeps its index); entries are compacted before a pass.
struct UpdateList {
  std::vector<ObjectId> entries;
  size_t holes = 0;
};

struct FrameHook {
  uint64_t id = 0;
  std::function<void()> fn;
  ObjectId owner;
  bool has_owner = false;
  bool removed = false;
};

struct TimedDestroy {
  ObjectId id;
  double due;
};

struct RuntimeState {
  std::unique_ptr<Clock> clock;
  ManualClock* manual = nullptr;
  double start_time = 0;
  double last_frame_time = 0;
  Scene scene;
  RoutineScheduler routines;
  UpdateList updates;
  UpdateList late_updates;
  std::vector<ObjectId> pending_start;
  std::vector<ObjectId> start_batch;
  std::vector<ObjectId> destroy_queue;
  std::vector<ObjectId> destroy_batch;
  std::vector<TimedDestroy> timed_destroys;
  std::vector<ObjectId> timed_batch;
  std::vector<std::unique_ptr<SceneObject>> graveyard_objects;
  std::vector<std::unique_ptr<Component>> graveyard_components;
  std::array<std::vector<std::unique_ptr<FrameHook>>, kFramePhaseCount> hooks;
  std::array<int, kFramePhaseCount> hooks_running{};
  uint64_t next_hook_id = 1;
  int callback_depth = 0;
  bool releasing = false;
  bool in_frame = false;
  bool quit = false;
  bool shutting_down = false;
  FrameStep step = FrameStep::Idle;
};

class Lifecycle {
 public:
  static RuntimeState* State() noexcept {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->state_.get() : nullptr;
  }
  static RuntimeState& RequireState();
  static RoutineScheduler* Scheduler() noexcept {
    RuntimeState* state = State();
    return state ? &state->routines : nullptr;
  }

  // Marks engine code calling into game code: memory of objects destroyed
  // inside is released when the outermost guard ends.
  class CallbackGuard {
   public:
    CallbackGuard() noexcept : state_(State()) {
      if (state_) ++state_->callback_depth;
    }
    ~CallbackGuard() {
      if (state_ && --state_->callback_depth == 0 &&
          (!state_->graveyard_objects.empty() || !state_->graveyard_components.empty()))
        ReleaseGraveyard(*state_);
    }
    CallbackGuard(const CallbackGuard&) = delete;

   private:
    RuntimeState* state_;
  };

  // --- objects ---
  static void RefreshActivation(SceneObject& object);
  static void RefreshComponent(Component& component);
  static bool Renew(Component& component);
  static void DestroyImmediate(Object& object);
  static void Destroy(Object& object);
  static void Destroy(Object& object, double seconds);
  static void DontDestroyOnLoad(SceneObject& object);
  static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool world_position_stays,
                                  const Object* find, ObjectId* found);
  static Component* Attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentType& type);

  // --- frame steps ---
  static void RunStarts(RuntimeState& state);
  static void RunUpdates(RuntimeState& state, bool late);
  static void ReleaseGraveyard(RuntimeState& state);

  // --- calls into game code ---
  static void InvokeUpdate(Component& component) { component.Update(); }
  static void InvokeLateUpdate(Component& component) { component.LateUpdate(); }
  template <class F>
  static void Call(Component& component, std::string_view hook, F&& fn);
  static void LogException(const Component& component, std::string_view what, std::string_view hook);

 private:
  static void EnterLive(RuntimeState& state, Component& component);
  static void LeaveLive(RuntimeState& state, Component& component);
  static void AddToList(UpdateList& list, Component& component, uint32_t Component::*index);
  static void RemoveFromList(UpdateList& list, Component& component, uint32_t Component::*index);
  static void CompactList(UpdateList& list, uint32_t Component::*index);
  static void StopRoutinesOf(SceneObject& object);
  static void DestroyObjectNow(RuntimeState& state, SceneObject& object);
  static void DestroyComponentNow(RuntimeState& state, Component& component);
  static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, RefRemap& remap);
};

template <class F>
void Lifecycle::Call(Component& component, std::string_view hook, F&& fn) {
  CallbackGuard guard;
  try {
    fn();
  } catch (const std::exception& e) {
    LogException(component, e.what(), hook);
  } catch (...) {
    LogException(component, "unknown exception", hook);
  }
}

}  // namespace engine::detail
