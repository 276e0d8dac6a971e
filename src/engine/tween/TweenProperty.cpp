#include "engine/tween/TweenProperty.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tweener CreateTweener(const TweenerSpec& spec) {
  const auto h = detail::TweenManager::Get().CreateTweener(spec);
  return detail::MakeHandle<Tweener>(h.slot, h.generation);
}

Tweener CreateShake(const ShakeSpec& spec) {
  const auto h = detail::TweenManager::Get().CreateShake(spec);
  return detail::MakeHandle<Tweener>(h.slot, h.generation);
}

}  // namespace engine
