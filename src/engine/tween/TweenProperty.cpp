/*
 * Forwards both free functions to the shared tween manager and wraps the slot and generation it
 * returns in a Tweener handle.
 */
#include "engine/tween/TweenProperty.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tweener CreateTweener(const TweenerDesc& desc) {
  const auto h = detail::TweenManager::Get().CreateTweener(desc);
  return detail::MakeHandle<Tweener>(h.slot, h.generation);
}

Tweener CreateShake(const ShakeDesc& desc) {
  const auto h = detail::TweenManager::Get().CreateShake(desc);
  return detail::MakeHandle<Tweener>(h.slot, h.generation);
}

}  // namespace engine
