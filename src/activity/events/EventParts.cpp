#include "activity/events/EventParts.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace eventparts {

std::string TextOf(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

WindowManager* Windows() { return WindowManager::Instance().get(); }

NDCActivity* Activities() { return NetDataControllerManager::Singleton().GetModel<NDCActivity>(); }

std::string StampText(int64_t stamp) {
  std::string text = Qz::Tools::TimeFromUnixstamp(stamp).ToString();
  std::replace(text.begin(), text.end(), '/', '-');
  return text;
}

double Now() { return std::floor(Qz::Tools::ServerTime()); }

void ShakeSet::Start(engine::SceneObject* target, float seconds, float strength, bool alongY) {
  if (!target || Has(target)) return;
  shakes_.push_back({engine::Ref<engine::SceneObject>(target), target->localPosition()});
  const engine::Vector3 along = alongY ? engine::Vector3{0, strength, 0} : engine::Vector3{strength, 0, 0};
  engine::DOShakePosition(target, seconds, along, 10, 90, false, true).SetLoops(-1, engine::LoopType::Restart);
}

void ShakeSet::Stop(engine::SceneObject* target) {
  for (auto it = shakes_.begin(); it != shakes_.end(); ++it) {
    if (it->target.get() != target) continue;
    if (engine::SceneObject* object = it->target.get()) {
      engine::DOKill(object);
      object->SetLocalPosition(it->origin);
    }
    shakes_.erase(it);
    return;
  }
}

void ShakeSet::StopAll() {
  for (Shake& shake : shakes_)
    if (engine::SceneObject* object = shake.target.get()) {
      engine::DOKill(object);
      object->SetLocalPosition(shake.origin);
    }
  shakes_.clear();
}

bool ShakeSet::Has(const engine::SceneObject* target) const {
  return std::any_of(shakes_.begin(), shakes_.end(), [target](const Shake& s) { return s.target.get() == target; });
}

}  // namespace eventparts
