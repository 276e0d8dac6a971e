// Tween shortcuts on UI controls: anchored positions and sizes, fades,
// colours and fills, blendable colours, and which kills reach which tweens.

#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

using UiTweenTest = TweenTest;

TEST_F(UiTweenTest, RectTransformTweensMoveAnchoredPositionAndSize) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({950, 40});
  DOAnchorPosX(rect, 366, 1).SetEase(Ease::Linear);
  DOAnchorPosY(rect, -60, 1).SetEase(Ease::Linear);
  DOSizeDelta(rect, {300, 50}, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{658, -10}));
  EXPECT_EQ(rect->sizeDelta(), (Vector2{200, 75}));
  Step(0.5);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{366, -60}));

  // A slide by an offset with an overshooting ease ends exactly in place.
  DOAnchorPos(rect, rect->anchoredPosition() + Vector2{0, -800}, 1).SetEase(Ease::OutBack);
  Step(0.25, 4);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{366, -860}));
}

// A window's opening transition: what moves under one object, whatever the
// tween's target is (a rect, a fade of a group, a sequence of them), and
// only while it plays.
TEST_F(UiTweenTest, PlayingTweensUnderAnObjectCountWhatMovesBelowIt) {
  SceneObject* panel = SceneObject::Create("Panel", object);
  SceneObject* other = SceneObject::Create("Other");
  auto* rect = SceneObject::Create("Frame", panel)->AddComponent<RectTransform>();
  auto* group = panel->AddComponent<CanvasGroup>();
  DOAnchorPosY(rect, 100, 1);
  Sequence sequence = DOTween::Sequence();
  sequence.AppendInterval(0.5f).Append(DOFade(group, 0, 1));
  DOLocalMoveY(other, 5, 3);
  float value = 0;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1, 3);  // no target

  EXPECT_EQ(DOTween::PlayingTweensUnder(object), 2);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel), 2);
  EXPECT_EQ(DOTween::PlayingTweensUnder(rect->gameObject()), 1);
  EXPECT_EQ(DOTween::PlayingTweensUnder(other), 1);
  EXPECT_EQ(DOTween::PlayingTweensUnder(nullptr), 0);

  sequence.Pause();
  EXPECT_EQ(DOTween::PlayingTweensUnder(object), 1);
  sequence.Play();
  Step(1);  // the rect's tween ends
  EXPECT_EQ(DOTween::PlayingTweensUnder(object), 1);
  Step(0.5);  // and the sequence's
  EXPECT_EQ(DOTween::PlayingTweensUnder(object), 0);
  EXPECT_EQ(DOTween::PlayingTweensUnder(other), 1);
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 2);

  // Bounded by the frame they were made in: a later beat of a pulse is not
  // counted among the tweens made when the panel opened.
  const int64_t opened = Time::frameCount();
  DOAnchorPosX(rect, 10, 1);
  Step(0.1);
  ASSERT_GT(Time::frameCount(), opened);
  DOScale(rect->gameObject(), 0.7f, 1);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel), 2);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel, opened), 1);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel, opened - 1), 0);

  // A pulse looping for ever is not a slide that ends: left out on asking.
  DOTween::Kill(rect);
  DOTween::Kill(rect->gameObject());
  DOScale(rect->gameObject(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  DOAnchorPosX(rect, 40, 1).SetLoops(2);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel), 2);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel, INT64_MAX, false), 1);
  Step(2.1);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel), 1);
  EXPECT_EQ(DOTween::PlayingTweensUnder(panel, INT64_MAX, false), 0);
}

TEST_F(UiTweenTest, FadesColoursAndFills) {
  auto* group = object->AddComponent<CanvasGroup>();
  SceneObject* icon = SceneObject::Create("Icon", object);
  auto* image = icon->AddComponent<Image>();
  auto* label = SceneObject::Create("Label", object)->AddComponent<Text>();
  image->SetFillAmount(0);
  DOFade(group, 0, 1).SetEase(Ease::Linear);
  DOFade(image, 0.2f, 1).SetEase(Ease::Linear);
  DOColor(label, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  DOFillAmount(image, 0.8f, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(image->color().a, 0.6f);
  EXPECT_EQ(label->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
  image->SetColor({1, 0, 0, image->color().a});  // a fade leaves the other channels alone
  Step(0.5);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.2f}));
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(UiTweenTest, BlendableColourTweensAddUp) {
  auto* text = object->AddComponent<Text>();
  // Two tweens towards black, the second made halfway through the first:
  // each moves the colour by (black - the colour when it was made), and the
  // changes add up past black.
  DOBlendableColor(text, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_EQ(text->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  DOBlendableColor(text, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_EQ(text->color(), (Color{-0.25f, -0.25f, -0.25f, 1}));
  Step(0.5);
  EXPECT_EQ(text->color(), (Color{-0.5f, -0.5f, -0.5f, 1}));
  text->SetColor(Color::white());
  DOBlendableColor(text, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Step(1);
  EXPECT_EQ(text->color(), (Color{0, 0, 0, 1}));
  Step(1);
  EXPECT_EQ(text->color(), Color::white());
}

TEST_F(UiTweenTest, KillsReachTheRightTweensAndTweensDieWithTheirComponent) {
  auto* rect = object->AddComponent<RectTransform>();
  auto* image = object->AddComponent<Image>();
  Tweener slide = DOAnchorPosY(rect, 100, 1);
  Tweener move = DOLocalMoveX(object, 100, 1);
  Tweener fade = DOFade(image, 0, 1);
  EXPECT_EQ(DOKill(image), 1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(slide.IsActive());
  EXPECT_EQ(DOKill(object), 2);  // the object's transform tweens, the rect's included

  slide = DOAnchorPosY(rect, 100, 1);
  move = DOLocalMoveX(object, 100, 1);
  EXPECT_EQ(DOKill(rect), 2);
  EXPECT_FALSE(move.IsActive());

  fade = DOFade(image, 0, 1);
  Step(0.5);
  DestroyImmediate(image);
  Step(0.5);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The type-out of a line: characters appear with the time, tags only whole,
// and completing shows the whole line at once.
TEST_F(UiTweenTest, TextTypesOutWithTagsWholeAndCompletesAtOnce) {
  struct Case {
    std::string text;
    size_t count;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"abcd", 2, "ab"},
      {"<color=#09FBBF>Li</color> says", 1, "<color=#09FBBF>L"},
      {"<color=#09FBBF>Li</color> says", 2, "<color=#09FBBF>Li</color>"},
      {"你好<b>世</b>界", 3, "你好<b>世</b>"},
      {"a < b", 3, "a <"},  // a lone '<' is a character
      {"<\xE2\x80\x8B" "b>x", 2, "<\xE2\x80\x8B"},  // escaped player text: characters
      {"ab", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedPrefix(c.text, c.count), c.shown) << c.text;
  EXPECT_EQ(TypedLength("<color=#40FCFF>Ann</color>!"), 4u);
  EXPECT_EQ(TypedLength("<b>x</b>", false), 8u);

  auto* text = object->AddComponent<Text>();
  text->SetText("old");
  const std::string line = "<color=#09FBBF>Li</color>: hello!";  // 9 characters
  Tweener typing = DOText(text, line, 0.9f).SetEase(Ease::Linear);
  Step(0.3f);
  EXPECT_EQ(text->text(), "<color=#09FBBF>Li</color>:");
  typing.Complete();
  EXPECT_EQ(text->text(), line);
  EXPECT_FALSE(typing.IsActive());

  // Killed with its text: nothing touches the dead control.
  SceneObject* label = SceneObject::Create("Label", object);
  Tweener again = DOText(label->AddComponent<Text>(), line, 1);
  DestroyImmediate(label);
  Step(0.5f);
  EXPECT_FALSE(again.IsActive());
}

}  // namespace
}  // namespace engine::test
