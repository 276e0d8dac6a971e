#include "ui/redpoint/RedPointManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "ui/redpoint/RPPListener.h"

namespace RPP {

void RedPointManager::Register() {
  engine::ComponentRegistry::Register<RedPointManager>("RPP.RedPointManager");
  engine::ComponentRegistry::Register<RPPListener>("RPP.RPPListener");
}

void RedPointManager::Awake() { instance_ = this; }

void RedPointManager::OnDestroy() {
  if (instance_.get() == this || !instance_) instance_.reset();
}

void RedPointManager::AddRPListener(RPPListener* listener) {
  if (!listener) return;
  engine::Ref<RPPListener> ref(listener);
  if (std::find(RedPoints.begin(), RedPoints.end(), ref) == RedPoints.end()) RedPoints.push_back(ref);
  if (!waitUpdateRedPoint.IsRunning()) waitUpdateRedPoint = StartRoutine(UpdateRedPoint());
}

engine::Routine RedPointManager::UpdateRedPoint() {
  static const engine::WaitForSeconds wait(kBatchSeconds);
  co_await wait;
  // By index: a check that fires a watched event queues more listeners,
  // which this pass then checks too.
  for (size_t i = 0; i < RedPoints.size(); ++i) {
    engine::Ref<RPPListener> listener = RedPoints[i];
    if (RPPListener* live = listener.get()) live->UpdateEvent();
  }
  RedPoints.clear();
  ++passes;
  waitUpdateRedPoint = {};
}

}  // namespace RPP
