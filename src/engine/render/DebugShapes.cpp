#include "engine/render/DebugShapes.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

struct State {
  bool enabled = false;
  // The frame hook's switch: alive while the runtime that holds the hook
  // does (the hook owns it), so a later runtime gets a hook of its own.
  std::weak_ptr<bool> hookOn;
  DebugShapes shapes;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void DebugShapes::SetEnabled(bool on) {
  State& state = Shared();
  state.enabled = on;
  if (!on) state.shapes.lines_.clear();
  if (auto hookOn = state.hookOn.lock()) {
    *hookOn = on;
    return;
  }
  Runtime* current = Runtime::Current();
  if (!on || !current) return;
  auto hookOn = std::make_shared<bool>(true);
  state.hookOn = hookOn;
  current->AddFrameHook(FramePhase::AfterLateUpdate, [hookOn] {
    if (*hookOn) Collect();
  });
}

bool DebugShapes::Enabled() { return Shared().enabled; }

const std::vector<DebugLine>& DebugShapes::Lines() { return Shared().shapes.lines_; }

void DebugShapes::Collect() {
  State& state = Shared();
  state.shapes.lines_.clear();
  if (!state.enabled) return;
  for (IDebugShapeDrawer* drawer : SceneObject::FindComponentsInScene<IDebugShapeDrawer>()) {
    auto* component = dynamic_cast<Component*>(drawer);
    if (!component || !component->isActiveAndEnabled()) continue;
    drawer->OnDrawDebugShapes(state.shapes);
  }
}

}  // namespace engine
