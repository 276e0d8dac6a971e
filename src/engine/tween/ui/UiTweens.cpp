/*
 * Animates UI values: a rect's position and size, a group's opacity, a graphic's colour, an
 * image's fill and a label's text. Most shortcuts pair their target with a constant getter and
 * setter table, fill a TweenerDesc and pass it to CreateTweener. Rect tweens also name the scene
 * object as a second kill key. The text shortcut instead tweens a progress number from 0 to 1 and
 * shows the matching prefix of the text, cut by a walker that can skip rich text tags.
 */
#include "engine/tween/ui/UiTweens.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenProperty.h"

#include <cctype>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Unchecked downcast. It holds because the shortcuts below pair each property with the target type
// its getter and setter expect, so a new shortcut must keep that pairing.
template <class T>
T& As(Object& target) {
  return static_cast<T&>(target);
}

// These tables live at namespace scope because a tween record stores a pointer to its property and
// reads it long after the shortcut has returned.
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

// A null target passes straight through, since CreateTweener answers it with an inactive handle.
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
  // Checked here, unlike in Make, because gameObject() is called on the target below.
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
  // Mask bit 0 selects x; the 0 given for y is never applied, so a separate y tween can run at the
  // same time.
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
  // Bit 3 is alpha, the fourth float of kColor. The three zeros are masked out, so the graphic
  // keeps its red, green and blue.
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
  // The second call reaches tweens that have the scene object as target or as second kill key, so
  // it can stop more than this rect's own tweens. The result adds both counts.
  return DOTween::Kill(target, complete) + DOTween::Kill(target->gameObject(), complete);
}

namespace {
// The length of the tag starting at `at` ("<name...>" or "</name>", with no
// '<' inside), or 0 when no tag starts there (an escaped '<' of player text
// is followed by a zero-width space, so it never starts one).
size_t TagLength(const std::string& text, size_t at) {
  if (text[at] != '<' || at + 1 >= text.size()) return 0;
  // The cast matters: std::isalpha is undefined for negative values, which a plain char can hold
  // for UTF-8 bytes.
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if (!std::isalpha(next) && next != '/') return 0;
  for (size_t i = at + 1; i < text.size(); ++i) {
    // A second opening bracket makes the first one ordinary text; the walker then tests the second
    // as a tag of its own.
    if (text[i] == '<') return 0;
    if (text[i] == '>') return i > at + 1 ? i - at + 1 : 0;
  }
  return 0;
}

// Reads the UTF-8 length from the high bits of the lead byte: 0xC3 shifted right by 5 is 0x6, so 2
// bytes. A stray continuation byte or invalid lead counts as 1, which keeps the walk moving
// forward.
size_t CodePointBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Walks `text`, calling `character(begin, bytes, units)` for each character
// and skipping tags when rich; returns false from the callback to stop.
template <class F>
void ForEachCharacter(const std::string& text, bool rich, F character) {
  size_t at = 0;
  while (at < text.size()) {
    if (rich) {
      if (const size_t tag = TagLength(text, at)) {
        at += tag;
        continue;
      }
    }
    // Clamped so that a sequence cut off at the end of the string is not read past it.
    const size_t bytes = std::min(CodePointBytes(static_cast<unsigned char>(text[at])), text.size() - at);
    // Counts as UTF-16 does, where a four-byte character such as an emoji takes two units.
    const size_t units = bytes == 4 ? 2 : 1;
    if (!character(at, bytes, units)) return;
    at += bytes;
  }
}
}  // namespace

// Must count exactly as TypedPrefix does, since DOText compares the two. The word Hi inside a pair
// of bold tags gives 2 when rich.
size_t TypedLength(const std::string& text, bool richTextEnabled) {
  size_t units = 0;
  ForEachCharacter(text, richTextEnabled, [&](size_t, size_t, size_t u) {
    units += u;
    return true;
  });
  return units;
}

std::string TypedPrefix(const std::string& text, size_t count, bool richTextEnabled) {
  if (count == 0) return {};
  size_t units = 0;
  size_t end = std::string::npos;
  ForEachCharacter(text, richTextEnabled, [&](size_t at, size_t bytes, size_t u) {
    // A two-unit character is never split: with one unit left, the walk stops before it.
    if (units + u > count) return false;
    units += u;
    end = at + bytes;
    return units < count;
  });
  // No character fitted, as when the text is all tags or starts with a two-unit character and
  // count is 1. Without this return, substr would yield the whole text.
  if (end == std::string::npos) return {};
  // The tags right after the last shown character close or open around it.
  if (richTextEnabled) {
    while (end < text.size())
      if (const size_t tag = TagLength(text, end))
        end += tag;
      else
        break;
  }
  return text.substr(0, end);
}

// The label's current text plays no part: it is replaced from the first step. With a linear ease,
// 20 units over 2 seconds appear at one per 0.1 seconds.
Tweener DOText(Text* target, std::string endValue, float duration, bool richTextEnabled) {
  if (!target) return {};
  struct State {
    std::string text;
    size_t length = 0;
    bool rich = true;
    float progress = 0;
  };
  // Shared because the getter and setter are separate closures that must see the same progress.
  auto state = std::make_shared<State>();
  // Measured before endValue is moved from on the next line.
  state->length = TypedLength(endValue, richTextEnabled);
  state->text = std::move(endValue);
  state->rich = richTextEnabled;
  const Ref<Text> text(target);
  return DOTween::To([state] { return state->progress; },
                     [state, text](float value) {
                       state->progress = value;
                       Text* live = text.get();
                       // The label may have been destroyed since the tween was made.
                       if (!live) return;
                       // The small addition absorbs float rounding: a product of 2.99999 still
                       // shows 3 units instead of 2.
                       const auto shown = static_cast<size_t>(std::floor(value * static_cast<float>(state->length) + 1e-4f));
                       // At full length the stored text is used uncut, which also covers an ease
                       // that overshoots 1 and a text of length 0.
                       live->SetText(shown >= state->length ? state->text : TypedPrefix(state->text, shown, state->rich));
                     },
                     1.0f, duration)
      .SetTarget(target);
}

}  // namespace engine
