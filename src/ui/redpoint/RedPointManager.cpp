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
  // Guard: a pass counts as pending only while its routine runs. A pass
  // stopped from outside (the manager's routines stopped) leaves its
  // handle set; waiting for that handle to clear would stop every red
  // point for the rest of the run.
  if (!waitUpdateRedPoint.IsRunning()) waitUpdateRedPoint = StartRoutine(UpdateRedPoint());
}

engine::Routine RedPointManager::UpdateRedPoint() {
  static const engine::WaitForSeconds wait(kBatchSeconds);
  co_await wait;
  // Guard: by index, since a check that fires a watched event appends to
  // RedPoints during the walk. An iterator walk would read the list's freed
  // storage after the append, and a walk over a copy would drop those
  // listeners at the clear below with their dots left wrong; this pass
  // checks them too.
  for (size_t i = 0; i < RedPoints.size(); ++i) {
    engine::Ref<RPPListener> listener = RedPoints[i];
    if (RPPListener* live = listener.get()) live->UpdateEvent();
  }
  RedPoints.clear();
  ++passes;
  waitUpdateRedPoint = {};
}

}  // namespace RPP
