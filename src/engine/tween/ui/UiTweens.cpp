#include "engine/tween/ui/UiTweens.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenProperty.h"

namespace engine {
namespace {

template <class T>
T& As(Object& target) {
  return static_cast<T&>(target);
}

const TweenProperty kAnchoredPosition{2, false,
                                      [](Object& t, float* out) {
                                        const Vector2 p = As<RectTransform>(t).anchoredPosition();
                                        out[0] = p.x;
                                        out[1] = p.y;
                                      },
                                      [](Object& t, const float* in) {
                                        As<RectTransform>(t).SetAnchoredPosition({in[0], in[1]});
                                      }};
const TweenProperty kSizeDelta{2, false,
                               [](Object& t, float* out) {
                                 const Vector2 s = As<RectTransform>(t).sizeDelta();
                                 out[0] = s.x;
                                 out[1] = s.y;
                               },
                               [](Object& t, const float* in) { As<RectTransform>(t).SetSizeDelta({in[0], in[1]}); }};
const TweenProperty kGroupAlpha{1, false, [](Object& t, float* out) { out[0] = As<CanvasGroup>(t).alpha(); },
                                [](Object& t, const float* in) { As<CanvasGroup>(t).SetAlpha(in[0]); }};
const TweenProperty kColor{4, false,
                           [](Object& t, float* out) {
                             const Color c = As<Graphic>(t).color();
                             out[0] = c.r;
                             out[1] = c.g;
                             out[2] = c.b;
                             out[3] = c.a;
                           },
                           [](Object& t, const float* in) { As<Graphic>(t).SetColor({in[0], in[1], in[2], in[3]}); }};
const TweenProperty kFillAmount{1, false, [](Object& t, float* out) { out[0] = As<Image>(t).fillAmount(); },
                                [](Object& t, const float* in) { As<Image>(t).SetFillAmount(in[0]); }};

Tweener Make(Object* target, const TweenProperty& property, std::array<float, 4> end, float duration,
             uint8_t mask = 0, bool snapping = false, bool blendable = false) {
  TweenerDesc desc;
  desc.target = target;
  desc.property = &property;
  desc.end = end;
  desc.duration = duration;
  desc.axisMask = mask;
  desc.snapping = snapping;
  desc.blendable = blendable;
  return CreateTweener(desc);
}

Tweener MakeRect(RectTransform* target, const TweenProperty& property, Vector2 end, float duration, uint8_t mask,
                 bool snapping) {
  if (!target) return {};
  TweenerDesc desc;
  desc.target = target;
  desc.alsoKilledBy = target->gameObject();
  desc.property = &property;
  desc.end = {end.x, end.y, 0, 0};
  desc.duration = duration;
  desc.axisMask = mask;
  desc.snapping = snapping;
  return CreateTweener(desc);
}

std::array<float, 4> Channels(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Tweener DOAnchorPos(RectTransform* target, Vector2 endValue, float duration, bool snapping) {
  return MakeRect(target, kAnchoredPosition, endValue, duration, 0, snapping);
}
Tweener DOAnchorPosX(RectTransform* target, float endValue, float duration, bool snapping) {
  return MakeRect(target, kAnchoredPosition, {endValue, 0}, duration, 0b01, snapping);
}
Tweener DOAnchorPosY(RectTransform* target, float endValue, float duration, bool snapping) {
  return MakeRect(target, kAnchoredPosition, {0, endValue}, duration, 0b10, snapping);
}
Tweener DOSizeDelta(RectTransform* target, Vector2 endValue, float duration, bool snapping) {
  return MakeRect(target, kSizeDelta, endValue, duration, 0, snapping);
}

Tweener DOFade(CanvasGroup* target, float endValue, float duration) {
  return Make(target, kGroupAlpha, {endValue, 0, 0, 0}, duration);
}

Tweener DOFade(Graphic* target, float endValue, float duration) {
  return Make(target, kColor, {0, 0, 0, endValue}, duration, 0b1000);
}
Tweener DOColor(Graphic* target, Color endValue, float duration) {
  return Make(target, kColor, Channels(endValue), duration);
}
Tweener DOBlendableColor(Graphic* target, Color endValue, float duration) {
  return Make(target, kColor, Channels(endValue), duration, 0, false, true);
}
Tweener DOFillAmount(Image* target, float endValue, float duration) {
  return Make(target, kFillAmount, {endValue, 0, 0, 0}, duration);
}

int DOKill(const RectTransform* target, bool complete) {
  if (!target) return 0;
  return DOTween::Kill(target, complete) + DOTween::Kill(target->gameObject(), complete);
}

}  // namespace engine
