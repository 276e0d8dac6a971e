/*
 * Implements the public tweening calls as thin forwards to the TweenManager returned by Get(),
 * which does the actual bookkeeping. The To overloads first turn their typed getter, setter and
 * end value into plain float arrays, so one creation path serves values of one to four components.
 * What callers get back is a handle made of a slot and a generation, not the tween record itself.
 * Only the settings live here as static state.
 */
#include "engine/tween/DOTween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

using detail::TweenManager;

// An argument left out keeps the current setting, so Init(true) changes defaultRecyclable alone.
// The hook is requested on each call, even one without arguments.
void DOTween::Init(std::optional<bool> recycleAllByDefault, std::optional<bool> safeMode,
                   std::optional<LogBehaviour> behaviour) {
  if (recycleAllByDefault) defaultRecyclable = *recycleAllByDefault;
  if (safeMode) useSafeMode = *safeMode;
  if (behaviour) logBehaviour = *behaviour;
  TweenManager::Get().EnsureHook();
}

void DOTween::SetTweensCapacity(int tweenersCapacity, int sequencesCapacity) {
  TweenManager::Get().SetCapacity(tweenersCapacity, sequencesCapacity);
}
int DOTween::tweenersCapacity() { return TweenManager::Get().tweenersCapacity(); }
int DOTween::sequencesCapacity() { return TweenManager::Get().sequencesCapacity(); }

// These values repeat the initialisers in the class declaration; change both together, or a reset
// would give other defaults than a fresh start.
void DOTween::ResetSettings() {
  defaultEaseType = Ease::OutQuad;
  defaultAutoKill = true;
  defaultLoopType = LoopType::Restart;
  defaultRecyclable = false;
  useSafeMode = true;
  logBehaviour = LogBehaviour::ErrorsOnly;
}

engine::Sequence DOTween::Sequence() {
  TweenManager::Handle h;
  TweenManager::Get().Spawn(true, h);
  // Inside DOTween the bare name Sequence finds this member function, so the type has to be
  // written with its namespace.
  return detail::MakeHandle<engine::Sequence>(h.slot, h.generation);
}

namespace {

// Bridges a typed value and the manager's float arrays: `read` spreads a T over N floats and
// `write` builds a T from them. Because `end` is a reference to an array of exactly N floats, an
// end value of the wrong size does not compile.
template <class T, int N, class Read, class Write>
Tweener MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, const float (&end)[N],
                       float duration, Read read, Write write) {
  // Calling an empty std::function throws, so such a request creates no tween and yields a default
  // Tweener.
  if (!getter || !setter) return {};
  // The callables are moved into the closures, which therefore do not depend on this function's
  // parameters once it has returned.
  auto get = [getter = std::move(getter), read](float* out) { read(getter(), out); };
  auto set = [setter = std::move(setter), write](const float* in) { setter(write(in)); };
  const auto h = TweenManager::Get().CreateValue(N, std::move(get), std::move(set), end, duration);
  return detail::MakeHandle<Tweener>(h.slot, h.generation);
}

}  // namespace

Tweener DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration) {
  const float end[1] = {endValue};
  return MakeValueTween<float, 1>(
      std::move(getter), std::move(setter), end, duration, [](float v, float* out) { out[0] = v; },
      [](const float* in) { return in[0]; });
}

Tweener DOTween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration) {
  const float end[2] = {endValue.x, endValue.y};
  return MakeValueTween<Vector2, 2>(
      std::move(getter), std::move(setter), end, duration,
      [](Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
      },
      [](const float* in) { return Vector2{in[0], in[1]}; });
}

Tweener DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration) {
  const float end[3] = {endValue.x, endValue.y, endValue.z};
  return MakeValueTween<Vector3, 3>(
      std::move(getter), std::move(setter), end, duration,
      [](Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
      },
      [](const float* in) { return Vector3{in[0], in[1], in[2]}; });
}

Tweener DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration) {
  // The order r, g, b, a has to be the same here, in the reader and in the writer; a mismatch
  // would blend one channel towards another's end value.
  const float end[4] = {endValue.r, endValue.g, endValue.b, endValue.a};
  return MakeValueTween<Color, 4>(
      std::move(getter), std::move(setter), end, duration,
      [](Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
      },
      [](const float* in) { return Color{in[0], in[1], in[2], in[3]}; });
}

int DOTween::Kill(const Object* target, bool complete) { return TweenManager::Get().KillTarget(target, complete); }
int DOTween::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
int DOTween::TotalActiveTweens() { return TweenManager::Get().ActiveCount(); }
int DOTween::TotalPlayingTweens() { return TweenManager::Get().PlayingCount(); }
int DOTween::PlayingTweensUnder(const SceneObject* root, int64_t madeBy, bool endless) {
  return TweenManager::Get().PlayingCountUnder(root, madeBy, endless);
}

// Remembers which tweens were posed as plain number pairs, which keeps the manager's Handle type
// out of the header.
DOTween::EndlessAtLoopStart::EndlessAtLoopStart() {
  for (const TweenManager::Handle h : TweenManager::Get().PoseEndlessAtLoopStart())
    posed_.emplace_back(h.slot, h.generation);
}

// Passes back exactly the tweens the constructor posed, in the same order. Copying is deleted in
// the class, so one posing is undone once.
DOTween::EndlessAtLoopStart::~EndlessAtLoopStart() {
  std::vector<TweenManager::Handle> handles;
  for (const auto& [slot, generation] : posed_) handles.push_back({slot, generation});
  TweenManager::Get().Unpose(handles);
}

}  // namespace engine
