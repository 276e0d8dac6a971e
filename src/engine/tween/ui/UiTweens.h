#pragma once
// Tween shortcuts on UI controls. Like the transform shortcuts, each tweens
// from the value the control has when the tween starts to the end value.
//
// Targets. Rect-transform tweens belong to the rect transform (they die with
// it) and are also found through its scene object, so DOKill(object) stops
// them with the object's other transform tweens; DOKill(rectTransform) below
// stops both kinds as well. Canvas-group and graphic tweens belong to that
// component: DOKill(image) stops an image's colour and fill tweens and
// leaves its transform alone.
//
// Fades change only the alpha (of the group, or of the graphic's colour; the
// colour's other channels are left as they are at every step). A blendable
// colour tween moves the colour by (end colour - colour when the tween is
// made), so several on one graphic add up.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

Tweener DOAnchorPos(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);
Tweener DOAnchorPosX(RectTransform* target, float endValue, float duration, bool snapping = false);
Tweener DOAnchorPosY(RectTransform* target, float endValue, float duration, bool snapping = false);
Tweener DOSizeDelta(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);

Tweener DOFade(CanvasGroup* target, float endValue, float duration);

Tweener DOFade(Graphic* target, float endValue, float duration);
Tweener DOColor(Graphic* target, Color endValue, float duration);
Tweener DOBlendableColor(Graphic* target, Color endValue, float duration);
Tweener DOFillAmount(Image* target, float endValue, float duration);

// Types `endValue` out into the text: from empty to the whole text in
// `duration` seconds, one character more as each share of the time passes
// (characters counted in UTF-16 units, as the text limits count them).
// With `richTextEnabled` a tag ("<color=#09FBBF>", "</size>") is never cut:
// it appears whole together with the character before it, or with the
// first character after it when it opens the text, so a partial text never
// shows a half tag. Completing the tween (Complete, Kill(true)) shows the
// whole text at once.
Tweener DOText(Text* target, std::string endValue, float duration, bool richTextEnabled = true);
// The text as DOText shows it after `count` of its characters.
std::string TypedPrefix(const std::string& text, size_t count, bool richTextEnabled = true);
// The characters DOText counts in a text (tags left out when rich).
size_t TypedLength(const std::string& text, bool richTextEnabled = true);

// Kills the tweens of the rect transform and of its scene object's
// transform (the same transform in the game's terms).
int DOKill(const RectTransform* target, bool complete = false);

}  // namespace engine
