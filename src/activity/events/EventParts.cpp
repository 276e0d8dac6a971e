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
  // Guard: a redraw starts the shake of every icon that qualifies; a second
  // endless shake on an icon already shaking would add one more tween that
  // never ends with each redraw, each centred on wherever the icon stood as
  // it began, so the icon would wander off its place. A shaking icon keeps
  // its shake.
  if (!target || Has(target)) return;
  shakes_.emplace_back(target);
  const engine::Vector3 along = alongY ? engine::Vector3{0, strength, 0} : engine::Vector3{strength, 0, 0};
  engine::DOShakePosition(target, seconds, along, 10, 90, false, true).SetLoops(-1, engine::LoopType::Restart);
}

void ShakeSet::Stop(engine::SceneObject* target) {
  const auto it = std::find_if(shakes_.begin(), shakes_.end(), [target](const auto& s) { return s.get() == target; });
  if (it == shakes_.end()) return;
  if (engine::SceneObject* object = it->get()) engine::DOKill(object);
  shakes_.erase(it);
}

void ShakeSet::StopAll() {
  for (const auto& shake : shakes_)
    if (engine::SceneObject* object = shake.get()) engine::DOKill(object);
  shakes_.clear();
}

bool ShakeSet::Has(const engine::SceneObject* target) const {
  return std::any_of(shakes_.begin(), shakes_.end(), [target](const auto& s) { return s.get() == target; });
}

}  // namespace eventparts
