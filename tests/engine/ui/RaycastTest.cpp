/*
 * Checks which screen points hit a UI graphic and what a button makes of the pointer events it is
 * handed. One fixture nests a button inside two canvas groups; its tests change group flags,
 * masks, enabled or active state and then ask the graphic or the button again. Pointer handlers
 * are called directly, so the click tests do not go through hit testing. A second fixture uses a
 * cover larger than the screen with a hole that lets points through.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace engine::uitest {
namespace {

// A window with a group, a panel inside and a button on the panel, all
// centred on the screen.
class RaycastTest : public UiTest {
 protected:
  // The nesting matters: window group, panel group, then the button, so tests can set the outer
  // and the inner group apart. The button spans 910 to 1010 by 515 to 565 on screen, which is what
  // the hit offsets below are measured against.
  RaycastTest() {
    window_ = MakeBox("Window", nullptr, {0, 0}, {400, 400})->gameObject();
    window_group_ = window_->AddComponent<CanvasGroup>();
    panel_ = MakeBox("Panel", window_, {0, 0}, {300, 300})->gameObject();
    panel_group_ = panel_->AddComponent<CanvasGroup>();
    SceneObject* ok = MakeBox("Ok", panel_, {0, 0}, {100, 50})->gameObject();
    image_ = ok->AddComponent<Image>();
    button_ = ok->AddComponent<Button>();
  }
  static constexpr Vector2 kCentre{960, 540};
  SceneObject* window_ = nullptr;
  SceneObject* panel_ = nullptr;
  CanvasGroup* window_group_ = nullptr;
  CanvasGroup* panel_group_ = nullptr;
  Image* image_ = nullptr;
  Button* button_ = nullptr;
};

TEST_F(RaycastTest, GroupChainsCombineUpToIgnoreParentGroups) {
  // Alphas multiply along the chain: 0.5 * 0.5 = 0.25. Once the panel ignores its parents, the
  // window no longer counts and the panel's own 0.5 is left.
  window_group_->SetAlpha(0.5f);
  panel_group_->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(image_->gameObject()), 0.25f);

  window_group_->SetInteractable(false);
  // The button's own flag is untouched; a group two levels up is enough to turn it off.
  EXPECT_FALSE(button_->IsInteractable());
  EXPECT_EQ(button_->currentSelectionState(), Selectable::SelectionState::Disabled);
  panel_group_->SetIgnoreParentGroups(true);
  EXPECT_TRUE(button_->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(image_->gameObject()), 0.5f);

  // A disabled group counts for nothing.
  panel_group_->SetIgnoreParentGroups(false);
  // The window group is still set to non-interactable, so the button can come back on only because
  // the disabled component is skipped.
  window_group_->SetEnabled(false);
  EXPECT_TRUE(button_->IsInteractable());
}

TEST_F(RaycastTest, HitNeedsTargetActivityRectangleAndBlockingGroups) {
  EXPECT_TRUE(image_->Raycast(kCentre, nullptr));
  // Half the button is 50 x 25, so (49, 24) is just inside and 51 is just past the right edge.
  EXPECT_TRUE(image_->Raycast(kCentre + Vector2{49, 24}, nullptr));
  EXPECT_FALSE(image_->Raycast(kCentre + Vector2{51, 0}, nullptr));

  // The target flag, and then the enabled state, is restored before the next condition is tried,
  // so a miss has a single cause.
  image_->SetRaycastTarget(false);
  EXPECT_FALSE(image_->Raycast(kCentre, nullptr));
  image_->SetRaycastTarget(true);

  image_->SetEnabled(false);
  EXPECT_FALSE(image_->Raycast(kCentre, nullptr));
  image_->SetEnabled(true);

  // A group that does not block lets the point through its whole subtree.
  window_group_->SetBlocksRaycasts(false);
  EXPECT_FALSE(image_->Raycast(kCentre, nullptr));
  EXPECT_FALSE(CanvasGroup::GroupsBlockRaycasts(image_->gameObject()));
  // ...unless a group below ignores its parents.
  panel_group_->SetIgnoreParentGroups(true);
  EXPECT_TRUE(image_->Raycast(kCentre, nullptr));
}

TEST_F(RaycastTest, MasksClipHitsToTheirRectangle) {
  // A 60 x 60 mask around the 100 x 50 button: its outer part cannot be hit.
  RectTransform* mask_rect = MakeBox("Mask", window_, {0, 0}, {60, 60});
  auto* mask = mask_rect->gameObject()->AddComponent<Mask>();
  // Passing false keeps the local placement. The mask is centred like the window, so the panel and
  // button stay where they were and just gain a clipping parent.
  panel_->SetParent(mask_rect->gameObject(), false);
  // The mask reaches 30 from the centre and the button 50: 25 lies within both, 40 within the
  // button alone.
  EXPECT_TRUE(image_->Raycast(kCentre + Vector2{25, 0}, nullptr));
  EXPECT_FALSE(image_->Raycast(kCentre + Vector2{40, 0}, nullptr));
  mask->SetEnabled(false);
  EXPECT_TRUE(image_->Raycast(kCentre + Vector2{40, 0}, nullptr));

  mask->SetEnabled(true);
  // RectMask2D shares the rectangle with Mask. With Mask turned off right after, the miss at 40
  // must come from RectMask2D.
  mask_rect->gameObject()->AddComponent<RectMask2D>();
  mask->SetEnabled(false);
  EXPECT_FALSE(image_->Raycast(kCentre + Vector2{40, 0}, nullptr));
}

TEST_F(RaycastTest, ButtonClicksOnlyWhenActiveAndInteractable) {
  int clicks = 0;
  button_->onClick.AddListener([&] { ++clicks; });
  PointerEventData left = PointerAt(kCentre);
  PointerEventData right = PointerAt(kCentre);
  right.button = PointerButton::Right;

  button_->OnPointerClick(left);
  button_->OnPointerClick(right);
  EXPECT_EQ(clicks, 1);

  // Three blocks in turn: the button's own flag, a group's flag and an inactive object. The first
  // two are lifted before the next is tried, and the count has to stay at 1.
  button_->SetInteractable(false);
  button_->OnPointerClick(left);
  button_->SetInteractable(true);
  panel_group_->SetInteractable(false);
  button_->OnPointerClick(left);
  panel_group_->SetInteractable(true);
  button_->gameObject()->SetActive(false);
  button_->OnPointerClick(left);
  EXPECT_EQ(clicks, 1);

  button_->gameObject()->SetActive(true);
  BaseEventData submit;
  // Submitting raises the same onClick as a left click, so the count goes from 1 to 2.
  button_->OnSubmit(submit);
  EXPECT_EQ(clicks, 2);
}

// A click listener that takes itself and others off passes over nobody:
// the click calls every listener it began with, the next click the rest.
TEST_F(RaycastTest, AClickListenerRemovingItselfAndOthersPassesOverNobody) {
  std::vector<std::string> calls;
  using Listener = UIEvent<>::Listener;
  const Listener a([&] { calls.push_back("A"); });
  const Listener c([&] { calls.push_back("C"); });
  const Listener d([&] { calls.push_back("D"); });
  // b is declared before its listener is built because the lambda captures it by reference and
  // reads it at click time, after the assignment.
  Listener b;
  b = Listener([&] {
    calls.push_back("B");
    // The loop below registers copies out of a braced list, so removal has to recognise a copy as
    // the same listener as the local it was made from.
    button_->onClick.RemoveListener(b);
    button_->onClick.RemoveListener(a);  // already called
    button_->onClick.RemoveListener(c);  // not yet
    // Added during a click, E first runs on the next one.
    button_->onClick.AddListener(Listener([&] { calls.push_back("E"); }));
  });
  for (const Listener& listener : {a, b, c, d}) button_->onClick.AddListener(listener);
  PointerEventData left = PointerAt(kCentre);
  button_->OnPointerClick(left);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C", "D"}));
  calls.clear();
  button_->OnPointerClick(left);
  // A, B and C are gone by now and E has joined behind D. As B no longer runs, no second E is
  // added.
  EXPECT_EQ(calls, (std::vector<std::string>{"D", "E"}));
}

TEST_F(RaycastTest, CopiedButtonsStartWithoutListenersAndPressedStateTracksThePointer) {
  int clicks = 0;
  button_->onClick.AddListener([&] { ++clicks; });
  // The copy has the component but not the listeners added in code, so clicking it must leave the
  // original's counter at 0.
  SceneObject* copy = Instantiate(button_->gameObject(), panel_);
  auto* copied = copy->GetComponent<Button>();
  EXPECT_EQ(copied->onClick.listenerCount(), 0u);
  PointerEventData left = PointerAt(kCentre);
  copied->OnPointerClick(left);
  EXPECT_EQ(clicks, 0);

  button_->OnPointerEnter(left);
  EXPECT_EQ(button_->currentSelectionState(), Selectable::SelectionState::Highlighted);
  button_->OnPointerDown(left);
  EXPECT_TRUE(button_->IsPressed());
  // Leaving while the button is held ends the pressed state, and the release outside then gives
  // Normal rather than Highlighted.
  button_->OnPointerExit(left);
  EXPECT_FALSE(button_->IsPressed());
  button_->OnPointerUp(left);
  EXPECT_EQ(button_->currentSelectionState(), Selectable::SelectionState::Normal);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// A dark cover over the screen whose hole is its parent: a 100 x 60 box
// at the screen's centre.
class HoleImageTest : public UiTest {
 protected:
  // The cover is the child because the hole is taken from its parent's rectangle. At 4000 x 4000
  // it reaches 2000 from the centre, past the screen's edges.
  HoleImageTest() {
    SceneObject* hole = MakeBox("Hole", nullptr, {0, 0}, {100, 60})->gameObject();
    cover_ = MakeBox("Image", hole, {0, 0}, {4000, 4000})->gameObject()->AddComponent<HoleImage>();
  }
  static constexpr Vector2 kCentre{960, 540};
  HoleImage* cover_ = nullptr;
};

TEST_F(HoleImageTest, TapsFallThroughTheHoleOnlyInsideItsShape) {
  // Offsets are from the hole's centre, and takes tells whether the cover gets the hit; false
  // means the point falls through.
  struct Case {
    HoleImage::Shape shape;
    Vector2 offset;
    bool takes;
  };
  // Half the hole is 50 x 30. Circle is the ellipse inscribed in that box: (45, 0) gives 0.9
  // squared = 0.81, below 1 and so inside, while (48, 28) gives about 0.92 + 0.87 = 1.79 and is
  // outside. For Rectangle that same corner point is still in the hole.
  const Case cases[] = {
      {HoleImage::Shape::Rectangle, {0, 0}, false},   {HoleImage::Shape::Rectangle, {48, 28}, false},
      {HoleImage::Shape::Rectangle, {52, 0}, true},   {HoleImage::Shape::Rectangle, {0, 400}, true},
      {HoleImage::Shape::Circle, {0, 0}, false},      {HoleImage::Shape::Circle, {45, 0}, false},
      {HoleImage::Shape::Circle, {48, 28}, true},  // the box's corner, outside the ellipse
      {HoleImage::Shape::Circle, {-600, -300}, true},
  };
  for (const Case& c : cases) {
    cover_->SetShape(c.shape);
    EXPECT_EQ(cover_->Raycast(kCentre + c.offset, nullptr), c.takes)
        << static_cast<int>(c.shape) << " at " << c.offset.x << "," << c.offset.y;
  }
  // The hole follows its parent.
  cover_->SetShape(HoleImage::Shape::Rectangle);
  // The hole now spans 1210 to 1310 across, so the old centre is covered and the new one open. The
  // cover moves along with its parent but is large enough to lie over both points.
  cover_->gameObject()->parent()->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
  EXPECT_TRUE(cover_->Raycast(kCentre, nullptr));
  EXPECT_FALSE(cover_->Raycast(kCentre + Vector2{300, 0}, nullptr));
}

}  // namespace
}  // namespace engine::uitest
